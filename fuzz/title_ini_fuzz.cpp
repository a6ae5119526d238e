// title_ini_fuzz.cpp -- libFuzzer target: any text as the title definition files (the shipped main
// file, the delivered new and etc2 files, an etc3 event copy), then every lookup family over what
// the manager made: sections by id, the board, texts, values, the award area and the card-in pass
#include <cstdint>
#include <cstring>
#include <string>

#include "framework/task/pntask.h"
#include "fuzz/fuzz_support.h"
#include "player/playerdata.h"
#include "screens/items/nicknamemgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzWorkDir bin("/run/bin");
    const std::string text(reinterpret_cast<const char*>(data), size);
    WzFuzzWriteFile("/data/conf/title35.ini", text);
    WzFuzzWriteFile("/home/disk1/share/conf/title35_new.ini", text);
    WzFuzzWriteFile("/home/disk1/share/conf/title35_etc2.ini", text);
    WzFuzzWriteFile("/home/disk1/share/event/title35_etc3_ev_3.ini", text);
    PnTaskSystem system;
    NickNameMgr_Create(new PnTask(&system));
    CPlayerData p;
    p.Clear();
    p.m_iPlayerType = PLAYERTYPE_MINE;
    // Owned titles from the input's bytes, beyond the list's size as well.
    for (size_t i = 0; i + 1 < size && i < 64; i += 2) {
        p.AddOwnedTitleNoCheck(uint16_t(data[i] | data[i + 1] << 8));
    }
    volatile size_t sink = 0;
    for (int32_t id : {-1, 0, 1, 42, 459, 649, 661, 999, 1000, 2085, 2500, 4005, 9500, 9712, 10000}) {
        sink = sink + strlen(NickNameMgr_GetName(id)) + strlen(NickNameMgr_GetSelPreCom(id)) +
               strlen(NickNameMgr_GetGetCom(id));
        sink = sink +
               size_t(NickNameMgr_GetPlateNo(id) + NickNameMgr_GetTitleValue(id, &p) + NickNameMgr_GetGrade(id, &p) +
                      NickNameMgr_IsReach(&p, id) + NickNameMgr_IsTitleValid(id) + NickNameMgr_IsSpLevelTitle(id));
        int32_t c = 0, r = 0, l = 0, b = 0;
        sink = sink + size_t(NickNameMgr_FindBoardCell(id, &c, &r, &l, &b) + c + r + l + b);
    }
    sink = sink +
           size_t(NickNameMgr_GetTitleCount(&p) + NickNameMgr_GetGenreLevel(&p, 0) + NickNameMgr_GetVersusTitle(&p));
    int32_t sp[3];
    NickNameMgr_GetSpTitles(&p, 9, sp);
    static TitleAwardArea area;
    NickNameMgr_BuildAwardArea(&p, area.cells, area.results, &area.rowCount);
    TitleGetPair list[TITLE_GET_PAIRS];
    NickNameMgr_StartGet(&p, list);
    NickNameMgr_StartGetEvent(&p, list);
    NickNameMgr_StartGetFinish(&p);
    NickNameMgr_CheckTitles(&p);
    NickNameMgr_ReleaseExpired(&p);
    sink = sink + strlen(NickNameMgr_GetVersionText());
    for (int32_t id : {-5, 5, 10, 12, 19, 85, 95}) { // the day sections of the one-day and new files
        char name[64], notice[256];
        sink = sink + size_t(NickNameMgr_GetDayTitleName(id, name) + NickNameMgr_GetDayNoticeText(id, notice)) +
               strlen(name) + strlen(notice);
    }
    NickNameMgr_Delete();
    system.SweepKilled();
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("title35.ini",
               "[Const]\nversion=3\n[NM00459]\nid=459\nname=T\nboardno=2 24\nnextstrid=3\nval0=1\n"
               "[NM00401]\nid=401\nnextstrid=3\nval0=0\ncard=1\n"
               "[HM02500]\nid=2500\nget_mode=1 2\nget_shopid=6699\ncondr0=1 12 0 0\n"
               "[HM03001]\nid=3001\nspid=1\nlimitdate=2030 1 1\ncondr0=1 8 1 1000000\ncondr8=0 17 1 15\n");
    WzFuzzSeed("day.ini", "[Const]\nversion=1\n[day01]\nname=%d wins\nyokoku=%d%% to %s\nval2=7\n"
                          "[day08]\nname=%d %d\nyokoku=100%%%d\nval9=99999999999\n");
    WzFuzzSeed("bad.ini", "[Const]\n[NM00050]\nid=abc\nboardno=9 99\n[HM02085]\nid=2085\n[NM\n");
}

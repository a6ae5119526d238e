// gameversion.cpp -- the cabinet's version line (machine-status report and debug overlay) and the
// debug overlay itself: the line and the version block of the last party join
//
// "%s[G%03d,QAG%1d,IMG%1d,GAM%1d.%03d,Q%4s,QSP%03d,QP%016llX,FPS%2d,M%02d,S%s,N%s,E%02d/%02d,COS%s,%1d]"
//   role LIVE/SATL, game version, quiz data revision, 0, game-parameter major and ten times the
//   minor, quiz pack name, special genre mod 1000, loaded pack mask, best frame rate, mode, movie
//   configuration version, title-data version, event first word and entry, costume version, build word
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "app/config/configmgr.h"
#include "app/frametimer.h"
#include "app/modecontrol.h"
#include "app/sysinfo.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/costume.h"
#include "flow/gameflow.h"
#include "game/cgame.h"
#include "game/events/eventparam.h"
#include "gameparam/gameparam.h"
#include "quizdata/quizmgr.h"
#include "render/text/fontprint.h"
#include "resource/sofdecmgr.h"
#include "screens/items/items.h"

namespace {

constexpr int32_t kLineSize = 128;
constexpr int32_t kPrintSize = 24;
constexpr int32_t kPriority = 2000;

// The four characters of the loaded pack's name, "----" without one.
void PackName(char out[5])
{
    const char* v = QuizMgr_GetPackVersionText();
    snprintf(out, 5, "%.4s", v != nullptr && v[0] != '\0' ? v : "----");
}

const char* TextOr(const char* text, const char* none) { return text != nullptr ? text : none; }

uint32_t Le(const uint8_t* at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = v << 8 | at[i];
    }
    return v;
}

} // namespace

void Game_FormatVersionLine(char* buf, int32_t size)
{
    if (buf == nullptr || size <= 0) {
        return;
    }
    const GameParam* gp = g_pGameParam;
    char pack[5];
    PackName(pack);
    const int32_t fps = FrameStat_GetMax();
    snprintf(
        buf, size_t(size),
        "%s[G%03d,QAG%1d,IMG%1d,GAM%1d.%03d,Q%4s,QSP%03d,QP%016" PRIX64 ",FPS%2d,M%02d,S%s,N%s,E%02d/%02d,COS%s,%1d]",
        SysInfo_GetMachineRole() == MACHINE_ROLE_LIVE ? "LIVE" : "SATL", SysInfo_GetVersion(),
        QuizMgr_GetDataRevision(), 0, gp != nullptr ? gp->version[0] : 0, gp != nullptr ? gp->version[1] * 10 : 0, pack,
        QuizMgr_GetSpGenreCode() % 1000, QuizMgr_GetActiveSlotMask(), fps > 99 ? 99 : fps, ModeControl_GetMode(),
        DataBank_GetVersionText(), TextOr(NickNameMgr_GetVersionText(), "------------"), EventParamMgr_GetVersion(),
        EventParamMgr_GetCurrentEventId(), ChrCosMgr_GetDeliverVerText(), SysInfo_GetBuildFlag());
    buf[size - 1] = '\0';
}

int32_t Game_DrawDebugOverlay()
{
    if (CConfigMgr::GetDebugPrint() == 0) {
        return 0;
    }
    FontPrint_Reset();
    FontPrint_SetHAlign(0);
    FontPrint_SetVAlign(0);
    FontPrint_SetSize(kPrintSize, kPrintSize);
    FontPrint_SetPriority(kPriority);
    char line[kLineSize];
    Game_FormatVersionLine(line, sizeof(line));
    FontPrint_Printf(24, 672, "VER :");
    if (const char* fps = strstr(line, "FPS")) {
        FontPrint_Printf(96, 672, "%.*s", int(fps - line), line);
        FontPrint_Printf(96, 696, "%s", fps);
    } else {
        FontPrint_Printf(96, 672, "%s", line);
    }
    // The version block of the last join request.
    const uint8_t* v = g_LastJoinVersion;
    FontPrint_Printf(24, 552, "MTP :");
    FontPrint_Printf(96, 552, "FILEVER : %03d", int32_t(Le(v + 10, 2)));
    FontPrint_Printf(96, 576, "GAMETYPE: %d", v[15]);
    FontPrint_Printf(96, 600, "CPUVER0 : %X", Le(v, 4));
    FontPrint_Printf(96, 624, "CPUVER1 : %X", Le(v + 4, 4));
    FontPrint_Printf(96, 648, "FAKECPU : %d", v[17]);
    FontPrint_Printf(336, 552, "TUTORIAL: %d", v[16]);
    FontPrint_Printf(336, 576, "CHALLEV : %d", v[21]);
    FontPrint_Printf(336, 600, "SPGENRE : %04d", int32_t(Le(v + 12, 2)));
    FontPrint_Printf(336, 624, "EVENT   : %02X%02X%d", v[24], v[25], v[18]);
    FontPrint_Printf(336, 648, "TEMP    : %02X%02X%02X%02X%02X", v[19], v[20], v[22], v[23], v[26]);
    return 1;
}

// The mode controller's draw step calls the overlay every frame.
void GameDebugOverlay_Draw() { Game_DrawDebugOverlay(); }

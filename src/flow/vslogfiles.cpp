// vslogfiles.cpp -- the versus logs' files: the four-player log's start, the two-player and
// four-player texts written when a match ends
#include "app/debuglog.h"
#include "app/playlog/booklog.h"
#include "app/sysinfo.h"
#include "game/game.h"
#include "game/partysession.h"
#include "game/vslog.h"
#include "gameparam/gameparam.h"
#include "host/sysroot.h"
#include "network/system/net_time.h"
#include "player/playerdata.h"
#include "quizdata/quizmgr.h"
#include "screens/notices/notices.h"
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Turns the statistics of finished versus matches into text logs in the book folder. A two-player
// match goes through CVsStat2P::Finish, which stamps the end time and hands the stat to
// VsLog_Write2P. A four-player match is prepared by VsLog4P_Begin, which resets the shared
// g_VsLogHolder.m_Stat, and is closed by CVsLogHolder::Write4P, which writes the text and then
// packs it. Both writers get their file name from BookPath, collect text in a Lines object and put
// it on the disk in one WriteTo call, so a refused id means no file at all.
int32_t Now()
{
    CNetTimeValue t;
    t.SetNow();
    return t.m_iSec;
}

constexpr int32_t kLineMax = 300; // characters of a line

constexpr int32_t kLinesMax = 300; // lines of a two-player file

constexpr const char* kBook2P = "/home/disk1//share/book/vslog_%s_%s_%s.txt";

constexpr const char* kBook4P = "/home/disk1//share/book/vslog2_%s_%s_%s.txt";

// "%Y/%m/%d-%H:%M:%S" of a time in the local time zone.
std::string TimeText(int32_t seconds, const char* format = "%Y/%m/%d-%H:%M:%S")
{
    // Widened first, because localtime_r takes a pointer to time_t and not to a 32-bit integer.
    const time_t t = seconds;
    struct tm tm;
    localtime_r(&t, &tm);
    // The default format needs 19 characters and the terminator. A format that gives more than 31
    // characters would make strftime fail and leave the buffer's contents undefined.
    char out[32];
    strftime(out, sizeof(out), format, &tm);
    return out;
}

// A plain word: nothing in it can lead out of the folder.
bool IsPlainId(const char* id)
{
    if (id == nullptr || id[0] == '\0') {
        return false;
    }
    for (const char* p = id; *p != '\0'; ++p) {
        const char c = *p;
        // An allow list: slash and dot are refused with everything else outside it, so "A-01_b"
        // passes and "../x" fails on its first character.
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_')) {
            return false;
        }
    }
    return true;
}

// The host path of a book file, or "" (logged) when an id is refused.
std::string BookPath(const char* format, int32_t startTime)
{
    const char* place = SysInfo_GetPlaceId();
    const char* board = SysInfo_GetMainBoardId();
    // Checked before the ids reach the path's %s fields. This also stops a null id, since
    // IsPlainId refuses null and empty text.
    if (!IsPlainId(place) || !IsPlainId(board)) {
        DebugLog("VS Logfile refused : %s %s", place != nullptr ? place : "", board != nullptr ? board : "");
        return std::string();
    }
    char name[256];
    // The start time makes the last part of the name in a form without slashes or colons: a start
    // at 14:07:09 local time ends in 140709.
    snprintf(name, sizeof(name), format, place, board, TimeText(startTime, "%y%m%d-%H%M%S").c_str());
    return name;
}

// The lines of a file, each at most kLineMax characters.
class Lines {
public:
    explicit Lines(int32_t max) : m_max(max) {}
    // The attribute counts the hidden this pointer as argument 1, so the format is 2 and the
    // values start at 3. Each call stores one entry and adds no newline: the format has to bring
    // its own.
    void operator()(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        // At the limit further lines are dropped silently; the ones already held are still
        // written.
        if (int32_t(m_lines.size()) >= m_max) {
            return;
        }
        char line[kLineMax + 1];
        va_list ap;
        va_start(ap, format);
        vsnprintf(line, sizeof(line), format, ap);
        va_end(ap);
        m_lines.emplace_back(line);
    }
    int32_t Count() const { return int32_t(m_lines.size()); }
    // Writes the file whole or not at all (through a temporary file renamed over the name, so a
    // kill mid-write leaves no cut log for the next start to pack); false (logged) when it cannot
    // be made or a write, the sync or the rename fails (a full disk).
    bool WriteTo(const std::string& name) const
    {
        // Joined into one block because the atomic write takes the whole content in a single call.
        std::string text;
        for (const std::string& l : m_lines) {
            text += l;
        }
        // 0 is success, 1 means the file could not be made, and any other value is a failure after
        // that; the two kinds of failure get different log messages.
        const int result = SysRoot_WriteFileAtomic(name, text.data(), text.size());
        if (result == 1) {
            DebugLog("File OpenError : %s", name.c_str());
            return false;
        }
        DebugLog("VS Logfile Name : %s", name.c_str());
        if (result != 0) {
            DebugLog("File WriteError : %s", name.c_str());
        }
        return result == 0;
    }

private:
    int32_t m_max;
    std::vector<std::string> m_lines;
};

void Body4P(Lines& out, const CVsStat4P& s)
{
    out("[4PStatus]\n");
    out("GameVer = %s\n", s.m_GameVer);
    // The version is held as one number in hundredths: 312 prints as 3.12.
    out("SettingVer = %d.%d\n", s.m_SettingVer / 100, s.m_SettingVer % 100);
    out("StartTime  = %s\n", TimeText(s.m_StartTime).c_str());
    out("EndTime    = %s\n", TimeText(s.m_EndTime).c_str());
    out("League     = %d\n", s.m_League);
    out("SpMatch    = %d\n", s.m_SpMatch);
    out("GameType   = %s\n", VsLog_GameTypeName(s.m_GameType));
    out("BattleType = %d\n", s.m_BattleType);
    out("RoundNum   = %d\n", s.m_RoundCount);
    out("VSNum      = %d\n", s.m_VsCount);
    for (int32_t p = 0; p < 4; ++p) {
        const VsLogPlayer& pl = s.m_Player[p];
        out("[4PPlayer_%d]\n", p);
        out("Name         = %s\n", pl.name);
        out("PlayerType   = %d\n", pl.playerType);
        out("AreaId       = %d\n", pl.areaId);
        out("PlaceId      = %d\n", pl.placeId);
        out("ShopId       = %d\n", pl.shopId);
        out("SatlId       = %d\n", pl.satlId);
        out("UserId       = %d\n", pl.userId);
        out("MemberId     = %d\n", pl.memberId);
    }
    for (int32_t r = 0; r < CVsStat4P::ROUNDS; ++r) {
        const CVsStat4P::Round& rd = s.m_Round[r];
        // All slots are scanned and the unused ones skipped. The heading carries the slot's index,
        // so the numbers in the file can have gaps.
        if (!rd.used) {
            continue;
        }
        out("[4PRound_%d]\n", r);
        out("QuizType    = %d\n", rd.quizType);
        out("TitleMatch  = %d\n", rd.titleMatch);
        out("QuizNum     = %d\n", rd.quizCount);
        out("FpsChk      = %d\n", rd.frameCheck);
        // QuizNum above shows the stored count as it is; this loop also stops at GENRES, so a
        // larger count can't read past the array.
        for (int32_t g = 0; g < rd.quizCount && g < CVsStat4P::GENRES; ++g) {
            out("QuizGenre_%d = %d\n", g, rd.genre[g]);
        }
        for (int32_t j = 0; j < 4; ++j) {
            out("Result_%d    = %d %d\n", j, rd.first[j], rd.second[j]);
        }
    }
    for (int32_t v = 0; v < CVsStat4P::VS_MAX; ++v) {
        if (s.m_Vs[v].used) {
            out("[VS_%d]\n", v);
            out("Type        = %d\n", s.m_Vs[v].type);
            out("StartTime  = %s\n", TimeText(s.m_Vs[v].startTime).c_str());
        }
    }
    out("[4PCommInfo]\n");
    // Count, total, mean and maximum. The mean is a whole-number division, with 0 printed when
    // nothing was counted.
    out("CommTime    = %d %d %d %d\n", s.m_CommCount, int32_t(s.m_CommTotal),
        s.m_CommCount != 0 ? int32_t(s.m_CommTotal / uint32_t(s.m_CommCount)) : 0, int32_t(s.m_CommMax));
    out("MaxInfo   = %s %s %d\n", PartySession_GetReflectName(s.m_CommMaxKind), VsLog_ModeName4P(s.m_CommMaxMode),
        s.m_CommMaxMaster);
    for (int32_t n = 0; n < s.m_ErrorCount && n < CVsStat4P::ERROR_MAX; ++n) {
        const CVsStat4P::NetError& e = s.m_NetError[n];
        out("[4PNetError Data %d]\n", n);
        out("Status     = %d\n", e.status);
        out("GMgrMode   = %d\n", e.mode);
        out("Round      = %d\n", e.round);
        out("QuizKind   = %d\n", e.quizKind);
        out("QuizNum    = %d\n", e.quizNo);
        out("Master     = %d\n", e.master);
        out("Param      = %d\n", e.parameter);
        out("Score      = %d %d %d %d\n", e.score[0], e.score[1], e.score[2], e.score[3]);
        out("Message    = %s\n", e.message);
    }
}

} // namespace

void CVsStat2P::Finish()
{
    // Stamped before the write, because the EndTime line is printed from this field.
    m_EndTime = Now();
    VsLog_Write2P(*this);
}

// Returns 1 only when the file is completely on the disk, and 0 when an id was refused or the
// write failed.
int32_t VsLog_Write2P(const CVsStat2P& s)
{
    const std::string name = BookPath(kBook2P, s.m_StartTime);
    if (name.empty()) {
        return 0;
    }
    Lines out(kLinesMax);
    out("[Status]\n");
    out("GameVer    = %s\n", s.m_GameVer);
    out("SettingVer = %d.%d\n", s.m_SettingVer / 100, s.m_SettingVer % 100);
    out("StartTime  = %s\n", TimeText(s.m_StartTime).c_str());
    out("EndTime    = %s\n", TimeText(s.m_EndTime).c_str());
    out("League     = %d\n", s.m_League);
    out("GameType   = %s\n", VsLog_GameTypeName(s.m_GameType));
    out("QuizType   = %d\n", s.m_QuizType);
    out("QuizNum   = %d\n", s.m_QuizCount);
    for (int32_t q = 0; q < s.m_QuizCount && q < CVsStat2P::QUIZ_MAX; ++q) {
        out("QuizGenre_%d = %d\n", q, s.m_GenreList[q]);
    }
    // Built as one string so that all the genre counts share a single line of the file.
    std::string genres = "GenreNum   =";
    for (int32_t g : s.m_GenreCount) {
        genres += " " + std::to_string(g);
    }
    out("%s\n", genres.c_str());
    for (int32_t ch = 0; ch < 2; ++ch) {
        const CVsStat2P::Channel& c = s.m_Comm[ch];
        int32_t count = 0;
        int32_t total = 0;
        // The channel keeps its timings split over buckets, so they are summed here first. Buckets
        // of 2 and 1 samples with 70 and 30 ms print as 3 100 33, followed by the maximum.
        for (const CVsStat2P::Bucket& b : c.bucket) {
            count += b.count;
            total += b.totalMs;
        }
        out("CommTime%d  = %d %d %d %d\n", ch, count, total, count != 0 ? total / count : 0, int32_t(c.maxMs));
        out("MaxInfo%d   = %s %s %d\n", ch, PartySession_GetReflectName(c.maxKind), VsLog_ModeName2P(c.maxMode),
            c.maxMaster);
    }
    out("PlaceId    = %s\n", SysInfo_GetPlaceId());
    out("ShopName   = %s\n", SysInfo_GetShopNickName() != nullptr ? SysInfo_GetShopNickName() : "");
    out("Result     = %s\n", VsLog_ResultName(s.m_Result));
    // The full number of errors; the NetError sections further down stop at ERROR_MAX, so this can
    // exceed the number of sections.
    out("NetErr     = %d\n", s.m_ErrorCount);
    out("[Player]\n");
    out("PlayerName = %s \t%s\n", s.m_Own.name, s.m_Rival.name);
    out("PlayerType = %s \t%s\n", VsLog_PlayerTypeName(s.m_Own.playerType), VsLog_PlayerTypeName(s.m_Rival.playerType));
    out("Score      = %d \t%d\n", s.m_Own.score, s.m_Rival.score);
    out("AreaId     = %d \t%d\n", s.m_Own.areaId, s.m_Rival.areaId);
    // Place and user ids are in hexadecimal here but in decimal in the four-player file: 255 is ff
    // in one and 255 in the other. The cast matches %x, so -1 prints as ffffffff.
    out("PlaceId    = %x \t%x\n", uint32_t(s.m_Own.placeId), uint32_t(s.m_Rival.placeId));
    out("ShopId     = %d \t%d\n", s.m_Own.shopId, s.m_Rival.shopId);
    out("SatlId     = %d \t%d\n", s.m_Own.satlId, s.m_Rival.satlId);
    out("UserId     = %x \t%x\n", uint32_t(s.m_Own.userId), uint32_t(s.m_Rival.userId));
    for (int32_t n = 0; n < s.m_ErrorCount && n < CVsStat2P::ERROR_MAX; ++n) {
        const CVsStat2P::NetError& e = s.m_NetError[n];
        out("[NetError Data %d]\n", n);
        out("Status     = %d\n", e.status);
        out("GMgrMode   = %d\n", e.mode);
        out("Sec        = %d\n", e.second);
        out("MyScore    = %d\n", e.myScore);
        out("RivalScore = %d\n", e.rivalScore);
        out("Message    = %s\n", e.message);
    }
    out("[NetWork Error]\n");
    out("Number     = %d\n", s.m_TextCount);
    for (int32_t n = 0; n < s.m_TextCount && n < CVsStat2P::ERROR_MAX; ++n) {
        out("err%d = %s\n", n, s.m_NetText[n]);
    }
    return out.WriteTo(name) ? 1 : 0;
}

// Refills the shared stat in place for a new match. Versions, league, game type and the four seats
// are read from the game as they stand at this moment, so the game must already have them set.
void VsLog4P_Begin()
{
    CVsStat4P& s = g_VsLogHolder.m_Stat;
    VsLog_FillVersions(s.m_GameVer, &s.m_SettingVer);
    s.m_Constant = 100;
    s.m_League = Game_GetGameLeague();
    s.m_GameType = Game_GetGameType();
    for (int32_t p = 0; p < 4; ++p) {
        s.m_Player[p].From(Game_GetPosPlayerData(p));
        s.m_Player[p].memberId = Game_PosToMemberNo(p);
    }
    // Also the mark that a match was begun: Write4P leaves the body out while this is 0.
    s.m_StartTime = Now();
    const int32_t* sp = LimitedSpMatch_GetCurrent();
    // With no limited special match running the pointer is null and 0 is recorded.
    s.m_SpMatch = sp != nullptr ? sp[0] : 0;
    const int32_t battle = Game_GetBattleType();
    // Values outside 0 to 2 are recorded as 0.
    s.m_BattleType = battle >= 0 && battle <= 2 ? battle : 0;
    s.m_RoundCount = s.m_VsCount = 0;
    // Clears the used flags too, without which Body4P would print rounds of the previous match.
    memset(s.m_Round, 0, sizeof(s.m_Round));
    memset(s.m_Vs, 0, sizeof(s.m_Vs));
    s.m_CommMax = 0;
    s.m_CommMaxKind = s.m_CommMaxMode = s.m_CommMaxMaster = 0;
    s.m_CommCount = 0;
    s.m_CommTotal = 0;
    memset(s.m_NetError, 0, sizeof(s.m_NetError));
    s.m_ErrorCount = 0;
}

void CVsLogHolder::Write4P()
{
    if (m_Enabled != 1) {
        return;
    }
    // Cleared before anything can fail, so each enabling allows one attempt: a refused id or a
    // failed write is not tried again by a later call.
    m_Enabled = 0;
    // Named after the holder's own m_StartTime, a separate field from the stat's start time tested
    // below.
    const std::string name = BookPath(kBook4P, m_StartTime);
    if (name.empty()) {
        return;
    }
    // About a million lines, in effect no limit; the loops of Body4P are bounded by fixed array
    // sizes instead.
    Lines out(1 << 20);
    if (m_Stat.m_StartTime != 0) {
        Body4P(out, m_Stat);
    }
    // Packing is skipped after a failed write, since there is no complete text to pack.
    if (!out.WriteTo(name)) {
        return;
    }
    // Packed as the play log is: the .gz is on the disk before the text goes.
    BookLog_GzipFile(SysRoot_Path(name));
}

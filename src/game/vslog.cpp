// vslog.cpp -- the two-player and four-player versus logs: statistics during play, the files line
// by line, the four-player file compressed with gzip
//
// Both files go to the shared book folder under names made of the place id, the main board id and
// the start time; an id that is not a plain word (letters, digits, '-' and '_') would name a file
// outside the folder and is refused.
#include "game/vslog.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "app/debuglog.h"
#include "app/playlog/booklog.h"
#include "app/sysinfo.h"
#include "game/game.h"
#include "game/partysession.h"
#include "game/vsdetaillog.h"
#include "gameparam/gameparam.h"
#include "host/sysroot.h"
#include "network/system/net_time.h"
#include "player/playerdata.h"
#include "quizdata/quizmgr.h"

// Collects the statistics of versus matches in fixed-size records while the match runs. A
// one-against-one VS fills a CVsStat2P that Start clears and stamps with the time, and a
// four-player series fills the CVsStat4P inside g_VsLogHolder, which Reset clears. Start must come
// before the two-player Add calls, because communication times are sorted by their distance from
// the start time. Lists that are full keep their first entries and ignore later ones. The name
// functions turn the stored numbers into the words the logs print.
CVsLogHolder g_VsLogHolder;

namespace {

// clang-format off
const char* const kGameTypes[] = {"LEAGUE", "TOURNAMENT", "REMATCH", "SHOP2P", "SHOP4P", "EVENT", "FOUR", "DOUBLES"};
// Indexed directly by the player type, so the order is part of the meaning and a new name belongs
// at its own number.
const char* const kPlayerTypes[] = {"NONE", "MINE", "HUMAN", "CPU"};
// Indexed by the code SetResult stores; its catch-all code 3 lies past the end and so prints as
// "OTHER".
const char* const kResults[] = {"LOSE", "WIN", "DRAW"};
// The index is the mode number, and the two managers number differently: mode 4 is TUTORIAL here
// but SELECTMATCHSTART in kModes4P.
const char* const kModes2P[] = {
    "START", "PLURALMATCHINFO", "EVENTINFO", "WIPE", "TUTORIAL", "TUTORIALEND", "VSINTRO", "VSINTROMAIN",
    "VSINTROEPOST", "STANDBY", "VSINIT", "GENRESELECT", "VSSTART", "VSSTART2ND", "QUIZSTART", "VSQUIZ2", "QUIZEND",
    "SCRDISP", "VSRESULT", "STILLINPROG", "VSTIMEOVER", "VSEND",
};
const char* const kModes4P[] = {
    "START", "INTRODUCTION", "FOURINIT", "FOURSTART", "SELECTMATCHSTART", "SELECTMATCHEND", "ROUNDINIT", "TUTORIAL",
    "TUTORIALEND", "GENRESELECT", "TITLEMATCH", "TITLEMATCHEND", "ROUNDSTART", "QUIZSTART_PRE", "QUIZSTART",
    "VSQUIZ2", "QUIZEND", "ROUNDEND", "RESULT", "END",
};
// clang-format on

template <size_t N>
const char* NameOf(const char* const (&table)[N], int32_t i, const char* other)
{
    // N comes from the array itself, so a table can grow without a separate count to keep in step.
    return i >= 0 && size_t(i) < N ? table[i] : other;
}

// Whole seconds of the network time, the one clock behind the start and end times set here, so
// that their differences are meaningful.
int32_t Now()
{
    CNetTimeValue t;
    t.SetNow();
    return t.m_iSec;
}

// Cuts the text to size - 1 bytes and always ends it with a zero; a null text becomes an empty
// one.
void CopyText(char* out, size_t size, const char* text) { snprintf(out, size, "%s", text != nullptr ? text : ""); }

} // namespace

void VsLog_FillVersions(char gameVer[64], int32_t* settingVer)
{
    // The data revision follows the two decimals without a separator: version 350 with revision 2
    // gives "3.502".
    snprintf(gameVer, 64, "%1.2f%1d", double(SysInfo_GetVersion()) / 100.0, QuizMgr_GetDataRevision());
    // Major and minor are folded into one number, so 3 and 50 become 350; without loaded game
    // parameters the setting version is 0.
    const GameParam* gp = g_pGameParam;
    *settingVer = gp != nullptr ? gp->version[0] * 100 + gp->version[1] : 0;
}

const char* VsLog_GameTypeName(int32_t type) { return NameOf(kGameTypes, type, "?"); }
const char* VsLog_PlayerTypeName(int32_t type) { return NameOf(kPlayerTypes, type, "?"); }
const char* VsLog_ResultName(int32_t code) { return NameOf(kResults, code, "OTHER"); }
const char* VsLog_ModeName2P(int32_t mode) { return NameOf(kModes2P, mode, "?"); }
const char* VsLog_ModeName4P(int32_t mode) { return NameOf(kModes4P, mode, "?"); }

void VsLogPlayer::From(const CPlayerData* pd)
{
    // Clearing first gives the null case its zeros and also resets score and memberId, which are
    // not filled from the player record.
    memset(this, 0, sizeof(*this));
    if (pd == nullptr) {
        return;
    }
    const PlayerStatus& st = pd->m_ICCardData.m_PlayerStatus;
    areaId = pd->m_iAreaId;
    placeId = pd->m_iPlaceId;
    shopId = st.ShopId;
    satlId = pd->m_iTerminalNo;
    userId = int32_t(st.UserId);
    playerType = pd->m_iPlayerType;
    // At most 15 bytes are taken, which leaves room for the closing zero in name[16].
    snprintf(name, sizeof(name), "%.15s", st.Name);
}

// --- two players

void CVsStat2P::Clear() { memset(this, 0, sizeof(*this)); }

void CVsStat2P::Start(int32_t gameType, const CPlayerData* own, const CPlayerData* rival)
{
    // Must come first: it wipes the whole record, including the versions and players filled in
    // below.
    Clear();
    VsLog_FillVersions(m_GameVer, &m_SettingVer);
    m_GameType = gameType;
    m_Constant = 100;
    m_League = own != nullptr ? own->m_ICCardData.m_PlayerStatus.League : 0;
    m_Own.From(own);
    m_Rival.From(rival);
    // The two-player record keeps only the low 16 bits of these ids, for example 0x12345 becomes
    // 0x2345. The masks have to follow From, which writes the full values.
    m_Own.areaId &= 0xFFFF;
    m_Rival.areaId &= 0xFFFF;
    m_Own.shopId &= 0xFFFF;
    m_Rival.shopId &= 0xFFFF;
    m_StartTime = Now();
}

void CVsStat2P::AddQuiz(int32_t quizType, int32_t genre)
{
    // From the 31st quiz on nothing changes, not even the quiz type, so m_QuizCount stays a valid
    // length for m_GenreList.
    if (m_QuizCount >= QUIZ_MAX) {
        return;
    }
    m_QuizType = quizType;
    // A genre outside 0 to 8 has no counter but still enters the list below, so the counters can
    // add up to less than m_QuizCount.
    if (genre >= 0 && genre < 9) {
        ++m_GenreCount[genre];
    }
    m_GenreList[m_QuizCount++] = genre;
}

void CVsStat2P::SetResult(int32_t result, int32_t ownScore, int32_t rivalScore)
{
    // Codes 0 to 2 have names in kResults; everything else is folded into 3.
    m_Result = result >= 0 && result <= 2 ? result : 3;
    m_Own.score = ownScore;
    m_Rival.score = rivalScore;
}

void CVsStat2P::AddCommTime(int32_t kind, int32_t mode, int32_t master, int32_t ms, int32_t channel)
{
    if (channel < 0 || channel > 1) {
        return;
    }
    // Each bucket covers ten seconds: a sample 37 s after the start falls into bucket 3, and one
    // at 500 s would need bucket 50, one past the last.
    const int32_t bucket = (Now() - m_StartTime) / 10;
    if (bucket < 0 || bucket >= BUCKETS) {
        return; // after 500 s of VS nothing is counted
    }
    Channel& c = m_Comm[channel];
    ++c.bucket[bucket].count;
    // The sum is kept modulo 65536, so 65000 plus 1000 is stored as 464.
    c.bucket[bucket].totalMs = uint16_t(c.bucket[bucket].totalMs + ms);
    // Kind, mode and master describe the sample that set the maximum; on a tie the earlier sample
    // stays.
    if (c.maxMs < ms) {
        c.maxMs = uint16_t(ms);
        c.maxKind = kind;
        c.maxMode = mode;
        c.maxMaster = master;
    }
}

void CVsStat2P::AddNetError(int32_t status, int32_t mode, int32_t second, int32_t myScore, int32_t rivalScore,
                            const char* message)
{
    if (m_ErrorCount >= ERROR_MAX) {
        return;
    }
    NetError& e = m_NetError[m_ErrorCount++];
    // The empty braces zero the message before CopyText fills it, so no bytes of an older text
    // remain behind the new one.
    e = {status, mode, second, myScore, rivalScore, {}};
    CopyText(e.message, sizeof(e.message), message);
}

void CVsStat2P::AddNetworkError(const char* text)
{
    if (m_TextCount < ERROR_MAX) {
        CopyText(m_NetText[m_TextCount++], TEXT_MAX, text);
    }
}

// --- four players

void CVsStat4P::Clear() { memset(this, 0, sizeof(*this)); }

void CVsStat4P::BeginRound(int32_t round, int32_t quizType, int32_t titleMatch)
{
    if (round < 0 || round >= ROUNDS) {
        return;
    }
    Round& r = m_Round[round];
    r.used = 1;
    r.quizType = quizType;
    r.titleMatch = titleMatch;
    // Counted only after the range check, so a refused round number leaves the count alone.
    ++m_RoundCount;
}

void CVsStat4P::AddRoundGenre(int32_t round, int32_t /*quizNo*/, int32_t genre)
{
    if (round < 0 || round >= ROUNDS) {
        return;
    }
    Round& r = m_Round[round];
    // Genres are stored in order of arrival, not by quiz number. The count below goes on past
    // GENRES, so after 12 quizzes quizCount is 12 with 10 genres stored; whoever walks the genres
    // must stop at GENRES.
    if (r.quizCount >= 0 && r.quizCount < GENRES) {
        r.genre[r.quizCount] = genre;
    }
    ++r.quizCount;
}

void CVsStat4P::SetRoundResult(int32_t round, int32_t frameCheck, int32_t first0, int32_t second0, int32_t first1,
                               int32_t second1, int32_t first2, int32_t second2, int32_t first3, int32_t second3)
{
    if (round < 0 || round >= ROUNDS) {
        return;
    }
    Round& r = m_Round[round];
    r.frameCheck = frameCheck;
    // The arguments arrive as first and second pairs per display position and are regrouped here
    // into one array per kind.
    const int32_t first[4] = {first0, first1, first2, first3};
    const int32_t second[4] = {second0, second1, second2, second3};
    memcpy(r.first, first, sizeof(first));
    memcpy(r.second, second, sizeof(second));
}

void CVsStat4P::AddVs(int32_t type, int32_t startTime)
{
    if (m_VsCount < VS_MAX) {
        // The leading 1 is the used mark that tells a filled slot from a cleared one.
        m_Vs[m_VsCount++] = {1, type, startTime};
    }
}

void CVsStat4P::AddCommTime(int32_t kind, int32_t mode, int32_t master, int32_t ms)
{
    // Unlike the two-player record there are no time buckets, just one count, one sum and one
    // maximum for the whole series.
    ++m_CommCount;
    m_CommTotal += uint32_t(ms);
    if (m_CommMax < ms) {
        m_CommMax = uint16_t(ms);
        m_CommMaxKind = kind;
        m_CommMaxMode = mode;
        m_CommMaxMaster = master;
    }
}

void CVsStat4P::AddNetError(int32_t status, int32_t mode, int32_t round, int32_t quizKind, int32_t quizNo,
                            const int32_t score[4], int32_t master, int32_t parameter, const char* message)
{
    if (m_ErrorCount >= ERROR_MAX) {
        return;
    }
    NetError& e = m_NetError[m_ErrorCount++];
    e.status = status;
    e.mode = mode;
    e.round = round;
    e.quizKind = quizKind;
    e.quizNo = quizNo;
    memcpy(e.score, score, sizeof(e.score));
    e.master = master;
    e.parameter = parameter;
    CopyText(e.message, sizeof(e.message), message);
}

void CVsLogHolder::Reset()
{
    m_Stat.Clear();
    m_Enabled = 1;
    m_StartTime = Now();
    // Only the counts go back to 0; title ids behind them may be left from an earlier match, so
    // the arrays are valid up to their counts only.
    m_iTitle2P = m_iTitle4P = 0;
}

// The titles of the match go into the holder's record while logging is on, and into the open VS of
// the detail log the store server receives: the two-player titles as the VS summary's title values,
// the four-player ones as its result values (the detail log keeps its own limits).
void CVsLogHolder::AddTitle2P(int32_t id)
{
    if (m_Enabled != 0 && m_iTitle2P < TITLES_2P) {
        m_aTitle2P[m_iTitle2P++] = uint16_t(id);
    }
    // Runs outside the check above, so the detail log also gets an eleventh title or one granted
    // while logging is off.
    VsDetailLog().AddTitleValue(id);
}

void CVsLogHolder::AddTitle4P(int32_t id)
{
    if (m_Enabled != 0 && m_iTitle4P < TITLES_4P) {
        m_aTitle4P[m_iTitle4P++] = uint16_t(id);
    }
    VsDetailLog().AddResultValue(id);
}

void VsLog4P_SetEndTime() { g_VsLogHolder.m_Stat.m_EndTime = Now(); }

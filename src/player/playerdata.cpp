// playerdata.cpp -- the player data object: construction, Clear, readiness words and checks
#include "player/playerdata.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "app/debuglog.h"
#include "app/sysinfo.h"
#include "gameparam/gameparam.h"
#include "quizdata/quizmgr.h"

namespace {

// Two-player kinds a match needs: 0-8 and 10 (the closest-number kind 9 is never required).
bool IsNeeded2PKind(int32_t kind) { return kind != 9; }
// Kinds 0 to 10 are looked at, and without kind 9 that makes ten records a match needs.
constexpr int32_t k2PKinds = 11;

// Moves each word of [first, first + count) that holds from to to.
void MoveStates(int32_t* states, int32_t first, int32_t count, int32_t from, int32_t to)
{
    for (int32_t i = first; i < first + count; ++i) {
        // Words in any other state stay as they are, so asking twice does nothing, and giving up
        // cannot drop a record that is past the load state.
        if (states[i] == from) {
            states[i] = to;
        }
    }
}

// Pair kinds are reached through the doubles state accessor (kinds 32-40 only).
void MovePairStates(CPlayerServData& serv, const int32_t* switches, int32_t from, int32_t to)
{
    for (int32_t kind = 0; kind < SERV_QUIZ_KINDS; ++kind) {
        if (switches[kind] != 0 && serv.GetDoublesState(kind) == from && (kind >= 32 && kind <= 40)) {
            serv.SetDoublesState(kind, to);
        }
    }
}

// Kind k has its word at SERV_QUIZ0 + k. A switch of 0 leaves the kind alone; any other value
// selects it.
void MoveQuizStates(int32_t* states, const int32_t* switches, int32_t from, int32_t to)
{
    for (int32_t kind = 0; kind < SERV_QUIZ_KINDS; ++kind) {
        if (switches[kind] != 0 && states[SERV_QUIZ0 + kind] == from) {
            states[SERV_QUIZ0 + kind] = to;
        }
    }
}

} // namespace

CPlayerData::CPlayerData()
{
    memset(static_cast<void*>(this), 0, sizeof(*this));
    // The members' constructors ran before this body, so the memset has wiped the card's defaults
    // too. Building the card again in place brings them back; the calls below do the same for
    // members whose empty state is more than zeros.
    new (&m_ICCardData) CICCardData();
    m_ServData.Clear();
    m_EventList.Clear();
    m_SpChallengeList.Clear();
    m_WeeklyList.Clear();
    m_aTwoPlayerStats.Reset(true);
    m_MobileBonus.Init();
    // -1 means no pair rank, which the memset's 0 would not say.
    m_iPairRank = -1;
}

void CPlayerData::Clear()
{
    // Members not named below become 0; the card image keeps what its own reset keeps, the
    // order-quiz statistics record keeps its values.
    const CICCardData card = m_ICCardData;
    const VSKindPlayData orderQuiz = m_aTwoPlayerStats.Rec[CTwoPlayerStats::ORDER_QUIZ];
    // Both copies must be taken before this line and put back after it. Otherwise the card's Reset
    // below would find zeros in what it keeps, such as StartLeague.
    memset(static_cast<void*>(this), 0, sizeof(*this));
    m_ICCardData = card;
    m_aTwoPlayerStats.Rec[CTwoPlayerStats::ORDER_QUIZ] = orderQuiz;

    m_iOrigin = -1;
    m_sCpuId = 0;
    m_iPlayerType = PLAYERTYPE_MINE;
    m_iFakeCpu = 0;
    m_iActive = 1;
    m_iAreaId = 26;
    m_iServUpdate = 1;
    m_iServUpdateResult = 1;
    m_iPrepValue = 0;
    m_iPrepWord = 20;

    m_ICCardData.Reset();
    m_iNationalRank = m_iSubRank = m_iThirdRank = -1;
    for (int g = 0; g < 8; ++g) {
        m_aGenreRank[g] = -1;
        m_aGenreRank2[g] = -1;
    }
    m_ServData.Clear();

    // Must follow the card's Reset, which would put AreaId back to its default 26. It also
    // replaces the m_iAreaId set above with the cabinet's region.
    TakeShopSettings();

    // 9 lies outside the genres 0-7 and is what a fresh card holds for its strong and weak genre.
    m_iStrongGenreAtStart = 9;
    m_iWeakGenreAtStart = 9;
    m_iSpGenreCode = QuizMgr_GetSpGenreCode();
    m_EventList.Clear();
    m_SpChallengeList.Clear();
    m_WeeklyList.Clear();
    m_MobileBonus.Init();
    m_iPairRank = -1;
    m_aTwoPlayerStats.Reset(false);
}

void CPlayerData::TakeShopSettings()
{
    const char* nick = SysInfo_GetShopNickName();
    StrFormat(m_szShopName, sizeof(m_szShopName), "%s", nick != nullptr ? nick : "");
    const char* region = SysInfo_GetRegion0();
    // Region is read as decimal and the place id below as hexadecimal: "13" gives 13, "1A2B" gives
    // 6699. Missing text, or text that does not start with a number, gives 0.
    m_iAreaId = region != nullptr ? int32_t(strtol(region, nullptr, 10)) : 0;
    const char* place = SysInfo_GetPlaceId();
    m_iPlaceId = place != nullptr ? int32_t(strtoul(place, nullptr, 16)) : 0;
    m_ICCardData.m_PlayerStatus.AreaId = uint16_t(m_iAreaId);
    // The card takes the low 16 bits only: a place id of 0x12345 is stored there as 0x2345, while
    // m_iPlaceId keeps it whole.
    m_ICCardData.m_PlayerStatus.ShopId = uint16_t(m_iPlaceId);
}

int32_t CPlayerData::IsHumanLike() const
{
    // The own player (PLAYERTYPE_MINE) answers 0, and a CPU counts only when m_iFakeCpu is exactly
    // 1.
    return m_iPlayerType == PLAYERTYPE_HUMAN || (m_iPlayerType == PLAYERTYPE_CPU && m_iFakeCpu == 1) ? 1 : 0;
}

// --- readiness words ------------------------------------------------------------------------

void CPlayerData::WantPlayData() { MoveStates(m_ServData.m_State, SERV_PLAYDATA, 1, SERVSTATE_NONE, SERVSTATE_LOAD); }
void CPlayerData::WantEventData() { MoveStates(m_ServData.m_State, SERV_EVENT, 1, SERVSTATE_NONE, SERVSTATE_LOAD); }
void CPlayerData::WantSpChallengeData()
{
    MoveStates(m_ServData.m_State, SERV_SPCHALLENGE, 1, SERVSTATE_NONE, SERVSTATE_LOAD);
}
void CPlayerData::WantWeeklyData() { MoveStates(m_ServData.m_State, SERV_WEEKLY, 1, SERVSTATE_NONE, SERVSTATE_LOAD); }
void CPlayerData::WantAllGenres()
{
    MoveStates(m_ServData.m_State, SERV_GENRE0, SERV_GENRES, SERVSTATE_NONE, SERVSTATE_LOAD);
}
void CPlayerData::WantQuizKinds(const int32_t switches[SERV_QUIZ_KINDS])
{
    MoveQuizStates(m_ServData.m_State, switches, SERVSTATE_NONE, SERVSTATE_LOAD);
}
void CPlayerData::WantPairKinds(const int32_t switches[SERV_QUIZ_KINDS])
{
    MovePairStates(m_ServData, switches, SERVSTATE_NONE, SERVSTATE_LOAD);
}
// Does not look at the old state, so unlike the requests above it also sends a record that is
// already held back to loading.
void CPlayerData::WantAppData() { m_ServData.m_State[SERV_APPDATA] = SERVSTATE_LOAD; }
void CPlayerData::WantOperationData() { m_ServData.m_State[SERV_OPERATION] = SERVSTATE_LOAD; }
void CPlayerData::GiveUpPlayData() { MoveStates(m_ServData.m_State, SERV_PLAYDATA, 1, SERVSTATE_LOAD, SERVSTATE_NONE); }
void CPlayerData::GiveUpAllGenres()
{
    MoveStates(m_ServData.m_State, SERV_GENRE0, SERV_GENRES, SERVSTATE_LOAD, SERVSTATE_NONE);
}
void CPlayerData::GiveUpQuizKinds(const int32_t switches[SERV_QUIZ_KINDS])
{
    MoveQuizStates(m_ServData.m_State, switches, SERVSTATE_LOAD, SERVSTATE_NONE);
}
void CPlayerData::GiveUpPairKinds(const int32_t switches[SERV_QUIZ_KINDS])
{
    MovePairStates(m_ServData, switches, SERVSTATE_LOAD, SERVSTATE_NONE);
}

namespace {
// Every genre record and the two-player kinds' records are wanted by both checks; the
// two-player check logs the kinds it misses.
bool HasGenresAnd2PKinds(const int32_t* s, bool log)
{
    bool all = true;
    for (int32_t g = 0; g < SERV_GENRES; ++g) {
        // Only the word 0 counts as missing, here and for the kinds below. A missing genre changes
        // the answer but is not logged.
        all = all && s[SERV_GENRE0 + g] != 0;
    }
    for (int32_t kind = 0; kind < k2PKinds; ++kind) {
        if (IsNeeded2PKind(kind) && s[SERV_QUIZ0 + kind] == 0) {
            if (log) {
                DebugLog("2PQuizData Not Ready %d %d", kind, s[SERV_QUIZ0 + kind]);
            }
            // The loop goes on after a miss, so one call logs each missing kind.
            all = false;
        }
    }
    return all;
}
} // namespace

int32_t CPlayerData::IsReady2P() const
{
    const int32_t* s = m_ServData.m_State;
    int32_t ready = HasGenresAnd2PKinds(s, true) ? 1 : 0;
    struct Named {
        int32_t index;
        const char* line;
    };
    // Each text goes to DebugLog as the format and must take exactly one integer, the state word.
    static constexpr Named kRecords[] = {{SERV_PLAYDATA, "PlayData Not Ready %d"},
                                         {SERV_APPDATA, "AppData Not Ready %d"},
                                         {SERV_EVENT, "EventData Not Ready %d"}};
    for (const Named& r : kRecords) {
        if (s[r.index] == 0) {
            DebugLog(r.line, s[r.index]);
            ready = 0;
        }
    }
    return ready;
}

void CPlayerData::MarkFourPlayerTypes(int32_t marks[32]) const
{
    // Without game parameters, or with a 0 in the table's first entry, only the player's own
    // league group is marked.
    const bool allGroups = g_pGameParam != nullptr && g_pGameParam->PartyJoinLeagueMatch_Tbl[0] != 0;
    const int32_t own = m_ICCardData.m_PlayerStatus.GetLeagueGroup();
    // One loop serves both cases: 0 to 5 for all groups, or a single pass such as 3 to 3 for own
    // group 3. Each pass gets the same marks array, which IsReady4P hands in zeroed.
    for (int32_t group = allGroups ? 0 : own; group <= (allGroups ? 5 : own); ++group) {
        GameParam_MarkFourQuizTypes(g_pGameParam, marks, group, 0);
        GameParam_MarkFourSVQuizTypes(g_pGameParam, marks, group, 0);
    }
}

int32_t CPlayerData::IsReady4P() const
{
    const int32_t* s = m_ServData.m_State;
    if (!HasGenresAnd2PKinds(s, false)) {
        return 0;
    }
    int32_t marks[32] = {};
    MarkFourPlayerTypes(marks);
    for (int32_t t = 0; t < 16; ++t) {
        // Four-player type t is quiz kind 16 + t, so type 3 needs the record of kind 19. Only the
        // first 16 of the 32 marks are looked at.
        if (marks[t] != 0 && s[SERV_QUIZ0 + 16 + t] == 0) {
            return 0;
        }
    }
    // Play and app data are needed as for two players, but here the event record is not asked for.
    return s[SERV_PLAYDATA] != 0 && s[SERV_APPDATA] != 0 ? 1 : 0;
}

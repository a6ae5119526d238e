// game.cpp -- CGame's data model (construction, destruction, the match reset) and the Game_
// access functions
//
// Index: [record words] [construction] [positions] [state] [VS schedule] [members and seats]
// [doubles] [genres]
#include <cstring>

#include "app/debuglog.h"
#include "app/links.h"
#include "devices/iccardmgr.h"
#include "devices/touchpanel.h"
#include "game/cgame.h"
#include "game/gamemgr.h"
#include "game/gamerange.h"
#include "game/partysession.h"
#include "game/playlog.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "player/profile.h"
#include "render/effects/glare.h"
#include "render/effects/postfilter.h"
#include "render/layers/lightset.h"
#include "render/render.h"
#include "render/sprites/screenfade.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "system/netmgr.h"

// Answers the program's questions about the running match through free functions over one global
// CGame. Code that reaches through g_pGame tests it first and falls back to a fixed value or does
// nothing, and a few small helpers leave that test to their callers. Players are numbered in two
// ways: a member number indexes m_Seat, while a position counts from the own player at 0, and
// OwnMemberNo is the pivot for converting between them. The own player's record lives in
// m_MyPlayerData, apart from m_Seat, so accessors differ in which of the two they hand out. The
// doubles and genre parts build on those lookups and on the rival seat.
CGame* g_pGame = nullptr;

// ---- [record words]: the player record's words the game flow reads by their meaning

int32_t Game_RecordValidWord(const CPlayerData& r) { return r.m_iSummaryValid; }
int32_t Game_RecordTeamId(const CPlayerData& r) { return int32_t(r.m_ICCardData.m_PlayerStatus.Customize.TeamId); }
// The store id and cabinet number the party session reports.
int32_t Game_RecordStoreId(const CPlayerData& r) { return r.m_iPlaceId; }
int32_t Game_RecordCabinetNo(const CPlayerData& r) { return r.m_iTerminalNo; }
int32_t Game_RecordMemberNo(const CPlayerData& r) { return r.m_iMemberNo; }
int32_t Game_RecordSeatOrder(const CPlayerData& r) { return r.m_iSeatOrder; }
int32_t Game_RecordMatchingTime(const CPlayerData& r) { return r.m_iMatchingTime; }
// Only the low 16 bits are kept: 70000 is stored as 4464, and -1 as 65535.
void Game_SetRecordMatchingTime(CPlayerData& r, int32_t seconds) { r.m_iMatchingTime = seconds & 0xFFFF; }
void Game_SetRecordBattleType(CPlayerData& r, int32_t type) { r.m_iBattleTypeCopy = type; }
// Any nonzero byte becomes 1. The same-shop and pair checks below treat such a record as not
// comparable by store.
int32_t Game_RecordExcluded(const CPlayerData& r) { return r.m_bPairByte != 0 ? 1 : 0; }
// Low four bits: the four-player first-play mark; the high ones ask for its notice after a save.
int32_t Game_RecordFourByte(const CPlayerData& r) { return r.m_bProfFlag; }
int32_t Game_RecordPlayMode(const CPlayerData& r) { return r.m_iPrepValue; }
// The mask keeps the index at 0 or 1, so 2 reads word 0 again and 3 reads word 1.
int32_t Game_RecordResultWord(const CPlayerData& r, int32_t i) { return r.m_aStartWords[i & 1]; }
int32_t Game_RecordSummaryWord(const CPlayerData& r) { return r.m_iEvalWord; }
int32_t Game_RecordBookFlag(const CPlayerData& r) { return r.m_iServUpdate; }

namespace {

// Members shown at positions 0-3, by own member, in DOUBLES; and the positions of members 0-3.
constexpr int8_t kPairPosToMember[4][4] = {{0, 1, 2, 3}, {1, 0, 2, 3}, {2, 3, 0, 1}, {3, 2, 0, 1}};
// Row by row the inverse of kPairPosToMember, so the two tables must change together. Own member 3
// sees member 3 at position 0 and partner 2 at position 1; here row 3 therefore puts member 2 at 1
// and member 3 at 0. The other pair takes positions 2 and 3 in rising order.
constexpr int8_t kPairMemberToPos[4][4] = {{0, 1, 2, 3}, {1, 0, 2, 3}, {2, 3, 0, 1}, {2, 3, 1, 0}};

// For position and member numbers. A bad value becomes 0, which as a position means the own player
// but as a member means member 0, whoever that is.
int32_t Checked(int32_t v) { return Game_CheckRange(v, 0, 3); }

// The second step is needed because % keeps the sign in C++: -1 % 4 is -1, and adding 4 before the
// last % makes it 3.
int32_t Mod4(int32_t v) { return ((v % 4) + 4) % 4; }

bool IsCpu(const CPlayerData* r) { return r->m_iPlayerType == PLAYERTYPE_CPU; }
// Not the opposite of IsCpu: a record that is not a CPU can still have user id 0, so the checks
// below choose between the two on purpose.
bool HasUser(const CPlayerData* r) { return r->m_iUserId != 0; }
// Includes the test for a game, so code that runs after a true answer may use g_pGame and the
// result of AtPos without another null check.
bool IsDoubles() { return g_pGame != nullptr && g_pGame->m_GameType == GAMETYPE_DOUBLES; }

} // namespace

// A value outside lo to hi becomes lo, not the nearer bound: 9 in the range 0 to 3 gives 0, not 3.
// Each such case is logged.
int32_t Game_CheckRange(int32_t v, int32_t lo, int32_t hi)
{
    if (v < lo || v > hi) {
        DebugLog("This value is out of range!! %d, %d, %d", v, lo, hi);
        return lo;
    }
    return v;
}

// Unlike Game_CheckRange this replaces nothing. It answers 0 and logs which record and member the
// value came from, and the caller has to leave the value out.
int32_t Game_PeerValueFits(const char* record, int32_t member, int32_t v, int32_t lo, int32_t hi)
{
    if (v < lo || v > hi) {
        DebugLog("%s %d of member %d out of range, dropped", record, v, member);
        return 0;
    }
    return 1;
}

// ---- [construction]

void CGame::SetCardSaveMode(int32_t mode)
{
    // The mode is held both here and in the card manager. Writing m_CardSaveMode directly would
    // let the two copies drift apart.
    m_CardSaveMode = mode;
    IcCardMgr_SetSaveStep(mode);
}

// ---- [positions]

int32_t CGame::OwnMemberNo() const
{
    // The party session's number wins whenever it has one. m_MyMemberNo serves only while the
    // session answers -1, and with neither set the own player counts as member 0, so the result is
    // never -1.
    const int32_t party = PartySession_GetMyMemberNo();
    if (party != -1) {
        return party;
    }
    return m_MyMemberNo != -1 ? m_MyMemberNo : 0;
}

// In DOUBLES the pair table is indexed with pos as given, so pos must be 0 to 3;
// GetPlayerDataByPos runs it through Checked first. In the other game types the members follow in
// a ring: own member 2 and position 3 give (2 + 3) mod 4, member 1.
int32_t CGame::PosToMember(int32_t pos) const
{
    const int32_t own = OwnMemberNo() & 3;
    return m_GameType == GAMETYPE_DOUBLES ? kPairPosToMember[own][pos] : Mod4(own + pos);
}

// The way back from PosToMember, with the same need for 0 to 3 in DOUBLES. In the ring, own member
// 2 and member 1 give -1, which Mod4 turns into position 3.
int32_t CGame::MemberToPos(int32_t member) const
{
    const int32_t own = OwnMemberNo() & 3;
    return m_GameType == GAMETYPE_DOUBLES ? kPairMemberToPos[own][member] : Mod4(member - own);
}

// Position 0 answers the own player's seat record in m_Seat, not m_MyPlayerData;
// Game_GetPosPlayerData makes the other choice. The pointer leads into the game object and is not
// the caller's to delete.
CPlayerData* CGame::GetPlayerDataByPos(int32_t pos) { return &m_Seat[PosToMember(Checked(pos))]; }

// A rival seat outside 0 to 3, such as -1 for no rival, answers null, so callers have to test the
// result.
CPlayerData* CGame::RivalRecord() { return m_RivalSeat >= 0 && m_RivalSeat <= 3 ? &m_Seat[m_RivalSeat] : nullptr; }

// ---- [state]

void Game_SetCloseSave(int32_t flag)
{
    if (g_pGame != nullptr) {
        g_pGame->m_CloseSave = flag;
    }
}
// A screen asks for the next sequence; the game flow changes over in its next two updates.
void Game_SetNextSequence(int32_t sequence)
{
    if (g_pGame != nullptr) {
        g_pGame->m_NextSequence = sequence;
        g_pGame->m_SeqRequest = 1;
        // Each new request clears the close-save flag, so a caller that wants it set must call
        // Game_SetCloseSave after this function, not before.
        g_pGame->m_CloseSave = 0;
    }
}

// The plain request leaves m_AfterSaveSequence as it was, so the sequence to follow the save has
// to be stored here as well.
void Game_SetNextSequenceAfterSave(int32_t sequence, int32_t afterSave)
{
    if (g_pGame != nullptr) {
        Game_SetNextSequence(sequence);
        g_pGame->m_AfterSaveSequence = afterSave;
    }
}

int32_t Game_GetSequence() { return g_pGame != nullptr ? g_pGame->m_Sequence : 0; }
void Game_SetCardSaveMode(int32_t mode)
{
    if (g_pGame != nullptr) {
        g_pGame->SetCardSaveMode(mode);
    } else {
        IcCardMgr_SetSaveStep(mode); // the card manager keeps its own copy in any case
    }
}
// Without a game the answer is 4, not 0, and the card manager's own copy is not asked.
int32_t Game_GetCardSaveMode() { return g_pGame != nullptr ? g_pGame->m_CardSaveMode : 4; }

int32_t Game_Exists() { return g_pGame != nullptr ? 1 : 0; }

// The plain field accessors: a getter answers the fallback without a game, a setter does nothing.
// The current VS and VS-table entry, kept inside their arrays (7 VS, 4 table entries): a counter
// run past its table reads entry 0 rather than the words behind the table.
namespace {
// Callers must have tested g_pGame. The setters and getters for the current VS share this index,
// so a counter outside 0 to 6 both reads and writes entry 0.
int32_t CurVs() { return g_pGame->m_VsNo >= 0 && g_pGame->m_VsNo < 7 ? g_pGame->m_VsNo : 0; }
int32_t CurEntry() { return g_pGame->m_VsTableIndex >= 0 && g_pGame->m_VsTableIndex < 4 ? g_pGame->m_VsTableIndex : 0; }
} // namespace

// expr is pasted behind "g_pGame->", so it can be a field, a method call or a comparison:
// m_BattleType == 1 becomes g_pGame->m_BattleType == 1 and yields 0 or 1. An index such as CurVs()
// inside expr is evaluated only after the null test, which that helper relies on.
#define GAME_GET(name, expr, none)                                                                                     \
    int32_t name() { return g_pGame != nullptr ? int32_t(g_pGame->expr) : (none); }
// The value is stored as it comes, with no range check, so the readers of a field have to cope
// with odd values.
#define GAME_SET(name, field)                                                                                          \
    void name(int32_t v)                                                                                               \
    {                                                                                                                  \
        if (g_pGame != nullptr) {                                                                                      \
            g_pGame->field = v;                                                                                        \
        }                                                                                                              \
    }

// The fallback without a game is part of each getter's meaning: it is mostly 0, but the Zenkoku
// entry and event entry checks answer 1, the play log value 20 and the rival seat -1. Setting the
// game type also changes how positions map to members and which manager receives the quiz calls
// further down.
GAME_SET(Game_SetResumeMode, m_MatchState)
GAME_GET(Game_GetGameType, m_GameType, 0)
GAME_SET(Game_SetGameType, m_GameType)
GAME_GET(Game_GetCpuBattle, m_CpuBattle, 0)
GAME_SET(Game_SetCpuBattle, m_CpuBattle)
GAME_GET(Game_GetBattleType, m_BattleType, 0)
GAME_GET(Game_IsBattleNormal, m_BattleType == 0, 0)
GAME_GET(Game_IsBattleSurvival, m_BattleType == 1, 0)
GAME_GET(Game_IsBattleType2, m_BattleType == 2, 0)
GAME_GET(Game_IsBattleType3, m_BattleType == 3, 0)
GAME_SET(Game_SetEventEntry, m_EventEntry)
GAME_GET(Game_GetPlayKind, m_PlayKind, 0)
GAME_SET(Game_SetResultBusy, m_ResultBusy)
GAME_GET(Game_IsResultBusy, m_ResultBusy, 0)
GAME_SET(Game_SetCardSaveFailed, m_CardSaveFailed)
GAME_GET(Game_IsCardSaveFailed, m_CardSaveFailed, 0)
GAME_GET(Game_GetResultScreenWord, m_ResultScreenWord, 0)
GAME_GET(Game_GetCpuNum, m_CpuNum, 0)
GAME_GET(Game_IsICCardUser, m_ICCardUser, 0)
GAME_GET(Game_IsFourFirstPlay, m_FourFirstFlag, 0)
GAME_SET(Game_SetICCardUser, m_ICCardUser)
GAME_GET(Game_GetSpChallengeEntry, m_SpChallengeEntry, 0)
GAME_SET(Game_SetSpChallengeEntry, m_SpChallengeEntry)
GAME_GET(Game_GetSpecialQuizUsed, m_SpecialQuizUsed, 0)
GAME_SET(Game_SetSpecialQuizUsed, m_SpecialQuizUsed)
GAME_GET(Game_GetZenkokuEntry, m_ZenkokuEntry, 1)
GAME_GET(Game_IsEventEntryOk, m_EventEntryOk, 1)
GAME_GET(Game_GetContinueCount0, m_ContinueCount[0], 0)
GAME_GET(Game_GetContinueCount1, m_ContinueCount[1], 0)
GAME_GET(Game_GetGameOverCountA, m_GameOverCount[0], 0)
GAME_GET(Game_GetPlayLogValue2, m_PlayLogValue[2], 20)
GAME_GET(Game_GetServerLoadError, m_ServerLoadError, 0)
GAME_GET(Game_GetPairResult, m_PairResult, 0)
GAME_SET(Game_SetPairResult, m_PairResult)
GAME_GET(Game_IsEventOpen, m_EventData.GetOpenFlag(), 0)
GAME_SET(Game_SetDoublesTurn, m_DoublesTurn)
GAME_GET(Game_GetVsNo, m_VsNo, 0)
GAME_GET(Game_GetVsTableIndex, m_VsTableIndex, 0)
GAME_GET(Game_GetVsCounter, m_RoundCount, 0)
GAME_GET(Game_GetCurVsQuizKind, m_VsQuizKind[CurVs()], 0)
GAME_GET(Game_GetVsRivalNo, m_VsTable[CurEntry()].w[3], 0)
GAME_GET(Game_IsGameMaster, m_GameMaster, 0)
GAME_GET(Game_IsVsMaster, m_GameMaster == 1, 0)
GAME_GET(Game_GetGameLeague, m_GameLeague, 0)
GAME_GET(Game_GetRivalSeat, m_RivalSeat, -1)
GAME_GET(Game_GetMyMemberNo, OwnMemberNo(), 0)

int32_t Game_SetResultScreenWord(int32_t v)
{
    // The value is handed back even when there is no game to store it in, so the result does not
    // tell whether it was kept.
    if (g_pGame != nullptr) {
        g_pGame->m_ResultScreenWord = v;
    }
    return v;
}
int32_t Game_SetServerLoadError(int32_t v)
{
    if (g_pGame != nullptr) {
        g_pGame->m_ServerLoadError = v;
    }
    return v;
}
void Game_CountGameOverA()
{
    if (g_pGame != nullptr) {
        ++g_pGame->m_GameOverCount[0];
    }
}
void Game_CountGameOverB()
{
    if (g_pGame != nullptr) {
        ++g_pGame->m_GameOverCount[1];
    }
}
void Game_RaiseTakeFlag()
{
    if (g_pGame != nullptr) {
        g_pGame->m_TakeFlag = 1;
    }
}
// Reading clears the flag, so only the first caller after a raise sees it, and several raises
// before a take count as one.
int32_t Game_TakeFlag()
{
    if (g_pGame == nullptr) {
        return 0;
    }
    const int32_t f = g_pGame->m_TakeFlag;
    g_pGame->m_TakeFlag = 0;
    return f;
}
void Game_ClearNewCardEntry()
{
    if (g_pGame != nullptr) {
        g_pGame->m_NewCardEntry = 0;
    }
}
uint64_t Game_GetPartySeed() { return g_pGame != nullptr ? g_pGame->m_PartySeed : 0; }
uint64_t Game_SetPartySeed(uint64_t seed)
{
    if (g_pGame != nullptr) {
        g_pGame->m_PartySeed = seed;
    }
    return seed;
}
CEventData* Game_GetEventData() { return g_pGame != nullptr ? &g_pGame->m_EventData : nullptr; }
// Without a game *out is left untouched, so the caller must check for 1 before using it.
int32_t Game_GetGameTime(CNetTimeValue* out)
{
    if (g_pGame == nullptr) {
        return 0;
    }
    *out = g_pGame->m_TimeBase;
    return 1;
}
void Game_UpdatePlayTime()
{
    if (g_pGame == nullptr) {
        return;
    }
    // now begins as the current time and ends as the time passed since m_TimeBase. The record is
    // given the base's seconds and that difference. The base is not moved here, so every call
    // reports the whole span since the same start, not the time since the last call.
    CNetTimeValue now;
    now.SetNow();
    now.Subtract(g_pGame->m_TimeBase);
    g_pGame->m_MyPlayerData.AddPlayPeriod(g_pGame->m_TimeBase.m_iSec, now.m_iSec);
}
namespace {
int32_t g_iOfflineMode = 0; // only tests set it
} // namespace
int32_t Game_IsOfflineMode() { return g_iOfflineMode; }
void Game_SetOfflineModeForTests(int32_t on) { g_iOfflineMode = on; }
int32_t Game_GetHiddenCommand(int32_t i)
{
    return g_pGame != nullptr && i >= 0 && i <= 1 ? g_pGame->m_HiddenCommand[i] : 0;
}
// Counts the users of asset group 0 or 1 and answers the new count, or 0 when there is no game or
// no such group. Each successful call needs one Game_ReleaseAssetGroup.
int32_t Game_AddRefAssetGroup(int32_t i)
{
    if (g_pGame == nullptr || i < 0 || i > 1) {
        return 0;
    }
    // Only the step from 0 to 1 requests the load; a second user just raises the count to 2.
    if (g_pGame->m_AssetRef[i] == 0) {
        DataBankMgr_ReqLoad(g_pGame->m_AssetName[i], 0, 0);
    }
    return ++g_pGame->m_AssetRef[i];
}
void Game_ReleaseAssetGroup(int32_t i)
{
    // A release without a matching add is ignored, so the count never drops below 0 and the next
    // add still sees 0 and loads again.
    if (g_pGame == nullptr || i < 0 || i > 1 || g_pGame->m_AssetRef[i] <= 0) {
        return;
    }
    // The group is freed only when the last user lets go: with two users the first release leaves
    // 1 and keeps the data loaded.
    if (--g_pGame->m_AssetRef[i] == 0) {
        DataBankMgr_ReqFree(g_pGame->m_AssetName[i], 0);
    }
}

// ---- [VS schedule]

void Game_AdvanceVsCount()
{
    // The two counters move together here, but they are read apart: m_VsNo selects the entry in
    // the VS tables, while m_RoundCount is what Game_GetVsCounter answers.
    if (g_pGame != nullptr) {
        ++g_pGame->m_VsNo;
        ++g_pGame->m_RoundCount;
    }
}
namespace {
// A VS outside the tables (a screen may ask before the first VS, with -1) reads 0.
template <size_t N>
int32_t VsValue(const int32_t (&values)[N], int32_t n)
{
    // n >= 0 has to come before the cast, since a negative n would turn into a huge size_t. N is
    // taken from the array itself, so a table of another length needs no change here.
    return n >= 0 && size_t(n) < N ? values[n] : 0;
}
} // namespace
int32_t Game_GetVsQuizKind(int32_t n) { return g_pGame != nullptr ? VsValue(g_pGame->m_VsQuizKind, n) : 0; }
// The rounds' draw (CGame::SetAllQuizType) keeps each of the three rounds' flag with its kind.
int32_t Game_GetVsRoundFlag(int32_t n)
{
    return g_pGame != nullptr && n >= 0 && n < 3 && g_pGame->m_VsQuizParam[n] != 0 ? 1 : 0;
}
// The write goes through CurVs, so before the first VS (m_VsNo -1) it lands in entry 0, while
// Game_GetVsQuizKind(-1) reads 0 instead of that entry.
void Game_SetCurVsQuizKind(int32_t kind)
{
    if (g_pGame != nullptr) {
        g_pGame->m_VsQuizKind[CurVs()] = kind;
    }
}
int32_t Game_GetVsQuizParam(int32_t n) { return g_pGame != nullptr ? VsValue(g_pGame->m_VsQuizParam, n) : 0; }
int32_t Game_GetVsOpponentKind(int32_t n) { return g_pGame != nullptr ? VsValue(g_pGame->m_VsOpponentKind, n) : 0; }
int32_t Game_GetDrawCount(int32_t kind)
{
    // Clamps to the nearer end, unlike Game_CheckRange: kind 12 reads entry 10 and kind -3 reads
    // entry 0, with no log line.
    return g_pGame != nullptr ? g_pGame->m_DrawCountByKind[kind < 0 ? 0 : (kind > 10 ? 10 : kind)] : 0;
}
// i is used as the index unchecked; Game_GetCurVsRivalInfo passes CurEntry(), which is 0 to 3. The
// result repeats *a, so a 0 can mean either a stored 0 or no game, and in the latter case a and b
// are not written.
int32_t Game_GetVsRivalInfo(int32_t i, int32_t* a, int32_t* b)
{
    if (g_pGame == nullptr) {
        return 0;
    }
    *a = g_pGame->m_VsRivalInfo[i][0];
    *b = g_pGame->m_VsRivalInfo[i][1];
    return *a;
}
int32_t Game_GetCurVsRivalInfo(int32_t* a, int32_t* b)
{
    return g_pGame != nullptr ? Game_GetVsRivalInfo(CurEntry(), a, b) : 0;
}
void Game_SetVsRivalInfo(int32_t i, int32_t a, int32_t b)
{
    if (g_pGame == nullptr) {
        return;
    }
    g_pGame->m_VsRivalInfo[i][0] = a;
    g_pGame->m_VsRivalInfo[i][1] = b;
    const int32_t t = g_pGame->m_GameType;
    // Storing the pair also counts a as a genre choice in the own record, except in the two SHOP
    // types or when a is outside 0 to 7. Calling this twice for one choice therefore counts it
    // twice.
    if (t != GAMETYPE_SHOP2P && t != GAMETYPE_SHOP4P && a >= 0 && a <= 7) {
        g_pGame->m_MyPlayerData.AddGenreSelect(a);
    }
}
void Game_SetCurVsRivalInfo(int32_t a, int32_t b)
{
    if (g_pGame != nullptr) {
        Game_SetVsRivalInfo(CurEntry(), a, b);
    }
}
int32_t Game_IsPartyMaster() { return PartySession_IsPartyMaster(); }
int32_t Game_GetHumanMemberNum() { return g_pGame != nullptr ? PartySession_GetHumanMemberNum() : 0; }
int32_t Game_Get4PResult(int32_t m) { return g_pGame != nullptr ? g_pGame->m_MemberResult[m] : 0; }
int32_t Game_GetMemberMark(int32_t m) { return g_pGame != nullptr && m >= 0 && m <= 3 ? g_pGame->m_MemberMark[m] : 0; }
void Game_Set4PResult(int32_t m, int32_t v)
{
    if (g_pGame != nullptr) {
        g_pGame->m_MemberResult[m] = v;
    }
}
int32_t Game_GetMy4PResult() { return g_pGame != nullptr ? g_pGame->m_MemberResult[g_pGame->OwnMemberNo() & 3] : 0; }
int32_t Game_GetMy4PResult2() { return Game_GetMy4PResult(); }
// The rival's number comes from the current VS table entry, not from m_RivalSeat, and the mask
// keeps it inside the four results.
int32_t Game_GetVsRival4PResult() { return g_pGame != nullptr ? g_pGame->m_MemberResult[Game_GetVsRivalNo() & 3] : 0; }
int32_t Game_IsSeatCounted(int32_t s) { return g_pGame != nullptr ? g_pGame->m_SeatCounted[s] : 0; }
// Without a game neither array is written, so callers should fill them beforehand. The fourth
// win-loss figure is asked for only because GetWinLoss delivers it, and is dropped.
void Game_GetLeagueMemberFigures(int32_t m, int32_t figures[3], int32_t values[3])
{
    if (g_pGame != nullptr) {
        int32_t diff = 0;
        g_pGame->m_League.GetWinLoss(m, &figures[0], &figures[1], &figures[2], &diff);
        g_pGame->m_League.GetStanding(m, &values[0], &values[1], &values[2]);
    }
}
CLeagueTable* Game_GetLeagueTable() { return g_pGame != nullptr ? &g_pGame->m_League : nullptr; }
void Game_MergeLeagueTable(const void* entries, int32_t length)
{
    if (g_pGame != nullptr) {
        g_pGame->m_League.MergeVsBlock(entries, length);
    }
}
int32_t Game_AddLeagueAnswerTime(int32_t entrant, int32_t value)
{
    if (g_pGame == nullptr) {
        return 0;
    }
    // Only LEAGUE adds the time. The other game types answer their own type number, so the result
    // is a table value only in LEAGUE.
    if (g_pGame->m_GameType != GAMETYPE_LEAGUE) {
        return g_pGame->m_GameType;
    }
    return g_pGame->m_League.AddAnswerTime(entrant, value);
}

// LEAGUE and REMATCH forward to the two-player manager, FOUR to the four-player one.
namespace {
// Answers 2, 4 or 0 as a key for the three switches below. With 0, for any other game type or no
// game at all, they drop the call.
int32_t ManagerOfGame()
{
    if (g_pGame == nullptr) {
        return 0;
    }
    const int32_t t = g_pGame->m_GameType;
    return t == GAMETYPE_LEAGUE || t == GAMETYPE_REMATCH ? 2 : (t == GAMETYPE_FOUR ? 4 : 0);
}
} // namespace
void Game_MgrCountNewsQuiz()
{
    switch (ManagerOfGame()) {
    case 2: GameMgr_CountNewsQuiz(); break;
    case 4: GameMgr2_CountSpecialQuiz(); break;
    default: break;
    }
}
void Game_MgrRecordAnswer(int32_t a)
{
    switch (ManagerOfGame()) {
    case 2: GameMgr_RecordAnswer(a); break;
    case 4: GameMgr2_BeginQuizRecord(a); break;
    default: break;
    }
}
void Game_MgrRecordNoAnswer()
{
    switch (ManagerOfGame()) {
    case 2: GameMgr_RecordNoAnswer(); break;
    case 4: GameMgr2_EndQuizRecord(); break;
    default: break;
    }
}

// Kinds 0 to 7 and 10 pass, while 8, 9 and everything above 10 fail. The conditional applies to
// the whole "or", not just to its last part.
int32_t Game_IsTwoPlayerQuizKindOk(int32_t kind) { return (kind >= 0 && kind <= 7) || kind == 10 ? 1 : 0; }

// Draws an index with a chance in proportion to its weight. With weights 2, 0, 3 the sum is 5:
// draws 0 and 1 give index 0, draws 2 to 4 give index 2, and the zero weight is never chosen. An
// empty list or a sum outside the usable range gives 0, which looks the same as drawing index 0.
int32_t Game_LotIndexByWeight(const int32_t* weights, int32_t count)
{
    if (weights == nullptr || count <= 0) {
        return 0;
    }
    // Added up in 64 bits so that large weights cannot overflow. The total must still fit the
    // 32-bit argument of jbRandomInt, which the test below makes sure of.
    int64_t sum = 0;
    for (int32_t i = 0; i < count; ++i) {
        sum += weights[i];
    }
    if (sum <= 0 || sum > int64_t(UINT32_MAX)) {
        return 0;
    }
    const int64_t r = jbRandomInt(uint32_t(sum));
    int64_t run = 0;
    for (int32_t i = 0; i < count; ++i) {
        run += weights[i];
        // The comparison is strict because draws count from 0: with a first weight of 2, a draw of
        // 2 already belongs to the next entry that has a weight.
        if (run > r) {
            return i;
        }
    }
    return 0;
}

// Draws only from the front of the list: as many entries as it takes to meet count nonzero
// weights, but no more than limit. weights must hold limit entries, since limit is the only thing
// that stops the scan when too few are nonzero.
int32_t Game_LotIndexByWeightLimited(const int32_t* weights, int32_t count, int32_t limit)
{
    if (limit <= 0) {
        return 0;
    }
    int32_t n = 0, nonZero = 0;
    // The first entry is always taken in, even with count 0. For weights 0, 5, 0, 3 and limit 4,
    // count 1 stops after two entries, so only index 1 can be drawn; count 2 takes in all four,
    // and draws 0 to 4 give index 1 and 5 to 7 give index 3.
    while (n < limit && (n == 0 || nonZero < count)) {
        nonZero += weights[n] != 0 ? 1 : 0;
        ++n;
    }
    int32_t sum = 0;
    for (int32_t i = 0; i < n; ++i) {
        sum += weights[i];
    }
    if (sum == 0) {
        return 0;
    }
    const int32_t r = int32_t(jbRandomInt(uint32_t(sum)));
    int32_t run = 0;
    for (int32_t i = 0; i < n; ++i) {
        run += weights[i];
        if (r < run) {
            return i;
        }
    }
    return 0;
}

// ---- [members and seats]

int32_t Game_PosToMemberNo(int32_t p) { return g_pGame != nullptr ? g_pGame->PosToMember(Checked(p)) : Mod4(p); }
int32_t Game_PosToMemberNo2(int32_t p) { return Game_PosToMemberNo(p); }
// Without a game the number is only wrapped into 0 to 3, as if the own player were member 0.
// Game_MemberNoToPos2 differs just there and hands m back unchanged.
int32_t Game_MemberNoToPos(int32_t m) { return g_pGame != nullptr ? g_pGame->MemberToPos(Checked(m)) : Mod4(m); }
int32_t Game_MemberNoToPos3(int32_t m) { return Game_MemberNoToPos(m); }
int32_t Game_MemberNoToPos2(int32_t m) { return g_pGame != nullptr ? g_pGame->MemberToPos(Checked(m)) : m; }
CPlayerData* Game_GetMyPlayerData() { return g_pGame != nullptr ? &g_pGame->m_MyPlayerData : nullptr; }
CPlayerData* Game_GetOwnPlayerData() { return Game_GetMyPlayerData(); }
CPlayerData* Game_GetLocalPlayerData() { return Game_GetMyPlayerData(); }
// Copies the whole record, so the caller keeps its own. The rank is normalized on the copy, which
// can therefore differ from what was passed in. A null record or no game changes nothing and
// answers null.
CPlayerData* Game_SetMyPlayerData(const CPlayerData* record)
{
    if (g_pGame == nullptr || record == nullptr) {
        return nullptr;
    }
    g_pGame->m_MyPlayerData = *record;
    g_pGame->m_MyPlayerData.m_ICCardData.m_PlayerStatus.NormalizeRank();
    g_pGame->m_MyDataSet = 1;
    return &g_pGame->m_MyPlayerData;
}
int32_t Game_CopyMyPlayerData(CPlayerData* out)
{
    if (g_pGame == nullptr || out == nullptr) {
        return 0;
    }
    *out = g_pGame->m_MyPlayerData;
    return 1;
}
int32_t Game_CopyRivalPlayerData(CPlayerData* out)
{
    CPlayerData* rival = g_pGame != nullptr ? g_pGame->RivalRecord() : nullptr;
    if (g_pGame == nullptr || out == nullptr) {
        return 0;
    }
    if (rival == nullptr) {
        return 0; // no rival: nothing to copy
    }
    *out = *rival;
    return 1;
}
int32_t Game_CopyMyCardImage(uint8_t* out)
{
    if (g_pGame == nullptr || out == nullptr) {
        return 0;
    }
    static_assert(sizeof(CICCardData) >= ICCARD_IMAGE_SIZE);
    // The start of the card data is copied byte for byte, so out needs room for ICCARD_IMAGE_SIZE
    // bytes. The static_assert stops the build if the structure ever becomes shorter than the
    // image, which would make this read past its end.
    memcpy(out, &g_pGame->m_MyPlayerData.m_ICCardData, ICCARD_IMAGE_SIZE);
    return 1;
}
CPlayerData* Game_GetSeatPlayerData(int32_t s) { return g_pGame != nullptr ? &g_pGame->m_Seat[s] : nullptr; }
CPlayerData* Game_GetRivalPlayerData() { return g_pGame != nullptr ? g_pGame->RivalRecord() : nullptr; }
CPlayerData* Game_GetMemberPlayerData(int32_t m)
{
    if (g_pGame == nullptr || m < 0 || m > 3) {
        return nullptr;
    }
    // Compares with m_MyMemberNo alone and does not ask the party session.
    return m == g_pGame->m_MyMemberNo ? &g_pGame->m_MyPlayerData : &g_pGame->m_Seat[m];
}
CPlayerData* Game_GetMemberPlayerData2(int32_t m)
{
    if (g_pGame == nullptr || m < 0 || m > 3) {
        return nullptr;
    }
    // Goes by OwnMemberNo, so the party session's number counts first. If the session says 2 while
    // m_MyMemberNo is still -1, member 2 gives m_MyPlayerData here but m_Seat[2] from
    // Game_GetMemberPlayerData.
    return m == g_pGame->OwnMemberNo() ? &g_pGame->m_MyPlayerData : &g_pGame->m_Seat[m];
}
CPlayerData* Game_GetPlayerDataByPos(int32_t p)
{
    return g_pGame != nullptr ? g_pGame->GetPlayerDataByPos(p) : nullptr;
}
CPlayerData* Game_GetPlayerDataByPos2(int32_t p) { return Game_GetPlayerDataByPos(p); }
CPlayerData* Game_GetPosPlayerData(int32_t p)
{
    if (g_pGame == nullptr || p < 0 || p > 3) {
        return nullptr;
    }
    // Position 0 is the own record itself rather than its seat copy, and a position outside 0 to 3
    // answers null where Game_GetPlayerDataByPos would fall back to position 0.
    return p == 0 ? &g_pGame->m_MyPlayerData : &g_pGame->m_Seat[g_pGame->PosToMember(p)];
}
int32_t Game_GetSeatPlayerType(int32_t s) { return g_pGame != nullptr ? g_pGame->m_Seat[s].m_iPlayerType : 0; }
CICCardChrData* Game_GetCharaData(CPlayerData* r) { return r != nullptr ? &r->m_ICCardData.m_ICChrData : nullptr; }
int32_t Game_GetSeatShownType(int32_t s) { return g_pGame != nullptr ? g_pGame->m_Seat[s].GetShownPlayerType() : 0; }

namespace {
// The rival's record, or null without a game or without a rival (m_RivalSeat -1).
CPlayerData* Rival() { return g_pGame != nullptr ? g_pGame->RivalRecord() : nullptr; }
CPlayerData* Own() { return g_pGame != nullptr ? &g_pGame->m_MyPlayerData : nullptr; }
const PlayerStatus* StatusOf(const CPlayerData* r) { return r != nullptr ? &r->m_ICCardData.m_PlayerStatus : nullptr; }
} // namespace

int32_t Game_GetRivalPlayerType() { return Rival() != nullptr ? Rival()->m_iPlayerType : 0; }
int32_t Game_GetRivalShownType() { return Rival() != nullptr ? Rival()->GetShownPlayerType() : 0; }
// The cast keeps the id in 0 to 65535, so a stored -1 is answered as 65535 and cannot pass for a
// negative code.
int32_t Game_GetRivalCpuId() { return Rival() != nullptr ? uint16_t(Rival()->m_sCpuId) : 0; }
void Game_SetSeatProfile(int32_t s, const void* profile)
{
    if (g_pGame == nullptr || s < 0 || s > 3 || profile == nullptr) {
        return;
    }
    SettoPlParam(static_cast<const CPlayerProfile*>(profile), &g_pGame->m_Seat[s]);
    // Cleared after the profile has been applied, so 0 stands whatever SettoPlParam wrote.
    g_pGame->m_Seat[s].m_iOrigin = 0;
}
void Game_ApplyPlayerParam(int32_t s, uint32_t packed)
{
    if (g_pGame != nullptr) {
        // Only the top byte is used: 0x05001234 makes CPU player 5. Shifting while the word is
        // unsigned keeps 0xFF at 255 instead of -1.
        g_pGame->m_Seat[s].MakeCpuPlayer(int32_t(packed >> 24));
    }
}
int32_t Game_SetSeatTitleWord(int32_t s, int32_t v)
{
    if (g_pGame != nullptr) {
        g_pGame->m_Seat[s].SetNowTitle(v);
    }
    return v;
}
// A name field holds up to 16 bytes and need not end with a terminator (a full name from another
// cabinet fills it), while every caller prints the name as a string: each accessor answers a
// terminated copy of its own.
namespace {
// The array references fix both lengths at compile time, so a shorter buffer does not compile. All
// 16 bytes are copied because a full name has no terminator to stop at; the 17th byte supplies it.
const char* TerminatedName(const char (&field)[16], char (&copy)[17])
{
    std::memcpy(copy, field, sizeof field);
    copy[16] = '\0';
    return copy;
}
} // namespace
const char* Game_GetSeatName(int32_t s)
{
    // One buffer per seat lets a caller print all four names in one statement. The next call for
    // the same seat overwrites its text, so a pointer should not be kept across a change of name.
    static char copies[4][17];
    if (g_pGame == nullptr || s < 0 || s >= 4) {
        return nullptr;
    }
    return TerminatedName(g_pGame->m_Seat[s].m_ICCardData.m_PlayerStatus.Name, copies[s]);
}
const char* Game_GetMyName()
{
    static char copy[17];
    return Own() != nullptr ? TerminatedName(StatusOf(Own())->Name, copy) : nullptr;
}
const char* Game_GetRivalName()
{
    static char copy[17];
    return Rival() != nullptr ? TerminatedName(StatusOf(Rival())->Name, copy) : nullptr;
}
void Game_SetMyQuizSelection(int32_t a, int32_t b, int32_t c)
{
    if (Own() != nullptr) {
        Own()->m_iProfByte0 = 1;
        // Packs the three choices into one word, a in the lowest byte: 1, 2, 3 become 0x030201.
        // The masks keep a negative or large value from spilling into its neighbours.
        Own()->m_iProfByte1 = (a & 0xFF) | ((b & 0xFF) << 8) | ((c & 0xFF) << 16);
    }
}
void Game_SetMyName(const char* text)
{
    if (Own() != nullptr && text != nullptr) {
        Own()->m_ICCardData.m_PlayerStatus.SetName(text);
    }
}
const char* Game_GetMyShopName() { return Own() != nullptr ? Own()->GetShopName() : nullptr; }
const char* Game_GetMyAreaName() { return Own() != nullptr ? Own()->GetAreaName() : nullptr; }
int32_t Game_GetMyStoreId() { return Own() != nullptr ? Game_RecordStoreId(*Own()) : 0; }
int32_t Game_GetMyCabinetNo() { return Own() != nullptr ? Game_RecordCabinetNo(*Own()) : 0; }
int32_t Game_GetMyRankV3() { return Own() != nullptr ? StatusOf(Own())->RankV3 : 0; }
int32_t Game_GetRivalRankV3() { return Rival() != nullptr ? StatusOf(Rival())->RankV3 : 0; }
// Without a record the answer is 9, which lies above genres 0 to 7 and the balanced 8. The other
// three genre getters do the same.
int32_t Game_GetMyStrongGenre() { return Own() != nullptr ? StatusOf(Own())->StrongGenre : 9; }
int32_t Game_GetRivalStrongGenre() { return Rival() != nullptr ? StatusOf(Rival())->StrongGenre : 9; }
int32_t Game_GetMyWeakGenre() { return Own() != nullptr ? StatusOf(Own())->WeakGenre : 9; }
int32_t Game_GetRivalWeakGenre() { return Rival() != nullptr ? StatusOf(Rival())->WeakGenre : 9; }
int32_t Game_GetMyCharaNo()
{
    // The cast to a signed byte makes 255 come out as -1, and the rival's getter below matches it.
    return Own() != nullptr ? int8_t(CICCardChrData::GetCharaNo(&Own()->m_ICCardData.m_ICChrData)) : 0;
}
int32_t Game_GetRivalCharaNo()
{
    return Rival() != nullptr ? int8_t(CICCardChrData::GetCharaNo(&Rival()->m_ICCardData.m_ICChrData)) : 0;
}
void Game_CountMyTrainingA()
{
    if (Own() != nullptr) {
        ++Own()->m_aGameCounters[0];
    }
}
void Game_CountMyTrainingB()
{
    if (Own() != nullptr) {
        ++Own()->m_aGameCounters[1];
    }
}
// The last of the game counters: the pair training's level-ups (the others are taken).
void Game_CountPairLevelUp()
{
    if (Own() != nullptr) {
        int32_t& n = Own()->m_aGameCounters[57];
        // Stops at 99999, unlike the training counters above, which count on without a limit.
        n = n < 99999 ? n + 1 : n;
    }
}
void Game_CountRegularPlay()
{
    if (Own() != nullptr) {
        Own()->m_ICCardData.m_PlayerStatus.CountRegularGame();
    }
}
void Game_AddPenalty()
{
    if (Own() != nullptr) {
        Own()->m_ICCardData.m_PlayerStatus.AddPenalty();
    }
}
void Game_SetMyEventEntry(int32_t v)
{
    if (Own() == nullptr) {
        return;
    }
    // Every value is stored, but only exactly 1 goes on to set up the event id.
    Own()->m_iEventFirstFlag = v;
    if (v == 1) {
        Own()->InitEventId(); // only when no event was joined yet
    }
}
int32_t Game_CompareRankWithRival()
{
    if (Own() == nullptr || Rival() == nullptr) {
        return 0;
    }
    return Own()->CompareRank(Rival());
}
int32_t Game_GetMyCurKindStreak()
{
    return Own() != nullptr ? Own()->GetTwoPlayerRightConti(Game_GetCurVsQuizKind()) : 0;
}
void Game_GiveMyDefaultItems()
{
    if (Own() != nullptr) {
        Own()->AddDefaultItems();
    }
}
void Game_ResetMyItems()
{
    if (Own() != nullptr) {
        Own()->ResetItemsAndAddDefaults();
    }
}
void Game_CountNetError()
{
    if (Own() != nullptr) {
        // Records whether the own player was ahead when the error came: 1 for a higher score, 0
        // for a tie or a deficit.
        Own()->m_ICCardData.m_NetError.AddError(GameMgr_GetMyScore() > GameMgr_GetRivalScore() ? 1 : 0);
    }
}

// ---- [doubles]

namespace {
// Same shop: both with a user id, neither excluded and the store ids equal.
bool SameShopHumans(const CPlayerData* a, const CPlayerData* b)
{
    return HasUser(a) && HasUser(b) && !Game_RecordExcluded(*a) && !Game_RecordExcluded(*b) &&
           Game_RecordStoreId(*a) == Game_RecordStoreId(*b);
}
// p must be 0 to 3, since in DOUBLES it indexes the pair table directly. It answers the seat
// record even for position 0, so changes made only to m_MyPlayerData are not seen by the pair
// checks.
CPlayerData* AtPos(int32_t p) { return g_pGame != nullptr ? &g_pGame->m_Seat[g_pGame->PosToMember(p)] : nullptr; }
// Pairs of doubles: the two records at positions p and p + 1, both not CPUs, not excluded, same store.
bool PairSameShop(int32_t p)
{
    // p has to be 0 for the own pair or 2 for the rivals, because p + 1 is looked up as well. The
    // test is for not being a CPU rather than for a user id, which is looser than SameShopHumans.
    if (!IsDoubles()) {
        return false;
    }
    const CPlayerData* a = AtPos(p);
    const CPlayerData* b = AtPos(p + 1);
    return !IsCpu(a) && !IsCpu(b) && !Game_RecordExcluded(*a) && !Game_RecordExcluded(*b) &&
           Game_RecordStoreId(*a) == Game_RecordStoreId(*b);
}
int32_t PairPointValue(const CPlayerData* r) { return r->m_ServData.m_DoublesData.GetLevel(); }
// Counts the thresholds that lie below value and stops at the first that does not, so they must
// rise. With thresholds 10, 20, 30 a value of 20 gives rank 1, because reaching a threshold
// exactly is not yet passing it. The rank ends at 16.
int32_t PairRank(int32_t value)
{
    int32_t rank = 0;
    while (rank < 16 && GameParam_GetW_SamePairRank(rank) < value) {
        ++rank;
    }
    return rank;
}
} // namespace

int32_t Game_IsDifferentShopPlayer(const CPlayerData* a, const CPlayerData* b)
{
    if (g_pGame == nullptr) {
        return 0;
    }
    // A missing player counts as being from another shop. Two shown CPUs count as the same shop,
    // but a user paired with a record without a user id does not.
    if (a == nullptr || b == nullptr) {
        return 1;
    }
    const bool bothCpu = a->GetShownPlayerType() == PLAYERTYPE_CPU && b->GetShownPlayerType() == PLAYERTYPE_CPU;
    return SameShopHumans(a, b) || bothCpu ? 0 : 1;
}
int32_t Game_ComparePlayers(const CPlayerData* a, const CPlayerData* b)
{
    return a != nullptr && b != nullptr && SameShopHumans(a, b) ? 0 : 1;
}
int32_t Game_IsOtherShopPlayer(const CPlayerData* a, const CPlayerData* b)
{
    // Differs from Game_ComparePlayers only without a game, where it answers 0 instead of
    // comparing.
    return g_pGame == nullptr ? 0 : Game_ComparePlayers(a, b);
}
int32_t Game_IsSameProRanking(const CPlayerData* a, const CPlayerData* b)
{
    if (g_pGame == nullptr || a == nullptr || b == nullptr || IsCpu(a) || IsCpu(b)) {
        return 0;
    }
    const int32_t na = a->m_ServData.m_ProRanking.GetRankingNo();
    const int32_t nb = b->m_ServData.m_ProRanking.GetRankingNo();
    // Both players need a RankV3 of at least 40 and the same ranking number. 99 never matches, not
    // even another 99.
    return StatusOf(a)->RankV3 >= 40 && StatusOf(b)->RankV3 >= 40 && na != 99 && na == nb ? 1 : 0;
}
int32_t Game_IsPartnerSameShop() { return PairSameShop(0) ? 1 : 0; }
int32_t Game_IsRivalPairSameShop() { return PairSameShop(2) ? 1 : 0; }
int32_t Game_IsOwnPairExcluded()
{
    if (!IsDoubles()) {
        return 0;
    }
    const CPlayerData* a = AtPos(0);
    const CPlayerData* b = AtPos(1);
    // One CPU in the pair makes the answer 0, even when the other record is excluded.
    return !IsCpu(a) && !IsCpu(b) && (Game_RecordExcluded(*a) || Game_RecordExcluded(*b)) ? 1 : 0;
}
int32_t Game_IsPairPointsReached(const CPlayerData* r)
{
    return IsDoubles() && r != nullptr &&
                   int32_t(r->m_ServData.m_DoublesData.PairPt) >= GameParam_GetPairPointThreshold()
               ? 1
               : 0;
}
int32_t Game_IsRivalPairPointsReached() { return IsDoubles() ? Game_IsPairPointsReached(AtPos(2)) : 0; }
int32_t Game_IsMyPairPointsReached() { return IsDoubles() ? Game_IsPairPointsReached(AtPos(0)) : 0; }
int32_t Game_GetRivalPairWordA() { return IsDoubles() ? AtPos(2)->m_aPairModeWords[0] : -1; }
int32_t Game_IsRivalPairAllCpu()
{
    if (!IsDoubles()) {
        return 1;
    }
    return AtPos(2)->GetShownPlayerType() == PLAYERTYPE_CPU && AtPos(3)->GetShownPlayerType() == PLAYERTYPE_CPU ? 1 : 0;
}
int32_t Game_GetRivalPairWordB()
{
    if (!IsDoubles()) {
        return -1;
    }
    // The word is given out only when all four players have a user id and none is excluded. After
    // that the own pair must share a store; the rivals' stores are not compared.
    for (int32_t p = 0; p < 4; ++p) {
        if (!HasUser(AtPos(p)) || Game_RecordExcluded(*AtPos(p))) {
            return -1;
        }
    }
    return Game_RecordStoreId(*AtPos(0)) == Game_RecordStoreId(*AtPos(1)) ? AtPos(2)->m_aPairModeWords[1] : -1;
}
int32_t Game_GetPartnerRankV3() { return IsDoubles() ? StatusOf(AtPos(1))->RankV3 : 0; }
// Answers how many ranks the pair at b stands above the pair at a, and 0 when it is level or
// lower. With ranks 3 at a and 5 at b the gap is 2, and asked the other way round it is 0. The
// first player of each pair stands for the pair.
int32_t Game_CalcPairRankGap(int32_t a, int32_t b)
{
    if (!IsDoubles()) {
        return 0;
    }
    a = Checked(a);
    b = Checked(b);
    // All four players must have a user id and not be excluded, or there is no gap. The mask wraps
    // a start of 3, whose partner would be 4, back to position 0.
    for (int32_t p : {a, a + 1, b, b + 1}) {
        const CPlayerData* r = AtPos(p & 3);
        if (!HasUser(r) || Game_RecordExcluded(*r)) {
            return 0;
        }
    }
    // The gap counts only between pairs of the same store, judged by the first player of each.
    if (Game_RecordStoreId(*AtPos(a)) != Game_RecordStoreId(*AtPos(b))) {
        return 0;
    }
    const int32_t gap = PairRank(PairPointValue(AtPos(b))) - PairRank(PairPointValue(AtPos(a)));
    return gap > 0 ? gap : 0;
}
int32_t Game_GetOwnPairRankGap() { return Game_CalcPairRankGap(0, 2); }
int32_t Game_GetRivalPairRankGap() { return Game_CalcPairRankGap(2, 0); }
int32_t Game_GetRivalPairRank() { return IsDoubles() ? AtPos(2)->m_iPairRank : -1; }
int32_t Game_IsRivalPairOnStreak()
{
    return IsDoubles() && AtPos(2)->m_ServData.m_DoublesData.WinContiNow >= uint32_t(GameParam_GetPlayerStatusCheck(0))
               ? 1
               : 0;
}
int32_t Game_GetRivalRelation()
{
    // Goes by m_RivalSeat, while the other rival pair getters look at position 2, so the two can
    // mean different players of the pair. Without DOUBLES or a rival the answer is -1.
    const CPlayerData* r = IsDoubles() ? Rival() : nullptr;
    return r != nullptr ? int32_t(r->m_ServData.m_DoublesData.Relation) : -1;
}
int32_t Game_IsDoublesTurnMember(int32_t m)
{
    if (!IsDoubles() || m < 0 || m > 3) {
        return 0;
    }
    // Pairs {0, 1} and {2, 3}: the lower member has the turn with 0, the higher with 1.
    return (m & 1) == (g_pGame->m_DoublesTurn != 0 ? 1 : 0) ? 1 : 0;
}

int32_t Game_GetPairTurn(int32_t pos)
{
    // Turns are held by member, so the position is converted first. For own member 3, position 0
    // is member 3, which is odd and has the turn while m_DoublesTurn is not 0.
    return pos >= 0 && pos < 4 && IsDoubles() ? Game_IsDoublesTurnMember(Game_PosToMemberNo(pos)) : 0;
}

// ---- [genres]

namespace {
constexpr int32_t kGenreBalanced = 8;

void LogGenreOver()
{
    for (int32_t i = 0; i < 6; ++i) {
        DebugLog("GENRE ID OVER !!!!!");
    }
}
// Own strength minus the rival's; 0 without a rival.
int32_t Gap(int32_t g)
{
    // Needs a game, since Own() is used without a null test; every caller checks g_pGame first. A
    // missing rival counts as level 0, so the gap is then simply the own level.
    const CPlayerData* r = Rival();
    return Own()->GetGenreLevel(g) - (r != nullptr ? r->GetGenreLevel(g) : 0);
}
// Level d of one side: 0 below the other, 1 equal (and for genre 8 and above), 2 above.
int32_t SideLevel(int32_t g, int32_t sign)
{
    if (g > kGenreBalanced) {
        LogGenreOver();
        return 1;
    }
    if (g == kGenreBalanced) {
        return 1;
    }
    // sign is 1 for the own side and -1 for the rival's. With own level 5 against 3 the gap is 2,
    // so the own side gets 2 and the rival's side -2, which becomes 0.
    const int32_t gap = sign * Gap(g);
    return gap < 0 ? 0 : (gap == 0 ? 1 : 2);
}
int32_t AdvantageEntry(int32_t d)
{
    // Looks up the parameter for the current VS's quiz kind. A kind outside 0 to 12 is logged and
    // read as kind 0.
    return GameParam_GetGenreAdvantage(Game_CheckRange(Game_GetCurVsQuizKind(), 0, 12), d);
}
} // namespace

// 0 can mean equal strength, a genre outside 0 to 7 or no game.
int32_t Game_GetGenreGap(int32_t g) { return g_pGame != nullptr && g >= 0 && g < kGenreBalanced ? Gap(g) : 0; }
int32_t Game_GetRivalGenreAdvantage(int32_t g)
{
    if (g_pGame == nullptr) {
        return 1;
    }
    if (g > kGenreBalanced) {
        LogGenreOver();
        return 1;
    }
    if (g == kGenreBalanced) {
        return 1;
    }
    const int32_t gap = Gap(g);
    // Seen from the rival's side, so the signs are turned round: an own lead gives 0, a rival's
    // lead 2. This is the level itself; Game_GetRivalGenreAdvantageParam uses the same level to
    // look up a parameter.
    return gap > 0 ? 0 : (gap < 0 ? 2 : 1);
}
int32_t Game_GetGenreAdvantageParam(int32_t g) { return g_pGame != nullptr ? AdvantageEntry(SideLevel(g, 1)) : 1; }
int32_t Game_GetRivalGenreAdvantageParam(int32_t g)
{
    return g_pGame != nullptr ? AdvantageEntry(SideLevel(g, -1)) : 1;
}
int32_t Game_GetGenreAdvantageEntry(int32_t d)
{
    if (g_pGame == nullptr) {
        return 1;
    }
    // Takes the level directly instead of working it out from a genre. A level outside 0 to 2 is
    // logged and read as 0, the weaker side, not as the even 1.
    return AdvantageEntry(Game_CheckRange(d, 0, 2));
}

// gamemgr2_access.cpp -- what quiz modes, screens, the party session and CGame read of the running
// four-player match, and the doubles final round: the pairs racing to a target, one answerer per
// pair and quiz from the rotation table, the pair flags
//
// Each function answers its neutral value (gamemgr2.h) while no manager exists.
#include "app/debuglog.h"
#include "game/game.h"
#include "game/gamemgr2.h"
#include "game/gamemgr2_task.h"
#include "game/partysession.h"
#include "game/tutorialstate.h"
#include "game/vslog.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "resource/soundmgr.h"

namespace {

GameMgr2* G() { return g_pGameMgr2; }

// The answerer table: rows the rotation phase 0-3, columns slot 0-3.
constexpr int32_t kAnswerer[4][4] = {
    {0, 2, 1, 3},
    {0, 3, 1, 2},
    {1, 3, 0, 2},
    {1, 2, 0, 3},
};
// Large enough that the first 9999 quizzes from the offset all fall in phase 0, so row 0 of the
// answerer table stays in use.
constexpr int32_t kNoRotation = 9999; // W_KessyoRotate_Tbl[0] = 0: the phase never changes

// Quizzes a rotation phase lasts.
int32_t Rotation()
{
    // The result is used as a divisor in BoutMember and RotationIndex, so a setting of 0 or below
    // must be replaced here and never returned.
    const int32_t n = GameParam_GetW_KessyoRotate(0);
    return n > 0 ? n : kNoRotation;
}

// The member of a bout at rotation index x for pair side 0 (members 0, 1) or 1 (members 2, 3):
// partners alternate quiz by quiz, and each phase changes which partner starts.
int32_t BoutMember(int32_t x, int32_t side)
{
    const int32_t n = Rotation();
    // x wraps over four phases of n quizzes, and a negative x counts as 0. With n = 2 and x = 5, m
    // is 5, the row is 5 / 2 = 2 and the odd quiz takes columns 2 and 3, so side 0 sends member 0
    // and side 1 sends member 2.
    const int32_t m = x < 0 ? 0 : x % (4 * n);
    return kAnswerer[m / n][2 * (m % 2) + (side & 1)];
}

// 1 when a is higher, 0 when b is higher, 2 on a tie. The pair comparisons also answer 2 without a
// manager, so a caller can't tell that case from a tie.
int32_t Compare(int32_t a, int32_t b) { return a > b ? 1 : a < b ? 0 : 2; }

} // namespace

// ---- the doubles final round

int32_t GameMgr2::OwnPair() const
{
    const int32_t own = Game_GetMyMemberNo();
    // A member number outside 0-3 falls into pair 0.
    return own >= 2 && own <= 3 ? 1 : 0;
}

// The pair's total is read from its first member's slot alone, in the row RoundIndex gives for
// m_RoundNum. That slot has to hold the whole pair's score, not one partner's share.
int32_t GameMgr2::PairTally(int32_t pair) const
{
    const CRoundScore& t = m_RoundScore[RoundIndex(m_RoundNum)];
    return t.m_Member[(pair & 1) * 2].score;
}

// Adds both partners, so it suits rows with a score for each member. On the tally row it would
// count double: once UpdatePairFlags has set both slots to a target of 100, this sum gives 200.
int32_t GameMgr2::PairSum(int32_t r, int32_t pair) const
{
    const CRoundScore& rs = m_RoundScore[RoundIndex(r)];
    return rs.m_Member[(pair & 1) * 2].score + rs.m_Member[(pair & 1) * 2 + 1].score;
}

bool GameMgr2::HasPairAtTarget() const { return m_Reached[0] != 0 || m_Reached[1] != 0; }

// Each call moves each pair one step. With a target of 100, a tally of 120 sets m_Reached and is
// cut to 100; on a later call 110 sets m_Passed, 90 clears m_Reached, and exactly 100 changes
// nothing. m_Passed is not cleared here.
void GameMgr2::UpdatePairFlags()
{
    CRoundScore& tally = m_RoundScore[RoundIndex(m_RoundNum)];
    const int32_t t = m_ScoreTarget;
    for (int32_t p = 0; p < 2; ++p) {
        // Keeps the flag from before this update, so a change shows as m_PrevReached differing
        // from m_Reached. A second call on unchanged scores makes the two equal again and the
        // change is lost.
        m_PrevReached[p] = m_Reached[p];
        const int32_t v = PairTally(p);
        // Tests the flag as the last call left it, so reaching the target and passing it take two
        // separate calls.
        if (m_Reached[p] != 0) {
            if (v > t) {
                m_Passed[p] = 1;
            } else if (v < t) {
                m_Reached[p] = 0;
            }
        } else if (v >= t) {
            m_Reached[p] = 1;
            // Both slots are cut to the target so that the overshoot doesn't carry over. Left at
            // 120 against a target of 100, the next call would set m_Passed with no further points
            // scored.
            tally.m_Member[p * 2].score = t;
            tally.m_Member[p * 2 + 1].score = t;
        }
    }
}

int32_t GameMgr2::RotationLength() const { return Rotation(); }

int32_t GameMgr2::RotationIndex(int32_t q) const
{
    const int32_t period = 4 * RotationLength();
    const int32_t x = (q - m_QuizOffset) % period;
    // The remainder of a negative number is negative in C++. With 2 quizzes a phase the period is
    // 8, so quiz 1 with offset 3 gives -2 and becomes 6; BoutMember would otherwise treat it as
    // index 0.
    return x < 0 ? x + period : x;
}

int32_t GameMgr2::AnswererAt(int32_t q, int32_t side) const { return BoutMember(RotationIndex(q), side); }

// v is already a rotation index, so m_QuizOffset is not subtracted and no manager is needed.
// GameMgr2_GetAnswererAt differs: it takes a quiz number.
int32_t GameMgr2_GetOwnFighter(int32_t v) { return BoutMember(v, Game_GetMyMemberNo() > 1 ? 1 : 0); }
int32_t GameMgr2_GetRivalFighter(int32_t v) { return BoutMember(v, Game_GetMyMemberNo() < 2 ? 1 : 0); }

// ---- the current round and quiz

int32_t GameMgr2_Exists() { return G() != nullptr ? 1 : 0; }
int32_t GameMgr2_GetMode() { return G() != nullptr ? G()->m_Mode : 0; }
int32_t GameMgr2_GetRound() { return G() != nullptr ? G()->m_Round : 0; }
int32_t GameMgr2_GetQuizNo() { return G() != nullptr ? G()->m_QuizNo : 0; }
int32_t GameMgr2_GetQuizKind() { return G() != nullptr ? G()->m_QuizKind : 0; }
int32_t GameMgr2_GetGenre() { return G() != nullptr ? G()->m_QuizGenre : 0; }

int32_t GameMgr2_GetCurrentChooser()
{
    GameMgr2* g = G();
    if (g == nullptr) {
        return -1;
    }
    const int32_t q = g->m_QuizNo;
    // A quiz number outside the schedule answers -1, the same as having no manager.
    return q >= 0 && q < GAMEMGR2_QUIZZES ? g->Sched().chooser[q] : -1;
}

int32_t GameMgr2_IsFixedGenreKind(int32_t kind) { return kind == 3 || kind == 21 || kind == 35 || kind == 37 ? 1 : 0; }
int32_t GameMgr2_GetQuizOption() { return G() != nullptr ? G()->m_LastQuiz : 0; }
int32_t GameMgr2_GetQuizPoint() { return G() != nullptr ? G()->m_QuizPoint : 0; }
int32_t GameMgr2_GetQuizMark() { return G() != nullptr ? G()->m_QuizMark : 0; }
int32_t GameMgr2_GetLevel() { return G() != nullptr ? G()->m_CurLevel : 0; }
int32_t GameMgr2_GetRoundNum() { return G() != nullptr ? G()->m_RoundNum : 0; }

// Narrower than GameMgr2_IsLastRound: outside a normal battle this stays 0 even when the last
// round is being played.
int32_t GameMgr2_IsFinalRound() { return G() != nullptr && G()->IsNormalBattle() && G()->IsFinalRoundNow() ? 1 : 0; }

int32_t GameMgr2_IsLastRound() { return G() != nullptr && G()->IsFinalRoundNow() ? 1 : 0; }

// ---- placings

int32_t GameMgr2_GetRoundPlace(int32_t member)
{
    GameMgr2* g = G();
    if (g == nullptr || member < 0 || member > 3) {
        return 0;
    }
    // A round outside 0-2 uses the nearest valid row, so the array index stays in range.
    const int32_t r = g->m_Round < 0 ? 0 : g->m_Round > 2 ? 2 : g->m_Round;
    return g->m_RoundScore[r].m_Place[member];
}

int32_t GameMgr2_GetRoundPlacingRow(int32_t round, int32_t k, int32_t* rank, int32_t* member, int32_t* score)
{
    GameMgr2* g = G();
    if (g == nullptr || k < 0 || k > 3) {
        return 0;
    }
    // GetPlacingRow takes member, score, rank, while this function takes rank, member, score. All
    // are int32_t pointers, so the compiler won't notice a mix-up.
    g->m_RoundScore[g->RoundIndex(round)].GetPlacingRow(k, member, score, rank);
    return 1;
}

int32_t GameMgr2_GetPlacingRow(int32_t k, int32_t* rank, int32_t* member, int32_t* score)
{
    return G() != nullptr ? GameMgr2_GetRoundPlacingRow(G()->m_Round, k, rank, member, score) : 0;
}

int32_t GameMgr2_GetOwnPlace(int32_t* rank, int32_t* score)
{
    GameMgr2* g = G();
    if (g == nullptr) {
        return 0;
    }
    // The score comes first here too, the reverse of this function's own parameters.
    g->Score().GetOwnPlace(score, rank);
    return 1;
}

int32_t GameMgr2_IsGenreNew(int32_t member, int32_t genre)
{
    GameMgr2* g = G();
    if (g == nullptr || member < 0 || member > 3) {
        return 1;
    }
    // Looks only at rounds before the current one, so a genre the member picked in this round
    // still counts as new.
    for (int32_t r = 0; r < g->m_Round && r < GAMEMGR2_ROUNDS; ++r) {
        if (g->m_Genre[r][member] == genre) {
            return 0;
        }
    }
    return 1;
}

// The value grows with the number of earlier rounds in which at least one member chose the genre:
// 5 for none, 10 for one, 20 for two or more.
int32_t GameMgr2_GetGenrePoint(int32_t genre)
{
    GameMgr2* g = G();
    if (g == nullptr) {
        return 0;
    }
    int32_t rounds = 0;
    for (int32_t r = 0; r < g->m_Round && r < GAMEMGR2_ROUNDS; ++r) {
        bool chosen = false;
        for (int32_t m = 0; m < 4; ++m) {
            // Several members choosing the same genre in one round count once. If members 1 and 3
            // both took it in round 0 and nobody did in round 1, round 2 gives 10 points.
            chosen = chosen || g->m_Genre[r][m] == genre;
        }
        rounds += chosen ? 1 : 0;
    }
    return rounds == 0 ? 5 : rounds == 1 ? 10 : 20;
}

// ---- logs and plates

void GameMgr2_LogVsEvent(int32_t kind, int32_t milliseconds)
{
    // The observer is called ahead of the manager test, so it sees the call even when nothing gets
    // logged.
    GameMgr2_Observe("GameMgr2_LogVsEvent", {kind, milliseconds});
    if (G() != nullptr) {
        g_VsLogHolder.m_Stat.AddCommTime(kind, G()->m_Mode, Game_IsPartyMaster(), milliseconds);
    }
}

void GameMgr2_AddVsDetail(int32_t status, int32_t parameter, const char* message)
{
    GameMgr2_Observe("GameMgr2_AddVsDetail", {status, parameter}, message);
    GameMgr2* g = G();
    if (g == nullptr) {
        return;
    }
    int32_t scores[4];
    for (int32_t pos = 0; pos < 4; ++pos) {
        // The scores go to the log in position order, not member order, hence the mapping from pos
        // to member number.
        scores[pos] = g->Score().m_Member[Game_PosToMemberNo(pos)].score;
    }
    g_VsLogHolder.m_Stat.AddNetError(status, g->m_Mode, g->m_Round, g->m_QuizKind, g->m_QuizNo, scores,
                                     Game_IsPartyMaster(), parameter, message);
}

int32_t GameMgr2_AlwaysZero() { return 0; }

// ---- doubles

int32_t GameMgr2_GetPairFlags()
{
    GameMgr2* g = G();
    if (g == nullptr) {
        return 3;
    }
    const int32_t own = g->OwnPair();
    // Bit 0 is the own pair and bit 1 the other, so the same state reads differently on the two
    // sides: with only pair 1 at the target, its members get 1 and members 0 and 1 get 2.
    return g->m_Reached[own] + 2 * g->m_Reached[own ^ 1];
}

int32_t GameMgr2_HasPairFlag() { return G() != nullptr && G()->HasPairAtTarget() ? 1 : 0; }

int32_t GameMgr2_GetPairScore(int32_t flags)
{
    // Bit 1 of the argument picks the pair by its absolute number: 0 or 1 gives pair 0, 2 or 3
    // gives pair 1. A member number therefore selects that member's own pair.
    return G() != nullptr ? G()->PairSum(G()->m_Round, (flags >> 1) & 1) : 0;
}

int32_t GameMgr2_GetPairTally(int32_t flags) { return G() != nullptr ? G()->PairTally((flags >> 1) & 1) : 0; }

int32_t GameMgr2_ComparePairTally(int32_t flags)
{
    GameMgr2* g = G();
    if (g == nullptr) {
        return 2;
    }
    const int32_t p = (flags >> 1) & 1;
    // The answer is from the side of the pair named by flags, so asking for the other pair turns 1
    // into 0 and leaves 2 as it is.
    return Compare(g->PairTally(p), g->PairTally(p ^ 1));
}

int32_t GameMgr2_ComparePairs(int32_t round, int32_t flags)
{
    GameMgr2* g = G();
    if (g == nullptr) {
        return 2;
    }
    // The last round is decided on the running tally, not on the sum of the partners' scores. With
    // m_RoundNum at 3, rounds 0 and 1 compare sums, and 2 or above compares tallies.
    if (round >= g->m_RoundNum - 1) {
        return GameMgr2_ComparePairTally(flags);
    }
    const int32_t p = (flags >> 1) & 1;
    return Compare(g->PairSum(round, p), g->PairSum(round, p ^ 1));
}

// x is a quiz number; AnswererAt turns it into a rotation index using m_QuizOffset.
int32_t GameMgr2_GetAnswererAt(int32_t x) { return G() != nullptr ? G()->AnswererAt(x, G()->OwnPair()) : 0; }
int32_t GameMgr2_GetOtherAnswererAt(int32_t x) { return G() != nullptr ? G()->AnswererAt(x, G()->OwnPair() ^ 1) : 2; }
int32_t GameMgr2_GetOwnPairAnswerer() { return G() != nullptr ? GameMgr2_GetAnswererAt(G()->m_QuizNo) : 0; }
int32_t GameMgr2_GetOtherPairAnswerer() { return G() != nullptr ? GameMgr2_GetOtherAnswererAt(G()->m_QuizNo) : 2; }

int32_t GameMgr2_GetAnswerRole()
{
    GameMgr2* g = G();
    // Once either pair is at the target nobody has the single answerer's role, and the answer is
    // the same 3 as without a manager. Otherwise 1 means the own member answers this quiz and 2
    // that the partner does.
    if (g == nullptr || g->HasPairAtTarget()) {
        return 3;
    }
    return GameMgr2_GetOwnPairAnswerer() == Game_GetMyMemberNo() ? 1 : 2;
}

// ---- the names the four-player quizzes use

int32_t GameMgr2_GetBonusKind() { return GameMgr2_GetQuizMark(); }
int32_t GameMgr2_GetQuizGenre() { return GameMgr2_GetGenre(); }
int32_t GameMgr2_GetQuizSelector() { return GameMgr2_GetCurrentChooser(); }
int32_t GameMgr2_GetMyRank(int32_t* rank, int32_t* score)
{
    // Reading into locals lets a caller pass null for a value it doesn't need. Without a manager
    // the caller's variables stay untouched.
    int32_t r = 0, s = 0;
    const int32_t ok = GameMgr2_GetOwnPlace(&r, &s);
    if (ok != 0 && rank != nullptr) {
        *rank = r;
    }
    if (ok != 0 && score != nullptr) {
        *score = s;
    }
    return ok;
}
int32_t GameMgr2_GetRankEntry(int32_t i, int32_t* rank, int32_t* member, int32_t* score)
{
    return GameMgr2_GetPlacingRow(i, rank, member, score);
}
int32_t GameMgr2_IsSurvivalOut(int32_t member) { return GameMgr2SV_IsOut(member); }
int32_t GameMgr2SV_IsSeatOut(int32_t member) { return GameMgr2SV_IsOut(member); }

namespace {

GameMgr2Observer g_observer;

} // namespace

GameMgr2* g_pGameMgr2 = nullptr;

// Indexed by mode, then member, the reverse of GameMgr2_SetModeEnd's arguments. It lives outside
// the manager, so flags can be set while no manager exists and stay until cleared.
int32_t g_GameMgr2ModeEnd[GAMEMGR2_MODES][4] = {};

void GameMgr2_SetObserver(GameMgr2Observer observer) { g_observer = observer; }

// The argument array lives only for the duration of the call, so an observer that wants the values
// later must copy them.
void GameMgr2_Observe(const char* name, std::initializer_list<int32_t> args, const char* text)
{
    if (g_observer != nullptr) {
        g_observer(name, args.begin(), int32_t(args.size()), text);
    }
}

// A bad number is logged and then treated as member 0, so the result can always be used as an
// index for four members.
int32_t GameMgr2_CheckMember(int32_t m)
{
    if (m >= 0 && m <= 3) {
        return m;
    }
    DebugLog("This value is out of range!! %d, %d, %d", m, 0, 3);
    return 0;
}

int32_t GameMgr2::PushCommand(const GameMgr2Command& c)
{
    const int32_t next = (m_CmdWrite + 1) % m_CmdCapacity;
    // One slot always stays empty, because equal read and write positions have to mean an empty
    // queue. A capacity of 8 holds 7 commands; when full, the new one is dropped, logged and
    // answered with 0.
    if (next == m_CmdRead) {
        DebugLog("WriteCheckError  %d,%d,%d,%d", m_CmdWrite, m_CmdRead, m_CmdCapacity, next);
        return 0;
    }
    m_Cmd[m_CmdWrite] = c;
    m_CmdWrite = next;
    return 1;
}

bool GameMgr2::IsDoubles() const { return Game_GetGameType() == GAMETYPE_DOUBLES; }

bool GameMgr2::IsShop4P() const { return Game_GetGameType() == GAMETYPE_SHOP4P; }

bool GameMgr2::IsNormalBattle() const { return Game_IsBattleNormal() != 0; }

void GameMgr2_ClearModeEnd()
{
    for (auto& mode : g_GameMgr2ModeEnd) {
        for (int32_t& flag : mode) {
            flag = 0;
        }
    }
}

void GameMgr2_SetModeEnd(int32_t member, int32_t mode)
{
    GameMgr2_Observe("GameMgr2_SetModeEnd", {member, mode});
    if (member < 0 || member > 3 || mode < 0 || mode >= GAMEMGR2_MODES) {
        DebugLog("[GameMgr2] MODEEND of member %d mode %d dropped", member, mode);
        return;
    }
    // Setting a flag twice has no further effect, so a repeated message does no harm.
    g_GameMgr2ModeEnd[mode][member] = 1;
}

void GameMgr2_RecvCtrl(int32_t word0, int32_t w1, int32_t w2, int32_t w3, int32_t w4)
{
    GameMgr2Command c;
    // The unsigned cast keeps codes of 128 and above positive. For example, word0 0x05000012
    // splits into code 5 and value 18, and 0x80000001 gives code 128, not -128.
    c.code = int32_t(uint32_t(word0) >> 24);
    c.value = word0 & 0xFFFFFF;
    // With code 0 the value is a mode number and must lie below GAMEMGR2_MODES; the mask already
    // rules out negatives. A dropped message returns before the observer is called.
    if (c.code == 0 && c.value >= GAMEMGR2_MODES) {
        DebugLog("[GameMgr2] GAMEMGR2CTRL mode %d dropped", c.value);
        return;
    }
    GameMgr2_Observe("GameMgr2_RecvCtrl", {word0, w1, w2, w3, w4});
    GameMgr2* g = g_pGameMgr2;
    const CPlayerData* me = Game_GetMyPlayerData();
    // An eliminated cabinet (out of play) takes no more commands.
    if (g == nullptr || me == nullptr || me->m_iActive != 1) {
        return;
    }
    c.arg[0] = w1;
    c.arg[1] = w2;
    c.arg[2] = w3;
    c.arg[3] = w4;
    // The arrival time is stamped on this machine, next to the own member's time from the party
    // session; wait is zeroed first so that it has a defined value.
    c.received.SetTimerNow();
    c.wait.Set(0, 0);
    PartySession_GetMemberTime(&c.wait, Game_GetMyMemberNo());
    g->PushCommand(c);
}

int32_t GameMgr2_IsResumeReady() { return 1; }

namespace {
// Music of a quiz by game type and round (three rounds).
struct MusicRow {
    int32_t gameType;
    int32_t quiz[3];
    int32_t round[3];
};
constexpr int32_t kDoublesFinalBgm = 46;

const MusicRow kMusic[] = {
    {GAMETYPE_FOUR, {52, 52, 120}, {110, 110, 4}},
    {GAMETYPE_DOUBLES, {44, 44, 45}, {110, 110, 103}},
    {GAMETYPE_SHOP4P, {122, 122, 120}, {110, 110, 103}},
};

const MusicRow* MusicOf(int32_t gameType)
{
    for (const MusicRow& r : kMusic) {
        if (r.gameType == gameType) {
            return &r;
        }
    }
    // A game type without a row gets null, and the callers then leave the current music alone.
    return nullptr;
}

void PlayStored(GameMgr2& g, int32_t bgm, int32_t force)
{
    // Compares with the number last stored in m_Bgm, so asking for the same music again doesn't
    // restart it unless force is set.
    if (bgm != g.m_Bgm || force != 0) {
        SoundMgr_StopBgm();
        SoundMgr_PlayBgm(bgm);
        g.m_Bgm = bgm;
    }
}

} // namespace

void GameMgr2_PlayQuizBgm(int32_t force, int32_t doublesFinal)
{
    GameMgr2* g = g_pGameMgr2;
    if (g == nullptr || Game_IsBattleSurvival() || Tutorial_IsRunning()) {
        return;
    }
    if (doublesFinal != 0) {
        if (g->IsDoubles()) {
            PlayStored(*g, kDoublesFinalBgm, force);
        }
        // Returns outside doubles as well, so a request for the final's music never falls through
        // to the normal quiz music.
        return;
    }
    if (const MusicRow* row = MusicOf(Game_GetGameType())) {
        // The round is limited to the three columns: in doubles, rounds 0 and 1 play 44, and round
        // 2 or anything above plays 45.
        PlayStored(*g, row->quiz[g->m_Round < 0 ? 0 : g->m_Round > 2 ? 2 : g->m_Round], force);
    }
}

void GameMgr2_PlayReachBgm(int32_t force, int32_t reach)
{
    GameMgr2_Observe("GameMgr2_PlayReachBgm", {force, reach});
    if (reach != 0) {
        GameMgr2_PlayQuizBgm(force, 1);
    }
}

void GameMgr2_PlayRoundBgm(int32_t force)
{
    GameMgr2_Observe("GameMgr2_PlayRoundBgm", {force});
    GameMgr2* g = g_pGameMgr2;
    if (g == nullptr || Game_IsBattleSurvival() || Tutorial_IsRunning()) {
        return;
    }
    if (const MusicRow* row = MusicOf(Game_GetGameType())) {
        PlayStored(*g, row->round[g->m_Round < 0 ? 0 : g->m_Round > 2 ? 2 : g->m_Round], force);
    }
}

void GameMgr2_CountSpecialQuiz()
{
    GameMgr2_Observe("GameMgr2_CountSpecialQuiz", {});
    if (g_pGameMgr2 != nullptr) {
        g_pGameMgr2->CountSpecialQuiz();
    }
}

void GameMgr2_BeginQuizRecord(int32_t value)
{
    GameMgr2_Observe("GameMgr2_BeginQuizRecord", {value});
    GameMgr2* g = g_pGameMgr2;
    // GameMgr2_EndQuizRecord skips the same two kinds, which keeps begin and end paired. Both also
    // use m_QuizGenre, so it must not change between the two calls.
    if (g == nullptr || g->m_QuizKind == 21 || g->m_QuizKind == 29) {
        return;
    }
    if (CPlayerData* me = Game_GetMyPlayerData()) {
        me->BeginGenreAnswer(g->m_QuizGenre, value);
    }
    // Stays 1 until GameMgr2_EndQuizRecord clears it. GameMgr2_RecordQuizResult passes it on with
    // the genre result, which tells whether the record was still open.
    g->m_QuizRecord = 1;
}

void GameMgr2_EndQuizRecord()
{
    GameMgr2_Observe("GameMgr2_EndQuizRecord", {});
    GameMgr2* g = g_pGameMgr2;
    if (g == nullptr || g->m_QuizKind == 21 || g->m_QuizKind == 29) {
        return;
    }
    if (CPlayerData* me = Game_GetMyPlayerData()) {
        me->EndGenreAnswer(g->m_QuizGenre);
    }
    g->m_QuizRecord = 0;
}

void GameMgr2_RecordQuizResult()
{
    GameMgr2* g = g_pGameMgr2;
    if (g == nullptr) {
        return;
    }
    // The sign of the collected points decides: 30 gives 1, -10 gives 0, and exactly 0 gives 2.
    const int32_t result = g->m_Accum > 0 ? 1 : g->m_Accum < 0 ? 0 : 2;
    Game_RecordSpChallengeResult(g->m_QuizKind, g->m_QuizGenre, result, g->m_Accum);
    // Kind 3 is left out here as well, although the begin and end calls do handle it.
    if (g->m_QuizKind != 3 && g->m_QuizKind != 21 && g->m_QuizKind != 29) {
        Game_RecordGenreResult(g->m_QuizGenre, g->m_QuizRecord);
    }
    // Cleared only after the total has been recorded, so the next quiz starts from zero. A second
    // call for the same quiz would record again, with result 2 and 0 points.
    g->m_Accum = 0;
}

int32_t GameMgr2SV_GetMaxLife() { return GameMgr2_Survival() != nullptr ? GameMgr2_Survival()->m_MaxLife : 0; }

int32_t GameMgr2_GetSurvivalPoint() { return GameMgr2SV_GetMaxLife(); }

int32_t GameMgr2SV_IsOut(int32_t member)
{
    GameMgr2SV* sv = GameMgr2_Survival();
    if (sv == nullptr || member < 0 || member > 3) {
        return 0;
    }
    const CPlayerData* p = Game_GetSeatPlayerData(member);
    // Out means still active with less than 1 life in the current round. A member with no player
    // data or no longer active gets 0, so 0 alone doesn't prove that the member is still playing.
    return p != nullptr && p->m_iActive != 0 && sv->ScoreRef(sv->m_Round, member) < 1 ? 1 : 0;
}

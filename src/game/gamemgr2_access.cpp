// gamemgr2_access.cpp -- what quiz modes, screens, the party session and CGame read of the running
// four-player match, and the doubles final round: the pairs racing to a target, one answerer per
// pair and quiz from the rotation table, the pair flags
//
// Each function answers its neutral value (gamemgr2.h) while no manager exists.
#include "app/debuglog.h"
#include "game/game.h"
#include "game/gamelinks.h"
#include "game/gamemgr2.h"
#include "game/internal/gamemgr2_internal.h"
#include "game/param/gameparam.h"
#include "game/vslog.h"

namespace {

GameLinks& L() { return Game_Links(); }
GameMgr2* G() { return g_pGameMgr2; }

// The answerer table: rows the rotation phase 0-3, columns slot 0-3.
constexpr int32_t kAnswerer[4][4] = {
    {0, 2, 1, 3},
    {0, 3, 1, 2},
    {1, 3, 0, 2},
    {1, 2, 0, 3},
};
constexpr int32_t kNoRotation = 9999; // W_KessyoRotate_Tbl[0] = 0: the phase never changes

int32_t Compare(int32_t a, int32_t b) { return a > b ? 1 : a < b ? 0 : 2; }

} // namespace

// ---- the doubles final round

int32_t GameMgr2::OwnPair() const
{
    const int32_t own = Game_GetMyMemberNo();
    return own >= 2 && own <= 3 ? 1 : 0;
}

int32_t GameMgr2::PairTally(int32_t pair) const
{
    const CRoundScore& t = m_RoundScore[RoundIndex(m_RoundNum)];
    return t.m_Member[(pair & 1) * 2].score;
}

int32_t GameMgr2::PairSum(int32_t r, int32_t pair) const
{
    const CRoundScore& rs = m_RoundScore[RoundIndex(r)];
    return rs.m_Member[(pair & 1) * 2].score + rs.m_Member[(pair & 1) * 2 + 1].score;
}

bool GameMgr2::HasPairAtTarget() const { return m_Reached[0] != 0 || m_Reached[1] != 0; }

void GameMgr2::UpdatePairFlags()
{
    CRoundScore& tally = m_RoundScore[RoundIndex(m_RoundNum)];
    const int32_t t = m_ScoreTarget;
    for (int32_t p = 0; p < 2; ++p) {
        m_PrevReached[p] = m_Reached[p];
        const int32_t v = PairTally(p);
        if (m_Reached[p] != 0) {
            if (v > t) {
                m_Passed[p] = 1;
            } else if (v < t) {
                m_Reached[p] = 0;
            }
        } else if (v >= t) {
            m_Reached[p] = 1;
            tally.m_Member[p * 2].score = t;
            tally.m_Member[p * 2 + 1].score = t;
        }
    }
}

int32_t GameMgr2::RotationLength() const
{
    const int32_t n = GameParam_GetW_KessyoRotate(0);
    return n > 0 ? n : kNoRotation;
}

int32_t GameMgr2::RotationIndex(int32_t q) const
{
    const int32_t period = 4 * RotationLength();
    const int32_t x = (q - m_QuizOffset) % period;
    return x < 0 ? x + period : x;
}

int32_t GameMgr2::AnswererAt(int32_t q, int32_t side) const
{
    const int32_t n = RotationLength();
    const int32_t x = RotationIndex(q);
    return kAnswerer[x / n][2 * (x % 2) + (side & 1)];
}

void GameMgr2::PairFinalCommand(int32_t code, int32_t value)
{
    if (m_PairFinal != 0) {
        L().PairFinalRound_Command(code, value);
    }
}

int32_t GameMgr2::PairFinalIdle() const
{
    if (m_PairFinal == 0) {
        return 1;
    }
    const int32_t s = L().PairFinalRound_GetState();
    return s == 0 || s == 2 || s == 15 ? 1 : 0;
}

// The final round's commands at QUIZSTART.
void GameMgr2::PairFinalQuizStart()
{
    const int32_t own = Game_GetMyMemberNo();
    const int32_t x = RotationIndex(m_QuizNo);
    if (!HasPairAtTarget()) {
        const int32_t code = AnswererAt(m_QuizNo, OwnPair()) == own ? 256 : 257;
        PairFinalCommand(2, code + (x % 2 != 0 ? 2 : 0));
        return;
    }
    const int32_t ownPair = OwnPair();
    const int32_t h = m_Reached[0] != 0 && m_Reached[1] != 0 ? 1 : m_Reached[ownPair] != 0 ? 0 : 2;
    PairFinalCommand(1, h);
    m_SubState = 2;
    for (int32_t p = 0; p < 2; ++p) {
        if (m_Reached[p] != 0 && m_PrevReached[p] != 0) {
            PairFinalCommand(p == ownPair ? 3 : 5, PairTally(p) * 65537);
        }
    }
}

// ---- the current round and quiz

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
    return q >= 0 && q < GAMEMGR2_QUIZZES ? g->Sched().chooser[q] : -1;
}

int32_t GameMgr2_IsFixedGenreKind(int32_t kind) { return kind == 3 || kind == 21 || kind == 35 || kind == 37 ? 1 : 0; }
int32_t GameMgr2_GetQuizOption() { return G() != nullptr ? G()->m_LastQuiz : 0; }
int32_t GameMgr2_GetQuizPoint() { return G() != nullptr ? G()->m_QuizPoint : 0; }
int32_t GameMgr2_GetQuizMark() { return G() != nullptr ? G()->m_QuizMark : 0; }
int32_t GameMgr2_GetLevel() { return G() != nullptr ? G()->m_CurLevel : 0; }
int32_t GameMgr2_GetRoundNum() { return G() != nullptr ? G()->m_RoundNum : 0; }

int32_t GameMgr2_IsFinalRound() { return G() != nullptr && G()->IsNormalBattle() && G()->IsFinalRoundNow() ? 1 : 0; }

int32_t GameMgr2_IsLastRound() { return G() != nullptr && G()->IsFinalRoundNow() ? 1 : 0; }

// ---- placings

int32_t GameMgr2_GetRoundPlace(int32_t member)
{
    GameMgr2* g = G();
    if (g == nullptr || member < 0 || member > 3) {
        return 0;
    }
    const int32_t r = g->m_Round < 0 ? 0 : g->m_Round > 2 ? 2 : g->m_Round;
    return g->m_RoundScore[r].m_Place[member];
}

int32_t GameMgr2_GetRoundPlacingRow(int32_t round, int32_t k, int32_t* rank, int32_t* member, int32_t* score)
{
    GameMgr2* g = G();
    if (g == nullptr || k < 0 || k > 3) {
        return 0;
    }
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
    g->Score().GetOwnPlace(score, rank);
    return 1;
}

int32_t GameMgr2_IsGenreNew(int32_t member, int32_t genre)
{
    GameMgr2* g = G();
    if (g == nullptr || member < 0 || member > 3) {
        return 1;
    }
    for (int32_t r = 0; r < g->m_Round && r < GAMEMGR2_ROUNDS; ++r) {
        if (g->m_Genre[r][member] == genre) {
            return 0;
        }
    }
    return 1;
}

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
            chosen = chosen || g->m_Genre[r][m] == genre;
        }
        rounds += chosen ? 1 : 0;
    }
    return rounds == 0 ? 5 : rounds == 1 ? 10 : 20;
}

// ---- logs and plates

void GameMgr2_LogVsEvent(int32_t kind, int32_t milliseconds)
{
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
        scores[pos] = g->Score().m_Member[Game_PosToMemberNo(pos)].score;
    }
    g_VsLogHolder.m_Stat.AddNetError(status, g->m_Mode, g->m_Round, g->m_QuizKind, g->m_QuizNo, scores,
                                     Game_IsPartyMaster(), parameter, message);
}

int32_t GameMgr2_AlwaysZero() { return 0; }

void GameMgr2_StopPlateEffects(int32_t flag)
{
    GameMgr2_Observe("GameMgr2_StopPlateEffects", {flag});
    for (int32_t m = 0; m < 4; ++m) {
        if (flag != 0) {
            L().NamePlate_Command(m, 1);
        }
        L().NamePlate_Command(m, 4);
    }
}

void GameMgr2_ResetPlateEffects(int32_t flag)
{
    GameMgr2_Observe("GameMgr2_ResetPlateEffects", {flag});
    for (int32_t m = 0; m < 4; ++m) {
        if (flag != 0) {
            L().NamePlate_Command(m, 2);
        }
        L().NamePlate_Command(m, 3);
    }
}

// ---- doubles

// Minimal: no round-effect object to cue.
void GameMgr2_NotifyFirstBuzz() {}

// Minimal: with no round-effect object there is nothing to wait for.
int32_t GameMgr2_IsRoundEffectDone() { return 1; }

int32_t GameMgr2_GetPairFlags()
{
    GameMgr2* g = G();
    if (g == nullptr) {
        return 3;
    }
    const int32_t own = g->OwnPair();
    return g->m_Reached[own] + 2 * g->m_Reached[own ^ 1];
}

int32_t GameMgr2_HasPairFlag() { return G() != nullptr && G()->HasPairAtTarget() ? 1 : 0; }

int32_t GameMgr2_GetPairScore(int32_t flags)
{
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
    return Compare(g->PairTally(p), g->PairTally(p ^ 1));
}

int32_t GameMgr2_ComparePairs(int32_t round, int32_t flags)
{
    GameMgr2* g = G();
    if (g == nullptr) {
        return 2;
    }
    if (round >= g->m_RoundNum - 1) {
        return GameMgr2_ComparePairTally(flags);
    }
    const int32_t p = (flags >> 1) & 1;
    return Compare(g->PairSum(round, p), g->PairSum(round, p ^ 1));
}

int32_t GameMgr2_GetAnswererAt(int32_t x) { return G() != nullptr ? G()->AnswererAt(x, G()->OwnPair()) : 0; }
int32_t GameMgr2_GetOtherAnswererAt(int32_t x) { return G() != nullptr ? G()->AnswererAt(x, G()->OwnPair() ^ 1) : 2; }
int32_t GameMgr2_GetOwnPairAnswerer() { return G() != nullptr ? GameMgr2_GetAnswererAt(G()->m_QuizNo) : 0; }
int32_t GameMgr2_GetOtherPairAnswerer() { return G() != nullptr ? GameMgr2_GetOtherAnswererAt(G()->m_QuizNo) : 2; }

int32_t GameMgr2_GetAnswerRole()
{
    GameMgr2* g = G();
    if (g == nullptr || g->HasPairAtTarget()) {
        return 3;
    }
    return GameMgr2_GetOwnPairAnswerer() == Game_GetMyMemberNo() ? 1 : 2;
}

void GameMgr2_PairFinalCommand()
{
    if (G() != nullptr) {
        G()->PairFinalCommand(1, 256);
    }
}

int32_t GameMgr2_IsPairFinalIdle()
{
    GameMgr2* g = G();
    if (g == nullptr || g->m_PairFinal == 0) {
        return 1;
    }
    return L().PairFinalRound_GetMotion(0) <= 0.01f && L().PairFinalRound_GetMotion(1) <= 0.01f ? 1 : 0;
}

// ---- the names the four-player quizzes use

int32_t GameMgr2_GetBonusKind() { return GameMgr2_GetQuizMark(); }
int32_t GameMgr2_GetQuizGenre() { return GameMgr2_GetGenre(); }
int32_t GameMgr2_GetQuizSelector() { return GameMgr2_GetCurrentChooser(); }
int32_t GameMgr2_GetMyRank(int32_t* rank, int32_t* score)
{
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

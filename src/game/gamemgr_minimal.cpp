// gamemgr_minimal.cpp -- least versions of the match managers' accessors
#include "game/gamemgr.h"
#include "quiz/data/quizmgr.h"

#include "game/game.h"
#include "game/matchstandin.h"
#include "game/partysession.h"
#include "game/player/playerdata.h"

namespace {
GameMgrStandIn g_mgr;

// The stand-in when the manager exists, else null.
const GameMgrStandIn* Two() { return g_mgr.exists2 ? &g_mgr : nullptr; }
} // namespace

// Minimal:
GameMgrStandIn& GameMgr_StandIn() { return g_mgr; }

// Minimal:
int32_t GameMgr2_IsFinalRound() { return Two() ? g_mgr.finalRound : 0; }
// Minimal:
int32_t GameMgr2_GetQuizKind() { return Two() ? g_mgr.quizKind2 : 0; }
// Minimal:
int32_t GameMgr2_GetScore(int32_t member) { return Two() && member >= 0 && member < 4 ? g_mgr.scores[member] : 0; }
// Minimal:
int32_t GameMgr2_GetQuizPoint() { return Two() ? g_mgr.quizPoint : 0; }
// Minimal:
int32_t GameMgr2_GetSurvivalPoint() { return Two() ? g_mgr.survivalPoint : 0; }
// Minimal: both pairs at the target without a manager.
int32_t GameMgr2_GetPairFlags() { return Two() ? g_mgr.pairFlags : 3; }
// Minimal:
int32_t GameMgr2_HasPairFlag() { return Two() && g_mgr.pairFlags != 0 ? 1 : 0; }
// Minimal:
int32_t GameMgr2_GetPairScore(int32_t flags) { return Two() ? g_mgr.pairScores[(flags >> 1) & 1] : 0; }
// Minimal:
int32_t GameMgr2_GetOwnPairAnswerer() { return Two() ? g_mgr.answerers[0] : 0; }
// Minimal:
int32_t GameMgr2_GetOtherPairAnswerer() { return Two() ? g_mgr.answerers[1] : 2; }
// Minimal:
int32_t GameMgr2_GetMissCount(int32_t member)
{
    return Two() && member >= 0 && member < 4 ? g_mgr.missCounts[member] : 0;
}
// Minimal:
void GameMgr2_SetMissCount(int32_t member, int32_t count)
{
    if (Two() && member >= 0 && member < 4) {
        g_mgr.missCounts[member] = count;
    }
}
// Minimal: counted only until the name plates exist.
void GameMgr2_StopPlateEffects(int32_t)
{
    if (Two()) {
        g_mgr.plateStops++;
    }
}
// Minimal: see GameMgr2_StopPlateEffects.
void GameMgr2_ResetPlateEffects(int32_t)
{
    if (Two()) {
        g_mgr.plateResets++;
    }
}

// Minimal:
void GameMgr2_CountSpecialQuiz() { Match_Record("GameMgr2_CountSpecialQuiz", {}); }
// Minimal: the call is recorded.
void GameMgr2_BeginQuizRecord(int32_t a) { Match_Record("GameMgr2_BeginQuizRecord", {a}); }
// Minimal: the call is recorded.
void GameMgr2_EndQuizRecord() { Match_Record("GameMgr2_EndQuizRecord", {}); }

// Minimal:
int32_t GameMgr2_GetQuizNo() { return Two() ? g_mgr.quizNo2 : 0; }
// Minimal:
int32_t GameMgr2_GetRound() { return Two() ? g_mgr.round2 : 0; }
// Minimal:
int32_t GameMgr2_GetLevel() { return Two() ? g_mgr.level2 : 0; }
// Minimal:
int32_t GameMgr2_IsLastRound() { return Two() ? g_mgr.lastRound : 0; }

// Minimal:
int32_t QuizFinishTask2_GetQuizNo() { return g_mgr.taskQuizNo2; }

// Minimal:
int32_t GameMgr2_GetBonusKind() { return Two() ? g_mgr.bonusKind : 0; }
// Minimal:
int32_t GameMgr2_GetQuizOption() { return Two() ? g_mgr.quizOption : 0; }
// Minimal:
int32_t GameMgr2_GetQuizGenre() { return Two() ? g_mgr.quizGenre : 0; }
// Minimal:
int32_t GameMgr2_GetQuizSelector() { return Two() ? g_mgr.quizSelector : -1; }

// Minimal: the call recorded; the score and the call kept; no effects, limits or tutorial rule yet.
void GameMgr2_AddScore(int32_t seat, int32_t points, int32_t effect, int32_t display)
{
    Match_Record("GameMgr2_AddScore", {seat, points, effect, display});
    // A tutorial's lesson shows its scoring but changes no score.
    if (!Two() || seat < 0 || seat > 3 || QuizMgr_Links().tutorialRunning()) {
        return;
    }
    const CPlayerData* p = Game_GetSeatPlayerData(seat);
    if (p == nullptr || p->m_iActive == 0) {
        return;
    }
    g_mgr.scores[seat] += points;
    g_mgr.scoreCalls.push_back({seat, points, effect, display});
}

namespace {
// Entry i of the ranking: higher score first, the lower seat on equal scores; a rank is the number
// of seats with a higher score, so equal scores share the better one.
void Ranking(int32_t seats[4], int32_t ranks[4])
{
    for (int32_t i = 0; i < 4; i++) {
        seats[i] = i;
    }
    for (int32_t i = 1; i < 4; i++) {
        for (int32_t j = i; j > 0 && g_mgr.scores[seats[j]] > g_mgr.scores[seats[j - 1]]; j--) {
            const int32_t t = seats[j];
            seats[j] = seats[j - 1];
            seats[j - 1] = t;
        }
    }
    for (int32_t i = 0; i < 4; i++) {
        ranks[i] = 0;
        for (int32_t j = 0; j < 4; j++) {
            ranks[i] += g_mgr.scores[j] > g_mgr.scores[seats[i]] ? 1 : 0;
        }
    }
}
} // namespace

// Minimal: see Ranking.
int32_t GameMgr2_GetMyRank(int32_t* rank, int32_t* score)
{
    const int32_t me = Game_GetMyMemberNo();
    if (!Two() || me < 0 || me > 3) {
        return 0;
    }
    int32_t seats[4], ranks[4];
    Ranking(seats, ranks);
    for (int32_t i = 0; i < 4; i++) {
        if (seats[i] == me) {
            if (rank != nullptr) {
                *rank = ranks[i];
            }
            if (score != nullptr) {
                *score = g_mgr.scores[me];
            }
        }
    }
    return 1;
}
// Minimal: see Ranking.
int32_t GameMgr2_GetRankEntry(int32_t i, int32_t* rank, int32_t* seat, int32_t* score)
{
    if (!Two() || i < 0 || i > 3) {
        return 0;
    }
    int32_t seats[4], ranks[4];
    Ranking(seats, ranks);
    if (rank != nullptr) {
        *rank = ranks[i];
    }
    if (seat != nullptr) {
        *seat = seats[i];
    }
    if (score != nullptr) {
        *score = g_mgr.scores[seats[i]];
    }
    return 1;
}
// Minimal:
int32_t GameMgr2_IsSurvivalOut(int32_t seat)
{
    if (!Two() || seat < 0 || seat > 3 || !Game_IsBattleSurvival()) {
        return 0;
    }
    const CPlayerData* p = Game_GetSeatPlayerData(seat);
    return p != nullptr && p->m_iActive != 0 && g_mgr.scores[seat] < 1 ? 1 : 0;
}
// Minimal:
int32_t GameMgr2SV_IsSeatOut(int32_t seat)
{
    return Two() && seat >= 0 && seat < 4 && Game_IsBattleSurvival() && g_mgr.seatOut[seat] != 0 ? 1 : 0;
}
// Minimal: sent and kept.
void GameMgr2_SendAnswerTime(int32_t seat, int32_t centiseconds)
{
    if (!Two()) {
        return;
    }
    g_mgr.answerTimes.push_back({seat, centiseconds});
    PartySession_SendReflectData(REFLECT_ANSWERTIME, seat, centiseconds, 0, 0, 0, 0);
}

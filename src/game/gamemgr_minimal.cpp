// gamemgr_minimal.cpp -- least versions of the match managers' accessors
#include "game/gamemgr.h"

namespace {
GameMgrStandIn g_mgr;

// The stand-in when the manager exists, else null.
const GameMgrStandIn* One() { return g_mgr.exists ? &g_mgr : nullptr; }
const GameMgrStandIn* Two() { return g_mgr.exists2 ? &g_mgr : nullptr; }
} // namespace

// Minimal:
GameMgrStandIn& GameMgr_StandIn() { return g_mgr; }
// Minimal:
int32_t GameMgr_GetMyScore() { return One() ? g_mgr.myScore : 0; }
// Minimal:
int32_t GameMgr_GetRivalScore() { return One() ? g_mgr.rivalScore : 0; }
// Minimal: the score only; no pop-up, cap or lead cue yet.
void GameMgr_AddMyScore(int32_t points, int32_t bonus, int32_t, int32_t)
{
    if (One()) {
        g_mgr.myScore += points + bonus;
    }
}
// Minimal: see GameMgr_AddMyScore.
void GameMgr_AddRivalScore(int32_t points, int32_t bonus, int32_t, int32_t)
{
    if (One()) {
        g_mgr.rivalScore += points + bonus;
    }
}
// Minimal:
int32_t GameMgr_GetQuizNo() { return One() ? g_mgr.quizNo : 0; }
// Minimal:
int32_t GameMgr_GetQuizKind() { return One() ? g_mgr.quizKind : 0; }
// Minimal:
int32_t GameMgr_IsScoreLimitReached() { return One() ? g_mgr.scoreLimitReached : 0; }
// Minimal:
const void* GameMgr_GetRuleObject() { return One() ? g_mgr.ruleObject : nullptr; }
// Minimal:
int32_t GameMgr_GetRuleFlag() { return One() ? g_mgr.ruleFlag : 0; }
// Minimal:
int32_t GameMgr_GetStateFlag() { return One() ? g_mgr.stateFlag : 0; }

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

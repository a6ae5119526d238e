// gamemgr_minimal.cpp -- least versions of the match managers' accessors
#include "game/gamemgr.h"

#include "game/partysession.h"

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
// Minimal: kept for the tests until the one-against-one manager exists.
void GameMgr_SetQuizOutcome(int32_t code)
{
    if (One()) {
        g_mgr.quizOutcome = code;
    }
}
// Minimal: see GameMgr_SetQuizOutcome.
void GameMgr_SetMissFlag()
{
    if (One()) {
        g_mgr.missFlag = 1;
    }
}
// Minimal:
int32_t GameMgr_GetMyReach() { return One() ? g_mgr.myReach : 0; }
// Minimal:
int32_t GameMgr_GetRivalReach() { return One() ? g_mgr.rivalReach : 0; }
// Minimal: the stand-in's answer for any n.
int32_t GameMgr_IsMyReach(int32_t) { return One() ? g_mgr.nearTarget : 0; }
// Minimal: counted only.
void GameMgr_UpdateReach()
{
    if (One()) {
        g_mgr.reachUpdates++;
    }
}
// Minimal: counted; no music until the match manager plays it.
void GameMgr_PlayMatchBgm(int32_t, int32_t reach)
{
    if (One()) {
        g_mgr.matchBgmCalls++;
        g_mgr.matchBgmReach = reach;
    }
}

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
void GameMgr_PauseHook() {}
// Minimal:
void GameMgr_ResumeHook() {}
// Minimal:
void GameMgr_CountNewsQuiz() {}
// Minimal:
void GameMgr_RecordAnswer(int32_t) {}
// Minimal:
void GameMgr_RecordNoAnswer() {}
// Minimal:
void GameMgr2_CountSpecialQuiz() {}
// Minimal:
void GameMgr2_BeginQuizRecord(int32_t) {}
// Minimal:
void GameMgr2_EndQuizRecord() {}

// Minimal:
int32_t GameMgr2_GetQuizNo() { return Two() ? g_mgr.quizNo2 : 0; }
// Minimal:
int32_t GameMgr2_GetRound() { return Two() ? g_mgr.round2 : 0; }
// Minimal:
int32_t GameMgr2_GetLevel() { return Two() ? g_mgr.level2 : 0; }
// Minimal:
int32_t GameMgr2_IsLastRound() { return Two() ? g_mgr.lastRound : 0; }

namespace {
// Commands 7 and queries 9 of either core; the rest waits for the real cores.
int32_t SyncCommand(bool exists, int32_t command, int32_t a, int32_t b, int32_t c)
{
    if (!exists || command != 7) {
        return 0;
    }
    return PartySession_SendReflectData(REFLECT_ETC_SEQUENCE, a, b, c, 0, 0, 0);
}
int32_t SyncQuery(bool exists, int32_t query, int32_t* out)
{
    return exists && query == 9 && out != nullptr ? PartySession_GetDispData(out) : 0;
}
} // namespace

// Minimal: see SyncCommand.
int32_t QuizFinishSync_Command(int32_t command, int32_t a, int32_t b, int32_t c)
{
    return SyncCommand(g_mgr.sync, command, a, b, c);
}
// Minimal: see SyncQuery.
int32_t QuizFinishSync_Query(int32_t query, int32_t* out) { return SyncQuery(g_mgr.sync, query, out); }
// Minimal: see SyncCommand.
int32_t QuizFinishSync2_Command(int32_t command, int32_t a, int32_t b, int32_t c)
{
    return SyncCommand(g_mgr.sync2, command, a, b, c);
}
// Minimal: see SyncQuery.
int32_t QuizFinishSync2_Query(int32_t query, int32_t* out) { return SyncQuery(g_mgr.sync2, query, out); }
// Minimal:
void QuizFinishSync_SetMyAnswerTime(int32_t time)
{
    if (g_mgr.sync) {
        g_mgr.myAnswerTime = time;
    }
}
// Minimal:
void QuizFinishSync_SetRivalAnswerTime(int32_t time)
{
    if (g_mgr.sync) {
        g_mgr.rivalAnswerTime = time;
    }
}
// Minimal:
int32_t QuizFinishTask_GetQuizNo() { return g_mgr.taskQuizNo; }
// Minimal:
int32_t QuizFinishTask2_GetQuizNo() { return g_mgr.taskQuizNo2; }

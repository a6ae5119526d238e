// gamemgr.h -- the match managers as the quiz manager's game half reads them: the one-against-one
// manager (GameMgr_*) and the four-player and doubles manager (GameMgr2_*)
//
// Each answers its neutral value without the manager.
#pragma once

#include <cstdint>

// ---- one against one ----
int32_t GameMgr_GetMyScore();
int32_t GameMgr_GetRivalScore();
// Points, bonus, show the gain, big pop-up.
void GameMgr_AddMyScore(int32_t points, int32_t bonus, int32_t showGain, int32_t big);
void GameMgr_AddRivalScore(int32_t points, int32_t bonus, int32_t showGain, int32_t big);
int32_t GameMgr_GetQuizNo();
int32_t GameMgr_GetQuizKind();
// The match has a score limit and a score reached it.
int32_t GameMgr_IsScoreLimitReached();
// The rule object (null without), its flag word and the manager's state flag word.
const void* GameMgr_GetRuleObject();
int32_t GameMgr_GetRuleFlag();
int32_t GameMgr_GetStateFlag();

// ---- four players and doubles ----
int32_t GameMgr2_IsFinalRound();
int32_t GameMgr2_GetQuizKind();
int32_t GameMgr2_GetScore(int32_t member);
int32_t GameMgr2_GetQuizPoint();
// The survival line (0 outside battle survival).
int32_t GameMgr2_GetSurvivalPoint();
// Doubles final: the pairs' target flags from the own view (own + 2 x other), either set, the
// current round's sum of a pair (bit 1 of flags: members 2 and 3), and the answerer of the own and
// of the other pair for the current quiz.
int32_t GameMgr2_GetPairFlags();
int32_t GameMgr2_HasPairFlag();
int32_t GameMgr2_GetPairScore(int32_t flags);
int32_t GameMgr2_GetOwnPairAnswerer();
int32_t GameMgr2_GetOtherPairAnswerer();

// What the accessors answer until the match managers exist (tests set it).
struct GameMgrStandIn {
    bool exists = false; // one against one
    int32_t myScore = 0;
    int32_t rivalScore = 0;
    int32_t quizNo = 0;
    int32_t quizKind = 0;
    int32_t scoreLimitReached = 0;
    const void* ruleObject = nullptr;
    int32_t ruleFlag = 0;
    int32_t stateFlag = 0;
    bool exists2 = false; // four players and doubles
    int32_t finalRound = 0;
    int32_t quizKind2 = 0;
    int32_t scores[4] = {};
    int32_t quizPoint = 0;
    int32_t survivalPoint = 0;
    int32_t pairFlags = 0;
    int32_t pairScores[2] = {};
    int32_t answerers[2] = {0, 2};
};
GameMgrStandIn& GameMgr_StandIn();

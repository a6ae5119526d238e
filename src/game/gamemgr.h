// gamemgr.h -- the match managers as the quiz manager's game half, the party session, the
// network-down manager and the versus logs reach them: the one-against-one manager (GameMgr_*) and
// the four-player and doubles manager (GameMgr2_*)
//
// Each answers its neutral value without the manager.
#pragma once

#include <cstdint>

// ---- one against one ----
int32_t GameMgr_Exists();
// REMATCH or EVENT in mode VSRESULT, VSTIMEOVER or VSEND.
int32_t GameMgr_IsInResult();
// Reflect receivers: GAMEMGRCTRL, GMMGR_MODEEND, SLAVESCORE, MASTERSCORE, GENRESELECT, GENREREADY.
void GameMgr_PushCommand(int32_t word0, int32_t param2, int32_t param3, int32_t param4, int32_t param5);
void GameMgr_RecvModeEnd(int32_t member, int32_t mode);
void GameMgr_AddScore(int32_t score, int32_t points, int32_t bonus, int32_t showGain, int32_t big);
void GameMgr_AddMasterScore(int32_t score, int32_t points, int32_t bonus, int32_t showGain, int32_t big);
void GameMgr_RecvGenreSelect(int32_t member, int32_t genre);
void GameMgr_RecvGenreReady(int32_t member);
// The round trip of an awaited reflect record, for the two-player versus log.
void GameMgr_AddCommTime(int32_t kind, int32_t milliseconds, int32_t channel);
// A network-down message into the two-player versus log: as a text, and as an entry.
void GameMgr_AddNetError(const char* text);
void GameMgr_AddNetDownLog(int32_t reason, const char* text);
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
// The match music of the game type (force: restart it; reach: the reach variant).
void GameMgr_PlayMatchBgm(int32_t force, int32_t reach);

// Minimal: until the one-against-one manager exists: the quiz outcome code a quiz mode stores
// (1-10), the quiz's wrong-answer flag, the reach flags (the side is within one quiz's points of
// the target), whether the watched score is 1..n below the target and the reach check.
void GameMgr_SetQuizOutcome(int32_t code);
void GameMgr_SetMissFlag();
int32_t GameMgr_GetMyReach();
int32_t GameMgr_GetRivalReach();
int32_t GameMgr_IsMyReach(int32_t n);
void GameMgr_UpdateReach();

// The static tables of the managers, cleared at each matching wait.
void GameMgr_ClearTables();
void GameMgr2_ClearTables();
// The network-down resume of a VS (Minimal until the manager exists: done at once).
void GameMgr_PrepareResume();
int32_t GameMgr_Resume();

// ---- four players and doubles ----
// The network-down resume of a round.
void GameMgr2_ResetSubState();
int32_t GameMgr2_IsReady();
// Reflect receivers: GAMEMGR2CTRL, ADDSCORE, ANSWERTIME, GMMGR2_MODEEND.
void GameMgr2_RecvCtrl(int32_t word0, int32_t w1, int32_t w2, int32_t w3, int32_t w4);
void GameMgr2_AddScore(int32_t member, int32_t points, int32_t bonus, int32_t showGain);
void GameMgr2_RecvAnswerTime(int32_t member, int32_t time);
void GameMgr2_SetModeEnd(int32_t member, int32_t mode);
// The round trip of an awaited reflect record, for the four-player versus log.
void GameMgr2_LogVsEvent(int32_t kind, int32_t milliseconds);
// A network-down entry (reason, code, message) in the four-player versus log.
void GameMgr2_AddVsDetail(int32_t status, int32_t parameter, const char* message);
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
// Minimal: a member's miss count, which indexes the miss-penalty tables.
int32_t GameMgr2_GetMissCount(int32_t member);
void GameMgr2_SetMissCount(int32_t member, int32_t count);
// Minimal: the effect parts of the four name plates of group 1 closed (endState: their state
// ended first) and reopened (resetState: their state reset first).
void GameMgr2_StopPlateEffects(int32_t endState);
void GameMgr2_ResetPlateEffects(int32_t resetState);

// The game flow's calls: the pause hooks (empty: the game tasks' pause holds the manager), the
// news-quiz count and the answer records (nothing until the managers exist).
void GameMgr_PauseHook();
void GameMgr_ResumeHook();
void GameMgr_CountNewsQuiz();
void GameMgr_RecordAnswer(int32_t a);
void GameMgr_RecordNoAnswer();
void GameMgr2_CountSpecialQuiz();
void GameMgr2_BeginQuizRecord(int32_t a);
void GameMgr2_EndQuizRecord();

// Minimal: the four-player quiz number in the round, the round and the question level.
int32_t GameMgr2_GetQuizNo();
int32_t GameMgr2_GetRound();
int32_t GameMgr2_GetLevel();
// Minimal: the round counter has reached the round total minus one.
int32_t GameMgr2_IsLastRound();

// ---- the quiz-finish synchronisation of two-player (QuizFinishSync_) and four-player play
// (QuizFinishSync2_), and their tasks' quiz numbers (-1 without the task)
// Minimal: command 7 sends (a, b, c) as reflect record ETC_SEQUENCE; query 9 takes the oldest
// unread one into out[3] (1, or 0 when none); everything else answers 0 until the sync lands.
int32_t QuizFinishSync_Command(int32_t command, int32_t a, int32_t b, int32_t c);
int32_t QuizFinishSync_Query(int32_t query, int32_t* out);
int32_t QuizFinishSync2_Command(int32_t command, int32_t a, int32_t b, int32_t c);
int32_t QuizFinishSync2_Query(int32_t query, int32_t* out);
// The two answer times (1/100 s) a quiz leaves behind.
void QuizFinishSync_SetMyAnswerTime(int32_t time);
void QuizFinishSync_SetRivalAnswerTime(int32_t time);
int32_t QuizFinishTask_GetQuizNo();
int32_t QuizFinishTask2_GetQuizNo();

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
    int32_t quizOutcome = 0;
    int32_t missFlag = 0;
    int32_t myReach = 0, rivalReach = 0, nearTarget = 0;
    int32_t reachUpdates = 0;
    int32_t matchBgmCalls = 0; // GameMgr_PlayMatchBgm calls, and the last one's reach
    int32_t matchBgmReach = -1;
    bool exists2 = false; // four players and doubles
    int32_t finalRound = 0;
    int32_t quizKind2 = 0;
    int32_t scores[4] = {};
    int32_t quizPoint = 0;
    int32_t survivalPoint = 0;
    int32_t pairFlags = 0;
    int32_t pairScores[2] = {};
    int32_t answerers[2] = {0, 2};
    int32_t quizNo2 = 0, round2 = 0, level2 = 0;
    int32_t lastRound = 0;
    int32_t missCounts[4] = {};
    int32_t plateStops = 0, plateResets = 0; // calls of the plate-effect functions
    bool sync = false, sync2 = false;        // the two synchronisation cores
    int32_t taskQuizNo = -1, taskQuizNo2 = -1;
    int32_t myAnswerTime = 0, rivalAnswerTime = 0;
};
GameMgrStandIn& GameMgr_StandIn();

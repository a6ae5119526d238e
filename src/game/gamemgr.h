// gamemgr.h -- the match managers as the quiz manager's game half, the party session, the
// network-down manager and the versus logs reach them: the one-against-one manager (GameMgr_*) and
// the four-player and doubles manager (GameMgr2_*)
//
// Each answers its neutral value without the manager.
#pragma once

#include <cstdint>
#include <vector>

#include "game/quizfinish.h" // the two-player quiz-finish synchronisation

// ---- one against one ----
class PnTask;
// The manager of one VS under parent (the game flow passes itself, the VS's quiz type and 1);
// the constructor runs the entry of mode START at once.
void GameMgr_Create(PnTask* parent, int32_t quizType, int32_t genre);
int32_t GameMgr_Exists();
// REMATCH or EVENT in mode VSRESULT, VSTIMEOVER or VSEND.
int32_t GameMgr_IsInResult();
// Reflect receivers: GAMEMGRCTRL, GMMGR_MODEEND, SLAVESCORE, MASTERSCORE, GENRESELECT, GENREREADY,
// and the three that have nothing to do (VSTIME, TUTORIALEND, VSINTROEND).
void GameMgr_PushCommand(int32_t word0, int32_t param2, int32_t param3, int32_t param4, int32_t param5);
void GameMgr_RecvModeEnd(int32_t member, int32_t mode);
void GameMgr_AddScore(int32_t score, int32_t points, int32_t bonus, int32_t showGain, int32_t big);
void GameMgr_AddMasterScore(int32_t score, int32_t points, int32_t bonus, int32_t showGain, int32_t big);
void GameMgr_RecvGenreSelect(int32_t member, int32_t genre);
void GameMgr_RecvGenreReady(int32_t member);
void GameMgr_RecvVsTime(int32_t a, int32_t b);
void GameMgr_RecvTutorialEnd(int32_t member);
void GameMgr_RecvVsIntroEnd(int32_t member);
// A command to both cabinets: word 0 = kind << 24 | (p1 & 0xFFFFFF) and four further words.
void GameMgr_SendCommand(int32_t kind, int32_t p1, int32_t p2, int32_t p3, int32_t p4, int32_t p5);
// The mode-end flags (22 modes x 4 members): all, or one mode's row.
void GameMgr_ClearModeEndAll();
void GameMgr_ClearModeEnd(int32_t mode);
// The round trip of an awaited reflect record, for the two-player versus log.
void GameMgr_AddCommTime(int32_t kind, int32_t milliseconds, int32_t channel);
// A network-down message into the two-player versus log: as a text, and as an entry.
void GameMgr_AddNetError(const char* text);
void GameMgr_AddNetDownLog(int32_t reason, const char* text);

// Scores: local changes by the quiz modes (points, bonus, show the gain, big pop-up); a score of
// 999 or more stays 999, there is no lower cap.
int32_t GameMgr_GetMyScore();
int32_t GameMgr_GetRivalScore();
void GameMgr_AddMyScore(int32_t points, int32_t bonus, int32_t showGain, int32_t big);
void GameMgr_AddRivalScore(int32_t points, int32_t bonus, int32_t showGain, int32_t big);
void GameMgr_SetMyScore(int32_t value);
void GameMgr_SetRivalScore(int32_t value);
int32_t GameMgr_GetQuizNo();
int32_t GameMgr_GetQuizKind();
// 1.0, 1.5 or 2.0 by the current quiz's bonus (1.0 without a manager).
float GameMgr_GetScoreRate();
// The VS index inside the credit (-1 in a store fight before its first VS, 0 in the play-off):
// not the game flow's VS number (Game_GetVsNo).
int32_t GameMgr_GetVsNo();
int32_t GameMgr_GetScoreLimit(); // 100 without a manager
int32_t GameMgr_IsScoreLimitOn();
// The match has a score limit and a score reached it.
int32_t GameMgr_IsScoreLimitReached();
int32_t GameMgr_GetMyReach();
int32_t GameMgr_GetRivalReach();
// The own score is 1..n below the limit.
int32_t GameMgr_IsMyReach(int32_t n);
void GameMgr_UpdateReach();
int32_t GameMgr_GetLeadFlag();
int32_t GameMgr_IsGenrelessQuiz();
int32_t GameMgr_IsScoreAddIdle();
void GameMgr_StartScoreAdd(int32_t own, int32_t rival);
void GameMgr_SetResultStep(int32_t value);
int32_t GameMgr_GetResultStep();
// Store-fight VS i's record (eight words, word 4 the result: 1 win, 0 loss, 2 draw) once done,
// else null; i outside 0-2 reads record 0.
const int32_t* GameMgr_GetStoreFightResult(int32_t i);
// The VS music of the game type (force: also during a tutorial; second: the second tune).
void GameMgr_PlayBgm(int32_t force, int32_t second);
void GameMgr_PlayMatchBgm(int32_t force, int32_t second);
// Quiz modes: end the VS after this quiz; the quiz's outcome code 1-10.
void GameMgr_RequestVsEnd();
void GameMgr_SetQuizOutcome(int32_t code);
// The quiz-finish synchronisation's records after a quiz.
void GameMgr_RecordQuizOutcome();
void GameMgr_RecordGenreResult();
void GameMgr_AddQuizGain(int32_t n);
// The schedule: the ball queue from two genres; the league's from the game flow's genres; the
// genre window's board of the player balls.
void GameMgr_MakeBallQueue(int32_t genreA, int32_t genreB);
void GameMgr_InitBallQueue();
void GameMgr_ShowGenreBoard();
// The rule object (null without), its flag word and the manager's state flag word: no mode of
// the one-against-one manager sets them, so they read null and 0 (tests set them).
const void* GameMgr_GetRuleObject();
int32_t GameMgr_GetRuleFlag();
int32_t GameMgr_GetStateFlag();
// The genre window's query (always 0).
int32_t GameMgr_GetGenreWindowWord();

// The current quiz's wrong-answer flag a quiz mode raises (cleared at each quiz start).
void GameMgr_SetMissFlag();

// The static tables of the managers, cleared at each matching wait.
void GameMgr_ClearTables();
void GameMgr2_ClearTables();
// The resume of a VS after the rival seat changed owner: prepare once, then resume every frame
// until it answers 1.
void GameMgr_PrepareResume();
int32_t GameMgr_Resume();

// The round board record the display queue shows (display request 28), 86 words.
struct RoundBoardRecord {
    int32_t boardKind; // 0 LEAGUE and others, 1 REMATCH, 2 SHOP2P, 3 EVENT
    int32_t vsNo;
    int32_t quizType;
    int32_t count;
    int32_t genre[20];
    int32_t owner[20]; // board codes: 0 neutral, 1 own, 3 rival, 4 genre-less, 5 x1.5, 6 x2.0
    int32_t zero[40];
    int32_t eventNo;
    int32_t eventArea;
};
static_assert(sizeof(RoundBoardRecord) == 86 * 4, "86 words");

// The score count-up record of the versus screen (its words the manager reads and writes).
struct GameMgrScoreState {
    int32_t m_MyScore;
    int32_t m_RivalScore;
    int32_t m_VsOutcome; // 1 win, 0 loss, 2 draw
    int32_t m_MyGain, m_RivalGain;
    int32_t m_LeadFlag;
    int32_t m_MyReach, m_RivalReach;
    int32_t m_VsEndRequest;
    int32_t m_ScoreAddState; // 0 idle
    int32_t m_ReachLimit, m_ReachPoints;
};

// ---- four players and doubles ----
// The network-down resume of a round.
void GameMgr2_ResetSubState();
int32_t GameMgr2_IsReady();
// Reflect receivers: GAMEMGR2CTRL, ADDSCORE, ANSWERTIME, GMMGR2_MODEEND.
void GameMgr2_RecvCtrl(int32_t word0, int32_t w1, int32_t w2, int32_t w3, int32_t w4);
// Points (negative to subtract) to the member's score of the round, with a score effect and a
// display flag. Minimal: nothing for a member outside 0-3 or whose player data is not in use.
void GameMgr2_AddScore(int32_t member, int32_t points, int32_t effect, int32_t display);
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
// Minimal: what the four-player quizzes read and change of the round: the bonus kind 0-2 (2 doubles
// the final-round stars), the quiz's option flag, genre word and selector (-1 without a manager).
int32_t GameMgr2_GetBonusKind();
int32_t GameMgr2_GetQuizOption();
int32_t GameMgr2_GetQuizGenre();
int32_t GameMgr2_GetQuizSelector();
// Minimal: the own rank and score in the round's ranking (equal scores share the better rank); 0
// without a manager. Entry i (0-3) of that ranking: 1, or 0 outside 0-3.
int32_t GameMgr2_GetMyRank(int32_t* rank, int32_t* score);
int32_t GameMgr2_GetRankEntry(int32_t i, int32_t* rank, int32_t* seat, int32_t* score);
// Minimal: survival battle: the seat's player exists and its round points are below 1.
int32_t GameMgr2_IsSurvivalOut(int32_t seat);
// Minimal: the survival manager marks the seat out (state 2).
int32_t GameMgr2SV_IsSeatOut(int32_t seat);
// Minimal: the seat's answer time (1/100 s) to the party as the reflect record ANSWERTIME.
void GameMgr2_SendAnswerTime(int32_t seat, int32_t centiseconds);

// The game flow's calls: the pause hooks (empty: the game tasks' pause holds the manager), the
// news-quiz count (once a quiz) and the own answer records of the current genre.
void GameMgr_PauseHook();
void GameMgr_ResumeHook();
void GameMgr_CountNewsQuiz();
void GameMgr_RecordAnswer(int32_t time);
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

// ---- the quiz-finish synchronisation of four-player play (QuizFinishSync2_; the two-player one
// is quizfinish.h's), and its task's quiz number (-1 without the task)
// Minimal: command 7 sends (a, b, c) as reflect record ETC_SEQUENCE; query 9 takes the oldest
// unread one into out[3] (1, or 0 when none); everything else answers 0 until the sync lands.
// The four-player core's answer-order keeper besides: command 0 clears it for the next question,
// 1 (press time, style) records the own press and sends it as PLAYER_HTIME, 2 (member, time,
// style) another member's (the party master's CPU seats); a member already recorded since the
// clear changes nothing. The party master fixes the order and sends it as ANSWERORDER.
int32_t QuizFinishSync2_Command(int32_t command, int32_t a, int32_t b, int32_t c);
int32_t QuizFinishSync2_Query(int32_t query, int32_t* out);
// Query 2: the own member's order time and slot once the order names it (1), else 0xFFFF, -1 (0).
int32_t QuizFinishSync2_Query(int32_t query, int32_t* time, int32_t* order);
// Query 3 (member, &time, &order) as query 2 for a member; 5 (member, &style): 1 with the
// member's press style once its press is known.
int32_t QuizFinishSync2_Query(int32_t query, int32_t member, int32_t* a, int32_t* b = nullptr);
// Minimal: the party master's placement, shared by the least keeper and the tests' remote master:
// every press recorded and not yet placed goes into the next free slot, the earliest time first
// (the lower member on equal times), each order time above the previous slot's; the placements.
int32_t TimeKeeper2_Place(const int32_t pressed[4], const int32_t time[4], int32_t placed[4], int32_t slotMember[4],
                          int32_t slotTime[4]);
int32_t QuizFinishTask2_GetQuizNo();

// What the four-player accessors answer until the manager exists (tests set it).
struct GameMgrStandIn {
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
    int32_t bonusKind = 0, quizOption = 0, quizGenre = 0, quizSelector = -1;
    int32_t seatOut[4] = {}; // survival: the seat's state is 2
    struct ScoreCall {
        int32_t seat, points, effect, display;
    };
    std::vector<ScoreCall> scoreCalls;
    struct TimeCall {
        int32_t seat, centiseconds;
    };
    std::vector<TimeCall> answerTimes;
    // The four-player answer-order keeper: per member pressed, press time and style, the slot it
    // was placed in by this cabinet; the four announced slots (member, order time; -1 empty).
    struct Keeper2 {
        int32_t pressed[4] = {};
        int32_t sent[4] = {};
        int32_t time[4] = {};
        int32_t style[4] = {};
        int32_t placed[4] = {};
        int32_t fixedMember[4] = {-1, -1, -1, -1};
        int32_t fixedTime[4] = {};
        int32_t slotMember[4] = {-1, -1, -1, -1};
        int32_t slotTime[4] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    } keeper2;
    int32_t plateStops = 0, plateResets = 0; // calls of the plate-effect functions
    bool sync2 = false;                      // the four-player synchronisation core
    int32_t taskQuizNo2 = -1;
    bool genreSelectorShown = false;
    int32_t fighterSpan = 0; // the doubles final round's match-up span (0: 9999)
};
GameMgrStandIn& GameMgr_StandIn();

// ---- what the quiz screen's staging asks (gamemgr2stage_minimal.cpp) ----
class PnTask;
// Minimal: the four-player round music (FOUR, SHOP4P and DOUBLES outside the survival battle) and
// the doubles reach music.
void GameMgr2_PlayRoundBgm(int32_t force);
void GameMgr2_PlayReachBgm(int32_t force, int32_t reach);
// Minimal: the caption naming the genre-selecting member, made once, and killed.
void GameMgr2_ShowGenreSelector(PnTask* parent, int32_t member, int32_t value);
void GameMgr2_HideGenreSelector();
// The own and the rival pair's fighter of a doubles final-round bout (member numbers).
int32_t GameMgr2_GetOwnFighter(int32_t matchUp);
int32_t GameMgr2_GetRivalFighter(int32_t matchUp);
// Minimal: the store fight's handicaps as the screens show them.
void GameMgr_SetHandicap(int32_t value);
void GameMgr_SetRivalHandicap(int32_t value);

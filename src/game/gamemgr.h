// gamemgr.h -- the match managers as the quiz manager's game half, the party session, the
// network-down manager and the versus logs reach them: the one-against-one manager (GameMgr_*) and
// the four-player and doubles manager (GameMgr2_*)
//
// Each answers its neutral value without the manager.
#pragma once

#include <cstdint>

#include "game/gamemgr2.h"   // the four-player and doubles manager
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
// The buzzer quiz's names of the reach and music operations.
inline constexpr auto& GameMgr_IsMyMatchPoint = GameMgr_GetMyReach;
inline constexpr auto& GameMgr_IsRivalMatchPoint = GameMgr_GetRivalReach;
inline constexpr auto& GameMgr_IsNearTarget = GameMgr_IsMyReach;
inline constexpr auto& GameMgr_UpdateMusic = GameMgr_PlayMatchBgm;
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
void GameMgr_ShowGenreBoard();   // asked by the genre window, shown in the manager's next update
void GameMgr_RequestBallQueue(); // asked by the versus intro: GameMgr_InitBallQueue in the next update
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
    int32_t m_ScoreAddState; // 0 idle (the score-add record's state, game/scoreadd.h)
};

// The game flow's calls: the pause hooks (empty: the game tasks' pause holds the manager), the
// news-quiz count (once a quiz) and the own answer records of the current genre.
void GameMgr_PauseHook();
void GameMgr_ResumeHook();
void GameMgr_CountNewsQuiz();
void GameMgr_RecordAnswer(int32_t time);
void GameMgr_RecordNoAnswer();

// The store fight's agreed point handicaps, added to the own or the rival's score of the VS.
void GameMgr_SetHandicap(int32_t value);
void GameMgr_SetRivalHandicap(int32_t value);

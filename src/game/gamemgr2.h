// gamemgr2.h -- the four-player and doubles match manager (GameMgr2, its survival and battle
// type 3 variants) and the four-player quiz-finish synchronisation, as CGame, the party session,
// the quiz modes and the screens reach them
//
// Every function answers the neutral value in its comment (0 when none is named) while no
// manager (or core, or task) exists. Members are party member numbers 0-3.
#pragma once

#include <cstdint>

class PnTask;

// Tests: every call of the receivers below (GameMgr2_RecvCtrl, _SetModeEnd, _AddScore,
// _SendAnswerTime, _RecvAnswerTime, _CountSpecialQuiz, _BeginQuizRecord, _EndQuizRecord, _LogVsEvent, _AddVsDetail,
// _ResetSubState, _ClearTables, QuizFinishSync2_RecvReflect, QuizFinishTask2_Resume) is handed to the observer first,
// with its arguments (null: none).
using GameMgr2Observer = void (*)(const char* name, const int32_t* args, int32_t count, const char* text);
void GameMgr2_SetObserver(GameMgr2Observer observer);

// ---- life and lock-step
// The manager the battle type asks for, as a child task of parent (the CGame task).
void GameMgr2_Create(PnTask* parent);
int32_t GameMgr2_Exists();
// Clears the mode-end table (before a match is made).
void GameMgr2_ClearModeEnd();
// The party session's static tables of the manager: the mode-end table.
void GameMgr2_ClearTables();
void GameMgr2_SetModeEnd(int32_t member, int32_t mode);
// GAMEMGR2CTRL received (the own ones included); sent with word0 = code << 24 | value.
void GameMgr2_RecvCtrl(int32_t word0, int32_t w1, int32_t w2, int32_t w3, int32_t w4);
void GameMgr2_SendCtrl(int32_t code, int32_t value, int32_t w1, int32_t w2, int32_t w3, int32_t w4);
int32_t GameMgr2_GetMode();
int32_t GameMgr2_IsAfterRoundEnd();
// The network-down resume: sub-state 200 back to 100 or 150; the mode.
int32_t GameMgr2_ResetSubState();
int32_t GameMgr2_AllModeEnd();
int32_t GameMgr2_IsResumeReady(); // 1
int32_t GameMgr2_IsReady();       // the resume's name of the same

// ---- the current round and quiz
int32_t GameMgr2_GetRound();
int32_t GameMgr2_GetQuizNo();
int32_t GameMgr2_GetQuizKind();
int32_t GameMgr2_GetGenre();
int32_t GameMgr2_GetCurrentChooser(); // -1
int32_t GameMgr2_IsFixedGenreKind(int32_t kind);
int32_t GameMgr2_GetQuizOption(); // the last-quiz flag of the quiz packet
int32_t GameMgr2_GetQuizPoint();
int32_t GameMgr2_GetQuizMark(); // 0-3
int32_t GameMgr2_GetLevel();
int32_t GameMgr2_IsFinalRound();
int32_t GameMgr2_IsLastRound();
int32_t GameMgr2_GetRoundNum();

// ---- scores
void GameMgr2_AddScore(int32_t member, int32_t points, int32_t effect, int32_t display);
void GameMgr2_AddScoreRound(int32_t round, int32_t member, int32_t points, int32_t effect, int32_t display);
int32_t GameMgr2_GetScore(int32_t member);
int32_t GameMgr2_GetRoundScore(int32_t round, int32_t member);
int32_t GameMgr2_GetCarriedPoint(int32_t member);
// Answer times in hundredths of a second (callers counting frames convert).
void GameMgr2_SendAnswerTime(int32_t member, int32_t time);
void GameMgr2_RecvAnswerTime(int32_t member, int32_t time);
int32_t GameMgr2_GetMissCount(int32_t member);
void GameMgr2_SetMissCount(int32_t member, int32_t value);
int32_t GameMgr2_GetRoundPlace(int32_t member);
// Placing row k of the current (or a given) round: rank with ties, member, score; 1 when answered.
int32_t GameMgr2_GetPlacingRow(int32_t k, int32_t* rank, int32_t* member, int32_t* score);
int32_t GameMgr2_GetRoundPlacingRow(int32_t round, int32_t k, int32_t* rank, int32_t* member, int32_t* score);
int32_t GameMgr2_GetOwnPlace(int32_t* rank, int32_t* score);
int32_t GameMgr2_GetRanking(int32_t k, int32_t* member, int32_t* score, int32_t* time);
int32_t GameMgr2_IsGenreNew(int32_t member, int32_t genre); // 1
int32_t GameMgr2_GetGenrePoint(int32_t genre);

// ---- per-quiz statistics and logs
void GameMgr2_CountSpecialQuiz();
void GameMgr2_BeginQuizRecord(int32_t value);
void GameMgr2_EndQuizRecord();
void GameMgr2_LogQuizStart();
void GameMgr2_LogVsEvent(int32_t kind, int32_t milliseconds);
void GameMgr2_AddVsDetail(int32_t status, int32_t parameter, const char* message);
int32_t GameMgr2_AlwaysZero();

// ---- music and screens
void GameMgr2_PlayQuizBgm(int32_t force, int32_t doublesFinal);
// The doubles buzzer quiz's names of the level and music operations.
inline constexpr auto& GameMgr2_GetQuizLevel = GameMgr2_GetLevel;
inline constexpr auto& GameMgr2_UpdateBgm = GameMgr2_PlayQuizBgm;
void GameMgr2_PlayRoundBgm(int32_t force);
void GameMgr2_StopPlateEffects(int32_t flag);
void GameMgr2_ResetPlateEffects(int32_t flag);
// The doubles final round's reach music (46): with reach set, in doubles games, unless it plays
// already or force is set; nothing without the manager, in a tutorial or a survival battle.
void GameMgr2_PlayReachBgm(int32_t force, int32_t reach);
// The caption naming the genre-selecting member with the quiz's points (CGenreNotice, src/flow):
// made once under the parent (nothing while one exists), and killed.
void GameMgr2_ShowGenreSelector(PnTask* parent, int32_t member, int32_t points);
void GameMgr2_HideGenreSelector();
// The same under the game object.
void GameMgr2_ShowGenreNotice(int32_t member, int32_t points);
inline constexpr auto& GameMgr2_HideGenreNotice = GameMgr2_HideGenreSelector;

// The four-player quizzes' names of the same (they call them so): the quiz mark, the genre, the
// chooser, the own place, a placing row and the survival's out test of a member.
int32_t GameMgr2_GetBonusKind();
int32_t GameMgr2_GetQuizGenre();
int32_t GameMgr2_GetQuizSelector();
int32_t GameMgr2_GetMyRank(int32_t* rank, int32_t* score);
int32_t GameMgr2_GetRankEntry(int32_t i, int32_t* rank, int32_t* member, int32_t* score);
int32_t GameMgr2_IsSurvivalOut(int32_t member);
int32_t GameMgr2SV_IsSeatOut(int32_t member);

// ---- survival battle (0 outside it)
int32_t GameMgr2SV_GetMaxLife();
// The survival line the quiz screen's reactions compare lives with: the maximum life.
int32_t GameMgr2_GetSurvivalPoint();
int32_t GameMgr2SV_GetStatus(int32_t member);
int32_t GameMgr2SV_IsInDanger(int32_t member);
int32_t GameMgr2SV_GetEliminations(int32_t round);
int32_t GameMgr2SV_GetNoMiss();
void GameMgr2SV_SetLife(int32_t value);
int32_t GameMgr2SV_IsOut(int32_t member);
int32_t GameMgr2SV_GetOutFlags(int32_t out[4]);
int32_t GameMgr2SV_GetRankingRow(int32_t k, int32_t* member, int32_t* life, int32_t* before, int32_t* time);
int32_t GameMgr2SV_GetRankingRowEx(int32_t k, int32_t* code, int32_t* member, int32_t* life, int32_t* before,
                                   int32_t* time);

// ---- doubles (the pairs {0, 1} and {2, 3})
int32_t GameMgr2_GetPairFlags(); // 3
int32_t GameMgr2_HasPairFlag();
int32_t GameMgr2_GetPairScore(int32_t flags);
int32_t GameMgr2_GetPairTally(int32_t flags);
int32_t GameMgr2_ComparePairs(int32_t round, int32_t flags); // 2
int32_t GameMgr2_ComparePairTally(int32_t flags);            // 2
int32_t GameMgr2_GetOwnPairAnswerer();                       // 0
int32_t GameMgr2_GetOtherPairAnswerer();                     // 2
int32_t GameMgr2_GetAnswererAt(int32_t x);
int32_t GameMgr2_GetOtherAnswererAt(int32_t x);
int32_t GameMgr2_GetAnswerRole(); // 3
// The final-round screen (the manager's round-effect object): command (1, 256), which closes its
// win-through challenge panel, and whether both its gauges have run out (1 without the screen).
void GameMgr2_PairFinalCommand();
int32_t GameMgr2_IsPairFinalIdle(); // 1
// The doubles buzzer quiz's names of the same: the first buzz of a challenge match's question, and
// the wait before its judgement.
inline constexpr auto& GameMgr2_NotifyFirstBuzz = GameMgr2_PairFinalCommand;
inline constexpr auto& GameMgr2_IsRoundEffectDone = GameMgr2_IsPairFinalIdle;
// The own and the rival pair's fighter of a final-round bout (member numbers) by the match-up
// value, the final round's rotation index: the answerer table's row by the rotation's phase, its
// column by the quiz's parity and the pair.
int32_t GameMgr2_GetOwnFighter(int32_t matchUp);
int32_t GameMgr2_GetRivalFighter(int32_t matchUp);

// ---- the four-player quiz-finish synchronisation (QuizFinishSync2_, QuizFinishTask2_)
// Commands: 0 keeper reset, 1 own press (packed, extra), 2 member press (member, packed, extra),
// 3 own time-over, 4 member time-over (member), 5 begin the finish (quiz, id), 6 own finish
// (quiz, id), 7 ETC_SEQUENCE (up to six values).
int32_t QuizFinishSync2_Command(int32_t command, int32_t a = 0, int32_t b = 0, int32_t c = 0, int32_t d = 0,
                                int32_t e = 0, int32_t f = 0);
// Queries: 2 own order (time, slot), 3 member's order, 4 slot's (time, member), 5 member's extra
// value, 7 own slot (-1), 8 the quiz finished, 9 the next ETC_SEQUENCE into out[3].
int32_t QuizFinishSync2_Query(int32_t query, int32_t* out);
int32_t QuizFinishSync2_Query(int32_t query, int32_t* time, int32_t* order);
int32_t QuizFinishSync2_Query(int32_t query, int32_t member, int32_t* a, int32_t* b = nullptr);
// The party master's placement as a rule of its own (the tests' remote master): every press
// recorded and not yet placed goes into the next free slot, the earliest first (the lower member
// on equal times), each order time above the previous slot's; the placements made.
int32_t TimeKeeper2_Place(const int32_t pressed[4], const int32_t time[4], int32_t placed[4], int32_t slotMember[4],
                          int32_t slotTime[4]);
void QuizFinishTask2_Create(PnTask* parent);
void QuizFinishTask2_Kill();
void QuizFinishTask2_Push(int32_t quizNo, int32_t kind, int32_t param1, int32_t param2, int32_t questionId,
                          int32_t seed);
void QuizFinishTask2_SetFinished(int32_t value);
int32_t QuizFinishTask2_GetFinished();
void QuizFinishTask2_RequestWait();
int32_t QuizFinishTask2_GetQuizNo(); // -1

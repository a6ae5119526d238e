// quizfinish.h -- the quiz-finish synchronisation of the two-player and the four-player matches:
// the two-player core (who pressed first, when both cabinets are done with a question) and its
// task, as the quiz modes, the match manager, the game flow and the party session's reflect
// dispatch reach them
//
// Every function does nothing (or answers 0, or the value named) without its core or task.
#pragma once

#include <cstdint>

class PnTask;

// ---- the two-player core
// Commands: 0 new question (the keeper reset), 1 own press (packed value; once a question), 3 own
// time-over (once), 5 begin the finish (quiz number, question id), 6 declare the own finish (quiz
// number, question id; once), 7 send ETC_SEQUENCE with the values; others nothing. 1 when a
// record went out for commands 1, 3, 6 and 7.
int32_t QuizFinishSync_Command(int32_t command, int32_t a = 0, int32_t b = 0, int32_t c = 0, int32_t d = 0,
                               int32_t e = 0, int32_t f = 0);
// Queries: 0 / 1 the own / rival press (its flag; out gets the packed value), 6 the turn (0
// undecided, 1 own right, 2 rival, 3 nobody), 8 the quiz is finished, 9 the next ETC_SEQUENCE
// record into out[3] (1 when one was read).
int32_t QuizFinishSync_Query(int32_t query, int32_t* out = nullptr);
// Answer times in 1/100 s: both (each quiz initialisation), the own and the rival's (each
// question's end).
void QuizFinishSync_SetAnswerTime(int32_t time);
void QuizFinishSync_SetMyAnswerTime(int32_t time);
void QuizFinishSync_SetRivalAnswerTime(int32_t time);
// The core's receivers: kinds QUIZID to ANSWERRIGHT and MASTER_QFINISH to QUIZ_FINISH.
void QuizFinishSync_RecvReflect(int32_t kind, const int32_t values[6]);

// ---- the two-player task: one question after another
void QuizFinishTask_Create(PnTask* parent);
// Queues a question and asks for it to start (also when the ring was full and it was dropped).
void QuizFinishTask_Push(int32_t quizNo, int32_t kind, int32_t param1, int32_t param2, int32_t quizId, int32_t seed);
void QuizFinishTask_RequestWait();
// The network-down resume: the task reset, and its quiz ended (1 when done or without a task).
void QuizFinishTask_Reset();
int32_t QuizFinishTask_EndQuiz(int32_t flag);
int32_t QuizFinishTask_GetQuizNo();   // -1 without a task
int32_t QuizFinishTask_GetQuizKind(); // -1 without a task
int32_t QuizFinishTask_GetQuizId();   // -1 without a task
// 1 while idle after a question, 0 while one is pending.
int32_t QuizFinishTask_IsFinished();
void QuizFinishTask_Kill();

// ---- four players
// The four-player task's resume.
void QuizFinishTask2_Resume();
int32_t QuizFinishTask2_IsReady();
// The four-player core's receivers, its answer-order keeper's first: PLAYER_HTIME (member, packed
// press value with the time in its low 16 bits, extra value), PLAYER_TIMEOVER (member),
// ANSWERORDER (four order words, member << 16 | order time, 0xFFFFFFFF an empty slot; from the
// party master), then the finish declarations' PLAYER_QFINISH (member, quiz number, question id,
// time) and QUIZ_FINISH2 (four values; from the party master). The party session has dropped the
// own member's PLAYER_HTIME, PLAYER_TIMEOVER and PLAYER_QFINISH records. A member outside 0-3 is
// dropped and logged; other kinds are ignored.
void QuizFinishSync2_RecvReflect(int32_t kind, const int32_t values[6]);

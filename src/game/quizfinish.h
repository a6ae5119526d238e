// quizfinish.h -- the quiz-finish synchronisation of the two-player and the four-player matches
// as the party session's reflect dispatch reaches them
#pragma once

#include <cstdint>

// The tasks' parts of the network-down resume: the two-player task reset and its quiz ended (1
// when done or without a task), the four-player task resumed and ready.
void QuizFinishTask_Reset();
int32_t QuizFinishTask_EndQuiz(int32_t flag);
void QuizFinishTask2_Resume();
int32_t QuizFinishTask2_IsReady();

// The two-player core's receivers: kinds QUIZID to ANSWERRIGHT and MASTER_QFINISH to QUIZ_FINISH.
void QuizFinishSync_RecvReflect(int32_t kind, const int32_t values[6]);
// The four-player core's receivers (its answer-order keeper included): kinds PLAYER_HTIME to
// QUIZ_FINISH2. The party session has dropped the own member's PLAYER_HTIME, PLAYER_TIMEOVER and
// PLAYER_QFINISH records.
void QuizFinishSync2_RecvReflect(int32_t kind, const int32_t values[6]);

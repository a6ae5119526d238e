// quizfinish.h -- the quiz-finish synchronisation of the two-player and the four-player matches
// as the party session's reflect dispatch reaches them
#pragma once

#include <cstdint>

// The two-player core's receivers: kinds QUIZID to ANSWERRIGHT and MASTER_QFINISH to QUIZ_FINISH.
void QuizFinishSync_RecvReflect(int32_t kind, const int32_t values[6]);
// The four-player core's receivers (its answer-order keeper included): kinds PLAYER_HTIME to
// QUIZ_FINISH2. The party session has dropped the own member's PLAYER_HTIME, PLAYER_TIMEOVER and
// PLAYER_QFINISH records.
void QuizFinishSync2_RecvReflect(int32_t kind, const int32_t values[6]);

// quizparam.h -- the quiz manager's parameter queries, as the quiz modes, the match managers and the
// quiz-finish synchronisation ask them (the manager's game half, quiz/game, has the rest)
#pragma once

#include <cstdint>

// Query type: 0 whether the rival starts the turn quiz (finish, hidden panels), 1 the reach
// distance, 2 the time penalty, 3 whether the kind announces its format, 4 and 5 the right answers
// a round needs (buzzer, survival), 6-9 the manager's counters, 10 the format override, 11 the
// pass flag (cleared), 12 the screen variant; -1 without a manager or for an unknown type.
int32_t QuizMgr_GetParam(int32_t type, int32_t kind);

// quizplay_minimal.cpp -- the least of the quiz manager's per-play reset
#include "quiz/data/quizmgr.h"

// Minimal: see the header.
int32_t QuizMgr_ResetForPlay(int32_t v) { return v; }

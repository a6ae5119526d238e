// netwatch_minimal.cpp -- the least of the quiz-finish task
#include "game/netwatch.h"

// Minimal:
void QuizFinishTask_Kill() {}

// tutorial.h -- the tutorial screens, as the rest of the game asks about them
#pragma once

#include <cstdint>

// Nonzero while a tutorial screen exists and has not finished.
int32_t Tutorial_IsRunning();
// The running tutorial's quiz kind, -1 when none runs.
int32_t Tutorial_GetQuizType();
// Test hook of the stand-in: a tutorial of the quiz kind runs (running 0: none).
void Tutorial_SetStandIn(int32_t running, int32_t quizType);

// tutorialstate.h -- what the tutorial screen publishes for everyone below it: whether a tutorial
// runs and of which quiz kind (the screen itself is above the quiz it demonstrates; the lesson's
// windows the quiz modes drive are screens/ingame/tutorial.h)
#pragma once

#include <cstdint>

// Nonzero while a tutorial screen exists and has not finished.
int32_t Tutorial_IsRunning();
// The running tutorial's quiz kind, -1 when none runs.
int32_t Tutorial_GetQuizType();
// The tutorial screen's publication: it runs (running 1) with the quiz kind, or no longer (0).
void Tutorial_Publish(int32_t running, int32_t quizType);

// tutorial.h -- the tutorial screens, as the rest of the game asks about them
#pragma once

#include <cstdint>

// Nonzero while a tutorial screen exists and has not finished.
int32_t Tutorial_IsRunning();
// The running tutorial's quiz kind, -1 when none runs.
int32_t Tutorial_GetQuizType();
// The tutorial's pointer balloons 0-2: shown with a kind at (x, y), hidden, and whether one is
// hidden or its animation has ended.
void Tutorial_ShowBalloon(int32_t balloon, int32_t kind, float x, float y);
void Tutorial_HideBalloon(int32_t balloon);
int32_t Tutorial_IsBalloonDone(int32_t balloon);
// The message window: shows a text ("se/04_WindowTurn.adx"), hides it; the highlight frame's
// rectangle; the pointer hidden (0) or shown (1).
void Tutorial_SetMessage(const char* text);
void Tutorial_HideMessage();
void Tutorial_SetFrameRect(float x0, float y0, float x1, float y1);
void Tutorial_SetPointer(int32_t on);
// The last message shown, "" when hidden (tests).
const char* Tutorial_GetMessage();
// Test hook of the stand-in: a tutorial of the quiz kind runs (running 0: none).
void Tutorial_SetStandIn(int32_t running, int32_t quizType);

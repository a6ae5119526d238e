// tutorial.h -- the tutorial as the quiz modes and the quiz screen drive its lesson windows, with
// its published state (game/tutorialstate.h); the screen the game flow opens is screens/flow/vswindows.h
#pragma once

#include <cstdint>

#include "game/tutorialstate.h"

// The tutorial's pointer balloons 0-2: shown with a kind at (x, y), hidden, and whether one is
// hidden or its animation has ended.
void Tutorial_ShowBalloon(int32_t balloon, int32_t kind, float x, float y);
void Tutorial_HideBalloon(int32_t balloon);
int32_t Tutorial_IsBalloonDone(int32_t balloon);
// The message window's text, and hiding it; all the
// windows (balloons, frame, pointer) hidden; the window's slide offset cleared.
void Tutorial_SetMessage(const char* text);
void Tutorial_HideMessage();
void Tutorial_HideAll();
void Tutorial_ResetSlide();
// The highlight frame's rectangle and the pointer part in one of its two animations.
void Tutorial_SetFrameRect(float x0, float y0, float x1, float y1);
void Tutorial_SetPointer(int32_t animation);
// The player's pending request to skip the lesson, and clearing it.
int32_t Tutorial_GetSkipRequest();
void Tutorial_ClearSkipRequest();
// Test hooks of the stand-in: the message shown (null when hidden) and a skip request.
const char* Tutorial_GetShownMessage();
void Tutorial_RequestSkip();
// Test hook of the stand-in: a tutorial of the quiz kind runs (running 0: none).
void Tutorial_SetStandIn(int32_t running, int32_t quizType);

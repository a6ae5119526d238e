// tutorial_minimal.cpp -- the least of the tutorial's lesson windows the quiz modes drive
#include "screens/ingame/tutorial.h"

// Minimal: test hook.
void Tutorial_SetStandIn(int32_t running, int32_t quizType)
{
    Tutorial_Publish(running, quizType);
    Tutorial_HideMessage();
    Tutorial_ClearSkipRequest();
}

namespace {
int32_t g_balloonShown[3];
} // namespace

// Minimal: the balloon is only marked; its animation takes no time.
void Tutorial_ShowBalloon(int32_t balloon, int32_t, float, float)
{
    if (balloon >= 0 && balloon < 3) {
        g_balloonShown[balloon] = 1;
    }
}
// Minimal: see Tutorial_ShowBalloon.
void Tutorial_HideBalloon(int32_t balloon)
{
    if (balloon >= 0 && balloon < 3) {
        g_balloonShown[balloon] = 0;
    }
}
// Minimal: see Tutorial_ShowBalloon.
int32_t Tutorial_IsBalloonDone(int32_t) { return 1; }

namespace {
const char* g_message;
int32_t g_skip;
} // namespace

// Minimal: the message window keeps its text; it is neither drawn nor sounded until the tutorial
// screens exist.
void Tutorial_SetMessage(const char* text) { g_message = text; }
// Minimal: see Tutorial_SetMessage.
void Tutorial_HideMessage() { g_message = nullptr; }
// Minimal: see Tutorial_SetMessage.
void Tutorial_HideAll()
{
    for (int32_t& b : g_balloonShown) {
        b = 0;
    }
}
// Minimal: see Tutorial_SetMessage.
void Tutorial_ResetSlide() {}
// Minimal: see Tutorial_SetMessage.
void Tutorial_SetFrameRect(float, float, float, float) {}
// Minimal: see Tutorial_SetMessage.
void Tutorial_SetPointer(int32_t) {}
// Minimal: no skip bar yet; a test may ask for a skip.
int32_t Tutorial_GetSkipRequest() { return g_skip; }
// Minimal: see Tutorial_GetSkipRequest.
void Tutorial_ClearSkipRequest() { g_skip = 0; }
// Minimal: test hook.
const char* Tutorial_GetShownMessage() { return g_message; }
// Minimal: test hook.
void Tutorial_RequestSkip() { g_skip = 1; }

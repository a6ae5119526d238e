// tutorial_minimal.cpp -- the least of the tutorial screens the voice modules and the quiz manager ask about
#include "screens/flow/tutorial.h"

#include <string>

#include "screens/standin.h"

namespace {
int32_t g_running;
int32_t g_quizType = -1;
} // namespace

// Minimal: no tutorial screen exists yet; a test may say one runs.
int32_t Tutorial_IsRunning() { return g_running; }
// Minimal: see Tutorial_IsRunning.
int32_t Tutorial_GetQuizType() { return g_running ? g_quizType : -1; }
// Minimal: test hook.
void Tutorial_SetStandIn(int32_t running, int32_t quizType)
{
    g_running = running;
    g_quizType = quizType;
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
std::string g_message;
} // namespace

// Minimal: the text is kept and recorded; no window yet.
void Tutorial_SetMessage(const char* text)
{
    g_message = text != nullptr ? text : "";
    ScreenStandIn_Record("Tutorial_SetMessage");
}
// Minimal: see Tutorial_SetMessage.
void Tutorial_HideMessage()
{
    g_message.clear();
    ScreenStandIn_Record("Tutorial_HideMessage");
}
// Minimal: recorded.
void Tutorial_SetFrameRect(float x0, float y0, float x1, float y1)
{
    ScreenStandIn_Record("Tutorial_SetFrameRect", int32_t(x0), int32_t(y0), int32_t(x1), int32_t(y1));
}
// Minimal: recorded.
void Tutorial_SetPointer(int32_t on) { ScreenStandIn_Record("Tutorial_SetPointer", on); }
// Minimal: see Tutorial_SetMessage.
const char* Tutorial_GetMessage() { return g_message.c_str(); }

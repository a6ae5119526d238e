// tutorial_minimal.cpp -- the least of the tutorial screens the voice modules and the quiz manager ask about
#include "screens/flow/tutorial.h"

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

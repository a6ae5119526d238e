// tutorialstate.cpp -- the tutorial's published state
#include "game/tutorialstate.h"

namespace {
int32_t g_running;
int32_t g_quizType = -1;
} // namespace

int32_t Tutorial_IsRunning() { return g_running; }
int32_t Tutorial_GetQuizType() { return g_running ? g_quizType : -1; }

void Tutorial_Publish(int32_t running, int32_t quizType)
{
    g_running = running;
    g_quizType = quizType;
}

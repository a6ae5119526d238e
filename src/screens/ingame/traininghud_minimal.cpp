// traininghud_minimal.cpp -- the least of the training scene as the quiz modes ask about it
#include "screens/ingame/traininghud.h"

#include <cstring>

namespace {
int32_t g_countNum;
int32_t g_running;
float g_timerPos[4];
int32_t g_inputs;
} // namespace

// Minimal: no training scene exists unless a test says so.
int32_t Training_IsEnd() { return g_running ? 0 : 1; }
// Minimal: see Training_IsEnd.
void Training_GetTimerPos(float out[4])
{
    for (int i = 0; i < 4; i++) {
        out[i] = g_running ? g_timerPos[i] : 0.0f;
    }
}
// Minimal: counted.
void Training_NotifyInput() { g_inputs++; }
// Minimal: test hook.
void Training_SetStandIn(const float* timerPos)
{
    g_running = timerPos != nullptr;
    for (int i = 0; i < 4; i++) {
        g_timerPos[i] = timerPos != nullptr ? timerPos[i] : 0.0f;
    }
    g_inputs = 0;
    g_countNum = 0;
}
// Minimal: test hook.
int32_t Training_GetInputCount() { return g_inputs; }

namespace {
int32_t g_counts[32];
} // namespace

// Minimal: kept for the tests until the training screen draws its counters.
void Training_SetCount(int32_t value, int32_t)
{
    if (g_countNum == 32) {
        memmove(g_counts, g_counts + 1, sizeof g_counts - sizeof g_counts[0]);
        g_countNum--;
    }
    g_counts[g_countNum++] = value;
}
// Minimal: test hook.
int32_t Training_GetCountHistory(const int32_t** values)
{
    *values = g_counts;
    return g_countNum;
}

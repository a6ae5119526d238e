// training_minimal.cpp -- the least of the training table
#include "screens/titlematch/training.h"

#include <cstring>

// Minimal: no game parameters to copy from yet.
void TrainingTable_Load() {}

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
// Minimal: no training scene of the matching wait yet, so none is made.
int32_t Training_Create(PnTask*, int32_t) { return 0; }
// Minimal: see Training_Create.
void Training_RequestEnd() {}
// Minimal: see Training_Create.
void Training_StartTimer() {}
// Minimal: no scene: ready at once.
int32_t Training_IsReady() { return 1; }
// Minimal: see Training_Create.
void Training_Delete() {}

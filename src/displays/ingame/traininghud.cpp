// traininghud.cpp -- the training scene's published state and the requests the quiz modes leave it
#include "displays/ingame/traininghud.h"

#include <cstring>

namespace {
// The quiz modes add to the input count and the value queue, and the scene takes both out. values
// and avatars are parallel arrays: entry i of one belongs to entry i of the other.
struct State {
    int32_t running = 0;
    int32_t ended = 0;
    float timerPos[4] = {};
    int32_t inputs = 0;
    int32_t values[TRAININGHUD_QUEUE] = {};
    int32_t avatars[TRAININGHUD_QUEUE] = {};
    int32_t count = 0;
};
State g_state;
} // namespace

int32_t Training_IsEnd() { return g_state.running ? g_state.ended : 1; }

void Training_GetTimerPos(float out[4]) { memcpy(out, g_state.timerPos, sizeof g_state.timerPos); }

void Training_NotifyInput() { g_state.inputs++; }

void Training_SetCount(int32_t value, int32_t avatar)
{
    State& s = g_state;
    // A full queue drops its oldest entry: entries 1-31 move to 0-30, count falls to 31 and the
    // new pair goes in at index 31.
    if (s.count == TRAININGHUD_QUEUE) {
        memmove(s.values, s.values + 1, sizeof s.values - sizeof s.values[0]);
        memmove(s.avatars, s.avatars + 1, sizeof s.avatars - sizeof s.avatars[0]);
        s.count--;
    }
    s.values[s.count] = value;
    s.avatars[s.count] = avatar;
    s.count++;
}

void TrainingHud_SetScene(const float* timerPos)
{
    // The whole state is replaced, so an ended word set before this call is lost.
    g_state = State{};
    g_state.running = timerPos != nullptr;
    if (timerPos != nullptr) {
        memcpy(g_state.timerPos, timerPos, sizeof g_state.timerPos);
    }
}

void TrainingHud_SetEnded(int32_t ended) { g_state.ended = ended; }

int32_t TrainingHud_TakeInputs()
{
    const int32_t n = g_state.inputs;
    g_state.inputs = 0;
    return n;
}

int32_t TrainingHud_TakeCounts(int32_t values[TRAININGHUD_QUEUE], int32_t avatars[TRAININGHUD_QUEUE])
{
    const int32_t n = g_state.count;
    // All 32 entries are copied whatever the count, so both arrays need full room; entries from n
    // on are leftovers.
    memcpy(values, g_state.values, sizeof g_state.values);
    memcpy(avatars, g_state.avatars, sizeof g_state.avatars);
    g_state.count = 0;
    return n;
}

// Hands out the queue itself, not a copy, and leaves the count alone.
int32_t TrainingHud_GetCounts(const int32_t** values)
{
    *values = g_state.values;
    return g_state.count;
}

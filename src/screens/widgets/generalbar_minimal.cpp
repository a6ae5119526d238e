// generalbar_minimal.cpp -- the least of the general bar: which parts are open and a record of the
// commands, nothing drawn
#include "screens/widgets/generalbar.h"

#include <cstring>

namespace {
int32_t g_exists;
int32_t g_state[GENERALBAR_PARTS];
std::vector<GeneralBarCall> g_calls;
} // namespace

// Minimal: only the parts' states, no task and no drawing.
void GeneralBar_Create() { g_exists = 1; }

// Minimal: every part closed.
void GeneralBar_Release()
{
    g_exists = 0;
    std::memset(g_state, 0, sizeof(g_state));
}

// Minimal: records the command and keeps the part's open, closed and paused state.
int32_t GeneralBar_SendCommand(int32_t part, int32_t command, const int32_t block[5])
{
    if (!g_exists || part < 0 || part >= GENERALBAR_PARTS) {
        return 0;
    }
    GeneralBarCall call{part, command, {0, 0, 0, 0, 0}};
    if (block != nullptr) {
        std::memcpy(call.block, block, sizeof(call.block));
    }
    g_calls.push_back(call);
    int32_t& state = g_state[part];
    switch (command) {
    case GENERALBAR_OPEN: state = 1; return 1;
    case GENERALBAR_CLOSE:
        if (state == 0) return 0;
        state = 0;
        return 1;
    case GENERALBAR_PAUSE:
        if (state == 0) return 0;
        state = 2;
        return 1;
    case GENERALBAR_RESUME:
        if (state == 0) return 0;
        state = 1;
        return 1;
    default: return state != 0;
    }
}

// Minimal: close to parts 0-6.
void GeneralBar_CloseAll()
{
    for (int32_t part = 0; part <= 6; ++part) {
        GeneralBar_SendCommand(part, GENERALBAR_CLOSE, nullptr);
    }
}

// Minimal: the kept state.
int32_t GeneralBar_GetPartState(int32_t part)
{
    return (g_exists && part >= 0 && part < GENERALBAR_PARTS) ? g_state[part] : 0;
}

// Minimal: no touch-reaction data yet.
void TouchActData_Create() {}
// Minimal: see TouchActData_Create.
void TouchActData_Destroy() {}

// Minimal: test hook; every part starts closed and the record empty.
void GeneralBar_SetStandIn(int32_t exists)
{
    g_exists = exists;
    std::memset(g_state, 0, sizeof(g_state));
    g_calls.clear();
}

// Minimal: test hook.
std::vector<GeneralBarCall>& GeneralBar_Calls() { return g_calls; }

// generalbar_minimal.cpp -- the least of the general bar the game core's services need: part
// states and a record of the commands
#include "screens/widgets/generalbar.h"

#include <cstring>

namespace {
int32_t g_exists;
int32_t g_state[GENERALBAR_PARTS];
std::vector<GeneralBarCall> g_calls;
} // namespace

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
    case GENERALBAR_CLOSE: if (state == 0) return 0; state = 0; return 1;
    case GENERALBAR_PAUSE: if (state == 0) return 0; state = 2; return 1;
    case GENERALBAR_RESUME: if (state == 0) return 0; state = 1; return 1;
    default: return state != 0;
    }
}

// Minimal: enough for the callers so far.
int32_t GeneralBar_GetPartState(int32_t part)
{
    return (g_exists && part >= 0 && part < GENERALBAR_PARTS) ? g_state[part] : 0;
}

// Minimal: test hook; every part starts closed and the record empty.
void GeneralBar_SetStandIn(int32_t exists)
{
    g_exists = exists;
    std::memset(g_state, 0, sizeof(g_state));
    g_calls.clear();
}

// Minimal: test hook.
std::vector<GeneralBarCall>& GeneralBar_Calls() { return g_calls; }

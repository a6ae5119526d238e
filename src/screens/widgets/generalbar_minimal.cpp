// generalbar_minimal.cpp -- the least of the general bar: which parts are open, nothing drawn
#include "screens/widgets/generalbar.h"

namespace {
bool g_bExists = false;
int32_t g_aState[GENERALBAR_PARTS] = {};
} // namespace

// Minimal: only the parts' states, no task and no drawing.
void GeneralBar_Create() { g_bExists = true; }

// Minimal: every part closed.
void GeneralBar_Release()
{
    g_bExists = false;
    for (int32_t& s : g_aState) {
        s = 0;
    }
}

// Minimal: open, close, pause and resume change the part's state; the block is not read.
int32_t GeneralBar_SendCommand(int32_t part, int32_t command, const int32_t*)
{
    if (!g_bExists || part < 0 || part >= GENERALBAR_PARTS) {
        return 0;
    }
    int32_t& s = g_aState[part];
    if (command == GENERALBAR_OPEN) {
        s = 1;
        return 1;
    }
    if (s == 0) {
        return 0;
    }
    if (command == GENERALBAR_CLOSE) {
        s = 0;
    } else if (command == GENERALBAR_PAUSE) {
        s = 2;
    } else if (command == GENERALBAR_RESUME) {
        s = 1;
    }
    return 1;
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
    return (part >= 0 && part < GENERALBAR_PARTS) ? g_aState[part] : 0;
}

// Minimal: no touch-reaction data yet.
void TouchActData_Create() {}
// Minimal: see TouchActData_Create.
void TouchActData_Destroy() {}

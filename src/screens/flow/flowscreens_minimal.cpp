// flowscreens_minimal.cpp -- the least of the skip bar and the operation guide
#include "screens/flow/flowscreens.h"

#include "screens/standins.h"

namespace {
int32_t g_skipTouch = 0;
}

// Minimal: nothing of its own yet.
void SkipBar_Create(PnTask*) {}
// Minimal: nothing of its own yet.
void SkipBar_Delete() {}
// Minimal: nothing of its own yet.
void GuideMgr_Create(PnTask*) {}
// Minimal: nothing of its own yet.
void GuideMgr_Delete() {}

// Minimal: no in-store four-player screen yet.
float StoreFight4P_GetMatchingTime() { return 0.0f; }
// Minimal: no in-store four-player screen yet.
void StoreFight4P_Create(PnTask*) {}
// Minimal: ready at once.
int32_t StoreFight4P_IsReady() { return 1; }
// Minimal: nothing to show.
void StoreFight4P_SetHumans(int32_t) {}
// Minimal: nothing to end.
void StoreFight4P_RequestEnd() {}
// Minimal: nothing to end.
void StoreFight4P_RequestEndFull() {}
// Minimal: ended at once.
int32_t StoreFight4P_IsEnd() { return 1; }
// Minimal: nothing to delete.
void StoreFight4P_Delete() {}

// Minimal: reported only; the bar comes with the skip bar screen.
void SkipBar_Open(int32_t priority, float x, float y)
{
    StandIn_Report("SkipBar_Open", priority, int32_t(x), int32_t(y));
}
// Minimal: reported only.
void SkipBar_Close(int32_t animated) { StandIn_Report("SkipBar_Close", animated); }
// Minimal: a touch only when a test says so.
int32_t SkipBar_CheckSkip() { return g_skipTouch; }
// Minimal: test hook.
void SkipBar_SetStandInTouch(int32_t touched) { g_skipTouch = touched; }

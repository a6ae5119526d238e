// gamescreens_minimal.cpp -- the least of the round result and the doubles versus screen
#include "screens/results/gamescreens.h"

// Minimal: nothing of its own yet.
void DoublesVs_Delete() {}
// Minimal: no screen is made.
void DoublesVs_Create(PnTask*) {}
// Minimal: done at once.
int32_t DoublesVs_IsDone() { return 1; }

namespace {
int32_t g_roundResultOpen = 0;
}
// Minimal: closed unless a test opens one.
int32_t RoundResult_IsClosed() { return g_roundResultOpen ? 0 : 1; }
// Minimal: test hook.
void RoundResult_SetStandInOpen(int32_t open) { g_roundResultOpen = open; }

// flowscreens_minimal.cpp -- the least of the skip bar and the operation guide
#include "screens/flow/flowscreens.h"

// Minimal: nothing of its own yet.
void SkipBar_Create(PnTask*) {}
// Minimal: nothing of its own yet.
void SkipBar_Delete() {}
// Minimal: nothing of its own yet.
void GuideMgr_Create(PnTask*) {}
// Minimal: nothing of its own yet.
void GuideMgr_Delete() {}

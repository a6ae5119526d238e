// flowscreens_minimal.cpp -- the least of the map stamps
#include "screens/flow/flowscreens.h"

#include "screens/ingame/standins.h"

// Minimal: nothing of its own yet.
void MapStamp_TakeSnapshot() {}

// flowscreens_minimal.cpp -- the least of the in-store four-player screen and the map stamps
#include "screens/flow/flowscreens.h"

#include "screens/ingame/standins.h"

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
// Minimal: nothing of its own yet.
void MapStamp_TakeSnapshot() {}

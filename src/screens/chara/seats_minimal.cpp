// seats_minimal.cpp -- the least of the two seats' characters and lighting of a one-against-one VS
#include "screens/chara/seats.h"

// Minimal: nothing of its own yet.
void SeatLight_Set(int32_t) {}
// Minimal: nothing of its own yet.
void ChrMgr_SetMatchFlag() {}
// Minimal: nothing of its own yet.
void ChrMotion_Create(PnTask*) {}
// Minimal: nothing of its own yet.
void ChrMotion_Delete() {}
// Minimal: nothing of its own yet.
void ChrTrunkMgr_Start(int32_t) {}

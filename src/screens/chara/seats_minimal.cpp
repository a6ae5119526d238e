// seats_minimal.cpp -- the least of the character trunk's start
#include "screens/chara/seats.h"

// Minimal: nothing of its own yet.
void ChrTrunkMgr_Start(int32_t) {}

// resultpages_minimal.cpp -- the least of the other parts the game result top asks: each reports what it
// was asked, so a test reads the order
#include "screens/gameover/resultpages.h"

#include "screens/ingame/standins.h"

// Minimal: no trunk display takes touches yet.
void ChrTrunkMgr_SetTouchMode(int32_t mode) { StandIn_Report("ChrTrunkMgr_SetTouchMode", mode); }

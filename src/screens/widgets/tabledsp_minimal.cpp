// tabledsp_minimal.cpp -- the least of the answer tables' display-mode word and life marks going out
#include "screens/ingame/standins.h"
#include "screens/widgets/tabledsp.h"

// Minimal: reported only.
void TableDspMgr_SetDisplayMode(int32_t mode) { StandIn_Report("TableDspMgr_SetDisplayMode", mode); }
// Minimal: reported only; the life marks come with the answer tables.
void TableDspMgr_SetLifeOut(int32_t member) { StandIn_Report("TableDspMgr_SetLifeOut", member); }

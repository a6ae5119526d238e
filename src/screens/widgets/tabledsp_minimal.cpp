// tabledsp_minimal.cpp -- the least of the answer tables' display-mode word
#include "screens/ingame/standins.h"
#include "screens/widgets/tabledsp.h"

// Minimal: reported only.
void TableDspMgr_SetDisplayMode(int32_t mode) { StandIn_Report("TableDspMgr_SetDisplayMode", mode); }

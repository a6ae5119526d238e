// modetv_minimal.cpp -- the least of the mode TV monitor, the answer-table display and the touch-reaction table
#include "screens/widgets/modetv.h"

#include "screens/ingame/standins.h"

// Minimal: nothing of its own yet.
void ModeTV_Create(PnTask*) {}
// Minimal: nothing of its own yet.
void ModeTV_SetMode(int32_t a) { StandIn_Report("ModeTV_SetMode", a); }
// Minimal: nothing of its own yet: -1.
int32_t ModeTV_GetMode() { return -1; }
// Minimal: nothing of its own yet: 1.
int32_t ModeTV_IsIdle() { return 1; }
// Minimal: nothing of its own yet.
void ModeTV_Delete() {}
// Minimal: nothing of its own yet.
void TableDspMgr_Create(PnTask*) { StandIn_Report("TableDspMgr_Create"); }
// Minimal: nothing of its own yet.
void TableDspMgr_Delete() { StandIn_Report("TableDspMgr_Delete"); }
// Minimal: nothing of its own yet.
void TouchAct_ReloadTable(int32_t a) { StandIn_Report("TouchAct_ReloadTable", a); }

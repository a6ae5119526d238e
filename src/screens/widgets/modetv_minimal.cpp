// modetv_minimal.cpp -- the least of the answer-table display and the touch-reaction table
#include "screens/widgets/modetv.h"

#include "screens/ingame/standins.h"

// Minimal: nothing of its own yet.
void TableDspMgr_Create(PnTask*) { StandIn_Report("TableDspMgr_Create"); }
// Minimal: nothing of its own yet.
void TableDspMgr_Delete() { StandIn_Report("TableDspMgr_Delete"); }
// Minimal: nothing of its own yet.
void TouchAct_ReloadTable(int32_t a) { StandIn_Report("TouchAct_ReloadTable", a); }

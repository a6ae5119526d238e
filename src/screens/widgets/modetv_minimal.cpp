// modetv_minimal.cpp -- the least of the mode TV monitor, the answer-table display and the touch-reaction table
#include "screens/standin.h"
#include "screens/widgets/modetv.h"

// Minimal: nothing of its own yet.
void ModeTV_Create(PnTask*) {}
// Minimal: nothing of its own yet.
void ModeTV_SetMode(int32_t) {}
// Minimal: nothing of its own yet: -1.
int32_t ModeTV_GetMode() { return -1; }
// Minimal: nothing of its own yet: 1.
int32_t ModeTV_IsIdle() { return 1; }
// Minimal: nothing of its own yet.
void ModeTV_Delete() {}
// Minimal: nothing of its own yet.
void TableDspMgr_Create(PnTask*) {}
// Minimal: nothing of its own yet.
void TableDspMgr_Delete() {}
// Minimal: nothing of its own yet.
void TouchAct_ReloadTable(int32_t) {}

// Minimal: no answer tables yet; recorded.
void TableDspMgr_SetWallEffect(int32_t table, int32_t type, int32_t kind)
{
    ScreenStandIn_Record("TableDspMgr_SetWallEffect", table, type, kind);
}
// Minimal: see TableDspMgr_SetWallEffect.
void TableDspMgr_SetRankSleep(int32_t flag) { ScreenStandIn_Record("TableDspMgr_SetRankSleep", flag); }
// Minimal: see TableDspMgr_SetWallEffect.
void TableDspMgr_SetPoint(int32_t seat, int32_t points) { ScreenStandIn_Record("TableDspMgr_SetPoint", seat, points); }

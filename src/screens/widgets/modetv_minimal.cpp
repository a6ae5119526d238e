// modetv_minimal.cpp -- the least of the answer-table display and the touch-reaction table
#include "screens/widgets/modetv.h"

// Minimal: nothing of its own yet.
void TableDspMgr_Create(PnTask*) {}
// Minimal: nothing of its own yet.
void TableDspMgr_Delete() {}
// Minimal: nothing of its own yet.
void TouchAct_ReloadTable(int32_t) {}

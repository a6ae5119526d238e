// answertable_minimal.cpp -- the least of the answer tables of a one-against-one VS, as the match manager reaches them
#include "screens/ingame/standins.h"
#include "screens/widgets/answertable.h"

// Minimal: nothing of its own yet.
void TableDspMgr_NewTables(int32_t, int32_t) {}
// Minimal: 1 until the screen exists.
int32_t TableDspMgr_IsReady() { return 1; }
// Minimal: nothing of its own yet.
void TableDspMgr_SetScore(int32_t, int32_t) {}
// Minimal: no four-player tables yet; reported.
void TableDspMgr_SetRoundPoint(int32_t seat, int32_t value)
{
    StandIn_Report("TableDspMgr_SetRoundPoint", seat, value);
}
// Minimal: see TableDspMgr_SetRoundPoint.
void TableDspMgr_AddRoundPoint(int32_t seat, int32_t value, int32_t diff, int32_t effect)
{
    StandIn_Report("TableDspMgr_AddRoundPoint", seat, value, diff);
    (void)effect;
}
// Minimal: see TableDspMgr_SetRoundPoint.
void TableDspMgr_SetLife(int32_t seat, int32_t value) { StandIn_Report("TableDspMgr_SetLife", seat, value); }
// Minimal: see TableDspMgr_SetRoundPoint.
void TableDspMgr_SetPairScore(int32_t seat, int32_t value) { StandIn_Report("TableDspMgr_SetPairScore", seat, value); }
// Minimal: see TableDspMgr_SetRoundPoint.
void TableDspMgr_RoundChange() { StandIn_Report("TableDspMgr_RoundChange"); }

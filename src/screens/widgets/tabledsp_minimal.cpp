// tabledsp_minimal.cpp -- the least of the answer tables: their draw layers kept, the draws
// reported (screens/ingame/standins.h)
#include "screens/ingame/standins.h"
#include "screens/widgets/tabledsp.h"

namespace {
int32_t g_layer[4] = {49, 49, 49, 49};
}

// Minimal: no tables yet; reported only.
void TableDspMgr_SetHidden(int32_t member, int32_t flag) { StandIn_Report("TableDspMgr_SetHidden", member, flag); }
// Minimal: the layer is kept for the reports of TableDspMgr_DrawTables.
void TableDspMgr_SetDrawLayer(int32_t seat, int32_t layer)
{
    if (seat >= 0 && seat < 4) {
        g_layer[seat] = layer;
    }
}
// Minimal: see TableDspMgr_SetDrawLayer.
int32_t TableDspMgr_GetDrawLayer(int32_t seat) { return seat >= 0 && seat < 4 ? g_layer[seat] : -1; }
// Minimal: each table's draw is reported with its layer.
void TableDspMgr_DrawTables()
{
    for (int32_t seat = 0; seat < 4; seat++) {
        StandIn_Report("TableDspMgr_DrawTables", seat, g_layer[seat]);
    }
}
// Minimal: reported only; the layers return to 49.
void TableDspMgr_DeleteTables()
{
    StandIn_Report("TableDspMgr_DeleteTables");
    for (int32_t& l : g_layer) {
        l = 49;
    }
}
// Minimal: reported only.
void TableDspMgr_SetCutInMode(int32_t seat, int32_t flag)
{
    if (seat >= 0 && seat < 4) {
        StandIn_Report("TableDspMgr_SetCutInMode", seat, flag);
    }
}
// Minimal: reported only.
void TableDspMgr_SetDisplayMode(int32_t mode) { StandIn_Report("TableDspMgr_SetDisplayMode", mode); }

// Minimal: no answer tables yet; reported.
void TableDspMgr_SetWallEffect(int32_t table, int32_t type, int32_t kind)
{
    StandIn_Report("TableDspMgr_SetWallEffect", table, type, kind);
}
// Minimal: see TableDspMgr_SetWallEffect.
void TableDspMgr_SetRankSleep(int32_t flag) { StandIn_Report("TableDspMgr_SetRankSleep", flag); }
// Minimal: see TableDspMgr_SetWallEffect.
void TableDspMgr_SetPoint(int32_t seat, int32_t points) { StandIn_Report("TableDspMgr_SetPoint", seat, points); }

// Minimal: reported only; the life marks come with the answer tables.
void TableDspMgr_PlayLifeLoss(int32_t n) { StandIn_Report("TableDspMgr_PlayLifeLoss", n); }
// Minimal: reported only.
void TableDspMgr_SetLifeOut(int32_t member) { StandIn_Report("TableDspMgr_SetLifeOut", member); }
// Minimal: reported only.
void TableDspMgr_SetDropOut(int32_t member) { StandIn_Report("TableDspMgr_SetDropOut", member); }

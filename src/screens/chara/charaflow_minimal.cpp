// charaflow_minimal.cpp -- the least of character select, the seats' avatars and effects, the character trunk
#include "screens/chara/charaflow.h"

#include "screens/ingame/standins.h"

// Minimal: nothing of its own yet.
void ChrSelect_Create(PnTask*, int32_t) {}
// Minimal: nothing of its own yet.
void ChrMgr_ClearAll() { StandIn_Report("ChrMgr_ClearAll"); }
// Minimal: nothing of its own yet.
void ChrMgr_Create(PnTask*) { StandIn_Report("ChrMgr_Create"); }
// Minimal: nothing of its own yet.
void ChrMgr_Pause() {}
// Minimal: nothing of its own yet.
void ChrMgr_Resume() {}
// Minimal: nothing of its own yet.
void ChrEffect_Create(PnTask*) { StandIn_Report("ChrEffect_Create"); }
// Minimal: nothing of its own yet.
void ChrEffect_Delete() { StandIn_Report("ChrEffect_Delete"); }
// Minimal: nothing of its own yet.
void ChrTrunkMgr_Create(PnTask*, int32_t a) { StandIn_Report("ChrTrunkMgr_Create", a); }
// Minimal: nothing of its own yet.
void ChrTrunkMgr_Delete() { StandIn_Report("ChrTrunkMgr_Delete"); }
// Minimal: nothing of its own yet.
void ChrTrunk_Pause() {}
// Minimal: nothing of its own yet.
void ChrTrunk_Resume() {}
// Minimal: nothing of its own yet.
void CostumeData_Init() { StandIn_Report("CostumeData_Init"); }
// Minimal: nothing of its own yet.
void ChrTexture_RequestRefresh() {}

// Minimal: no costume data yet.
namespace {
const char* g_versionText = nullptr;
} // namespace

const char* Costume_GetVersionText() { return g_versionText; }
// Minimal: test hook.
void Costume_SetStandInVersionText(const char* text) { g_versionText = text; }

// items_minimal.cpp -- the least of the lottery parameters and the title manager
#include "screens/items/items.h"

#include "screens/ingame/standins.h"

// Minimal: no lottery parameters yet.
void LotteryParam_Create() {}
// Minimal: see LotteryParam_Create.
void LotteryParam_Destroy() {}
// Minimal: no title manager yet.
void NickNameMgr_Create(PnTask*) { StandIn_Report("NickNameMgr_Create"); }
// Minimal: see NickNameMgr_Create.
void NickNameMgr_Kill() {}

// Minimal: no title data yet.
namespace {
const char* g_versionText = nullptr;
} // namespace

const char* NickNameMgr_GetVersionText() { return g_versionText; }
// Minimal: test hook.
void NickNameMgr_SetStandInVersionText(const char* text) { g_versionText = text; }

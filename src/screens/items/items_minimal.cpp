// items_minimal.cpp -- the least of the lottery parameters and the title manager
#include "screens/items/items.h"

// Minimal: no lottery parameters yet.
void LotteryParam_Create() {}
// Minimal: see LotteryParam_Create.
void LotteryParam_Destroy() {}
// Minimal: no title manager yet.
void NickNameMgr_Create(PnTask*) {}
// Minimal: see NickNameMgr_Create.
void NickNameMgr_Kill() {}

// Minimal: no title data yet.
const char* NickNameMgr_GetVersionText() { return nullptr; }

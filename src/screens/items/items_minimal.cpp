// items_minimal.cpp -- the least of the lottery parameters
#include "screens/items/items.h"

// Minimal: no lottery parameters yet.
void LotteryParam_Create() {}
// Minimal: see LotteryParam_Create.
void LotteryParam_Destroy() {}

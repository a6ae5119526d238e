// items.h -- lottery parameters and the title manager (nicknamemgr.h)
#pragma once

#include "screens/items/nicknamemgr.h"

class PnTask;

void LotteryParam_Create();
void LotteryParam_Destroy();

// items.h -- the bonus lottery (bonuschance.h), the item manager (itemmgr.h) and the title manager
// (nicknamemgr.h)
#pragma once

#include "displays/widgets/itemmgr.h"
#include "screens/items/bonuschance.h"
#include "screens/items/nicknamemgr.h"

// itemmgr_testing.h -- what the least item manager answers, for the item get screen's tests
#pragma once

#include "screens/items/itemmgr.h"

struct ItemMgrLeast {
    CItemData equipped[5];
    CItemData gettable[32];
    int32_t gettableCount = 0;
    CItemData table[8]; // the records ItemMgr_GetItem finds
    int32_t equippedType = -1, equippedId = -1, equips = 0;
};
ItemMgrLeast& ItemMgr_Least();
inline void ItemMgr_ResetLeast() { ItemMgr_Least() = ItemMgrLeast{}; }

// itemget_minimal.cpp -- the least of the title progress, the defeat titles, the item-get screen and the name plates'
// release
#include "screens/items/itemget.h"

// Minimal: nothing of its own yet.
void TitleMgr_LogProgress(int32_t) {}
// Minimal: nothing of its own yet.
void NickNameMgr_CheckDefeatTitles(CPlayerData*, CPlayerData*) {}
// Minimal: nothing of its own yet.
void ItemGet_Create(PnTask*, int32_t) {}
// Minimal: 0 until the screen exists.
int32_t ItemGet_HasItem() { return 0; }
// Minimal: nothing of its own yet.
void ItemGet_RequestEnd() {}
// Minimal: 1 until the screen exists.
int32_t ItemGet_IsEnded() { return 1; }
// Minimal: nothing of its own yet.
void ItemGet_Delete() {}
// Minimal: nothing of its own yet.
void NamePlateTask_Release() {}

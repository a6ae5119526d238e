// entry_minimal.cpp -- the least of the item get screen
#include "screens/entry/itemget.h"

// Minimal: nothing of its own yet.
void ItemGet_Create(PnTask*, int32_t, int32_t, int32_t) {}
// Minimal: 0 until the screen exists.
int32_t ItemGet_HasItem() { return 0; }
// Minimal: nothing of its own yet.
void ItemGet_RequestEnd() {}
// Minimal: 1 until the screen exists.
int32_t ItemGet_IsEnd() { return 1; }
// Minimal: nothing of its own yet.
void ItemGet_Delete() {}

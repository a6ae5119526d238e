// cabinet_minimal.cpp -- the least of the card reader
#include "devices/cabinet.h"

// Minimal: no card manager yet.
void IcCardMgr_Create(PnTask*) {}
// Minimal: no manager, so 3.
int32_t IcCardMgr_GetLockState() { return 3; }

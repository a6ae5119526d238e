// iccardmgr.h -- the IC-card manager as the game core reaches it
#pragma once

#include <cstdint>

// Whether the card write of the current play has finished.
int32_t IcCardMgr_IsWriteDone();

// Test hook of the stand-in.
void IcCardMgr_SetWriteDone(int32_t done);

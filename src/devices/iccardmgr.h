// iccardmgr.h -- the IC-card reader/writer manager as the rest of the game reaches it
#pragma once

#include <cstdint>

constexpr int32_t ICCARD_INIT_READY = 0;
constexpr int32_t ICCARD_INIT_BUSY = 3; // initialising
constexpr int32_t ICCARD_INIT_NO_MANAGER = 2;

// Asks the reader to release (eject) the card.
void IcCardMgr_RequestUnlock();
// 0 ready, 3 initialising, other values a failure; 2 without a manager.
int32_t IcCardMgr_GetInitState();

// Test hooks of the stand-in below the manager.
void IcCardMgr_SetInitState(int32_t state);
int32_t IcCardMgr_GetUnlockRequests();
void IcCardMgr_ResetRequests();

// iccardmgr.h -- the IC-card manager as the game core reaches it
#pragma once

#include <cstdint>

#include "app/links.h" // ICCARD_INIT_*

// Whether the card write of the current play has finished.
int32_t IcCardMgr_IsWriteDone();

// Test hook of the stand-in.
void IcCardMgr_SetWriteDone(int32_t done);

// Asks the reader to release (eject) the card.
void IcCardMgr_RequestUnlock();
// 0 ready, 3 initialising, other values a failure; 2 without a manager.
int32_t IcCardMgr_GetInitState();

// Test hooks of the stand-in below the manager.
void IcCardMgr_SetInitState(int32_t state);
int32_t IcCardMgr_GetUnlockRequests();
void IcCardMgr_ResetRequests();

// The end-of-play save of the own player's card: ResetSave starts a new write, each ProcessSave
// call advances it (2 under way, 0 written, 1 the write failed more than ten times).
void IcCardMgr_ResetSave();
int32_t IcCardMgr_ProcessSave();
// Test hook of the stand-in: the answers ProcessSave gives in turn after a reset (the last one
// repeats; none: 0).
void IcCardMgr_SetSaveAnswers(const int32_t* answers, int32_t count);

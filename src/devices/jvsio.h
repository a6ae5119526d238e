// jvsio.h -- the JVS I/O board as the game core reaches it: output state, platform bring-up and
// tear-down, hardware check, platform information
#pragma once

#include <cstdint>

struct VqPlatformState;

// Per-frame check of the I/O board; may queue error 0 or 1 (ErrorMgr_SetError).
void JvsIo_CheckHardware();
// The platform information block while the platform is up and I/O is enabled, or always with
// force != 0; null otherwise.
VqPlatformState* JvsIo_GetPlatformInfo(int32_t force);

// Test hooks of the stand-in: how often the check ran.
int32_t JvsIo_GetCheckCount();
void JvsIo_ResetCheckCount();

void JvsIo_SetCreditHold(uint32_t word);
uint32_t JvsIo_GetCreditHold();

// Creates (or resets) the output state: outputs cleared, coin blocker closed, ready.
void JvsIo_Create();
// Platform start-up, stage 1 then the devices (stage 3), then the I/O exchange is enabled.
void JvsIo_WaitPlatformReady();
// Coin blocker closed, outputs cleared and sent while I/O is up, platform devices closed.
void JvsIo_Destroy();
// Adds the output command to the boards' requests; before VqPlatformSendOutputs.
void JvsIo_SendOutputs();
// Per-tick I/O work, from the I/O gate.
void JvsIo_Update();
// Non-zero while the TEST switch is pressed.
int32_t JvsIo_IsTestSwitch();

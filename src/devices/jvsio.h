// jvsio.h -- the JVS output-state object and the platform bring-up and tear-down around it
#pragma once

#include <cstdint>

class PnTask;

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

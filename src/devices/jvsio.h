// jvsio.h -- the JVS I/O board as the game core reaches it: hardware check, platform information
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

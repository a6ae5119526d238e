// bc_internal.h -- what the base-board modules share among themselves
#pragma once

#include <cstdint>

// The open descriptor of the board device, or -1.
int bcGetFd();
// Shared-memory bookkeeping: set up when the device opens, dropped when it closes.
int bcShmInit();
void bcShmExit();

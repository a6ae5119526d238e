// transfer.h -- the file-transfer lock: readers of delivered files hold it while they read, so that a
// transfer does not write the same folder meanwhile
#pragma once

#include <cstdint>

// Creates "/var/tmp/transd.lock" (owner read-write, others read) and flushes it; 1, or 0 when the
// file cannot be made.
int32_t Transfer_Lock();
// Removes it; 1, or 0 when there was none.
int32_t Transfer_Unlock();

// transfer.h -- the file-transfer lock: readers of delivered files hold it while they read, so that a
// transfer does not install a file of the same folders meanwhile; and the transfers' count
#pragma once

#include <cstdint>

// Creates "/var/tmp/transd.lock" (owner read-write, others read; no link followed) and syncs: 1
// while the transfer task exists and the file could be made, else 0.
int32_t Transfer_Lock();
// Removes it and syncs: 1 while the transfer task exists, else 0.
int32_t Transfer_Unlock();
// Queued transfers + running ones + 1 while the web download runs; 0 without the task.
int32_t Transfer_GetPending();

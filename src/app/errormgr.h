// errormgr.h -- the error manager: queued fatal cabinet errors lead to the error screen (mode 4)
#pragma once

#include <cstdint>

void ErrorMgr_Create();
void ErrorMgr_Destroy();
// Queues an error index (0-17).
void ErrorMgr_SetError(int32_t index);
int32_t ErrorMgr_IsErrorSet();
// Per frame: hands the oldest queued error to the mode controller (mode 4, the index as sub-mode).
void ErrorMgr_Update();
// Mode 4: the error screen task under the mode controller.
void ErrorMgr_CreateErrorTask();

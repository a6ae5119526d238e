// sysdialog.h -- the system dialog manager that owns the message definitions
#pragma once

#include <cstdint>

// Under the mode controller; 1 created, 0 already there.
int32_t SysDiaMgr_Create();
// 1, 0 when there is none.
int32_t SysDiaMgr_Delete();

// errlog_minimal.cpp -- the least of the error trace: no file is ever open
#include "app/errlog.h"

// Minimal: no trace file yet; entries are dropped.
void ErrLog_Printf(const char*, ...) {}
// Minimal: nothing to close.
void ErrLog_Destroy() {}

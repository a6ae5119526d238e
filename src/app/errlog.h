// errlog.h -- the per-play error trace file
#pragma once

// Appends one time-stamped entry to the open trace file.
void ErrLog_Printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Closes the file and ends the log for the rest of the run.
void ErrLog_Destroy();

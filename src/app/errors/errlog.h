// errlog.h -- the per-play error trace: a time-stamped file that survives only a play that broke off
//
// The game flow opens a file when a play starts and removes it when the play ends normally, so
// what stays under /home/disk1//share/book/ is the trace of a play that did not end.
#pragma once

#include <cstdarg>
#include <cstdio>

class CErrLog {
public:
    // Appends "<hh:mm:ss> " + the entry + "\n" and flushes; nothing without an open file.
    void Printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void VPrintf(const char* fmt, va_list ap);

    FILE* m_pFile = nullptr;
    char m_szPath[300] = {};
};

// Starts a new file "errlog_<place>_<board>_<stamp>.txt" (an open one is closed, not deleted).
void ErrLog_FileOpen();
// Closes and deletes the current file; nothing when none is open.
void ErrLog_RemoveOld();
void ErrLog_Printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Closes the file and ends the log for the rest of the run.
void ErrLog_Destroy();

// The log object, or null (tests).
CErrLog* ErrLog_Get();
// Tests: forget the object and enable the log again.
void ErrLog_ResetForTest();

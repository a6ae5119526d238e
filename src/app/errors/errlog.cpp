// errlog.cpp -- the per-play error trace file
#include "app/errors/errlog.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/debuglog.h"
#include "app/errors/logname.h"
#include "app/sysinfo.h"
#include "host/sysroot.h"
#include "network/system/net_time.h"

namespace {

// Created on first use by Get and owned here. Having the object does not mean a file is open.
CErrLog* g_pErrLog;
int g_iEnabled = 1;

// Returns null once the log has been ended, so callers must test the result.
CErrLog* Get()
{
    if (g_pErrLog == nullptr && g_iEnabled) {
        g_pErrLog = new CErrLog;
    }
    return g_iEnabled ? g_pErrLog : nullptr;
}

// The pointer is nulled so that a second close does nothing and later entries are dropped. The
// path is kept, because ErrLog_RemoveOld still needs it after closing.
void CloseFile(CErrLog* log)
{
    if (log->m_pFile != nullptr) {
        fclose(log->m_pFile);
        log->m_pFile = nullptr;
    }
}

} // namespace

// Consumes ap; the caller keeps its va_start and va_end pair.
void CErrLog::VPrintf(const char* fmt, va_list ap)
{
    if (m_pFile == nullptr) {
        return;
    }
    struct stat st;
    // An open stream would go on writing to a deleted file unnoticed, so the path is checked
    // before each entry. Only ENOENT ends the trace; after another stat failure the entry is still
    // written.
    if (stat(SysRoot_Path(m_szPath).c_str(), &st) != 0 && errno == ENOENT) {
        DebugLog("Error File not exist %s", m_szPath);
        CloseFile(this);
        return;
    }
    CNetTimeValue now;
    now.SetNow();
    NetTm tm = now.GetLocalTm();
    fprintf(m_pFile, "<%02d:%02d:%02d> ", tm.hour, tm.min, tm.sec);
    vfprintf(m_pFile, fmt, ap);
    fputs("\n", m_pFile);
    // Flushing each entry hands it to the system at once, so it is not lost in the stream buffer
    // if the process dies.
    fflush(m_pFile);
}

void CErrLog::Printf(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    VPrintf(fmt, ap);
    va_end(ap);
}

void ErrLog_FileOpen()
{
    CErrLog* log = Get();
    if (log == nullptr) {
        return;
    }
    CloseFile(log);
    CNetTimeValue now;
    now.SetNow();
    NetTm tm = now.GetLocalTm();
    char stamp[32];
    // Month and day count from 0 here: mon 2 and mday0 4 become "0305" in the stamp.
    StrFormat(stamp, sizeof(stamp), "%02d%02d%02d-%02d%02d%02d", tm.year % 100, tm.mon + 1, tm.mday0 + 1, tm.hour,
              tm.min, tm.sec);
    // The place id and the board id come from outside: each is made a plain file-name part.
    std::string place = LogName_Part(SysInfo_GetPlaceId());
    std::string board = LogName_Part(SysInfo_GetMainBoardId());
    // The stored path is without the system root; SysRoot_Path is applied wherever the file is
    // opened, checked or removed.
    StrFormat(log->m_szPath, sizeof(log->m_szPath), "/home/disk1//share/book/errlog_%s_%s_%s.txt", place.c_str(),
              board.c_str(), stamp);
    log->m_pFile = fopen(SysRoot_Path(log->m_szPath).c_str(), "w");
    if (log->m_pFile == nullptr) {
        // An empty path goes with the null file, so no name remains of a file that was not opened.
        log->m_szPath[0] = '\0';
        return;
    }
    log->Printf("[CErrLog]FileOpen %s", stamp);
}

// Acts only while the file is open. A trace already closed because its file vanished is left
// alone.
void ErrLog_RemoveOld()
{
    CErrLog* log = Get();
    if (log == nullptr || log->m_pFile == nullptr) {
        return;
    }
    CloseFile(log);
    // Removed directly: the path holds outside text and never goes through a shell.
    if (unlink(SysRoot_Path(log->m_szPath).c_str()) != 0 && errno != ENOENT) {
        DebugLog("ErrLog remove failed %s: %s", log->m_szPath, strerror(errno));
    }
    log->m_szPath[0] = '\0';
}

// Entries before the first ErrLog_FileOpen are dropped, since the object exists by then but has no
// file.
void ErrLog_Printf(const char* fmt, ...)
{
    CErrLog* log = Get();
    if (log == nullptr) {
        return;
    }
    va_list ap;
    va_start(ap, fmt);
    log->VPrintf(fmt, ap);
    va_end(ap);
}

void ErrLog_Destroy()
{
    if (g_pErrLog == nullptr || !g_iEnabled) {
        return;
    }
    CloseFile(g_pErrLog);
    delete g_pErrLog;
    g_pErrLog = nullptr;
    // With this cleared, Get returns null instead of creating a new object, so later calls do
    // nothing.
    g_iEnabled = 0;
}

// Unlike Get, this never creates the object.
CErrLog* ErrLog_Get() { return g_pErrLog; }

void ErrLog_ResetForTest()
{
    if (g_pErrLog != nullptr) {
        CloseFile(g_pErrLog);
        delete g_pErrLog;
        g_pErrLog = nullptr;
    }
    g_iEnabled = 1;
}

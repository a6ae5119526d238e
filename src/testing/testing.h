// testing.h -- shared test fixtures: temporary system root, manual clock, log and standard-error
// capture, command recorder, Japan-time moments
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/runner.h"

namespace wztest {

// A fresh directory under /tmp, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& rel) const { return m_path + "/" + rel; }

private:
    std::string m_path;
};

// Points the system root at a temporary directory for the life of the object.
class ScopedSysRoot {
public:
    ScopedSysRoot();
    ~ScopedSysRoot();
    const std::string& Path() const { return m_dir.Path(); }
    // Host path of a system path under this root.
    std::string Host(const char* sysPath) const;

private:
    TempDir m_dir;
    std::string m_old;
};

// Freezes the process clock at a time (microseconds since the epoch) until destroyed.
class ScopedManualClock {
public:
    explicit ScopedManualClock(int64_t nowMicro);
    ~ScopedManualClock();
    void Advance(int64_t us);
};

// Collects what the framework log writes (each piece the log emits is one entry), with
// standard error switched off, and restores the log settings at the end.
class LogCapture {
public:
    explicit LogCapture(int level = 2);
    ~LogCapture();
    const std::vector<std::string>& Pieces() const;
    std::string Text() const; // all pieces joined
    bool Contains(const std::string& s) const { return Text().find(s) != std::string::npos; }
    void Clear();

private:
    uint32_t m_oldFlags;
    int m_oldLevel;
    void* m_oldCallback;
};

// Records every command the runner is asked for, answering each with a chosen result.
class CmdRecorder {
public:
    CmdRecorder();
    ~CmdRecorder();
    void SetResult(CmdResult r) { m_result = std::move(r); }
    const std::vector<CmdCall>& Calls() const { return m_calls; }

private:
    std::vector<CmdCall> m_calls;
    CmdResult m_result;
};

// Points file descriptor 2 (standard error) at a file while it lives.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture() { Restore(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    // What was written so far; the capture goes on.
    std::string Text() const;
    bool Contains(const std::string& s) const { return Text().find(s) != std::string::npos; }
    // Everything written; standard error goes back to where it was.
    std::string Take();

private:
    void Restore();
    TempDir m_dir;
    std::string m_path;
    int m_saved = -1;
};

// Microseconds since the epoch of a Japan-time (UTC+9) wall-clock moment.
int64_t JapanMicro(int year, int month, int day, int hour, int minute, int second);

// Reads a whole file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& data);
bool FileExists(const std::string& path);

} // namespace wztest

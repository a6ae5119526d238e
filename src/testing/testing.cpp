// testing.cpp -- shared test fixtures: temporary system root, manual clock, log capture, command recorder
#include "testing/testing.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include "host/clock.h"
#include "host/log/vqlog.h"
#include "host/sysroot.h"

namespace wztest {

TempDir::TempDir()
{
    // mkdtemp writes the name it picks over the six X's, so the template has to be a writable
    // array and not a pointer to a literal.
    char templ[] = "/tmp/wztest.XXXXXX";
    if (mkdtemp(templ) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    m_path = templ;
}

TempDir::~TempDir()
{
    // With an error_code remove_all reports failure there instead of throwing; an exception
    // leaving a destructor would end the test program.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

// m_dir is declared before m_old, so the directory exists by the time its path is set as the root.
// The value SysRoot_Set returns is what the destructor sets again.
ScopedSysRoot::ScopedSysRoot() : m_old(SysRoot_Set(m_dir.Path().c_str())) {}
ScopedSysRoot::~ScopedSysRoot() { SysRoot_Set(m_old.c_str()); }
std::string ScopedSysRoot::Host(const char* sysPath) const { return SysRoot_Path(sysPath); }

ScopedManualClock::ScopedManualClock(int64_t nowMicro) { Clock_SetManual(nowMicro); }
ScopedManualClock::~ScopedManualClock() { Clock_SetReal(); }
void ScopedManualClock::Advance(int64_t us) { Clock_Advance(us); }

namespace {
// The log callback is a plain function with no object to write to, so all captures share this
// list: starting or ending one empties it for the others too.
std::vector<std::string> g_pieces;
void CapturePiece(const char* text) { g_pieces.emplace_back(text); }
} // namespace

LogCapture::LogCapture(int level)
    : m_oldFlags(VqLogGetFlags()), m_oldLevel(VqLogGetLevel()),
      m_oldCallback(reinterpret_cast<void*>(VqLogGetCallback()))
{
    g_pieces.clear();
    VqLogSetFlags(VQLOG_OUT_CALLBACK);
    VqLogSetCallback(CapturePiece);
    VqLogSetLevel(level);
}

LogCapture::~LogCapture()
{
    VqLogSetFlags(m_oldFlags);
    VqLogSetLevel(m_oldLevel);
    VqLogSetCallback(reinterpret_cast<VqLogCallback>(m_oldCallback));
    g_pieces.clear();
}

const std::vector<std::string>& LogCapture::Pieces() const { return g_pieces; }

std::string LogCapture::Text() const
{
    std::string all;
    for (const auto& p : g_pieces) {
        all += p;
    }
    return all;
}

void LogCapture::Clear() { g_pieces.clear(); }

CmdRecorder::CmdRecorder()
{
    // The hook holds this, so the destructor has to take it away before the members go. It sets no
    // hook at all rather than an earlier one, so recorders do not nest.
    Cmd_SetHook([this](const CmdCall& call) {
        m_calls.push_back(call);
        return m_result;
    });
}

CmdRecorder::~CmdRecorder() { Cmd_SetHook(nullptr); }

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const std::string& path, const std::string& data)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), std::streamsize(data.size()));
}

bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

StderrCapture::StderrCapture() : m_path(m_dir / "stderr")
{
    // Text still buffered belongs to the old target and has to leave before descriptor 2 is
    // switched.
    fflush(stderr);
    const int fd = open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    m_saved = dup(2);
    dup2(fd, 2);
    close(fd);
}

std::string StderrCapture::Text() const
{
    fflush(stderr);
    return ReadFile(m_path);
}

std::string StderrCapture::Take()
{
    Restore();
    return ReadFile(m_path);
}

void StderrCapture::Restore()
{
    // Take restores early and the destructor calls this again; -1 makes the second call do
    // nothing.
    if (m_saved >= 0) {
        fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
        m_saved = -1;
    }
}

int64_t JapanMicro(int year, int month, int day, int hour, int minute, int second)
{
    struct tm tm = {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // timegm reads the fields as UTC, so nine hours come off: 09:00:00 on 1 January 1970 gives
    // 32400 - 32400 = 0.
    return (int64_t(timegm(&tm)) - 9 * 3600) * 1000000;
}

} // namespace wztest

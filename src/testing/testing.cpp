// testing.cpp -- shared test fixtures: temporary system root, manual clock, log capture, command recorder
#include "testing/testing.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "framework/host/clock.h"
#include "framework/host/sysroot.h"
#include "framework/log/vqlog.h"

namespace wztest {

TempDir::TempDir()
{
    char templ[] = "/tmp/wztest.XXXXXX";
    if (mkdtemp(templ) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    m_path = templ;
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

ScopedSysRoot::ScopedSysRoot() : m_old(SysRoot_Set(m_dir.Path().c_str())) {}
ScopedSysRoot::~ScopedSysRoot() { SysRoot_Set(m_old.c_str()); }
std::string ScopedSysRoot::Host(const char* sysPath) const { return SysRoot_Path(sysPath); }

ScopedManualClock::ScopedManualClock(int64_t nowMicro) { Clock_SetManual(nowMicro); }
ScopedManualClock::~ScopedManualClock() { Clock_SetReal(); }
void ScopedManualClock::Advance(int64_t us) { Clock_Advance(us); }

namespace {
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

} // namespace wztest

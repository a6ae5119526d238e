// testmode_testing.cpp -- the test menus' test kit
#include "testmode/testmode_testing.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "app/sysinfo.h"
#include "host/runner.h"

namespace tmtest {

// Starts the test mode in a screen kit and reads back what it drew, so that tests can check menus
// by row or by text. TestModeEnv records shell commands through a hook, brings the cabinet up and
// then creates the task. Frames steps it and leaves only the last frame's calls in the recorder,
// which RowOf, FindText and ArrowRow search. A pointer from FindText points into that recorder, so
// use it before the next frame runs.
std::string RowOf(const std::vector<TclDrawCall>& calls, int32_t row)
{
    std::vector<const TclDrawCall*> inRow;
    for (const TclDrawCall& c : calls) {
        if (c.row == row) {
            inRow.push_back(&c);
        }
    }
    // Stable, so texts at the same column keep their draw order and the later one overwrites the
    // earlier below.
    std::stable_sort(inRow.begin(), inRow.end(),
                     [](const TclDrawCall* a, const TclDrawCall* b) { return a->column < b->column; });
    std::string line;
    for (const TclDrawCall* c : inRow) {
        const size_t at = size_t(std::max(c->column, 0));
        if (line.size() < at) {
            line.append(at - line.size(), ' ');
        }
        // Overlapping texts overwrite rather than shift: "ABC" at 0 and "X" at 1 give "AXC", while
        // "AB" at 0 and "C" at 5 give three blanks between them.
        line.replace(std::min(at, line.size()), c->text.size(), c->text);
    }
    return line;
}

std::string Trimmed(const std::string& s)
{
    const size_t a = s.find_first_not_of(' ');
    const size_t b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

ScopedTimeZone::ScopedTimeZone(const char* zone)
{
    // Copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* old = getenv("TZ")) {
        m_had = true;
        m_old = old;
    }
    setenv("TZ", zone, 1);
    tzset();
}

ScopedTimeZone::~ScopedTimeZone()
{
    if (m_had) {
        setenv("TZ", m_old.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

const TclDrawCall* FindText(const std::vector<TclDrawCall>& calls, const std::string& text)
{
    for (const TclDrawCall& c : calls) {
        if (c.text.find(text) != std::string::npos) {
            return &c;
        }
    }
    return nullptr;
}

ConfigData StoredSettings()
{
    ConfigData d = {};
    EXPECT_EQ(amBackupRecordReadDup(&CConfigMgr::Get()->m_Records[2 * CONFIG_REC_SETTINGS], &d), 0);
    return d;
}

amSysDataCreditBackup StoredCreditBackup()
{
    amSysDataCreditBackup b = {};
    EXPECT_EQ(amBackupRecordReadDup(amSysDataRecordCreditBackup, &b), 0);
    return b;
}

TestModeEnv::TestModeEnv(int32_t mode, bool fetcherRuns)
    : env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), mode == TESTMODE_LIVE ? MODE_TEST_LIVE : MODE_TEST_DAREDAZUV)
{
    // Set before the creator runs, so that the first commands are caught too. The hook captures
    // this, hence the destructor must remove it if it is still in place.
    Cmd_SetHook([this, fetcherRuns](const CmdCall& call) {
        CmdResult r;
        m_commands.push_back(call.line);
        r.status = call.line.find("pgrep wzskiffd") != std::string::npos && fetcherRuns ? 0 : 256;
        return r;
    });
    env.UseDevices();
    env.SetBoard("ABGN-01A12345678", mode == TESTMODE_LIVE ? MACHINE_ROLE_LIVE : MACHINE_ROLE_DAREDAZUV);
    TestMenu_ResetHidden();
    if (SysInfo_Get() != nullptr) {
        SysInfo_Get()->testStart = 1; // as the program started with "-t"
    }
    if (mode == TESTMODE_LIVE) {
        TestMode_CreateLive();
    } else {
        TestMode_CreateDaredazuv();
    }
}

TestModeEnv::~TestModeEnv()
{
    if (m_hooked) {
        Cmd_SetHook(nullptr);
    }
}

void TestModeEnv::Frames(int n)
{
    for (int i = 0; i < n; ++i) {
        env.TclDraws().Clear();
        env.Step();
        if (m_hooked && TestMode_GetTask() != nullptr && TestMode_GetTask()->m_pTest != nullptr) {
            // The root page has asked for the fetcher; from now on commands run for real.
            Cmd_SetHook(nullptr);
            m_hooked = false;
        }
    }
}

void TestModeEnv::Press(wztest::CabinetSwitch sw)
{
    env.Press(sw, 1);
    Frames(3);
}

int32_t TestModeEnv::ArrowRow()
{
    for (const TclDrawCall& c : Drawn()) {
        // rfind from position 0 is a prefix test; an arrow further along a text does not count.
        if (c.text.rfind("->", 0) == 0) {
            return c.row;
        }
    }
    return -1;
}

} // namespace tmtest

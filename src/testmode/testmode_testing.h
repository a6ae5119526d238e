// testmode_testing.h -- the test menus' test kit: the test mode started in a screen kit (whose
// recorder of the grid's texts the rows are read from), and what backup memory holds
//
//   TestModeEnv t(TESTMODE_DAREDAZUV);   // devices up, the task made as mode 5 makes it
//   t.Frames(3);                         // built in its second frame, then running and drawn
//   t.RowText(3)                         // what the last frame drew on row 3
//   t.Press(wztest::SWITCH_SERVICE);     // one press, then the frames it takes to show
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/configmgr.h"
#include "platform/am_backup.h"
#include "platform/am_sysdata.h"
#include "testing/screenkit.h"
#include "testmode/rootmenus.h"
#include "testmode/tcl_draw.h"
#include "testmode/testmode.h"

namespace tmtest {

// The texts of one row, joined in column order with the gaps as blanks ("" when none).
std::string RowOf(const std::vector<TclDrawCall>& calls, int32_t row);
// The text without the blanks around it.
std::string Trimmed(const std::string& s);
// The first call whose text contains the text, or null.
const TclDrawCall* FindText(const std::vector<TclDrawCall>& calls, const std::string& text);

// This process's time zone set to another than Japan's while it lives (and put back after), so a
// clock that shows the machine's local time in place of Japan time shows another hour.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::string m_old;
    bool m_had = false;
};

// The settings and credit backup records as backup memory holds them now.
ConfigData StoredSettings();
amSysDataCreditBackup StoredCreditBackup();

class TestModeEnv {
public:
    // The cabinet of the role (LIVE for TESTMODE_LIVE) with its devices up; the task is made by
    // the mode's creator. Until the root page is built the commands are recorded, and
    // "pgrep wzskiffd" answers fetcherRuns; later ones run.
    explicit TestModeEnv(int32_t mode, bool fetcherRuns = false);
    ~TestModeEnv();
    TestModeEnv(const TestModeEnv&) = delete;
    TestModeEnv& operator=(const TestModeEnv&) = delete;

    // Frames, the recorder holding the last frame's drawing only.
    void Frames(int n = 1);
    // A switch pressed for one frame, then two more frames: the press, its effect, the drawing.
    void Press(wztest::CabinetSwitch sw);
    std::string RowText(int32_t row) { return RowOf(Drawn(), row); }
    const std::vector<TclDrawCall>& Drawn() { return env.TclDraws().Calls(); }
    CTestModeTask& Task() { return *TestMode_GetTask(); }
    TCL_TEST& Runner() { return *Task().m_pTest; }
    // The row the arrow is on (-1 none).
    int32_t ArrowRow();

    wztest::ScreenEnv env;
    std::vector<std::string> m_commands; // the shell lines run while the root page was built
    bool m_hooked = true;
};

} // namespace tmtest

namespace tmtest {
// Opens the page on the running test mode's runner and lets it take the enter bit and draw.
inline void Open(TestModeEnv& t, TCL_MENU& page)
{
    t.Runner().PushMenu(&page);
    t.Frames(2);
}
} // namespace tmtest

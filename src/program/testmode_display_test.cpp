// testmode_display_test.cpp -- the built game program started with "-t" as the run command starts
// it, on its own X server: the player terminal's root page of the test mode read off the window,
// the arrow moved with F1 (SERVICE), EXIT chosen with F2 (TEST) and the orderly end that follows;
// the INPUT TEST page and the QUIZ DATA TEST page with its check run to the end; NETWORK TEST's
// authentication on the development cabinet; TEST outside the test modes, after which the run
// command starts the program in its test mode.
// With WZ_TESTMODE_SCREENSHOT=<file.png> the first frame of the root page is also saved there.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "program/programrun_testing.h"
#include "testing/testing.h"

namespace {

using wztest::Frame;
using wztest::TextSpot;

// Budgets in the program's frames: the menus come after the window and the first loads.
constexpr int64_t kMenuFrames = 7200, kStepFrames = 600;
// The grid of the menus: 14 x 34 pixel cells.
constexpr int kCellW = 14, kCellH = 34;

class TestModeRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string missing = wztest::ProgramRun::MissingData();
        if (!missing.empty()) {
            GTEST_SKIP() << missing;
        }
        ASSERT_EQ(m_run.Prepare(), "");
    }

    // The root page shows its version line while "pgrep wzskiffd" finds a content fetcher, and
    // pgrep sees every process of the machine: a fetcher another test runs would add that line. A
    // pgrep of our own, first on the path, finds none.
    void Start(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env = {})
    {
        const std::string bin = m_run.Root() + "/nofetcher";
        std::filesystem::create_directories(bin);
        wztest::WriteFile(bin + "/pgrep", "#!/bin/sh\nexit 1\n");
        ASSERT_EQ(chmod((bin + "/pgrep").c_str(), 0755), 0);
        const char* path = std::getenv("PATH");
        std::vector<std::pair<std::string, std::string>> all = env;
        all.emplace_back("PATH", bin + ":" + (path != nullptr ? path : "/usr/bin:/bin"));
        m_run.Start(args, all);
    }

    // Waits until the arrow stands before the text; its place in *at.
    bool WaitForArrow(const std::string& line, TextSpot* at)
    {
        return m_run.WaitFor(kStepFrames, [&](const Frame& f) { return wztest::FindText(f, "->" + line, at); });
    }

    // Presses SERVICE until the arrow stands before the line (at most presses times).
    bool MoveArrowTo(const std::string& line, int presses)
    {
        for (int i = 0; i <= presses; ++i) {
            Frame f;
            if (!m_run.RunFrames(6) || (m_run.Read(&f) && wztest::FindText(f, "->" + line))) {
                return m_run.Running();
            }
            m_run.Tap(XK_F1);
        }
        return false;
    }

    wztest::ProgramRun m_run;
};

TEST_F(TestModeRun, TheRootPageMovesWithServiceAndEndsThroughExit)
{
    Start({"-t"});
    TextSpot title, at;
    Frame first;
    ASSERT_TRUE(m_run.WaitFor(
        kMenuFrames, [&](const Frame& f) { return wztest::FindText(f, "GAME TEST MENU (DAREDAZUV)", &title); }, &first))
        << m_run.Log();
    if (const char* png = std::getenv("WZ_TESTMODE_SCREENSHOT")) {
        EXPECT_TRUE(wztest::SavePng(first, png));
    }
    EXPECT_EQ(title.y, 1 * kCellH) << "rows 1 and 2";
    EXPECT_EQ(title.x, (36 - 13) * kCellW) << "centred on the 73 columns";
    EXPECT_TRUE(wztest::FindText(first, "SELECT WITH SERVICE AND PRESS TEST"));
    ASSERT_TRUE(WaitForArrow("EXIT", &at)) << "the cursor starts on EXIT";
    EXPECT_EQ(at.y, 14 * kCellH);

    m_run.Tap(XK_F1);
    ASSERT_TRUE(WaitForArrow("INPUT TEST", &at)) << "SERVICE wraps to the first line";
    EXPECT_EQ(at.y, 3 * kCellH);
    EXPECT_EQ(at.x, 24 * kCellW);

    // Round again to EXIT, one line a press, and choose it: the program ends in order.
    bool onExit = false;
    for (int i = 0; i < 14 && !onExit; ++i) {
        m_run.Tap(XK_F1);
        ASSERT_TRUE(m_run.RunFrames(6));
        Frame f;
        onExit = m_run.Read(&f) && wztest::FindText(f, "->EXIT");
    }
    ASSERT_TRUE(onExit);
    m_run.Tap(XK_F2);
    EXPECT_TRUE(m_run.RunToEnd(3600)) << m_run.Log();
}

// A menu at rest is not drawn again: the program's check mode draws every picture it keeps all the
// same and compares its pixels with those the window shows; none differs. A press moves the arrow
// on the window at once, and every picture still ends at the barrier (the run would stall).
TEST_F(TestModeRun, AMenuAtRestKeepsItsPictureAndAPressIsDrawn)
{
    Start({"-t"}, {{"WZ_PICTURE_KEEP", "check"}});
    TextSpot at;
    ASSERT_TRUE(WaitForArrow("EXIT", &at)) << m_run.Log();
    ASSERT_TRUE(m_run.RunFrames(300));
    for (const char* line : {"INPUT TEST", "OUTPUT TEST"}) {
        m_run.Tap(XK_F1);
        ASSERT_TRUE(WaitForArrow(line, &at)) << line;
        ASSERT_TRUE(m_run.RunFrames(300));
    }
    EXPECT_EQ(m_run.Stop(), 0);
    const std::string log = m_run.Log();
    const size_t line = log.find("wzsatl_corv: pictures: ");
    ASSERT_NE(line, std::string::npos) << log;
    unsigned long long drawn = 0, kept = 0, checked = 0, differed = 1;
    ASSERT_EQ(std::sscanf(log.c_str() + line,
                          "wzsatl_corv: pictures: %llu drawn, %llu kept unchanged; checked %llu, of them differed %llu",
                          &drawn, &kept, &checked, &differed),
              4)
        << log.substr(line, 200);
    EXPECT_GE(kept, 200u) << "the three rests' hundred pictures each, but the first few and one a second";
    EXPECT_EQ(checked, kept);
    EXPECT_EQ(differed, 0u);
}

// TEST outside the test modes ends the program; the run command starts it again in its test mode.
TEST_F(TestModeRun, TestOutsideTheTestModesRestartsTheProgramInItsTestMode)
{
    Start({});
    // Past the network-service login, during which TEST is not taken.
    for (int i = 0; i < 3600 && m_run.Log().find("KestrelLogin: state 2 -> 4") == std::string::npos; ++i) {
        ASSERT_TRUE(m_run.RunFrames(1)) << m_run.Log();
    }
    ASSERT_TRUE(m_run.RunFrames(120)) << m_run.Log();
    // Held until the program has ended: released before the one in the test mode reads it.
    m_run.Key(XK_F2, true);
    for (int i = 0; i < 600 && m_run.Log().find("TEST ended the program") == std::string::npos; ++i) {
        m_run.RunFrames(1);
    }
    m_run.Key(XK_F2, false);
    ASSERT_NE(m_run.Log().find("TEST ended the program"), std::string::npos) << m_run.Log();
    EXPECT_TRUE(m_run.WaitFor(kMenuFrames, [&](const Frame& f) {
        return wztest::FindText(f, "GAME TEST MENU (DAREDAZUV)");
    })) << m_run.Log();
    EXPECT_NE(m_run.Log().find("TEST pressed: the program starts again in its test mode (-t)"), std::string::npos)
        << m_run.Log();
}

// INPUT TEST: the A line turns on while 1 is held; F2 with F1 held leaves the page.
TEST_F(TestModeRun, InputTestShowsTheAButtonAndLeavesOnTestWithService)
{
    Start({"-t"});
    TextSpot at;
    ASSERT_TRUE(m_run.WaitFor(kMenuFrames, [&](const Frame& f) { return wztest::FindText(f, "->EXIT", &at); }))
        << m_run.Log();
    m_run.Tap(XK_F1);
    ASSERT_TRUE(WaitForArrow("INPUT TEST", &at));
    m_run.Tap(XK_F2);
    ASSERT_TRUE(m_run.WaitFor(kStepFrames, [&](const Frame& f) {
        return wztest::FindText(f, "A BUTTON      OFF", &at);
    })) << "INPUT TEST opened";
    EXPECT_EQ(at.x, 28 * kCellW) << "the lines start at column 28";
    EXPECT_EQ(at.y, 6 * kCellH);
    m_run.Key(XK_1, true);
    EXPECT_TRUE(m_run.WaitFor(kStepFrames, [&](const Frame& f) { return wztest::FindText(f, "A BUTTON      ON"); }))
        << "held";
    m_run.Key(XK_1, false);
    EXPECT_TRUE(m_run.WaitFor(kStepFrames, [&](const Frame& f) { return wztest::FindText(f, "A BUTTON      OFF"); }))
        << "released";
    m_run.Key(XK_F1, true);
    ASSERT_TRUE(m_run.RunFrames(6));
    m_run.Tap(XK_F2);
    m_run.Key(XK_F1, false);
    EXPECT_TRUE(m_run.WaitFor(kStepFrames, [&](const Frame& f) {
        return wztest::FindText(f, "GAME TEST MENU (DAREDAZUV)");
    })) << "back on the root page";
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// QUIZ DATA TEST shows what the quiz manager loaded; its QUIZ DATA CHECK runs through every quiz
// file of the development data and offers the way out only once it is done.
TEST_F(TestModeRun, QuizDataCheckRunsThroughTheQuizFilesToItsEnd)
{
    Start({"-t"});
    TextSpot at;
    ASSERT_TRUE(m_run.WaitFor(kMenuFrames, [&](const Frame& f) { return wztest::FindText(f, "->EXIT", &at); }))
        << m_run.Log();
    ASSERT_TRUE(MoveArrowTo("QUIZ DATA TEST", 16));
    m_run.Tap(XK_F2);
    ASSERT_TRUE(m_run.WaitFor(kStepFrames, [&](const Frame& f) { return wztest::FindText(f, "QUIZ SETTING VERSION"); }))
        << "QUIZ DATA TEST opened";
    Frame page;
    ASSERT_TRUE(m_run.Read(&page));
    EXPECT_TRUE(wztest::FindText(page, "SPECIAL GENRE STATUS"));
    EXPECT_FALSE(wztest::FindText(page, "TODAY'S QUIZ CHECK")) << "hidden until the page's fourth visit";
    ASSERT_TRUE(MoveArrowTo("QUIZ DATA CHECK", 8));
    m_run.Tap(XK_F2);
    ASSERT_TRUE(
        m_run.WaitFor(kStepFrames, [&](const Frame& f) { return wztest::FindText(f, "QUIZ DATA CHECK", &at); }));
    EXPECT_TRUE(m_run.WaitFor(kMenuFrames, [&](const Frame& f) { return wztest::FindText(f, "PRESS TEST TO EXIT"); }))
        << "the check finished";
    m_run.Tap(XK_F2);
    EXPECT_TRUE(m_run.WaitFor(kStepFrames, [&](const Frame& f) { return wztest::FindText(f, "QUIZ SETTING VERSION"); }))
        << "back on QUIZ DATA TEST";
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// NETWORK TEST on the development cabinet started in its test mode: its eth0 keeps the address it
// starts with (192.168.11.10), since only the game's login asks the DHCP client for the store's
// lease, so KESTREL AUTH, which needs the address and gateway on 192.168.41.0/24, shows NG while
// the address and the store router resolve (docs/development-data.md).
TEST_F(TestModeRun, NetworkTestShowsTheKestrelAuthNgOffTheStoresLease)
{
    Start({"-t"});
    TextSpot at;
    ASSERT_TRUE(m_run.WaitFor(kMenuFrames, [&](const Frame& f) { return wztest::FindText(f, "->EXIT", &at); }))
        << m_run.Log();
    ASSERT_TRUE(MoveArrowTo("NETWORK TEST", 16));
    m_run.Tap(XK_F2);
    EXPECT_TRUE(m_run.WaitFor(kStepFrames, [&](const Frame& f) {
        return wztest::FindText(f, "KESTREL AUTH                         NG");
    })) << "NETWORK TEST opened, the authentication refused";
    Frame page;
    ASSERT_TRUE(m_run.Read(&page));
    EXPECT_TRUE(wztest::FindText(page, "IPv4  ADDRESS"));
    EXPECT_FALSE(wztest::FindText(page, "  NOT AVAILABLE")) << "the address and the store router are there";
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

} // namespace

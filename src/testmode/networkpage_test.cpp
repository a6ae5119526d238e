// networkpage_test.cpp -- NETWORK TEST: the lines by cabinet, the check lines' frames and exit
// statuses, the page's own commands stopped on leaving, the KESTREL AUTH line's local-network
// check and the LIVE cabinet's centre file
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "host/sysroot.h"
#include "hostsim/hostsim.h"
#include "system/centerfile.h"
#include "testmode/testmode_testing.h"

namespace {

using tmtest::Open;
using tmtest::TestModeEnv;
using tmtest::Trimmed;

// Waits (without reaping) until the check's command has ended, so the frames decide alone.
void AwaitEnd(const TCL_COMMAND_CHECK_ITEM& check)
{
    // A fatal assertion here only leaves this helper, so the calling test goes on to its own
    // checks.
    ASSERT_GT(check.m_iPid, 0);
    siginfo_t info = {};
    // WNOWAIT leaves the ended child waitable. Without it this wait would use up the exit status
    // that the item itself has to collect when it judges.
    ASSERT_EQ(waitid(P_PID, id_t(check.m_iPid), &info, WEXITED | WNOWAIT), 0);
}

bool Exists(const char* path) { return access(SysRoot_Path(path).c_str(), F_OK) == 0; }

void Touch(const char* path)
{
    // Only this folder is made, whatever path is given, so another path needs its folder to exist
    // already. A stream that cannot open reports nothing here.
    SysRoot_MakeDirs("/var/spool/wzserv_master");
    std::ofstream(SysRoot_Path(path)) << "x";
}

TEST(TclNetworkTest, TheLinesByCabinet)
{
    const struct {
        int32_t mode;
        bool games;
    } cases[] = {{TESTMODE_DAREDAZUV, false}, {TESTMODE_LIVE, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        TestModeEnv t(c.mode);
        t.Frames(3);
        TCL_NETWORK_TEST_MENU& page =
            c.mode == TESTMODE_LIVE ? t.Task().m_pMainMenu->m_Network : t.Task().m_pMenu->m_Network;
        Open(t, page);
        EXPECT_EQ(Trimmed(t.RowText(1)), "NETWORK TEST");
        EXPECT_NE(tmtest::FindText(t.Drawn(), "IPv4  ADDRESS"), nullptr);
        EXPECT_NE(tmtest::FindText(t.Drawn(), "AUTH SERVER               ..."), nullptr) << "not judged yet";
        EXPECT_EQ(tmtest::FindText(t.Drawn(), "GAME MT  SERVER") != nullptr, c.games);
        // The cursor counts from 0, so in a list of n lines n - 2 is the line just above the last
        // one.
        EXPECT_EQ(page.m_iCursor, page.m_iCount - 2) << "EXIT is the only line to choose";
        t.Press(wztest::SWITCH_TEST);
        EXPECT_NE(t.Runner().GetTop(), &page);
        EXPECT_EQ(page.m_AuthServer.m_iPid, -1) << "its command stopped";
        EXPECT_EQ(page.m_AuthServer.m_iResult, TCL_COMMAND_CHECK_ITEM::NOT_JUDGED);
    }
}

TEST(TclNetworkTest, ChecksAreJudgedByExitStatusAtTheirTimeLimitAndRepeat)
{
    TestModeEnv t(TESTMODE_LIVE);
    t.Frames(3);
    // Made before the page opens, because opening it starts the checks. Only the MT file is made,
    // and the two checks are expected to end differently.
    Touch("/var/spool/wzserv_master/mtok");
    TCL_NETWORK_TEST_MENU& page = t.Task().m_pMainMenu->m_Network;
    Open(t, page);
    // With both commands known to have ended, a slow process start cannot change the result and
    // only the frame count decides.
    AwaitEnd(page.m_GameMt);
    AwaitEnd(page.m_GameBt);
    // Opened over two frames: the checks started in the first, one frame counted since.
    t.Frames(118);
    // 1 + 118 = 119 frames are counted here and 121 after the next two, so the time limit falls
    // between the two looks.
    EXPECT_EQ(page.m_GameMt.m_iResult, TCL_COMMAND_CHECK_ITEM::NOT_JUDGED) << "ended, still not judged";
    t.Frames(2);
    EXPECT_EQ(page.m_GameMt.m_iResult, TCL_COMMAND_CHECK_ITEM::AVAILABLE) << "exit status 0";
    EXPECT_EQ(page.m_GameBt.m_iResult, TCL_COMMAND_CHECK_ITEM::NOT_AVAILABLE);
    EXPECT_NE(tmtest::FindText(t.Drawn(), "GAME MT  SERVER               AVAILABLE"), nullptr);
    EXPECT_NE(tmtest::FindText(t.Drawn(), "GAME BT  SERVER           NOT AVAILABLE"), nullptr);
    EXPECT_EQ(page.m_GameMt.m_iRunning, 0);
    t.Frames(121);
    EXPECT_EQ(page.m_GameMt.m_iRunning, 1) << "started again after 120 idle frames";
    EXPECT_EQ(page.m_GameMt.m_iResult, TCL_COMMAND_CHECK_ITEM::AVAILABLE) << "the last result meanwhile";
}

TEST(TclNetworkTest, ACommandRunningAtItsLimitIsStoppedAlone)
{
    TestModeEnv t(TESTMODE_LIVE);
    t.Frames(3);
    // Neither item belongs to a page, so their frames advance only through Process calls made
    // here. The interval of 600 keeps a stopped command from starting again during the test.
    TCL_COMMAND_CHECK_ITEM slow("SLOW", {"/bin/sleep", "30"}, 5, 600);
    TCL_COMMAND_CHECK_ITEM other("OTHER", {"/bin/sleep", "30"}, 600, 600);
    slow.Start();
    other.Start();
    // Kept aside because a stopped item no longer holds the id in m_iPid.
    const int otherPid = other.m_iPid;
    // Six calls take the count past the limit of 5.
    for (int i = 0; i < 6; ++i) {
        slow.Process(0);
    }
    EXPECT_EQ(slow.m_iResult, TCL_COMMAND_CHECK_ITEM::NOT_AVAILABLE);
    EXPECT_EQ(slow.m_iRunning, 0);
    // Signal 0 delivers nothing and only asks whether the process exists.
    EXPECT_EQ(kill(otherPid, 0), 0) << "another check's command keeps running";
    other.Stop();
    // An ended child that nobody has waited for still counts as existing, so this also needs Stop
    // to reap it.
    EXPECT_NE(kill(otherPid, 0), 0);
}

TEST(TclNetworkTest, AuthIsNgOffTheStoreNetwork)
{
    TestModeEnv t(TESTMODE_DAREDAZUV);
    t.Frames(3);
    // Set before the page opens, in network byte order. The broadcast value is the address with
    // the bits outside the mask set, so its last byte 0x0A becomes 0xFF.
    HostSim_SetInterface("eth0", HostSimInterface{true, htonl(0xC0A80B0A), htonl(0xFFFFFF00), htonl(0xC0A80BFF)});
    TCL_NETWORK_TEST_MENU& page = t.Task().m_pMenu->m_Network;
    Open(t, page);
    t.Frames(2);
    EXPECT_EQ(Trimmed(t.RowText(3)), "KESTREL AUTH                         NG");
    EXPECT_EQ(page.m_pHop, nullptr) << "no probe starts";
}

TEST(TclNetworkTest, TheLiveCabinetsCentreFileIsRemovedOnEnterAndExit)
{
    TestModeEnv t(TESTMODE_LIVE);
    t.Frames(3);
    TCL_NETWORK_TEST_MENU& page = t.Task().m_pMainMenu->m_Network;
    Touch(kCenterFilePath);
    Open(t, page);
    EXPECT_FALSE(Exists(kCenterFilePath));
    // Put back after the removal on entry, so that the last check can only be met by the removal
    // on exit.
    Touch(kCenterFilePath);
    t.Press(wztest::SWITCH_TEST);
    EXPECT_FALSE(Exists(kCenterFilePath));
}

TEST(TclNetworkTest, APlayerTerminalLeavesTheCentreFileAlone)
{
    TestModeEnv p(TESTMODE_DAREDAZUV);
    p.Frames(3);
    Touch(kCenterFilePath);
    Open(p, p.Task().m_pMenu->m_Network);
    p.Press(wztest::SWITCH_TEST);
    // One look after both entering and leaving covers the two moments at which the LIVE page
    // removes the file.
    EXPECT_TRUE(Exists(kCenterFilePath)) << "a player terminal leaves it alone";
}

} // namespace

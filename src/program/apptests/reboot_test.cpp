// reboot_test.cpp -- reboot stagger, due check, countdown only in attract, notice and maintenance windows
#include "app/services/reboot.h"

#include <gtest/gtest.h>

#include "app/appmain.h"
#include "app/config/configmgr.h"
#include "app/links.h"
#include "app/sysinfo.h"
#include "gameparam/gameparam.h"
#include "host/clock.h"
#include "program/apptests/services_testing.h"
#include "screens/attract/advertise.h"
#include "system/netmgr.h"

namespace {

using wztest::JapanMicro;

// Octets a.b.c.d as a socket address stores them (first octet in the lowest byte).
uint32_t Addr(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return a | (b << 8) | (c << 16) | (d << 24); }

// Characters 9-12 "0375": stagger (375 mod 900) * 4 = 1500 s.
constexpr const char* kBoard1500 = "ABCD123450375XY";

// Moves a simulated clock through days and frames to check when the cabinet announces and carries
// out its daily reboot. A test sets what the scheduler reads (parameters, board and role, router
// address, link state, mode), jumps with At, then compares the scheduler's flags with the value
// that reached part 6 of the general bar. Several of those inputs are global, so the fixture sets
// them before it creates the scheduler and its destructor clears the parameter pointer,
// configuration, link state and address. Times in the parameters are HHMM numbers; the reboot time
// read back is HHMMSS.
class RebootTest : public ::testing::Test {
protected:
    // Whether the attract mode has shown its warning, as the general bar's test reads it.
    static void WarningDone(int32_t done)
    {
        // Static storage lets the lambda read the value without a capture, and a later call
        // changes the answer in place.
        static int32_t s_done;
        s_done = done;
        App_Links().Advertise_IsWarningDone = [] { return s_done; };
    }
    // 07:00 lies after the 06:30 reboot of the same day, so the scheduler starts with that day's
    // time already behind it. Board characters 9-12 are "0000", which gives no stagger.
    explicit RebootTest(int64_t start = JapanMicro(2026, 12, 18, 7, 0, 0)) : env(start)
    {
        CConfigMgr::Create(1024, 768);
        WarningDone(1);
        NetMgr_SetLinkState(NETLINK_ONLINE);
        NetResolve_SetAddr(0);
        param.reboot[0] = 1;
        param.reboot[1] = 630;
        param.maintetime[1] = 400;
        param.maintetime[2] = 700;
        g_pGameParam = &param;
        env.SetBoard("ABCD12345000000", MACHINE_ROLE_DAREDAZUV);
        RebootScheduler_Create(env.Controller());
    }
    // This body runs before the members go, so the global pointer is cleared while param still
    // exists.
    ~RebootTest() override
    {
        g_pGameParam = nullptr;
        CConfigMgr::Destroy();
        NetMgr_SetLinkState(NETLINK_OFFLINE);
        NetResolve_SetAddr(0);
    }
    // Jumps to the given time and steps once so the scheduler sees it; the frames between are not
    // played. The difference may be negative, as when a test goes back from 07:00 to 06:15.
    void At(int64_t when)
    {
        env.Clock().Advance(when - Clock_NowMicro());
        env.Step();
    }
    // The last value sent to the ticker (-2 when none).
    int32_t LastPart6()
    {
        const GeneralBarPart* p = GeneralBar_GetPart(6);
        // A part that exists but has had no command also gives -2, which keeps it apart from -1, a
        // value the scheduler does send.
        return p != nullptr && p->lastCommand != 0 ? p->param.value : -2;
    }
    GameParam param;
    svctest::ServiceEnv env;
};

TEST_F(RebootTest, StaggersGiveTheRebootTime)
{
    // 23:50 is 85800 s; 1500 more make 87300, which wraps at 86400 to 900 s. That is 00:15:00,
    // written 1500 as HHMMSS, and equals the stagger in seconds only by coincidence.
    param.reboot[1] = 2350;
    env.SetBoard(kBoard1500, MACHINE_ROLE_DAREDAZUV);
    EXPECT_EQ(RebootScheduler_GetRebootTime(), 1500) << "23:50 + 1500 s = 00:15:00";

    // The LIVE cabinet staggers by its router: 10.1.2.3 gives n = 1 + 256 * 2 = 513.
    param.reboot[1] = 630;
    // 513 * 4 = 2052 s, or 34 min 12 s after 06:30, gives 07:04:12. The board number is the one
    // used above, so the role decides which source sets the stagger.
    env.SetBoard(kBoard1500, MACHINE_ROLE_LIVE);
    NetResolve_SetAddr(Addr(10, 1, 2, 3));
    EXPECT_EQ(RebootScheduler_GetRebootTime(), 70412);
    NetResolve_SetAddr(Addr(127, 1, 2, 3));
    EXPECT_EQ(RebootScheduler_GetRebootTime(), 63000);
}

TEST_F(RebootTest, NotOnTheDayOfStartButTheNextMorningInAttract)
{
    At(JapanMicro(2026, 12, 18, 8, 0, 0));
    EXPECT_EQ(RebootScheduler_IsRebootExec(), 0);
    // The countdown opens 60 s before 06:30:00, so this is one second too early.
    At(JapanMicro(2026, 12, 19, 6, 28, 59));
    EXPECT_EQ(RebootScheduler_IsRebootExec(), 0);
    At(JapanMicro(2026, 12, 19, 6, 29, 0));
    EXPECT_EQ(RebootScheduler_IsRebootExec(), 1);
    EXPECT_EQ(LastPart6(), 1);
    env.Step(10);
    EXPECT_EQ(env.IsQuitRequested(), 0);

    svctest::StderrCapture log;
    env.Clock().Advance(60 * 1000000);
    env.Step();
    EXPECT_EQ(env.IsQuitRequested(), 1);
    EXPECT_EQ(reboot, 1);
    EXPECT_TRUE(log.Contains("EXEC REBOOT !!"));
}

// A reboot time that passes during a game is not lost: the first attract frame arms it, here an
// hour and a half late.
TEST_F(RebootTest, TheCountdownIsArmedOnlyInAttractAndAfterALateGameItIsShort)
{
    env.SetMode(MODE_GAME);
    At(JapanMicro(2026, 12, 19, 6, 30, 0));
    EXPECT_EQ(RebootScheduler_IsRebootExec(), 0);
    At(JapanMicro(2026, 12, 19, 8, 0, 0));
    EXPECT_EQ(RebootScheduler_IsRebootExec(), 0);
    env.SetMode(MODE_ATTRACT);
    env.Step();
    EXPECT_EQ(RebootScheduler_IsRebootExec(), 1);
    // Three seconds are enough here, where a countdown armed on time gets 60.
    env.Clock().Advance(3 * 1000000);
    env.Step();
    EXPECT_EQ(reboot, 1);
}

// Each case breaks one condition and keeps the other two. Two mornings after the starting day are
// tried, so the rule about that day cannot explain the zeros.
TEST_F(RebootTest, NothingWithoutParametersOrWithTheDateOffsetOrBeforeTheWarning)
{
    struct Case {
        bool params;
        int32_t warningDone;
        uint8_t offsetDate;
    };
    // GetOffsetDate answers 0 until the settings count as initialised, which would hide the offset
    // of the third case.
    CConfigMgr::Get()->m_iInitialised = 1;
    for (const Case& c : {Case{false, 1, 0}, Case{true, 0, 0}, Case{true, 1, 1}}) {
        g_pGameParam = c.params ? &param : nullptr;
        WarningDone(c.warningDone);
        CConfigMgr::GetConfigData()->offsetDate = c.offsetDate;
        At(JapanMicro(2026, 12, 19, 6, 30, 0));
        EXPECT_EQ(RebootScheduler_IsRebootExec(), 0);
        At(JapanMicro(2026, 12, 20, 6, 30, 0));
        EXPECT_EQ(RebootScheduler_IsRebootExec(), 0);
    }
    CConfigMgr::GetConfigData()->offsetDate = 0;
}

TEST_F(RebootTest, WithoutParametersTheNoticeFollowsTheRouter)
{
    // With no parameters the time rests on the router's address, so it stays unknown, and no
    // notice shows, until a usable address arrives.
    g_pGameParam = nullptr;
    At(JapanMicro(2026, 12, 18, 6, 15, 0));
    EXPECT_EQ(RebootScheduler_Get()->m_iTimeKnown, 0);
    EXPECT_EQ(RebootScheduler_IsCountdown(), 0);
    NetResolve_SetAddr(Addr(127, 0, 0, 1));
    env.Step();
    EXPECT_EQ(RebootScheduler_Get()->m_iTimeKnown, 0) << "a loopback address is no router";
    NetResolve_SetAddr(Addr(192, 0, 0, 1)); // stagger 0: 06:30, notice from 06:10
    // The stagger comes from the second and third octets, both 0; the final 1 does not count.
    // 06:15 then falls within the 20 minutes before 06:30.
    env.Step();
    EXPECT_EQ(RebootScheduler_Get()->m_iTimeKnown, 1);
    EXPECT_EQ(RebootScheduler_IsCountdown(), 1);
    EXPECT_EQ(LastPart6(), 2);
}

TEST_F(RebootTest, NoticeAndMaintenanceWindowsFollowTheLink)
{
    // 06:15 lies in both windows, the notice from 06:10 and maintenance from 04:00 to 07:00, but
    // the ticker holds one value.
    At(JapanMicro(2026, 12, 18, 6, 15, 0));
    EXPECT_EQ(RebootScheduler_IsCountdown(), 1);
    EXPECT_EQ(RebootScheduler_IsMainteTime(), 1);
    EXPECT_EQ(RebootScheduler_IsCountdownNow(), 1);
    EXPECT_EQ(LastPart6(), 2) << "the notice before maintenance";
    NetMgr_SetLinkState(NETLINK_SEARCH);
    env.Step();
    EXPECT_EQ(RebootScheduler_IsCountdown(), 0);
    EXPECT_EQ(RebootScheduler_IsMainteTime(), 0);
    EXPECT_EQ(LastPart6(), -1);

    // Outside attract the flags are not raised, but kept while their window stays open.
    NetMgr_SetLinkState(NETLINK_ONLINE);
    env.SetMode(MODE_GAME);
    env.Step();
    EXPECT_EQ(RebootScheduler_IsMainteTime(), 0);
    EXPECT_EQ(RebootScheduler_InMainteWindow(), 1);
    // Called directly, the update raises the flag even during a game, which the step above did not
    // do; the next step then keeps it.
    RebootScheduler_UpdateMainteTime();
    EXPECT_EQ(RebootScheduler_IsMainteTime(), 1);
    env.Step();
    EXPECT_EQ(RebootScheduler_IsMainteTime(), 1);
}

TEST_F(RebootTest, WindowsThatCannotOpen)
{
    param.maintetime[1] = 800; // start after end
    param.maintetime[2] = 700;
    param.reboot[1] = 10; // 00:10: the notice would start at 23:50 the day before
    // 07:30 tries the reversed maintenance times; 23:55 and 00:05 lie on either side of midnight
    // within the 20 minutes before 00:10, and neither opens the notice.
    for (int64_t when :
         {JapanMicro(2026, 12, 18, 7, 30, 0), JapanMicro(2026, 12, 18, 23, 55, 0), JapanMicro(2026, 12, 19, 0, 5, 0)}) {
        At(when);
        EXPECT_EQ(RebootScheduler_IsMainteTime(), 0);
        EXPECT_EQ(RebootScheduler_IsCountdown(), 0);
    }
}

// The flags rise as on the other role and only the ticker differs, so code that reads the flags
// must not take them as a sign that a notice is on screen.
TEST_F(RebootTest, TheLiveCabinetShowsOnlyTheImminentReboot)
{
    env.SetBoard("ABCD12345000000", MACHINE_ROLE_LIVE);
    At(JapanMicro(2026, 12, 18, 6, 15, 0));
    EXPECT_EQ(RebootScheduler_IsCountdown(), 1);
    EXPECT_EQ(RebootScheduler_IsMainteTime(), 1);
    EXPECT_EQ(LastPart6(), -2) << "nothing sent for notice or maintenance";
    At(JapanMicro(2026, 12, 19, 6, 29, 30));
    EXPECT_EQ(LastPart6(), 1);
}

} // namespace

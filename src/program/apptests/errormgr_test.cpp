// errormgr_test.cpp -- the error ring, the one mode-4 request, the error screen and the centre file
#include "app/errors/errormgr.h"

#include <gtest/gtest.h>

#include "app/sysinfo.h"
#include "devices/jvsio.h"
#include "host/sysroot.h"
#include "program/apptests/services_testing.h"

namespace {

// Each test gets a newly created manager and destroys it afterwards. The counter of hardware
// checks lives outside the manager, so it is set back separately.
class ErrorMgrTest : public ::testing::Test {
protected:
    ErrorMgrTest()
    {
        ErrorMgr_Create();
        JvsIo_ResetCheckCount();
    }
    ~ErrorMgrTest() override { ErrorMgr_Destroy(); }
    svctest::ServiceEnv env;
};

TEST_F(ErrorMgrTest, TwoErrorsInOneFrameGiveOneRequestAndTheScreenEmptiesTheRing)
{
    ErrorMgr_SetError(5);
    ErrorMgr_SetError(6);
    // Each error starts its own fade, but the two updates below may raise only one mode request,
    // and it carries the first error, 5, as its sub-mode.
    EXPECT_EQ(env.Fades().Calls().size(), 2u);
    EXPECT_EQ(env.Fades().Calls()[0].mode, 4);
    EXPECT_EQ(env.Fades().Calls()[0].speed, 8.0f);
    ErrorMgr_Update();
    ErrorMgr_Update();
    int32_t mode = 0, sub = 0;
    EXPECT_EQ(wztest::PendingRequest(&mode, &sub), 1);
    EXPECT_EQ(mode, 4);
    EXPECT_EQ(sub, 5);
    EXPECT_EQ(wztest::RequestCount(), 1);

    // Mode 4: the screen takes its index from the sub-mode and draws title and message verbatim.
    env.SetMode(MODE_ERROR, 5);
    ErrorMgr_CreateErrorTask();
    PnTask* screen = wztest::ModeTask();
    ASSERT_NE(screen, nullptr);
    // One step is enough for the screen to print its title and, 40 lower at y 424, its message.
    env.Step();
    ASSERT_EQ(env.Texts().Prints().size(), 2u);
    EXPECT_EQ(env.Texts().Prints()[0].text, "ERROR 8001");
    EXPECT_EQ(env.Texts().Prints()[0].x, 512);
    EXPECT_EQ(env.Texts().Prints()[0].y, 384);
    EXPECT_EQ(env.Texts().Prints()[0].r, 1.0f);
    EXPECT_EQ(env.Texts().Prints()[0].g, 0.0f);
    EXPECT_EQ(env.Texts().Prints()[1].text, "Invalid Network Address.");
    EXPECT_EQ(env.Texts().Prints()[1].y, 424);
    EXPECT_EQ(env.Texts().Prints()[1].b, 1.0f);

    screen->Kill();
    // The killed screen is removed in this step. The ring is then empty, with read and write
    // positions equal, so error 6 is dropped too although only 5 was shown.
    env.Step();
    CErrorMgr* mgr = ErrorMgr_Get();
    EXPECT_EQ(mgr->m_iRead, mgr->m_iWrite);
    EXPECT_EQ(mgr->m_iShowing, 0);
    EXPECT_EQ(ErrorMgr_IsErrorSet(), 0);
}

TEST_F(ErrorMgrTest, TheTwentiethErrorIsRefusedAndUnknownIndicesAreLogged)
{
    svctest::StderrCapture log;
    // Nineteen errors are taken and the twentieth call writes the log line. The errors already
    // stored stay set.
    for (int i = 0; i < 20; i++) {
        ErrorMgr_SetError(0);
    }
    EXPECT_TRUE(log.Contains("WriteCheckError  19,0,20,0"));
    EXPECT_EQ(ErrorMgr_IsErrorSet(), 1);
    // An unknown code gives index -1, which SetError has to reject itself, just like 18 above the
    // known indices.
    ErrorMgr_SetError(ErrorMgr_FindError(4242));
    ErrorMgr_SetError(18);
    EXPECT_TRUE(log.Contains("Unknown Error -1"));
    EXPECT_TRUE(log.Contains("Unknown Error 18"));
    // 20 + 2 = 22: the refused error and the two unknown ones start a fade as well.
    EXPECT_EQ(env.Fades().Calls().size(), 22u);
    EXPECT_EQ(ErrorMgr_FindError(8003), 7);
    EXPECT_EQ(ErrorMgr_FindError(0), -1);
}

TEST_F(ErrorMgrTest, TheHardwareCheckRunsOutsideModeFourOnly)
{
    ErrorMgr_Update();
    EXPECT_EQ(JvsIo_GetCheckCount(), 1);
    env.SetMode(MODE_ERROR);
    ErrorMgr_Update();
    // The count stays at 1, so the second update made no check.
    EXPECT_EQ(JvsIo_GetCheckCount(), 1);
}

TEST_F(ErrorMgrTest, TheCentreFileIsDeletedOnlyOnTheLiveCabinet)
{
    const struct {
        int32_t role;
        bool kept;
    } cases[] = {{MACHINE_ROLE_DAREDAZUV, true}, {MACHINE_ROLE_LIVE, false}};
    // Each round writes the file anew, so its absence afterwards can only come from the screen of
    // that round.
    for (const auto& c : cases) {
        SysRoot_MakeDirs("/var/spool/wzserv_master");
        std::string centre = env.Root().Host("/var/spool/wzserv_master/center");
        wztest::WriteFile(centre, "host\n");
        env.SetBoard("ABCD12345678901", c.role);
        env.SetMode(MODE_ERROR, 1);
        ErrorMgr_CreateErrorTask();
        env.Step();
        EXPECT_EQ(wztest::FileExists(centre), c.kept) << "role " << c.role;
        wztest::ModeTask()->Kill();
        // The step removes the killed screen before the next round creates its own.
        env.Step();
    }
}

} // namespace

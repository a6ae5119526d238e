// vqapp_test.cpp -- the run loop's order and quit rule, server switches, mode-line choice
#include "framework/app/vqapp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app/vqvidmode.h"
#include "framework/file/vqfileserver.h"
#include "framework/input/vqpad.h"

namespace {

// An application without a window that records its operations.
class RecordingApp : public VqAppBase {
public:
    // Null and zero arguments take the base defaults, and no test here calls Init, so the loop
    // runs without a display or window.
    RecordingApp() : VqAppBase(nullptr, 0, 0, 0, 0, 0, 0, nullptr) {}

    int Initialize() override
    {
        calls.push_back("Initialize");
        VqAppBase::Initialize();
        // The base call has already run by now, so the file server exists even when a test makes
        // this report failure; Finalize then has it to destroy.
        return initResult;
    }
    int PreFrame() override
    {
        calls.push_back("PreFrame");
        return 1;
    }
    // Overrides the hook rather than Update itself, so the base Update still runs and its hook
    // order stays under test. It is recorded as "Update" because it is the first thing Update
    // calls.
    int UpdateHook1() override
    {
        calls.push_back("Update");
        // The count goes up before the comparison, so quitAtFrame 1 quits in the first frame. A
        // value of 0 would never match and Run would not end.
        if (++frames == quitAtFrame) {
            RequestQuit();
        }
        return 1;
    }
    int Draw() override
    {
        calls.push_back("Draw");
        return 1;
    }
    int Finalize() override
    {
        calls.push_back("Finalize");
        return VqAppBase::Finalize();
    }
    // Only records the mode, as there is no display to set a cursor on. The run loop keeps the
    // applied mode itself, which is why GetAppliedCursorMode can still be checked.
    int SetCursorMode(int32_t mode) override
    {
        calls.push_back("Cursor" + std::to_string(mode));
        return 1;
    }

    std::vector<std::string> calls;
    int frames = 0;
    int quitAtFrame = 1;
    int initResult = 1;
};

TEST(VqAppBase, ConstructorDefaultsForZeroArguments)
{
    VqAppBase app(nullptr, 0, 0, 0, 0, 0, 3, nullptr);
    EXPECT_STREQ(app.m_pName, "Vesqua Application Base Sample");
    EXPECT_STREQ(app.m_pTitle, "サンプルフレームワーク");
    EXPECT_EQ(app.m_iWindowWidth, 640);
    EXPECT_EQ(app.m_iScreenHeight, 480);
    EXPECT_EQ(app.m_iRefresh, 60);
    EXPECT_EQ(app.m_iArgc, 3);
    EXPECT_EQ(app.m_iCursorRequested, 0);
    EXPECT_EQ(app.m_iCursorApplied, 1);
    EXPECT_EQ(app.m_iQuit, 0);
    EXPECT_EQ(app.GetDisplay(), nullptr);
}

TEST(VqAppBase, QuitInUpdateFinishesTheFrameThenFinalizes)
{
    RecordingApp app;
    // The quit request comes inside the second Update, yet that frame's Draw must still follow
    // before Finalize. Cursor0 appears only once: after frame one the applied mode equals the
    // requested 0, so frame two has nothing to change.
    app.quitAtFrame = 2;
    EXPECT_EQ(app.Run(), 0);
    // The cursor is hidden on the first frame (requested 0, applied 1), before Update.
    const std::vector<std::string> want = {"Initialize", "PreFrame", "Cursor0", "Update",  "Draw",
                                           "PreFrame",   "Update",   "Draw",    "Finalize"};
    EXPECT_EQ(app.calls, want);
    EXPECT_EQ(app.GetAppliedCursorMode(), 0);
}

TEST(VqAppBase, NoFrameWhenInitializeFailsOrQuitIsAlreadySet)
{
    RecordingApp failing;
    // 0x100 is non-zero as an int but its low byte is 0, so Run takes it as a failure and skips
    // the frames. Finalize is still expected.
    failing.initResult = 0x100; // only the low byte counts
    failing.Run();
    EXPECT_EQ(failing.calls, (std::vector<std::string>{"Initialize", "Finalize"}));

    RecordingApp quitting;
    // With the flag set before Run, Initialize still happens; the flag is tested ahead of the
    // first frame, not after it.
    quitting.RequestQuit();
    quitting.Run();
    EXPECT_EQ(quitting.calls, (std::vector<std::string>{"Initialize", "Finalize"}));
}

TEST(VqAppBase, UpdateStopsAtTheFirstFailingHook)
{
    struct Hooks : VqAppBase {
        Hooks() : VqAppBase(nullptr, 0, 0, 0, 0, 0, 0, nullptr) {}
        int UpdateHook1() override
        {
            ++one;
            return r1;
        }
        int UpdateHook2() override
        {
            ++two;
            return r2;
        }
        int one = 0, two = 0, r1 = 1, r2 = 1;
    } app;
    // Both hooks succeed here, leaving one = 1 and two = 1.
    EXPECT_EQ(app.Update(), 1);
    app.r1 = 0x200; // low byte 0: fails
    // The failing result comes back unchanged, not reduced to 0, and the second hook is skipped,
    // so two stays at 1 while one reaches 2.
    EXPECT_EQ(app.Update(), 0x200);
    EXPECT_EQ(app.two, 1);
    app.r1 = 1;
    app.r2 = 0;
    // The first hook passes again, so the second runs and its 0 becomes the result; the totals end
    // at one = 3 and two = 2.
    EXPECT_EQ(app.Update(), 0);
    EXPECT_EQ(app.one, 3);
    EXPECT_EQ(app.two, 2);
}

TEST(VqAppBase, DisabledServersAreNeitherCreatedNorDestroyed)
{
    RecordingApp app;
    app.m_iFileServerEnabled = 0;
    VqFileServerCreate(); // someone else's server: the application must leave it alone
    VqFileServer* other = VqFileServerGet();
    app.Run();
    EXPECT_EQ(VqFileServerGet(), other);
    // The application left this server running, so the test ends it here; the probe below must
    // start with none to show that Initialize creates one.
    VqFileServerDestroy();

    struct Probe : RecordingApp {
        int PreFrame() override
        {
            // PreFrame runs between Initialize and Finalize, so it can see the server while it is
            // alive. The inherited quitAtFrame of 1 gives exactly one such look.
            hadServer = VqFileServerGet() != nullptr;
            return RecordingApp::PreFrame();
        }
        bool hadServer = false;
    } probe;
    probe.Run();
    EXPECT_TRUE(probe.hadServer);
    EXPECT_EQ(VqFileServerGet(), nullptr); // Finalize destroyed it
}

// ---- mode lines ----

// 60 Hz lines of 1024x768 and their neighbours; refresh = clock x 1000 / (htotal x vtotal).
constexpr VqVideoMode kLine5994 = {25175, 640, 480, 800, 525};    // 59 Hz (59.94)
// 44,900,000 / (1264 x 635) = 55.94, cut to 55.
constexpr VqVideoMode kLine56 = {44900, 1024, 768, 1264, 635};    // 55 Hz
constexpr VqVideoMode kLine60 = {65000, 1024, 768, 1344, 806};    // 60 Hz
// 68,590,000 / (1344 x 806) = 63.32, cut to 63: exactly 3 Hz from 60, which tests that the limit
// itself is excluded.
constexpr VqVideoMode kLine63 = {68590, 1024, 768, 1344, 806};    // 63 Hz
constexpr VqVideoMode kLine5994b = {64900, 1024, 768, 1344, 806}; // 59 Hz

TEST(VqVideoMode, RefreshIsWholeHertzInUnsignedArithmetic)
{
    EXPECT_EQ(VqVideoModeRefresh(kLine5994), 59u);
    EXPECT_EQ(VqVideoModeRefresh(kLine56), 55u);
    EXPECT_EQ(VqVideoModeRefresh(kLine60), 60u);
    EXPECT_EQ(VqVideoModeRefresh(kLine63), 63u);
    // A zero total must give 0 instead of dividing by zero.
    EXPECT_EQ(VqVideoModeRefresh(VqVideoMode{1000, 10, 10, 0, 0}), 0u);
}

TEST(VqVideoMode, SelectsTheFirstLineOfTheSizeWithinThreeHertz)
{
    struct Case {
        const char* what;
        std::vector<VqVideoMode> modes;
        int32_t width, height;
        int want;
    };
    // In the third case index 0 is 3 Hz off and fails, index 1 (59 Hz) passes, and the exact 60 Hz
    // line at index 2 is never reached: order decides, not closeness.
    const Case cases[] = {
        {"59.94 Hz line accepted for 60", {kLine5994}, 640, 480, 0},
        {"55 and 63 Hz rejected", {kLine56, kLine63}, 1024, 768, -1},
        {"first of two qualifying lines wins", {kLine63, kLine5994b, kLine60}, 1024, 768, 1},
        {"size must match exactly", {kLine60}, 1024, 767, -1},
        {"other sizes skipped", {kLine5994, kLine60}, 1024, 768, 1},
        {"empty list", {}, 1024, 768, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VqVideoModeSelect(c.modes.data(), int(c.modes.size()), c.width, c.height, 60), c.want) << c.what;
    }
}

} // namespace

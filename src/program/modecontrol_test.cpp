// modecontrol_test.cpp -- mode switches over two frames, the last request wins, refused modes,
// service tasks in order, the boot screen's first mode, the TEST switch, the camera table
#include "app/modecontrol.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/app_testing.h"
#include "app/appmain.h"
#include "app/errors/errormgr.h"
#include "app/sysinfo.h"
#include "devices/jvsio.h"
#include "framework/platform/vqplatform.h"
#include "graphics/hyenv.h"
#include "graphics/testkit/objects_testing.h"
#include "host/sysroot.h"
#include "program/appframe.h"
#include "program/myapp.h"
#include "program/registry.h"
#include "render/render.h"
#include "testing/testing.h"

namespace {

// A task that notes its deletion.
class WatchedTask : public PnTask {
public:
    WatchedTask(PnTask* parent, bool* deleted) : PnTask(parent), m_pDeleted(deleted) {}
    ~WatchedTask() override { *m_pDeleted = true; }

private:
    bool* m_pDeleted;
};

class ModeControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        memset(VqPlatformGetState(), 0, sizeof(VqPlatformState));
        JvsIo_SetCheckOverride(1); // no simulated I/O board here
    }
    void TearDown() override
    {
        JvsIo_SetCheckOverride(-1);
        App_DestroyTaskRoot();
        hytest::StartFrame(); // the boot screen's records go with the frame
        ShaderMgr_FreeStdShader();
        ErrorMgr_Destroy();
        SysInfo_Destroy();
        memset(VqPlatformGetState(), 0, sizeof(VqPlatformState));
    }

    // The LIVE's delivery control runs commands (ending the delivery processes among them): they
    // are recorded, and none reaches the machine.
    wztest::CmdRecorder m_commands;

    // A cabinet of the role, started with the arguments, with its task root.
    void Start(uint8_t boardModel, bool testStart)
    {
        VqPlatformGetState()->board.boardModel = boardModel;
        SysInfo_Create();
        char prog[] = "wzsatl_corv";
        char dashT[] = "-t";
        char* argv[] = {prog, dashT};
        SysInfo_ParseArgs(testStart ? 2 : 1, argv);
        ErrorMgr_Create();
        ShaderMgr_InitStdShader();
        ASSERT_EQ(App_CreateTaskRoot(), 1);
    }

    // The parts of a frame that concern the modes: error poll, task phases, sweep.
    static void Frame()
    {
        ErrorMgr_Update();
        App_RunTaskPhases();
        App_RunTaskLatePhase();
    }

    // Frames until the mode changes (at most limit); the frames it took.
    static int FramesUntilMode(int32_t mode, int limit)
    {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (ModeControl_GetMode() == mode) {
                return i;
            }
        }
        return -1;
    }

    static bool IsChildOfController(const PnTask* task)
    {
        for (PnTask* t = ModeControl_Get()->GetFirstChild(); t != nullptr; t = t->GetNext()) {
            if (t == task) {
                return true;
            }
        }
        return false;
    }

    wztest::ScopedSysRoot m_root;
    hytest::FrameAreasScope m_areas; // what the boot screen queues lives there
};

TEST_F(ModeControlTest, ServiceTasksInTheirOrderThenTheBootScreen)
{
    wztest::StepRecorder steps;
    Start(2, false);
    const std::vector<std::string> want = {
        "TouchPanel",     "IcCardMgr",  "LightSet",     "Flash",      "ScreenFade",   "RebootScheduler", "CloseTime",
        "Credit",         "Lamp",       "QuizMgr",      "LogoDspMgr", "Glare",        "PostFilter",      "SofdecMgr",
        "ChallengeEvent", "NetResolve", "DownloadTask", "DeliverCtl", "TransferTask", "NickNameMgr"};
    EXPECT_EQ(wztest::StepRecorder::Steps(), want);
    CModeControl* mc = ModeControl_Get();
    ASSERT_NE(mc, nullptr);
    EXPECT_EQ(App_GetTaskSystem()->GetFirstTask(), mc);
    EXPECT_EQ(ModeControl_GetMode(), MODE_BOOT);
    EXPECT_EQ(ModeControl_IsChangeRequested(), 0);
    ASSERT_NE(dynamic_cast<CBootTask*>(mc->m_pModeTask), nullptr);
    // The boot screen is the controller's last child.
    PnTask* last = mc->GetFirstChild();
    while (last != nullptr && last->GetNext() != nullptr) {
        last = last->GetNext();
    }
    EXPECT_EQ(last, mc->m_pModeTask);
}

TEST_F(ModeControlTest, ASwitchKillsInTheFirstFrameAndCreatesInTheSecond)
{
    Start(2, true);
    ModeControl_ReqMode(MODE_GAME, 0);
    Frame();
    Frame();
    ASSERT_EQ(ModeControl_GetMode(), MODE_GAME);
    PnTask* game = ModeControl_Get()->m_pModeTask;
    ASSERT_NE(game, nullptr);
    bool gameDeleted = false, childDeleted = false;
    // Swap in a watched game task with a child of its own.
    game->Kill();
    auto* watched = new WatchedTask(ModeControl_Get(), &gameDeleted);
    new WatchedTask(watched, &childDeleted);
    ModeControl_SetModeTask(watched);
    Frame();
    EXPECT_EQ(ModeControl_GetFrameCount(), 2);

    ModeControl_ReqMode(MODE_ATTRACT, 7);
    Frame();
    EXPECT_TRUE(gameDeleted);
    EXPECT_TRUE(childDeleted);
    EXPECT_EQ(ModeControl_GetMode(), MODE_GAME) << "still the old mode after the kill frame";
    EXPECT_EQ(ModeControl_IsChangeRequested(), 1);
    EXPECT_EQ(ModeControl_Get()->m_pModeTask, nullptr);
    Frame();
    EXPECT_EQ(ModeControl_GetMode(), MODE_ATTRACT);
    EXPECT_EQ(ModeControl_GetSubMode(), 7);
    EXPECT_EQ(ModeControl_GetPrevMode(), MODE_GAME);
    EXPECT_EQ(ModeControl_IsChangeRequested(), 0);
    EXPECT_TRUE(IsChildOfController(ModeControl_Get()->m_pModeTask));
    EXPECT_EQ(ModeControl_GetFrameCount(), 1) << "reset at the switch, counted in that frame's phase 4";
}

TEST_F(ModeControlTest, OnlyTheLastOfTwoRequestsCounts)
{
    Start(2, true);
    ModeControl_ReqMode(MODE_ATTRACT, 1);
    ModeControl_ReqMode(MODE_GAME, 2);
    Frame();
    Frame();
    EXPECT_EQ(ModeControl_GetMode(), MODE_GAME);
    EXPECT_EQ(ModeControl_GetSubMode(), 2);
}

TEST_F(ModeControlTest, AModeOutsideTheTableIsRefused)
{
    Start(2, false);
    for (int32_t mode : {-1, 7, 100}) {
        wztest::LogCapture log;
        ModeControl_ReqMode(mode, 0);
        EXPECT_EQ(ModeControl_IsChangeRequested(), 0) << mode;
        EXPECT_TRUE(log.Contains("request refused")) << mode;
    }
    Frame();
    Frame();
    EXPECT_EQ(ModeControl_GetMode(), MODE_BOOT);
}

TEST_F(ModeControlTest, TestStartGoesToTheRolesTestModeWithoutDrawing)
{
    const struct {
        uint8_t model;
        int32_t mode;
    } roles[] = {{1, MODE_TEST_LIVE}, {2, MODE_TEST_DAREDAZUV}, {0, MODE_TEST_DAREDAZUV}};
    for (const auto& r : roles) {
        Start(r.model, true);
        Frame(); // the boot screen asks at once
        EXPECT_EQ(ModeControl_IsChangeRequested(), 1);
        EXPECT_EQ(ModeControl_Get()->m_iReqMode, r.mode);
        EXPECT_EQ(FramesUntilMode(r.mode, 5), 2) << int(r.model);
        TearDown();
    }
}

TEST_F(ModeControlTest, BootScreenShowsTheShaderProgressThenGoesToTheLogin)
{
    HyEnv screen;
    HySetCurrentEnv(&screen);
    Start(2, false);
    Frame();
    // The progress bar's frame: a closed white 400x60 outline at (312, 440).
    bool outline = false;
    for (const HyPrimTrace& p : screen.m_prims) {
        for (const HyPrimBatch& b : p.batches) {
            outline |= b.vertices.size() == 5 && b.vertices[0].x == 312 && b.vertices[0].y == 440 &&
                       b.vertices[2].x == 712 && b.vertices[2].y == 500 && b.vertices[4].x == 312 &&
                       b.vertices[4].y == 440;
        }
    }
    EXPECT_TRUE(outline);
    HySetCurrentEnv(nullptr);

    const int frames = 1 + FramesUntilMode(MODE_LOGIN, 100);
    // 183 variants in batches of 9: 21 drawing frames, the asking frame, the kill and create frames.
    EXPECT_EQ(frames, 21 + 1 + 2);
}

TEST_F(ModeControlTest, TheStorageErrorMarkerLeadsToTheErrorScreen)
{
    SysRoot_MakeDirs("/tmp/zgzg");
    wztest::WriteFile(m_root.Host("/tmp/zgzg/error_hdd_mount"), "");
    Start(2, false);
    EXPECT_GT(FramesUntilMode(MODE_ERROR, 100), 0);
    EXPECT_EQ(ModeControl_GetSubMode(), 4);
    EXPECT_EQ(ErrorMgr_IsErrorSet(), 1);
}

TEST_F(ModeControlTest, TestSwitchEndsTheProgramOutsideTheTestModes)
{
    MyApp app("t", 640, 480, 640, 480, 60, 0, nullptr);
    App_SetApp(&app);
    Start(2, true);
    App_SetPlatformFlags(1, 1); // the switches are read while the platform is up
    VqPlatformNode& board = VqPlatformGetState()->nodes[0];
    board.node = 1;
    board.system.current = board.system.pressed = 0x80; // newly pressed
    EXPECT_EQ(ModeControl_IsTestQuit(), 0);
    Frame(); // boot screen
    EXPECT_EQ(app.IsQuitRequested(), 1);
    EXPECT_EQ(ModeControl_IsTestQuit(), 1) << "the run command starts the test mode next";

    app.m_iQuit = 0;
    board.system.current = board.system.pressed = 0;
    FramesUntilMode(MODE_TEST_DAREDAZUV, 5);
    ASSERT_EQ(ModeControl_GetMode(), MODE_TEST_DAREDAZUV);
    board.system.current = board.system.pressed = 0x80; // newly pressed
    Frame();
    EXPECT_EQ(app.IsQuitRequested(), 0) << "TEST does nothing in the test modes";
    App_SetPlatformFlags(0, 0);
    App_SetApp(nullptr);
}

TEST_F(ModeControlTest, DestroyingTheTaskRootTakesTheController)
{
    Start(2, false);
    App_DestroyTaskRoot();
    EXPECT_EQ(ModeControl_Get(), nullptr);
    EXPECT_EQ(ModeControl_GetMode(), 0);
}

TEST(ModeControlCameras, EveryLayerHasOneCameraOfTheManager)
{
    std::set<int32_t> used;
    for (int32_t layer = 0; layer < 66; ++layer) {
        const int32_t camera = ModeControl_LayerCamera(layer);
        EXPECT_GE(camera, 0) << layer;
        EXPECT_LT(camera, 38) << layer;
        used.insert(camera);
    }
    const struct {
        int32_t layer, camera;
    } spots[] = {{0, 11},  {1, 13},  {4, 16},  {7, 0},   {10, 3},  {21, 19}, {33, 5}, {45, 7},
                 {50, 12}, {53, 28}, {57, 25}, {61, 34}, {63, 11}, {64, 36}, {65, 34}};
    for (const auto& s : spots) {
        EXPECT_EQ(ModeControl_LayerCamera(s.layer), s.camera) << s.layer;
    }
    EXPECT_EQ(ModeControl_LayerCamera(66), -1);
    EXPECT_EQ(ModeControl_LayerCamera(-1), -1);
    EXPECT_EQ(used.size(), 37u) << "cameras 0-36 each serve some layer";
}

} // namespace

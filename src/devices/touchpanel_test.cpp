// touchpanel_test.cpp -- the touch-panel manager over the simulated panel and JVS board
#include "devices/touchpanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/configmgr.h"
#include "app/config/configrecords.h"
#include "devices/cabinet.h"
#include "hostsim/sim_touchpanel.h"
#include "hostsim/sim_window.h"
#include "testing/cabinetkit.h"
#include "testing/screenkit.h"

namespace {

class TouchPanelTest : public ::testing::Test {
protected:
    explicit TouchPanelTest(int32_t role = MACHINE_ROLE_DAREDAZUV) : cab(env, 1, role)
    {
        CConfigMgr::Create(1024, 768);
        CConfigMgr::Get()->m_iInitialised = 1; // the settings read from the record
        cab.AttachPanel();
    }
    ~TouchPanelTest() override
    {
        CSprite_SetStandInClipLength(0);
        TouchPanel_Destroy();
        env.Step();
        CConfigMgr::Destroy();
    }
    void Create() { ASSERT_EQ(TouchPanel_CreateTask(env.Controller()), 1); }
    // One frame as the program runs it: the board's exchange, the task phases, then the poll.
    void Frame(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            cab.Frame();
            env.Step();
            HostSim_TouchPanelService();
            TouchPanel_Poll();
        }
    }
    static CTouchState* S() { return TouchPanel_Get()->m_pStates[0]; }
    // The bookkeeping's touch-panel event counters (A, B presses).
    static std::vector<int32_t> Presses()
    {
        const uint16_t* c = CConfigMgr::Get()->m_pBook->touchEvent;
        return {c[0], c[1]};
    }
    wztest::ScreenEnv env;
    wztest::CabinetRig cab{env};
};

TEST_F(TouchPanelTest, ATouchBeginsOnceIsHeldAndReleases)
{
    Create();
    ASSERT_EQ(TouchPanel_GetMode(), TOUCH_MODE_PANEL);
    EXPECT_EQ(TouchPanel_GetInitStatus(), 0);
    HostSim_TouchPanelTouch(1, 2048, 1024, 30);
    Frame();
    float p[4];
    EXPECT_EQ(TouchPanel_IsTouching(), 1);
    EXPECT_EQ(TouchPanel_GetPos(p), 1);
    // Not calibrated: the panel's own position.
    EXPECT_FLOAT_EQ(p[0], 2048.0f * 1024.0f / 4095.0f);
    EXPECT_FLOAT_EQ(p[1], 1024.0f * 768.0f / 4095.0f);
    EXPECT_FLOAT_EQ(p[2], 30.0f);
    HostSim_TouchPanelTouch(1, 2100, 1024, 30);
    Frame();
    EXPECT_EQ(TouchPanel_IsTouching(), 0);
    EXPECT_EQ(TouchPanel_GetRect(p), 1);
    EXPECT_FLOAT_EQ(p[0], 2100.0f * 1024.0f / 4095.0f);
    HostSim_TouchPanelTouch(4, 2100, 1024, 0);
    Frame();
    EXPECT_EQ(TouchPanel_IsTouchHeld(), 0);
    EXPECT_EQ(TouchPanel_GetReleasePos(p), 1);
    EXPECT_EQ(TouchPanel_IsReleased(), 1);
    Frame();
    EXPECT_EQ(TouchPanel_IsReleased(), 0);
}

// The window's click (press and release in one frame, hostsim/sim_window.h) is a finger's quick
// tap: the manager reads it began at one poll, held at the next and released at the one after, so
// the testers of the begin, of the held touch and of the release each take it once.
TEST_F(TouchPanelTest, AWindowClickIsATapBegunThenHeldThenReleasedAPollEach)
{
    Create();
    TouchAreaGroup button; // the testers' rectangle about the click
    TouchAreaGroup_SetRects(&button, 1);
    button.rects[0].name = "button";
    button.rects[0].left = 400, button.rects[0].top = 300, button.rects[0].right = 600, button.rects[0].bottom = 500;
    CTouchArea held, begun, released;
    for (CTouchArea* a : {&held, &begun, &released}) {
        TouchArea_Init(a);
        a->group = &button;
    }
    struct Poll {
        int32_t began, held, released;
    };
    std::vector<Poll> polls;
    std::vector<int32_t> heldHits, beginHits, endHits;
    HostSim_WindowPointer(512, 384, true);
    HostSim_WindowPointer(512, 384, false);
    for (int i = 0; i < 5; ++i) {
        HostSim_WindowFrame(); // as the program's frame begins
        Frame();
        polls.push_back({TouchPanel_IsTouching(), TouchPanel_IsTouchHeld(), TouchPanel_IsReleased()});
        heldHits.push_back(TouchArea_HitTestBegin(&held));
        beginHits.push_back(TouchArea_HitTest(&begun));
        endHits.push_back(TouchArea_HitTestEnd(&released));
    }
    const std::vector<int32_t> began = {1, 0, 0, 0, 0}, heldFrames = {0, 1, 0, 0, 0}, releasedFrames = {0, 0, 1, 0, 0};
    for (size_t i = 0; i < polls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(polls[i].began, began[i]);
        EXPECT_EQ(polls[i].held, heldFrames[i]);
        EXPECT_EQ(polls[i].released, releasedFrames[i]);
    }
    EXPECT_EQ(heldHits, heldFrames) << "the held touch's tester (TouchArea_HitTestBegin, the panel's held record)";
    EXPECT_EQ(beginHits, began) << "the touch's tester (TouchArea_HitTest, where the touch began)";
    EXPECT_EQ(endHits, releasedFrames);
    TouchAreaGroup_SetRects(&button, 0);
}

TEST_F(TouchPanelTest, CalibrationMapsCornersAndCentre)
{
    // Centre (500, 400); corners upper left, upper right, lower right, lower left.
    const uint16_t cal[10] = {500, 400, 100, 100, 900, 100, 900, 700, 100, 700};
    const struct {
        float rx, ry, x, y;
    } cases[] = {
        {100, 100, 128, 96},  {900, 100, 896, 96},  {900, 700, 896, 672},
        {100, 700, 128, 672}, {500, 400, 512, 384}, // every weight is 0 at the centre itself
        {300, 250, 320, 240},
    };
    for (const auto& c : cases) {
        float x = 0, y = 0;
        TouchPanel_Calibrate(cal, c.rx, c.ry, &x, &y);
        EXPECT_FLOAT_EQ(x, c.x) << c.rx << "," << c.ry;
        EXPECT_FLOAT_EQ(y, c.y) << c.rx << "," << c.ry;
    }
    const uint16_t none[10] = {};
    float x = 0, y = 0;
    TouchPanel_Calibrate(none, 333.5f, 12.25f, &x, &y);
    EXPECT_EQ(x, 333.5f);
    EXPECT_EQ(y, 12.25f);
    // The manager applies the operator's calibration to what the panel reports.
    memcpy(CConfigMgr::GetConfigData()->touchCalibration, cal, sizeof(cal));
    Create();
    HostSim_TouchPanelTouch(1, 4095, 4095, 1);
    Frame();
    float p[4];
    ASSERT_EQ(TouchPanel_GetPos(p), 1);
    TouchPanel_Calibrate(cal, 1024.0f, 768.0f, &x, &y);
    EXPECT_FLOAT_EQ(p[0], x);
    EXPECT_FLOAT_EQ(p[1], y);
}

TEST_F(TouchPanelTest, HitTestsUseTheBeganPointStrictlyAndLockTheWave)
{
    Create();
    const TouchRect rects[] = {
        {0, 0, 100, 100}, {100, 100, 200, 200}, {TOUCHPANEL_RECT_END, 0, 0, 0}, {0, 0, 999, 999}};
    const TouchRect endFirst[] = {{TOUCHPANEL_RECT_END, 0, 0, 0}, {0, 0, 999, 999}};
    EXPECT_EQ(TouchPanel_HitTestRects(rects, 4), -1); // no touch
    TouchPanel_SetTouch(1, 150, 150);
    EXPECT_EQ(TouchPanel_IsInRect(rects[1]), 1);
    EXPECT_EQ(TouchPanel_IsInRectXY(150, 0, 300, 300), 0); // on the edge
    EXPECT_EQ(TouchPanel_HitTestRects(endFirst, 2), -1);
    EXPECT_EQ(TouchPanel_IsWaveSuppressed(), 0);
    EXPECT_EQ(TouchPanel_HitTestRects(rects, 4), 1);
    EXPECT_EQ(TouchPanel_IsWaveSuppressed(), 1);
    TouchPanel_SetTouch(1, 500, 500);
    EXPECT_EQ(TouchPanel_HitTestRects(rects, 4), -1); // the terminator ends the list
    EXPECT_EQ(TouchPanel_HitTestRects(rects, 0), -1);
    Frame(); // the poll clears the lock
    EXPECT_EQ(TouchPanel_IsWaveSuppressed(), 0);
    // A touch held from an earlier frame is no hit, wherever it is held now.
    TouchPanel_SetTouch(1, 50, 50);
    S()->began = 0;
    EXPECT_EQ(TouchPanel_HitTestRects(rects, 4), -1);
    TouchPanel_SetTouch(0, 0, 0);
}

TEST_F(TouchPanelTest, ButtonsAndAStuckBButton)
{
    Create();
    cab.Buttons(0x03); // A and B
    Frame();
    EXPECT_NE(TouchPanel_IsTrigger(), 0);
    EXPECT_NE(TouchPanel_IsHeldA(), 0);
    EXPECT_EQ(TouchPanel_GetPressA(), 1.0f);
    EXPECT_NE(TouchPanel_IsTriggerB(), 0);
    EXPECT_NE(TouchPanel_IsHold(), 0);
    EXPECT_EQ(S()->bHeldFrames, 1);
    Frame();
    EXPECT_EQ(TouchPanel_IsTrigger(), 0);
    EXPECT_NE(TouchPanel_IsHold(), 0);
    // Three minutes held: B goes quiet until released.
    S()->bHeldFrames = TOUCH_B_STUCK_FRAMES - 1;
    Frame();
    EXPECT_EQ(S()->bHeldFrames, TOUCH_B_STUCK_FRAMES);
    EXPECT_EQ(TouchPanel_IsHold(), 0);
    EXPECT_NE(TouchPanel_IsHeldA(), 0);
    S()->bHeldFrames = TOUCH_B_MAX_FRAMES;
    Frame();
    EXPECT_EQ(S()->bHeldFrames, TOUCH_B_MAX_FRAMES);
    cab.Buttons(0x00);
    Frame();
    EXPECT_EQ(S()->bHeldFrames, 0);
    EXPECT_NE(TouchPanel_IsReleasedA(), 0);
    cab.Buttons(0x01);
    Frame();
    EXPECT_NE(TouchPanel_IsTriggerB(), 0);
}

TEST_F(TouchPanelTest, PressesAreCountedInTheBookkeepingWhileTheEffectsRun)
{
    Create();
    ASSERT_NE(CConfigMgr::Get()->m_pBook, nullptr);
    const std::vector<int32_t> none = Presses();
    cab.Buttons(0x02);
    Frame(); // the press is seen by the next frame's update-post
    Frame();
    EXPECT_EQ(Presses(), none); // effects off
    cab.Buttons(0x00);
    Frame();
    TouchPanel_InitEffects();
    cab.Buttons(0x02);
    Frame();
    cab.Buttons(0x03);
    Frame();
    cab.Buttons(0x00);
    Frame(2);
    EXPECT_EQ(Presses(), (std::vector<int32_t>{none[0] + 1, none[1] + 1}));
    TouchPanel_DisableEffects();
}

// A loader standing in for the archive reader: two groups, or a refusal that leaves none.
std::string g_loadedPath;
int32_t LoadTwoGroups(TouchAreaArchive* archive, const char* path)
{
    g_loadedPath = path;
    archive->groups = TouchAreaArchive_NewGroups(2);
    archive->groupCount = 2;
    archive->groups[0].name = "title";
    archive->groups[1].name = "select";
    TouchAreaGroup_SetRects(&archive->groups[1], 1);
    archive->groups[1].rects[0].name = "ok";
    return 1;
}

// The effects' sprites play a 10-frame stand-in clip (no banks are loaded here).
class TouchEffectsTest : public TouchPanelTest {
protected:
    TouchEffectsTest()
    {
        CSprite_SetStandInClipLength(10);
        Create();
        TouchPanel_InitEffects();
    }
    static CTouchPanelMgr* M() { return TouchPanel_Get(); }
    // The sprites drawn by the last frame, in order.
    std::vector<const CSprite*> Drawn()
    {
        std::vector<const CSprite*> drawn;
        for (const SpriteDrawCall& c : env.Sprites().Calls()) {
            EXPECT_EQ(c.layer, TOUCH_EFFECT_LAYER);
            drawn.push_back(c.sprite);
        }
        return drawn;
    }
    // One frame whose update phase sees a touch beginning at (x, y).
    void TouchFrame(float x, float y)
    {
        TouchPanel_SetTouch(1, x, y);
        Step();
        TouchPanel_SetTouch(0, 0, 0);
    }
    void Step(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            env.Sprites().Clear();
            env.Step();
        }
    }
    static void ExpectAt(const CSprite& s, float x, float y)
    {
        jbMatrix m;
        s.GetMatrix(&m);
        EXPECT_EQ(m.m[12], x);
        EXPECT_EQ(m.m[13], y);
        EXPECT_EQ(m.m[14], 0.0f);
        EXPECT_EQ(m.m[0], 1.0f);
    }
};

TEST_F(TouchEffectsTest, SetUpHiddenOneShotAtTheirPriority)
{
    for (const CSprite* ring : {M()->m_Waves, M()->m_Bravos}) {
        for (int i = 0; i < TOUCH_EFFECT_SPRITES; ++i) {
            EXPECT_EQ(ring[i].IsVisible(), 0);
            EXPECT_EQ(ring[i].GetAutoHide(), 1);
            EXPECT_EQ(ring[i].GetLoop(), 0);
            EXPECT_EQ(ring[i].GetSpeed(), 1.0f);
            EXPECT_EQ(ring[i].GetPriority(), TOUCH_EFFECT_PRIORITY);
        }
    }
    Step();
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(TouchEffectsTest, AWaveRingsWhereATouchBeganAndHidesAtItsEnd)
{
    TouchFrame(300, 200);
    const CSprite& first = M()->m_Waves[1]; // the ring's index moves before it starts one
    EXPECT_EQ(M()->m_iWaveIndex, 1);
    EXPECT_EQ(first.IsVisible(), 1);
    ExpectAt(first, 300, 200);
    EXPECT_EQ(Drawn(), (std::vector<const CSprite*>{&first}));
    Step(); // held, no new touch: no new wave
    EXPECT_EQ(M()->m_iWaveIndex, 1);
    Step(10);
    EXPECT_EQ(first.IsVisible(), 0);
    EXPECT_TRUE(Drawn().empty());

    // Four more touches go round the ring; the fifth reuses the first sprite, which hides again.
    const float xs[] = {10, 20, 30, 40};
    for (float x : xs) {
        TouchFrame(x, 50);
    }
    EXPECT_EQ(M()->m_iWaveIndex, 1);
    ExpectAt(first, 40, 50);
    EXPECT_EQ(Drawn().size(), 4u);
    Step(10);
    for (const CSprite& w : M()->m_Waves) {
        EXPECT_EQ(w.IsVisible(), 0);
    }
}

TEST_F(TouchEffectsTest, AHitOrALockSuppressesTheWaveForOneFrame)
{
    const TouchRect rects[] = {{0, 0, 100, 100}};
    TouchPanel_SetTouch(1, 50, 50);
    ASSERT_EQ(TouchPanel_HitTestRects(rects, 1), 0);
    Step();
    EXPECT_TRUE(Drawn().empty());
    Frame(); // the poll clears the suppression
    TouchPanel_SetTouch(1, 50, 50);
    TouchPanel_Lock();
    Step();
    EXPECT_TRUE(Drawn().empty());
    TouchPanel_Release(0);
    Step();
    EXPECT_EQ(Drawn(), (std::vector<const CSprite*>{&M()->m_Waves[1]}));
    TouchPanel_SetTouch(0, 0, 0);

    // Effects off: no wave and nothing drawn.
    TouchPanel_DisableEffects();
    TouchFrame(60, 60);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(M()->m_iWaveIndex, 1);
}

TEST_F(TouchEffectsTest, BravoIconsTakeTheirClipAndDrawAfterTheWaves)
{
    TouchFrame(300, 200); // a wave at (300, 200)
    TouchPanel_SetTouch(1, 640, 480);
    TouchPanel_ShowBravo(7);
    const CSprite& icon = M()->m_Bravos[1];
    EXPECT_EQ(icon.GetClip(), 3);
    EXPECT_EQ(icon.IsVisible(), 1);
    ExpectAt(icon, 640, 480);
    EXPECT_EQ(TouchPanel_IsWaveSuppressed(), 1);
    Step();
    TouchPanel_SetTouch(0, 0, 0);
    EXPECT_EQ(M()->m_iWaveIndex, 1); // the icon's touch rings no wave
    EXPECT_EQ(Drawn(), (std::vector<const CSprite*>{&M()->m_Waves[1], &icon}));
    const struct {
        int32_t kind, clip;
    } kinds[] = {{-2, 0}, {0, 0}, {2, 2}, {3, 3}};
    for (const auto& k : kinds) {
        TouchPanel_ShowBravo(k.kind);
        EXPECT_EQ(M()->m_Bravos[M()->m_iBravoIndex].GetClip(), k.clip) << k.kind;
    }
    EXPECT_EQ(M()->m_iBravoIndex, 1); // round the ring of four
    Step(12);
    for (const CSprite& b : M()->m_Bravos) {
        EXPECT_EQ(b.IsVisible(), 0);
    }
}

TEST_F(TouchEffectsTest, AutoPlayTouchesRingWavesToo)
{
    CConfigMgr::GetConfigData()->autoPlay = 1;
    Frame(5); // the first scripted touch at (128, 350)
    env.Sprites().Clear();
    env.Step();
    CConfigMgr::GetConfigData()->autoPlay = 0;
    EXPECT_EQ(M()->m_Waves[1].IsVisible(), 1);
    ExpectAt(M()->m_Waves[1], 128, 350);
}

TEST_F(TouchEffectsTest, InitStartsTheManagerAfresh)
{
    TouchPanel_ShowBravo(1);
    TouchFrame(1, 1);
    S()->bHeldFrames = 99;
    TouchPanel_SetAreaLoader(LoadTwoGroups);
    EXPECT_EQ(TouchSerial_Init(), 1);
    TouchPanel_SetAreaLoader(nullptr);
    EXPECT_EQ(TouchPanel_GetAreaGroupCount(), 2);
    EXPECT_EQ(S()->bHeldFrames, 0);
    EXPECT_EQ(TouchPanel_GetMode(), TOUCH_MODE_PANEL); // the panel set up again
    EXPECT_NE(TouchSerial_GetDevice(0), nullptr);
    EXPECT_EQ(TouchSerial_GetDevice(1), nullptr);
    EXPECT_EQ(M()->m_iEffects, 0);
    EXPECT_EQ(M()->m_iWaveIndex, 0);
    EXPECT_EQ(M()->m_iBravoIndex, 0);
    EXPECT_EQ(TouchSerial_Init(), 0); // no loader: an empty archive
    EXPECT_EQ(TouchPanel_GetAreaGroupCount(), 0);
    TouchPanel_Destroy();
    EXPECT_EQ(TouchSerial_Init(), 0);
}

TEST_F(TouchPanelTest, AutoPlayTouchesItsScript)
{
    CConfigMgr::GetConfigData()->autoPlay = 1;
    Create();
    Frame(4);
    EXPECT_EQ(TouchPanel_IsTouching(), 0);
    Frame();
    ASSERT_EQ(TouchPanel_GetMode(), TOUCH_MODE_AUTO);
    float p[4];
    ASSERT_EQ(TouchPanel_GetPos(p), 1);
    EXPECT_EQ(p[0], 128.0f);
    EXPECT_EQ(p[1], 350.0f);
    EXPECT_EQ(p[2], 255.0f);
    EXPECT_EQ(TouchPanel_IsTouchHeld(), 1);
    Frame();
    EXPECT_EQ(TouchPanel_IsTouching(), 0);
    EXPECT_EQ(TouchPanel_IsReleased(), 1);
    Frame(4);
    EXPECT_EQ(TouchPanel_IsTouching(), 1); // the random point, 5 frames later
    Frame(5);
    ASSERT_EQ(TouchPanel_GetPos(p), 1);
    EXPECT_EQ(p[0], 384.0f);
    // 16 touches, then the script starts again: the 17th is entry 0.
    Frame(5 * 14);
    ASSERT_EQ(TouchPanel_GetPos(p), 1);
    EXPECT_EQ(p[0], 128.0f);
    EXPECT_EQ(p[1], 350.0f);
    CConfigMgr::GetConfigData()->autoPlay = 0;
    Frame();
    EXPECT_EQ(TouchPanel_GetMode(), TOUCH_MODE_AUTO); // stays for the run
}

TEST_F(TouchPanelTest, AFailedSetUpLeavesNoPanelAndItsDeviceUnprocessed)
{
    HostSim_TouchPanelSetFaults({true, 0, 0, false, false});
    Create();
    EXPECT_EQ(TouchPanel_GetMode(), TOUCH_MODE_NONE);
    EXPECT_EQ(TouchPanel_GetInitStatus(), 1);
    ASSERT_NE(TouchSerial_GetDevice(0), nullptr) << "the entry stays taken";
    EXPECT_NE(TouchSerial_GetDevice(0)->ready, 2) << "and is never processed";
    TouchSerial_Init(); // the set-up again: the old state and its device go first
    EXPECT_NE(TouchSerial_GetDevice(0), nullptr);
    EXPECT_EQ(TouchSerial_GetDevice(1), nullptr);
    cab.Buttons(0x03);
    Frame();
    EXPECT_EQ(TouchPanel_IsTrigger(), 0);
    EXPECT_EQ(TouchPanel_IsHold(), 0);
}

TEST_F(TouchPanelTest, AreaGroupsComeFromTheArchiveTheLoaderFills)
{
    TouchPanel_SetAreaLoader(LoadTwoGroups);
    Create();
    TouchPanel_SetAreaLoader(nullptr);
    EXPECT_EQ(g_loadedPath, "../../data/touchpanel/touchpanel.tpc");
    ASSERT_EQ(TouchPanel_GetAreaGroupCount(), 2);
    TouchAreaGroup* select = TouchPanel_FindAreaGroup("select");
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select, TouchPanel_GetAreaGroup(1));
    EXPECT_EQ(select->rectCount, 1);
    EXPECT_EQ(TouchPanel_GetAreaGroup(0), TouchPanel_FindAreaGroup("title"));
    EXPECT_EQ(TouchPanel_GetAreaArchive()->groups, TouchPanel_GetAreaGroup(0));
    for (int32_t index : {-1, 2, 1000}) {
        EXPECT_EQ(TouchPanel_GetAreaGroup(index), nullptr) << index;
    }
    EXPECT_EQ(TouchPanel_FindAreaGroup("missing"), nullptr);
    EXPECT_EQ(TouchPanel_FindAreaGroup(nullptr), nullptr);

    // Gone with the manager; a manager without a loader has no groups.
    TouchPanel_Destroy();
    env.Step();
    EXPECT_EQ(TouchPanel_FindAreaGroup("select"), nullptr);
    EXPECT_EQ(TouchPanel_GetAreaArchive(), nullptr);
    Create();
    EXPECT_EQ(TouchPanel_GetAreaGroupCount(), 0);
    EXPECT_EQ(TouchPanel_FindAreaGroup("select"), nullptr);
}

TEST_F(TouchPanelTest, ReleaseSoundsAndDestroyEnds)
{
    Create();
    EXPECT_EQ(TouchPanel_CreateTask(env.Controller()), 0);
    TouchPanel_Lock();
    TouchPanel_Release(1);
    EXPECT_EQ(TouchPanel_IsWaveSuppressed(), 0);
    ASSERT_EQ(env.Sounds().Calls().size(), 1u);
    EXPECT_EQ(env.Sounds().Calls()[0].path, "se/Untouch.adx");
    EXPECT_EQ(env.Sounds().Calls()[0].row, 2);
    EXPECT_EQ(env.Sounds().Calls()[0].column, 358);
    EXPECT_EQ(env.Sounds().Calls()[0].pan, 512.0f);
    EXPECT_EQ(env.Sounds().Calls()[0].force, 0);
    EXPECT_EQ(TouchPanel_Destroy(), 1);
    env.Step();
    EXPECT_EQ(TouchSerial_GetDevice(0), nullptr);
    EXPECT_EQ(TouchPanel_Destroy(), 0);
    float p[4] = {};
    EXPECT_EQ(TouchPanel_GetPos(p), 0);
    EXPECT_EQ(TouchPanel_GetInitStatus(), 0);
}

TEST_F(TouchPanelTest, AManagerMadeBeforeTheOldOneIsGoneUsesAndFreesItsOwnDevice)
{
    for (int round = 0; round < TOUCHSERIAL_DEVICES + 1; ++round) {
        SCOPED_TRACE(round);
        Create();
        ASSERT_EQ(TouchPanel_GetMode(), TOUCH_MODE_PANEL);
        TouchPanel_Destroy(); // killed, still alive until the frame's sweep
        Create();
        ASSERT_EQ(TouchPanel_GetMode(), TOUCH_MODE_PANEL);
        ASSERT_NE(TouchSerial_GetDevice(1), nullptr) << "the next slot";
        HostSim_TouchPanelTouch(1, 2048, 1024, 30);
        Frame();
        EXPECT_EQ(TouchSerial_GetDevice(0), nullptr) << "the old manager freed only its own";
        ASSERT_NE(TouchSerial_GetDevice(1), nullptr);
        EXPECT_EQ(TouchPanel_IsTouching(), 1) << "the new manager reads its own device";
        HostSim_TouchPanelTouch(4, 2048, 1024, 0);
        Frame();
        TouchPanel_Destroy();
        env.Step();
        for (int32_t slot = 0; slot < TOUCHSERIAL_DEVICES; ++slot) {
            EXPECT_EQ(TouchSerial_GetDevice(slot), nullptr) << slot;
        }
    }
}

class LiveTouchPanelTest : public TouchPanelTest {
protected:
    LiveTouchPanelTest() : TouchPanelTest(MACHINE_ROLE_LIVE) {}
};

TEST_F(LiveTouchPanelTest, TheServerCabinetHasNoPanelAndAnswersNothing)
{
    Create();
    EXPECT_TRUE(HostSim_TouchPanelCommands().empty());
    EXPECT_EQ(TouchPanel_GetMode(), TOUCH_MODE_NONE);
    EXPECT_EQ(TouchPanel_GetInitStatus(), 1);
    cab.Buttons(0x03);
    HostSim_TouchPanelTouch(1, 100, 100, 1);
    Frame();
    EXPECT_EQ(TouchPanel_IsTouching(), 0);
    EXPECT_EQ(TouchPanel_IsTrigger(), 0);
    EXPECT_EQ(TouchPanel_IsHold(), 0);
}

} // namespace

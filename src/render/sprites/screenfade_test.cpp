// screenfade_test.cpp -- fade opacities frame by frame, continuing from the shown opacity, the
// hold mode, shake amplitudes and offsets, the switch effect's order and heartbeat, and a missing
// fader
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/core/registry.h"
#include "framework/task/pntask.h"
#include "graphics/hyenv.h"
#include "graphics/hyobjects.h"
#include "graphics/hyscreen.h"
#include "graphicscore/jbrandom.h"
#include "render/effects/postfilter.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/render.h"
#include "render/renderlinks.h"
#include "render/sprites/screenfade.h"
#include "resource/soundmgr.h"

namespace {

// Steps the fader frame by frame and reads the outcome from the primitives recorded on layer 64,
// the camera's scissor and two lists filled by hooks. The fixture creates the managers before the
// fader and removes them after it, and its Frame helper runs Update before Draw, so a value seen
// there already includes that frame's step. The expected numbers rest on a frame delta of 1. The
// lists are globals because the hooks capture nothing, and each fixture empties them. The last
// test works without the fixture and needs the fader to be gone.
std::vector<std::string> g_played;
std::vector<int32_t> g_events;

struct ScreenFade : ::testing::Test {
    ScreenFade()
    {
        HyObjManagerCreate(nullptr);
        AnimSystem_Init();
        AnimTex_CreateRegistry();
        DrawLayer_Create();
        CameraMgr_Create();
        ScreenFade_Create(&root);
        g_played.clear();
        g_events.clear();
        SoundMgr_SetPlayHook([](const SoundPlayCall& c) {
            g_played.push_back(c.path + " " + std::to_string(c.row) + "," + std::to_string(c.column));
        });
        Render_Links().QuizMgr_Event = [](int32_t type, int32_t value, int32_t, int32_t) {
            // Packs both arguments into one number: event 12 with value 4 is stored as 12004. The
            // answer 7 cannot be confused with the plain success value 1.
            g_events.push_back(type * 1000 + value);
            return 7;
        };
    }
    ~ScreenFade() override
    {
        Render_Links().QuizMgr_Event = nullptr;
        SoundMgr_SetPlayHook(nullptr);
        delete PostFilter_Get();
        // The fader's destructor clears the global pointer; otherwise the next fixture's
        // ScreenFade_Create would find it set and build nothing. This runs in the destructor body,
        // while root and tasks still exist.
        delete ScreenFade_Get();
        CameraMgr_Destroy();
        DrawLayer_Destroy();
        AnimTex_DestroyRegistry();
        AnimSystem_Final();
        HyObjManagerDestroy();
    }
    // One frame: update, then draw; the overlay's alpha byte, or -1 when nothing was drawn.
    static int32_t Frame()
    {
        HyEnv* env = DrawLayer_Get(64);
        // Emptied first, so an empty list afterwards means that this frame drew nothing.
        env->m_prims.clear();
        ScreenFade_Get()->Update();
        ScreenFade_Get()->Draw();
        if (env->m_prims.empty()) {
            return -1;
        }
        return int32_t(env->m_prims.back().batches[0].vertices[0].colour >> 24);
    }
    static uint32_t OverlayRgb() { return DrawLayer_Get(64)->m_prims.back().batches[0].vertices[0].colour & 0xFFFFFF; }
    static void Shake(int32_t* dx, int32_t* dy)
    {
        float x0, y0, x1, y1;
        // The scissor's top-left corner serves as the shake offset, since it lies at 0, 0 when the
        // picture is centred.
        CameraMgr_GetViewport(32)->GetScissor(&x0, &y0, &x1, &y1);
        *dx = int32_t(x0);
        *dy = int32_t(y0);
    }
    // Declared before root, which takes its address; members are destroyed in reverse order, so
    // tasks also outlives root.
    PnTaskSystem tasks;
    PnTask root{&tasks};
};

} // namespace

TEST_F(ScreenFade, FadeOutToBlack)
{
    ScreenFade_Start(2, 0, 8.0f);
    EXPECT_EQ(ScreenFade_IsDone(), 0);
    int32_t alpha = 0;
    // 31 steps of 8 give 248, still short of 255. The 32nd reaches 256, is cut to 255 and ends the
    // fade.
    for (int32_t frame = 1; frame <= 31; ++frame) {
        alpha = Frame();
        EXPECT_EQ(ScreenFade_IsDone(), 0) << frame;
    }
    EXPECT_EQ(alpha, 248);
    EXPECT_EQ(OverlayRgb(), 0u);
    EXPECT_EQ(Frame(), 255);
    EXPECT_EQ(ScreenFade_IsDone(), 1);
    // The overlay writes no depth and sits on layer 64 only.
    const HyPrimTrace& rec = DrawLayer_Get(64)->m_prims.back();
    EXPECT_EQ(rec.attr.m_depthWriteOff[0], 1);
    EXPECT_EQ(rec.attr.m_depthWriteOff[2], 1);
    EXPECT_FLOAT_EQ(rec.batches[0].vertices[3].x, 1024.0f);
    EXPECT_FLOAT_EQ(rec.batches[0].vertices[3].z, -1.41f);
    // Draw has gone back from layer 64 to the layer that was selected before.
    EXPECT_EQ(DrawLayer_GetCurrentIndex(), 49);
}

TEST_F(ScreenFade, ContinuesFromTheShownOpacity)
{
    ScreenFade_Start(2, 0, 8.0f);
    for (int32_t i = 0; i < 25; ++i) {
        Frame();
    }
    // The 26th frame: 26 × 8 = 208.
    EXPECT_EQ(Frame(), 208);
    ScreenFade_Get()->m_fLevel = 200.0f;
    // Draw alone, because an Update would first add 8 to the level set by hand.
    ScreenFade_Get()->Draw();
    ASSERT_EQ(ScreenFade_Get()->m_fAlpha, 200.0f);
    ScreenFade_StartFromCurrent(1, 0, 8.0f);
    EXPECT_EQ(ScreenFade_Get()->m_fLevel, 55.0f);
    // The first step takes the level from 55 to 63, and 255 - 63 = 192.
    EXPECT_EQ(Frame(), 192);
}

TEST_F(ScreenFade, HoldKeepsTheOpacityThreeFrames)
{
    ScreenFade_Get()->m_fAlpha = 180.0f; // shown last frame
    ScreenFade_Set(5, 2, 0.0f);
    EXPECT_EQ(Frame(), 180);
    EXPECT_EQ(OverlayRgb(), 0xFFFFFFu);
    EXPECT_EQ(Frame(), 180);
    EXPECT_EQ(Frame(), 180);
    // The third draw used up the hold time and changed the mode, yet still showed 180; only the
    // fourth frame is empty.
    EXPECT_EQ(ScreenFade_Get()->m_iMode, 4);
    EXPECT_EQ(Frame(), -1);
}

TEST_F(ScreenFade, ColourKindsAndModes)
{
    // An alpha of -1 stands for no overlay, and the row's rgb is then not compared. Colour 3 comes
    // out black because only 1 and 2 are white, and mode 6 is one the fader does not know. In the
    // fade-in row the level has already moved to 8 by the first draw.
    const struct {
        int32_t mode, colour;
        int32_t alpha;
        uint32_t rgb;
    } rows[] = {
        {3, 2, 255, 0xFFFFFF}, {3, 1, 255, 0xFFFFFF}, {3, 0, 255, 0}, {3, 3, 255, 0},
        {0, 1, -1, 0},         {4, 1, -1, 0},         {6, 1, -1, 0},  {1, 1, 255 - 8, 0xFFFFFF},
    };
    for (const auto& row : rows) {
        ScreenFade_Start(row.mode, uint32_t(row.colour), 8.0f);
        EXPECT_EQ(Frame(), row.alpha) << row.mode << " " << row.colour;
        if (row.alpha > 0) {
            EXPECT_EQ(OverlayRgb(), row.rgb) << row.mode << " " << row.colour;
        }
    }
    ScreenFade_Start(3, 0, 8.0f);
    ScreenFade_Get()->m_iEnabled = 0;
    EXPECT_EQ(Frame(), -1);
}

TEST_F(ScreenFade, ShakeRunsDownThenCentres)
{
    jbSetRandomSeed(1234);
    ScreenFade_Shake(12);
    // Weaker than the running 12, so it changes nothing.
    ScreenFade_Shake(5);
    EXPECT_EQ(ScreenFade_Get()->m_fShake, 12.0f);
    // The same draws, made alongside.
    jbSetRandomSeed(1234);
    std::vector<std::pair<int32_t, int32_t>> expected;
    // Starts at 11.5 because Update subtracts 0.5 before it uses the value, and ends once the
    // whole part is 0. The count is (11.5 - 1.0) / 0.5 + 1 = 22.
    for (float a = 11.5f; int32_t(a) > 0; a -= 0.5f) {
        const int32_t n = int32_t(a);
        const int32_t r1 = int32_t(jbRandomInt(uint32_t(2 * n)));
        const int32_t r2 = int32_t(jbRandomInt(uint32_t(2 * n)));
        expected.push_back({n - r1, n - r2});
    }
    ASSERT_EQ(expected.size(), 22u); // 11.5 down to 1.0
    // Seeded again so that the fader draws the same numbers. A further random draw during Update,
    // or x and y in the other order, would break the match.
    jbSetRandomSeed(1234);
    for (size_t i = 0; i < expected.size(); ++i) {
        ScreenFade_Get()->Update();
        int32_t dx, dy;
        Shake(&dx, &dy);
        EXPECT_EQ(dx, expected[i].first) << i;
        EXPECT_EQ(dy, expected[i].second) << i;
    }
    EXPECT_FLOAT_EQ(ScreenFade_Get()->m_fShake, 1.0f);
    ScreenFade_Get()->Update(); // 0.5: nothing sent
    ScreenFade_Get()->Update(); // 0.0: nothing sent
    ScreenFade_Get()->Update(); // <= 0 at the start: centred
    int32_t dx, dy;
    Shake(&dx, &dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);

    // The comparison is with what is left of the shake, here 9.2, not with the amplitude it
    // started from.
    ScreenFade_Get()->m_fShake = 9.2f;
    ScreenFade_Shake(5);
    EXPECT_FLOAT_EQ(ScreenFade_Get()->m_fShake, 9.2f);
}

TEST_F(ScreenFade, SwitchEffectInOrder)
{
    PostFilter_Create(&root);
    EXPECT_EQ(ScreenFade_StartSwitch(3, 0), 1);
    EXPECT_EQ(g_played, std::vector<std::string>{"se/49_Switch.adx 2,145"});
    EXPECT_EQ(ScreenFade_IsSwitching(), 1);
    EXPECT_EQ(ScreenFade_GetSwitchArg(), 3);
    CScreenFade* f = ScreenFade_Get();
    EXPECT_EQ(f->m_iMode, 1);
    EXPECT_EQ(f->m_iColour, 1);
    EXPECT_EQ(f->m_fSpeed, 5.0f);
    // The start only records the request; the mode is still -1 until the next Update turns the
    // filter on.
    EXPECT_EQ(PostFilter_GetMode(), -1);
    Frame();
    EXPECT_EQ(PostFilter_GetMode(), 1);
    EXPECT_EQ(PostFilter_GetState(1)->Get("Rate"), 1.0f);
    EXPECT_TRUE(g_events.empty());

    g_played.clear();
    // With the heartbeat the result is the quiz event's answer instead of 1.
    EXPECT_EQ(ScreenFade_StartSwitch(4, 1), 7);
    EXPECT_EQ(g_events, std::vector<int32_t>{12004});
    g_played.clear();
    for (int32_t frame = 1; frame <= 170; ++frame) {
        Frame();
    }
    // Frames 1, 85 and 169.
    EXPECT_EQ(g_played, std::vector<std::string>(3, "se/HeartBeat03.adx 2,274"));
    ScreenFade_StopHeartbeat();
    // The next beat would be due on frame 253, or 83 frames from here, so 100 frames are enough to
    // catch a heartbeat that went on.
    for (int32_t frame = 0; frame < 100; ++frame) {
        Frame();
    }
    EXPECT_EQ(g_played.size(), 3u);
    ScreenFade_ClearSwitch();
    EXPECT_EQ(ScreenFade_IsSwitching(), 0);
}

TEST(ScreenFadeMissing, NeutralAnswersAndTheHookStillHears)
{
    ASSERT_EQ(ScreenFade_Get(), nullptr);
    // Static so that the lambda can write to it without a capture, which it needs to convert to
    // the hook's function pointer type.
    static int32_t heard = 0;
    ScreenFadeHook old = ScreenFade_SetHook([](const ScreenFadeCall& c) { heard = c.mode; });
    ScreenFade_Start(2, 0, 8.0f);
    EXPECT_EQ(heard, 2);
    ScreenFade_SetHook(old);
    EXPECT_EQ(ScreenFade_IsDone(), 1);
    EXPECT_EQ(ScreenFade_StartSwitch(1, 1), 0);
    EXPECT_EQ(ScreenFade_IsSwitching(), 0);
    EXPECT_EQ(ScreenFade_GetSwitchArg(), 0);
    // There is no result to compare: these two calls pass by returning without a fader.
    ScreenFade_Shake(10);
    ScreenFade_ClearSwitch();
}

// logodsp_test.cpp -- the small logo by mode, attract screen and game sequence, on its bank
#include "screens/flow/logodsp.h"

#include <gtest/gtest.h>

#include "app/links.h"
#include "game/tutorialstate.h"
#include "screens/attract/advertise.h"
#include "screens/attract/attract.h"
#include "testing/quizscreenkit.h"
#include "tools/devdata/widgetsdata.h"

namespace {

// Drives the small logo overlay one frame at a time and checks the kind it shows, its clip, its
// place and the layer it is drawn on. The fixture's link answers with g_sequence, so a test sets
// the game sequence by writing this variable and then stepping the environment; in attract mode
// the state in Advertise_TaskView() takes that part. The variable keeps its value from one test to
// the next, so a test that depends on it sets it first.
int32_t g_sequence = 0;

class LogoDspTest : public ::testing::Test {
protected:
    LogoDspTest()
    {
        // The banks have to be in place before the first step, because that step sets up the
        // sprite.
        wzbank::Drive drive;
        wzdev::AddWidgetBanks(&drive);
        env.UseBanks(drive);
        wztest::QuizScreen::LoadBank("common");
        App_Links().Game_GetSequence = [] { return g_sequence; };
        LogoDspMgr_Create(env.Controller());
        LogoDspMgr_Create(env.Controller()); // one task
        env.Step();                          // the sprite is set up
        logo = LogoDspMgr_Get();
    }
    ~LogoDspTest() override
    {
        // The advertise view, the attract state and the links outlive the fixture, so they are put
        // back for the next test.
        Advertise_TaskView() = AdvertiseTaskView{};
        AttractState_SetUp(0);
        App_ResetLinks();
    }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    LogoDspMgr* logo = nullptr;
};

TEST_F(LogoDspTest, ShownInTheListedSequencesAndFadedInOnce)
{
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->m_iSetUp, 1);
    const struct {
        int32_t sequence, shown;
    } rows[] = {{0, 2},  {3, 2},  {4, 2},  {5, 2},  {6, 2},  {7, 2},  {8, 0},  {9, 2},  {18, 2}, {19, 2}, {20, 0},
                {45, 2}, {46, 0}, {47, 2}, {48, 2}, {49, 2}, {50, 2}, {51, 2}, {52, 2}, {53, 2}, {54, 0}};
    for (const auto& r : rows) {
        // Without this step a row could pass on what the row before left behind: 3 to 7 all expect
        // kind 2.
        g_sequence = 8; // hidden first
        env.Step();
        g_sequence = r.sequence;
        env.Step();
        EXPECT_EQ(logo->m_iShownKind, r.shown) << r.sequence;
        EXPECT_EQ(logo->m_Sprite.IsVisible(), r.shown != 0 ? 1 : 0) << r.sequence;
    }
    // SELECT to RESULT: no second fade-in.
    g_sequence = 19;
    env.Step(30);
    ASSERT_EQ(logo->m_Sprite.GetClip(), 2) << "the fade-in ended, the loop plays";
    // 45 is a listed sequence too, so the logo stays up; a second fade-in would put the sprite
    // back on clip 0.
    g_sequence = 45;
    env.Step();
    EXPECT_EQ(logo->m_Sprite.GetClip(), 2);
    g_sequence = 20;
    env.Step();
    EXPECT_EQ(logo->m_Sprite.IsVisible(), 0) << "hidden at once";
}

TEST_F(LogoDspTest, AttractScreensFifteenAndSixteenErrorModeAndTheCalls)
{
    env.SetMode(MODE_ATTRACT);
    AttractState_SetUp(1); // the attract task's view, its pages set below
    for (int32_t screen : {0, 14, 15, 16, 17}) {
        // The state is one above the screen number, so screens 15 and 16 are states 16 and 17;
        // screen 0 stands for state 0.
        Advertise_TaskView().state = screen == 0 ? 0 : screen + 1; // the page of that sequence
        env.Step();
        EXPECT_EQ(logo->m_iShownKind, screen == 15 || screen == 16 ? 1 : 0) << screen;
    }
    Advertise_TaskView().state = ADVSTATE_ADICON1;
    env.Step();
    env.SetMode(MODE_ERROR);
    env.Step();
    EXPECT_EQ(logo->m_iShownKind, 0);

    LogoDspMgr_FadeIn(2);
    EXPECT_EQ(logo->m_iShownKind, 2);
    EXPECT_EQ(logo->m_Sprite.GetClip(), 0);
    LogoDspMgr_FadeIn(3);
    EXPECT_EQ(logo->m_iShownKind, 0);
    EXPECT_EQ(logo->m_Sprite.IsVisible(), 0);

    jbMatrix before = logo->m_Matrix;
    // Translations add up: two moves of 10 take x from 50 to 70.
    LogoDspMgr_SetTranslateXYZ(10.0f, 0.0f, 0.0f);
    LogoDspMgr_SetTranslateXYZ(10.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(logo->m_Matrix.m[12], before.m[12] + 20.0f);
    EXPECT_FLOAT_EQ(before.m[12], 50.0f);
    EXPECT_FLOAT_EQ(before.m[13], 40.0f);
    LogoDspMgr_Delete();
    EXPECT_EQ(LogoDspMgr_Get(), nullptr);
    LogoDspMgr_FadeIn(1); // nothing without the task
}

// The layer the logo was drawn on in the next frame, -1 not drawn.
int32_t DrawnLayer(wztest::ScreenEnv& env, const LogoDspMgr* logo)
{
    // Clearing first leaves just the draw calls of the one step that follows.
    env.Sprites().Clear();
    env.Step();
    int32_t layer = -1;
    for (const SpriteDrawCall& d : env.Sprites().Calls()) {
        layer = d.sprite == &logo->m_Sprite ? d.layer : layer;
    }
    return layer;
}

TEST_F(LogoDspTest, DrawnOnTheTutorialsLayerWhileOneRunsElseByMode)
{
    g_sequence = 0;
    env.Step();
    EXPECT_EQ(DrawnLayer(env, logo), 62);
    Tutorial_Publish(1, 0);
    EXPECT_EQ(DrawnLayer(env, logo), 64);
    env.SetMode(MODE_ATTRACT);
    AttractState_SetUp(1);
    Advertise_TaskView().state = ADVSTATE_ADICON1;
    env.Step();
    EXPECT_EQ(DrawnLayer(env, logo), 64);
    Tutorial_Publish(0, -1);
    EXPECT_EQ(DrawnLayer(env, logo), 61);
}

} // namespace

// guide_test.cpp -- the operation guide frame by frame on its development bank with clips of 4
// (in), 6 (out), 10 (idle), 3 (reaction) and 3 (warning) frames: the fade queue, the warning
// clock, and each kind's reactions and warnings to the panel's touch and its touch switch
#include "displays/ingame/guide.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "displays/ingame/guidemgr.h"
#include "game/tutorialstate.h"
#include "testing/quizscreenkit.h"
#include "tools/devdata/widgetsdata.h"

namespace {

// Drives one guide manager a frame at a time and checks its sprites, counters and recorded sounds
// after chosen numbers of frames. The fixture builds the manager over made-up animation banks and
// waits until its sprites are set up; the tests then send requests through the GuideMgr_*
// functions and read the results from the manager's public fields. Because a guide's clips must
// run their course before the next one is shown, the order and number of steps are part of what is
// tested. The last test works without the fixture, so that it starts with no guide at all.
constexpr int kIn = 4, kOut = 6;
constexpr const char* kNames[] = {"OperationGuid_A", "OperationGuid_B", "OperationGuid_C",
                                  "OperationGuid_D", "OperationGuid_E", "OperationGuid_F",
                                  "OperationGuid_G", "OperationGuid_H", "OperationGuid_I"};

// The guide is reached through global functions, so a test that needs one in a known state goes
// through this fixture, which creates it and deletes it again. The destructor body runs while env
// still exists, since members are destroyed after it.
class GuideTest : public ::testing::Test {
protected:
    GuideTest() : env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME)
    {
        // One step moves the animations by one frame, which lets the tests compare step counts
        // directly with the clip lengths.
        wztest::SetFrameDelta(1.0f);
        env.UseAnimation();
        wzbank::Drive drive;
        wzdev::QuizStageOptions o;
        for (const char* name : kNames) {
            // The keys are the GuideClip values: 0 in, 1 out, 2 idle, 3 react, 4 warn. All nine
            // kinds get the same lengths, so one frame count holds for every kind.
            o.sprites.lengths[name] = {{0, kIn}, {1, kOut}, {2, 10}, {3, 3}, {4, 3}};
        }
        wzdev::AddWidgetBanks(&drive, o);
        env.UseBanks(drive);
        env.UseDevices();
        GuideMgr_Create(env.Controller());
        guide = GuideMgr_Get();
        // Setting up takes some frames, so the fixture steps until m_iSetUp is set, giving up
        // after 60 frames rather than hanging.
        for (int i = 0; i < 60 && !guide->m_iSetUp; ++i) {
            env.Step();
        }
    }
    // GuideMgr_Create keeps a guide that already exists, so one left behind would carry its state
    // into the next test.
    ~GuideTest() override { GuideMgr_Delete(); }
    int Sounds(const char* path)
    {
        int n = 0;
        for (const SoundPlayCall& c : env.Sounds().Calls()) {
            if (c.path == path) {
                EXPECT_EQ(c.row, 2);
                // Any path other than the reaction sound is held to the warning's column, so the
                // helper fits just these two sounds.
                EXPECT_EQ(c.column, std::string(path) == "se/Untouch.adx" ? 358 : 371);
                ++n;
            }
        }
        return n;
    }
    // Guide kind faded in and idle.
    void ShowIdle(int32_t kind)
    {
        GuideMgr_FadeIn(kind);
        // Both conditions are needed: after an earlier guide the request may still be waiting, and
        // once shown the new guide first plays its in clip. A failed assertion below leaves only
        // this helper, not the test that called it.
        for (int i = 0; i < 100 && !(guide->m_iCurrent == kind && guide->Sprite(kind)->GetClip() == GUIDE_CLIP_IDLE);
             ++i) {
            env.Step();
        }
        ASSERT_EQ(guide->Sprite(kind)->GetClip(), GUIDE_CLIP_IDLE);
    }
    wztest::ScreenEnv env;
    CGuideMgr* guide = nullptr;
};

TEST_F(GuideTest, AFadeInWaitsForTheShownGuidesFadeOut)
{
    ASSERT_EQ(guide->m_iSetUp, 1);
    for (int32_t k = 1; k <= 9; ++k) {
        EXPECT_FALSE(guide->Sprite(k)->IsVisible());
        EXPECT_EQ(guide->Sprite(k)->GetPriority(), 1990);
    }
    EXPECT_EQ(GuideMgr_FadeIn(2), 2);
    // No frame has run between the two requests, so the second simply replaces the first and guide
    // 2 never appears.
    EXPECT_EQ(GuideMgr_FadeIn(1), 1);
    env.Step();
    EXPECT_EQ(guide->m_iCurrent, 1) << "only the last request is shown";
    EXPECT_FALSE(guide->Sprite(2)->IsVisible());
    EXPECT_EQ(guide->Sprite(1)->GetClip(), GUIDE_CLIP_IN);
    env.Step(kIn);
    EXPECT_EQ(guide->Sprite(1)->GetClip(), GUIDE_CLIP_IDLE);

    GuideMgr_FadeIn(3);
    env.Step();
    EXPECT_EQ(guide->Sprite(1)->GetClip(), GUIDE_CLIP_OUT);
    EXPECT_EQ(guide->m_iRequested, 3) << "the request waits";
    // Starts at 1 because the step that began the out clip is already one of its 6 frames; the
    // loop adds the other 5. The bound of 50 ends the loop if the sprite never hides.
    int frames = 1;
    while (guide->Sprite(1)->IsVisible() && frames < 50) {
        env.Step();
        ++frames;
        EXPECT_FALSE(guide->Sprite(3)->IsVisible());
    }
    EXPECT_EQ(frames, kOut);
    env.Step();
    EXPECT_EQ(guide->m_iCurrent, 0) << "the update after the out animation ends";
    env.Step();
    EXPECT_EQ(guide->m_iCurrent, 3);
    EXPECT_TRUE(guide->Sprite(3)->IsVisible());
    EXPECT_EQ(guide->Sprite(3)->GetClip(), GUIDE_CLIP_IN);

    // Set to values unlike the defaults of 5 and 0, so that the reset by the fade-out can be seen.
    GuideMgr_SetWarnTimer(9.0f, 1);
    GuideMgr_FadeOut();
    EXPECT_EQ(guide->m_iWarnTime, 5) << "any fade-out resets the warning";
    EXPECT_EQ(guide->m_iWarnRepeat, 0);
    EXPECT_EQ(guide->m_iWarnRunning, 0);
    // The out clip's 6 frames and two more, enough for the later update that sets m_iCurrent back
    // to 0.
    env.Step(kOut + 2);
    EXPECT_EQ(guide->m_iCurrent, 0);
}

TEST_F(GuideTest, TheWarningComesAfterTheWholeSecondsOnceOrRepeating)
{
    struct Case {
        float seconds;
        int32_t repeat;
        int warnings; // in 400 frames
    };
    // At 60 frames a second, 2.9 is cut to 2 seconds and the sound needs more than 120 frames.
    // Repeating, it then fits 3 times into 400 frames, where an uncut 174 would fit only twice.
    // Ten seconds need 600 frames and give none.
    for (const Case& c : {Case{2.9f, 0, 1}, Case{2.9f, 1, 3}, Case{10.0f, 0, 0}}) {
        SCOPED_TRACE(c.seconds + c.repeat);
        ShowIdle(2);
        env.Sounds().Clear();
        GuideMgr_SetWarnTimer(c.seconds, c.repeat);
        EXPECT_EQ(guide->m_iWarnTime, int32_t(c.seconds));
        env.Step(120);
        EXPECT_EQ(Sounds("se/attention.adx"), 0) << "not before more than the time";
        env.Step(280);
        EXPECT_EQ(Sounds("se/attention.adx"), c.warnings);
        GuideMgr_FadeOut();
        env.Step(kOut + 2);
    }
}

// Each kind's reactions to the panel's touch and to its touch switch, and whether 70 frames of a
// one-second warning clock end in a warning when the input came at frame 41.
TEST_F(GuideTest, EachKindReactsAndWarnsByItsRule)
{
    struct Case {
        int32_t kind;
        int reactTouch, reactSwitch;
        int warnAfterTouch, warnAfterSwitch;
    };
    // Kinds 2, 3 and 7 react to the panel but still warn after it, while the switch holds the
    // warning back; kinds 4 to 6 are the reverse. Kinds 1, 8 and 9 give no warning after either
    // input.
    const Case cases[] = {
        {1, 1, 0, 0, 0}, {2, 1, 0, 1, 0}, {3, 1, 0, 1, 0}, {4, 0, 1, 0, 1}, {5, 0, 1, 0, 1},
        {6, 0, 1, 0, 1}, {7, 1, 0, 1, 0}, {8, 1, 1, 0, 0}, {9, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ShowIdle(c.kind);
        for (int input = 0; input < 2; ++input) {
            env.Step(12); // the reaction's clip over
            env.Sounds().Clear();
            // Restarted after the 12 frames, so the input falls on frame 41 of the clock. The 30
            // frames that follow bring it to 71, past the 60 of one second, unless the input set
            // it back.
            GuideMgr_SetWarnTimer(1.0f, 0);
            env.Step(40);
            if (input == 0) {
                env.Touch(512, 384);
                env.Step();
                env.Release();
            } else {
                env.Press(wztest::SWITCH_A);
                env.Step();
            }
            EXPECT_EQ(Sounds("se/Untouch.adx"), input == 0 ? c.reactTouch : c.reactSwitch) << input;
            env.Step(30);
            EXPECT_EQ(Sounds("se/attention.adx"), input == 0 ? c.warnAfterTouch : c.warnAfterSwitch) << input;
        }
        GuideMgr_FadeOut();
        env.Step(kOut + 2);
    }
}

TEST_F(GuideTest, DisabledReactionsNeitherReactNorWarnNorCount)
{
    ShowIdle(8);
    GuideMgr_SetErrorEnable(0);
    GuideMgr_SetWarnTimer(1.0f, 1);
    env.Sounds().Clear();
    // Kind 8 reacts to the switch when enabled, so silence here comes from the disabling alone.
    env.Press(wztest::SWITCH_A);
    env.Step(200);
    EXPECT_EQ(Sounds("se/Untouch.adx"), 0);
    EXPECT_EQ(guide->m_iWarnElapsed, 0);
    GuideMgr_SetErrorEnable(1);
    env.Press(wztest::SWITCH_A);
    env.Step();
    // The sounds were not cleared in between, so a count of 1 also shows that the press made while
    // disabled was not kept for later.
    EXPECT_EQ(Sounds("se/Untouch.adx"), 1);
}

TEST_F(GuideTest, DrawnOnTheTutorialsLayerWhileOneRunsUnlessFixed)
{
    ShowIdle(1);
    const struct {
        int32_t fixed, tutorial, layer;
    } rows[] = {{0, 0, 62}, {0, 1, 64}, {1, 1, 62}, {1, 0, 62}};
    for (const auto& r : rows) {
        EXPECT_EQ(GuideMgr_SetFixedLayer(r.fixed), r.fixed);
        Tutorial_Publish(r.tutorial, 0);
        env.Sprites().Clear();
        env.Step();
        // Stays -1 when the guide's sprite is not drawn at all, which fails every row.
        int32_t layer = -1;
        for (const SpriteDrawCall& d : env.Sprites().Calls()) {
            layer = d.sprite == guide->Sprite(1) ? d.layer : layer;
        }
        EXPECT_EQ(layer, r.layer) << "fixed " << r.fixed << " tutorial " << r.tutorial;
    }
    // The tutorial state is published outside the fixture and outlives it, so it is put back for
    // the tests that follow.
    Tutorial_Publish(0, -1);
}

TEST(GuideNone, EveryCallAnswersItsNoGuideValue)
{
    wztest::ScreenEnv env;
    ASSERT_EQ(GuideMgr_Get(), nullptr);
    EXPECT_EQ(GuideMgr_FadeIn(3), 0);
    GuideMgr_FadeOut();
    GuideMgr_SetErrorEnable(1);
    GuideMgr_SetWarnTimer(2.0f, 1);
    EXPECT_EQ(GuideMgr_SetFixedLayer(1), 0);
    GuideMgr_Delete();
    GuideMgr_Create(env.Controller());
    CGuideMgr* guide = GuideMgr_Get();
    ASSERT_NE(guide, nullptr);
    GuideMgr_Create(env.Controller());
    EXPECT_EQ(GuideMgr_Get(), guide) << "one guide";
    GuideMgr_Delete();
    EXPECT_EQ(GuideMgr_Get(), nullptr);
    // The pointer is still read after the deletion: the guide is marked killed and no longer
    // reachable through GuideMgr_Get, but its object has not been freed yet.
    EXPECT_TRUE(guide->IsKilled());
    env.Step();
}

} // namespace

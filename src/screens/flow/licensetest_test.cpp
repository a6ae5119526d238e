// licensetest_test.cpp -- the rank-licence exam notice: none outside an exam, the level, condition
// and stamps of the exam's plays in order, the notice's length
#include "screens/flow/licensetest.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "game/cgame.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "resource/databank.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/flowscreens_testing.h"
#include "testing/screenkit.h"
#include "tools/devdata/gameoverdata.h"
#include "tools/devdata/widgetsdata.h"

namespace {

// Drives the notice step by step in a screen environment with development banks, and checks its
// states, stamps and timing. The fixture puts its own default game parameters in the global
// pointer and creates the skip bar, then undoes both. Tests write the player's exam values before
// they create the task, because its constructor copies them. Waiting loops have a step limit, so a
// notice that gets stuck fails a check instead of hanging the run. Tests that create a task end by
// killing it and stepping once more.
class LicenseTest : public ::testing::Test {
protected:
    LicenseTest()
    {
        // One step then counts as one frame, which the frame counts in the tests rely on.
        wztest::SetFrameDelta(1.0f);
        env.UseAnimation();
        wzbank::Drive drive;
        wzdev::AddWidgetBanks(&drive);
        wzdev::AddGameOverBanks(&drive);
        env.UseBanks(drive);
        // Remembered before the global is replaced, for the destructor to put back.
        m_saved = g_pGameParam;
        m_params = std::make_unique<GameParam>();
        GameParam_SetDefaults(m_params.get());
        g_pGameParam = m_params.get();
        env.UseGame();
        SkipBar_Create(env.Controller());
    }
    ~LicenseTest() override
    {
        SkipBar_Delete();
        // Restored before m_params is destroyed, as members go after this body, so the global
        // never points at freed parameters.
        g_pGameParam = m_saved;
    }
    // A reference into the player's own card data, so assignments through it are what the next
    // notice reads.
    PlayerStatus& Status() { return Game_GetMyPlayerData()->m_ICCardData.m_PlayerStatus; }

    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    std::unique_ptr<GameParam> m_params;
    GameParam* m_saved = nullptr;
};

TEST_F(LicenseTest, OutsideAnExamTheNoticeIsFinishedAtOnceAndLoadsNothing)
{
    Status().Licence = 0;
    auto* t = new CV2LicenseTest(env.Controller(), 3000);
    EXPECT_EQ(t->IsFinished(), 1);
    // Several updates, to show that the task does not request its bank later either.
    env.Step(5);
    EXPECT_EQ(DataBankMgr_IsLoaded("v2_licensetest"), 0);
    EXPECT_EQ(t->m_bLayoutReady, 0);
    t->Kill();
    env.Step();
}

TEST_F(LicenseTest, TheStampsRunFromTheFirstExamPlayAndAResultOfFourShowsNone)
{
    Status().Licence = 3;
    Status().LicencePlayNum = 3;
    // Level 3 reads entry 2, since the notice looks up its level less one.
    m_params->LicenceTestContents_Tbl[2] = 2; // the third level's condition
    PlayData& plays = Game_GetMyPlayerData()->m_ICCardData.m_PlayData;
    for (const int32_t r : {3, 0, 0}) { // the exam's plays, the latest last
        plays.AddResult(r, 0);
    }
    plays.SetHistory(4); // the latest play's code is not a placing
    // From the latest play back the history is now 4, 0, 3, so the stamps from the first play on
    // stand for 3, 0, 4.
    ASSERT_EQ(plays.GetHistory(0), 4);
    auto* t = new CV2LicenseTest(env.Controller(), 3000);
    EXPECT_EQ(t->IsFinished(), 0);
    int frames = 0;
    // The bank must load and the sprites be set up before the states move, so the number of steps
    // is not fixed.
    while (t->m_Phase.Phase() < 2 && frames < 200) {
        env.Step();
        ++frames;
    }
    ASSERT_EQ(t->m_Phase.Phase(), 2);
    EXPECT_EQ(t->m_iCondition, 2);
    EXPECT_EQ(t->m_Plate.IsVisible(), 1);
    EXPECT_EQ(t->m_Stamps[0].IsVisible(), 1);
    // Condition 2 belongs to the group up to 4, where result 3 alone gives frame 1 and result 0
    // gives frame 2.
    EXPECT_FLOAT_EQ(t->m_Stamps[0].GetFrame(), 1.0f) << "the first play: result 3";
    EXPECT_EQ(t->m_Stamps[1].IsVisible(), 1);
    EXPECT_FLOAT_EQ(t->m_Stamps[1].GetFrame(), 2.0f) << "result 0";
    EXPECT_EQ(t->m_Stamps[2].IsVisible(), 0) << "result 4";
    // Only three plays were counted, so the fourth stamp is never switched on.
    EXPECT_EQ(t->m_Stamps[3].IsVisible(), 0);
    // The stamps are drawn on the plate's elements 46-50, along it.
    env.Sprites().Clear();
    // One step after the clearing, so that the positions read below come from a single picture.
    env.Step();
    for (int32_t i = 0; i < 2; ++i) {
        const std::pair<int32_t, int32_t> at = {int32_t(wzdev::kLicenceNoticePlate.x + wzdev::LicenceNoticeStampX(i)),
                                                int32_t(wzdev::kLicenceNoticePlate.y)};
        EXPECT_EQ(wztest::DrawnAt(env.Sprites(), t->m_Stamps[i]), at) << i;
    }
    int shown = 0;
    while (t->IsFinished() == 0 && shown < 600) {
        env.Step();
        ++shown;
    }
    // The shown state needs more than 240 frames and the closing state more than 60; the upper
    // bound leaves a few steps for the changes between states.
    EXPECT_GT(shown, 240 + 60);
    EXPECT_LT(shown, 240 + 60 + 10);
    t->Kill();
    env.Step();
}

// The states one after another with their frames: 0 and 1 more than 0 each (0 from before its
// first step), 2 more than 240, 3 more than 0, 4 more than 60 until finished.
TEST_F(LicenseTest, EachStateHoldsItsFramesUntilTheNoticeIsFinished)
{
    Status().Licence = 1;
    Status().LicencePlayNum = 0;
    // Made before the task, so that it is in place for the notice's first state.
    wztest::PhaseRecorder phases;
    auto* t = new CV2LicenseTest(env.Controller(), 3000);
    int closing = 0;
    for (int n = 0; t->IsFinished() == 0 && n < 600; ++n) {
        // Read before the step, so this counts the steps that begin in the closing state, the one
        // that finishes the notice included.
        closing += t->m_Phase.Phase() == LICENSE_CLOSING;
        env.Step();
    }
    // The closing state is not in this course, as its row leads back to itself; the loop's own
    // count covers it.
    const wztest::PhaseCourse want = {{"start", 0 + 2}, {"open", 0 + 1}, {"shown", 240 + 1}, {"close", 0 + 1}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CV2LicenseTest"), want);
    EXPECT_EQ(closing, 60 + 1);
    t->Kill();
    env.Step();
}

TEST_F(LicenseTest, WithoutTheGameParametersTheNoticeShowsItsDefaults)
{
    // Had the constructor read this 0, the notice would be finished at once, so the check for an
    // unfinished task proves that it was skipped.
    Status().Licence = 0; // not read without the parameters
    g_pGameParam = nullptr;
    auto* t = new CV2LicenseTest(env.Controller(), 3000);
    EXPECT_EQ(t->IsFinished(), 0);
    EXPECT_EQ(t->m_iLevel, 1);
    EXPECT_EQ(t->m_iCondition, 9);
    EXPECT_EQ(t->m_iPlays, 4);
    const int32_t results[5] = {0, 1, 2, 3, 4};
    for (int32_t n = 0; n < 5; ++n) {
        EXPECT_EQ(t->m_aResults[n], results[n]) << n;
    }
    int frames = 0;
    while (t->m_Phase.Phase() < 2 && frames < 200) {
        env.Step();
        ++frames;
    }
    // Condition 9: the four plays' results 3, 2, 1, 0 from the first, frames 0, 0, 2, 2.
    const float stamps[4] = {0.0f, 0.0f, 2.0f, 2.0f};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(t->m_Stamps[i].IsVisible(), 1) << i;
        EXPECT_FLOAT_EQ(t->m_Stamps[i].GetFrame(), stamps[i]) << i;
    }
    t->Kill();
    env.Step();
    g_pGameParam = m_params.get();
}

TEST_F(LicenseTest, ASkipHeldAsTheNoticeOpensClosesItAtOnce)
{
    env.UseDevices();
    Status().Licence = 1;
    Status().LicencePlayNum = 0;
    auto* t = new CV2LicenseTest(env.Controller(), 3000);
    int frames = 0;
    // Waits for the layout only. The update that sets it up returns before running the states, so
    // the switch is pressed while the notice is still in its start state.
    while (t->m_bLayoutReady == 0 && frames < 200) {
        env.Step();
        ++frames;
    }
    ASSERT_EQ(t->m_Phase.Phase(), 0);
    env.Press(wztest::SWITCH_A, 8); // the panel's touch switch, held through the opening
    int shown = 0;
    while (t->m_Phase.Phase() < 3 && shown < 20) {
        env.Step();
        // Counts the steps that end in the shown state: 0 if the opening goes straight to the
        // close, 1 if the skip is seen a frame later.
        shown += t->m_Phase.Phase() == 2 ? 1 : 0;
    }
    EXPECT_EQ(t->m_Phase.Phase(), 3);
    EXPECT_LE(shown, 1) << "closing from the frame it opened (or the next, as the bar latches)";
    EXPECT_EQ(t->m_Stamps[0].IsVisible(), 0) << "no exam match played yet";
    // The close state lasts a single frame, so two steps are enough to reach the closing state.
    env.Step(2);
    EXPECT_EQ(t->m_Phase.Phase(), 4);
    t->Kill();
    env.Step();
}

// At a frame delta of 2 (30 pictures a second) the plate moves on 2 frames a picture.
TEST_F(LicenseTest, AtAFrameDeltaOfTwoThePlateMovesOnTwoFramesAPicture)
{
    Status().Licence = 1;
    Status().LicencePlayNum = 0;
    auto* t = new CV2LicenseTest(env.Controller(), 3000);
    for (int n = 0; n < 200 && t->m_Phase.Phase() < 2; ++n) {
        env.Step();
    }
    ASSERT_EQ(t->m_Phase.Phase(), 2);
    // Changed only once the notice stands, so the way there runs at the usual delta.
    wztest::SetFrameDelta(2.0f);
    const std::vector<float> moved = flowtest::FrameAdvances(env, t->m_Plate, 8);
    // Without this an empty list would pass the loop below unchecked.
    ASSERT_GE(moved.size(), 4u);
    for (const float f : moved) {
        EXPECT_FLOAT_EQ(f, 2.0f);
    }
    wztest::SetFrameDelta(1.0f);
    t->Kill();
    env.Step();
}

// Needs no fixture, as both functions are static and work from their arguments alone.
TEST(LicenseTestFrames, ConditionsAndResultsPickTheirFrames)
{
    const int32_t want[10] = {5, 6, 7, 8, 9, 0, 1, 2, 3, 4};
    for (int32_t c = 0; c < 10; ++c) {
        EXPECT_EQ(CV2LicenseTest::ConditionFrame(c), want[c]) << c;
    }
    // The cases sit on both sides of the limits: conditions 4 and 5 for the change of group, and
    // results 1 and 2 for the change of frame in the upper group.
    struct Case {
        int32_t condition, result, frame;
    } cases[] = {{0, 0, 2}, {4, 2, 2}, {3, 3, 1}, {5, 0, 2}, {9, 1, 2}, {5, 2, 0}, {7, 3, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CV2LicenseTest::StampFrame(c.condition, c.result), c.frame) << c.condition << "/" << c.result;
    }
}

} // namespace

// dspcamera_test.cpp -- the one-against-one quiz cameras and the chicken-race cameras frame by
// frame: cuts into the camera scenes, the reaction table by the avatars' sexes (the tutorial's
// own), the good-genre captions, the side classes sent to the running stages, the cut lock, the
// buzzer camera's halves, the penalty reactions, the split cameras' forwarding and holding, and
// the chicken race's effects with its high half's short table
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "anim/core/track.h"
#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "displays/quizscreen/hayaoshidsp.h"
#include "displays/quizscreen/quizstagebg.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "gameparam/gameparam.h"
#include "testing/quizscreenkit.h"

namespace {

using Calls = std::vector<std::pair<int32_t, int32_t>>;
using wztest::ElementValue;
using wztest::StandInCalls;

// Gives each test its own parameter block behind g_pGameParam, no tutorial, the four banks loaded,
// and a quiz screen to drive. A test starts a camera slot, sends cut numbers through Cut and
// compares the logged effect calls, lighting calls and track values of that one frame.
class Cameras : public ::testing::Test {
protected:
    Cameras() : m_params(std::make_unique<GameParam>())
    {
        m_params->QuizPenaltySec_Tbl[1][0] = 3; // the buzzer display's penalties
        m_oldParams = g_pGameParam;
        // The old pointer is saved first and put back in the destructor's body. Members are
        // destroyed only after that body, so the global does not point at the freed block.
        g_pGameParam = m_params.get();
        tuttest::Run(0, -1);
        for (const char* bank : {"common", "quiz_hayaoshi", "quiz_tsumikasane", "quiz_chickenrace"}) {
            wztest::QuizScreen::LoadBank(bank);
        }
    }
    ~Cameras() override
    {
        HayaoshiCommonDsp_Delete();
        // Some tests end with a tutorial still running (the chicken-race one calls Run(1, 0)
        // last), and that state would otherwise carry over into the next test.
        tuttest::Run(0, -1);
        g_pGameParam = m_oldParams;
    }
    ScrDspMgr* M() { return quiz.Mgr(); }
    // A change of the slot, one frame; the effects played in it (seat, effect).
    Calls Cut(int32_t slot, int32_t word)
    {
        quiz.Change(slot, word);
        // The logs are cleared between the request and the step, so what Cut returns, and what the
        // caller then reads from env.Tracks(), belongs to this one frame. A track value of
        // kNoValue after a Cut therefore means that nothing was written to the track in that
        // frame.
        env.StandIns().Clear();
        env.Tracks().Clear();
        env.Step();
        return StandInCalls(env.StandIns(), "ChrEffect_Play");
    }
    std::unique_ptr<GameParam> m_params;
    GameParam* m_oldParams = nullptr;
    // Declared before quiz, which is built from it; members are initialised in order of
    // declaration.
    wztest::ScreenEnv env;
    wztest::QuizScreen quiz{env};
    wztest::QuizGame game;
};

// The reaction cuts first stop the effects of both seats.
const Calls kStops = {{0, -1}, {1, -1}, {0, -2}, {1, -2}};
// Takes the first list by value, so kStops itself stays as it is. The order counts, because the
// lists are compared with the calls in the order they were made.
Calls Then(Calls a, const Calls& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The reaction's own effects (effect 0 on both seats here) still play, and effect 5 is added after
// them for each seat whose caption flag is set. Own flag alone: 1100 is shown as 1200. Rival's
// alone: 1300. Both set: 1410 is shown as 1200, with effect 5 on seat 0 and then on seat 1.
// Neither set: the cut keeps its number.
TEST_F(Cameras, AGoodGenreCaptionTurnsAReactionCutIntoItsOwnAndAddsEffectFive)
{
    const struct {
        int32_t my, rival, cut, shown;
        Calls effects;
    } cases[] = {
        {1, 0, 1100, 1200, Then(kStops, {{1, 0}, {0, 0}, {0, 5}})},
        {0, 1, 1100, 1300, Then(kStops, {{1, 0}, {0, 0}, {1, 5}})},
        {1, 1, 1410, 1200, Then(kStops, {{1, 0}, {0, 0}, {0, 5}, {1, 5}})},
        {0, 0, 1100, 1100, Then(kStops, {{1, 0}, {0, 0}})},
    };
    ASSERT_EQ(quiz.Start(DSP_CAMERA_QZ), 1);
    ASSERT_NE(M()->m_pCamQzTrack, nullptr);
    for (const auto& c : cases) {
        // Both flags are set again for each case, because the cut before has cleared them.
        M()->m_iMyTokuiShown = c.my;
        M()->m_iRivalTokuiShown = c.rival;
        EXPECT_EQ(Cut(DSP_CAMERA_QZ, c.cut), c.effects) << c.cut << " " << c.my << c.rival;
        EXPECT_EQ(ElementValue(env.Tracks(), M()->m_pCamQzTrack, -1), c.shown);
        EXPECT_EQ(M()->m_iMyTokuiShown + M()->m_iRivalTokuiShown, 0) << "the captions are used up";
    }
}

TEST_F(Cameras, TheReactionTableChoosesEachAvatarsEffectBySex)
{
    // Each seat's effect depends on its own avatar's sex. For 2101, seat 0 plays 6 when male and
    // 53 when female. For 5222, seat 1 is served first, with 18 in both rows, and seat 0 plays 10
    // or 56. The last three rows fall back to effect 0 on both seats.
    const struct {
        int32_t cut, ownFemale, rivalFemale;
        Calls effects;
        int32_t lighting;
    } cases[] = {
        {2101, 0, 0, {{0, 6}, {1, 0}}, 4},   {2101, 1, 0, {{0, 53}, {1, 0}}, 4},  {5222, 1, 1, {{1, 18}, {0, 56}}, 4},
        {5222, 0, 1, {{1, 18}, {0, 10}}, 4}, {1234, 1, 1, {{1, 0}, {0, 0}}, 3},   {8501, 0, 0, {{0, 1}, {1, 0}}, 4},
        {0, 0, 0, {{1, 0}, {0, 0}}, 4},      {123456, 0, 0, {{1, 0}, {0, 0}}, 4}, {-5, 0, 0, {{1, 0}, {0, 0}}, 4},
    };
    quiz.Start(DSP_CAMERA_QZ);
    for (const auto& c : cases) {
        game.SetSexes(c.ownFemale, c.rivalFemale);
        // The table holds 8501, a cut that locks the camera for five updates. Without this reset
        // the next case, cut 0, would be dropped.
        M()->m_iCamCutLock = 0;
        // A new capture for each case, so a message logged by one cut is not found again in the
        // next.
        wztest::StderrCapture log;
        EXPECT_EQ(Cut(DSP_CAMERA_QZ, c.cut), c.effects) << c.cut << " " << c.ownFemale << c.rivalFemale;
        // Cut 0 gets the same fallback effects as 123456 and -5 but no message: only numbers
        // outside 0 to 9999 are reported.
        EXPECT_EQ(log.Contains("is not a cut number"), c.cut < 0 || c.cut > 9999) << c.cut;
        EXPECT_EQ(StandInCalls(env.StandIns(), "ChrMgr_SetSeatLighting"), (Calls{{c.lighting, -1}})) << c.cut;
    }
}

TEST_F(Cameras, ATutorialTakesAMaleOwnAvatarAndAFemaleRival)
{
    // Own female and rival male is the reverse of what the tutorial uses, so the tutorial's
    // results can't come from the sexes set here: seat 0 plays 6, the male effect, instead of 53.
    game.SetSexes(1, 0);
    for (const int32_t tutorial : {0, 1}) {
        // Must come before the start, since the camera's layers are chosen then: 6, 1, 4 in the
        // tutorial and 6, 2, 3 outside it.
        tuttest::Run(tutorial, 0);
        env.Tracks().Clear();
        quiz.Start(DSP_CAMERA_QZ);
        EXPECT_EQ(wztest::StartedLayers(env.Tracks(), M()->m_pCamQzTrack),
                  tutorial ? (std::vector<int32_t>{6, 1, 4}) : (std::vector<int32_t>{6, 2, 3}));
        EXPECT_EQ(Cut(DSP_CAMERA_QZ, 2101), tutorial ? (Calls{{0, 6}, {1, 0}}) : (Calls{{0, 53}, {1, 0}}));
        quiz.Stop(DSP_CAMERA_QZ);
    }
}

TEST_F(Cameras, ACutSendsItsSideClassToTheStagesThatRunUnpaused)
{
    quiz.Start(DSP_STAGE00);
    quiz.Start(DSP_STAGE01);
    const int32_t none[5] = {};
    // The second stage is paused before the camera starts. It keeps phase 1 through all the cuts,
    // while the running stage's word follows each one.
    ScrDspMgr_Request(DSP_STAGE01, SCRDSP_PAUSE, none);
    // Without a stage task the stage slots keep what they are sent.
    M()->m_pStageBg->Kill();
    M()->m_pStageBg = nullptr;
    quiz.Start(DSP_CAMERA_QZ);
    const struct {
        // The side does not follow from the leading digit alone: 6102 gives 1 and 6101 gives 2. A
        // cut such as 1234 sends 0.
        int32_t cut, side;
    } cases[] = {{5101, 1}, {6102, 1}, {6101, 2}, {8301, 2}, {1234, 0}, {7401, 1}};
    for (const auto& c : cases) {
        Cut(DSP_CAMERA_QZ, c.cut);
        EXPECT_EQ(quiz.Word(DSP_STAGE00), c.side) << c.cut;
        EXPECT_EQ(M()->m_aSlot[DSP_STAGE01].m_iPhase, 1) << "the paused stage is not changed";
    }
}

TEST_F(Cameras, A84Or85CutLocksTheCameraForFiveUpdates)
{
    quiz.Start(DSP_CAMERA_QZ);
    // The locking cut is itself shown; the lock holds for the updates after it.
    Cut(DSP_CAMERA_QZ, 8401);
    EXPECT_EQ(ElementValue(env.Tracks(), M()->m_pCamQzTrack, -1), 8401);
    for (int i = 0; i < 5; i++) {
        // Sends 3101, 3111, 3121, 3131 and 3141, one in each locked update. Neither an effect nor
        // a track value may come of them, and the sixth update takes a cut again.
        EXPECT_TRUE(Cut(DSP_CAMERA_QZ, 3101 + i * 10).empty()) << i;
        EXPECT_EQ(ElementValue(env.Tracks(), M()->m_pCamQzTrack, -1), wztest::kNoValue) << "dropped " << i;
    }
    Cut(DSP_CAMERA_QZ, 3101);
    EXPECT_EQ(ElementValue(env.Tracks(), M()->m_pCamQzTrack, -1), 3101);
}

TEST_F(Cameras, EachHalfOfABuzzerCutMovesItsOwnCameraOnly)
{
    // A male own avatar and a female rival, so the two seats' effects differ by sex as well as by
    // cut.
    game.SetSexes(0, 1);
    quiz.Start(DSP_CAMERA_HAYAOSHI);
    CAnimTrack** t = M()->m_pCamHayaoshiTrack;
    // The high 16 bits are the rival's cut and the low 16 the own one; a half of 0 moves nothing.
    // Here the rival gets 1105 and the own side 0, so seat 1 alone plays an effect.
    EXPECT_EQ(Cut(DSP_CAMERA_HAYAOSHI, 1105 << 16), (Calls{{1, 54}}));
    EXPECT_EQ(t[0], nullptr) << "the own camera is not made for a rival cut";
    ASSERT_NE(t[1], nullptr);
    ASSERT_NE(t[2], nullptr);
    EXPECT_EQ(ElementValue(env.Tracks(), t[1], -1), 1105);
    EXPECT_EQ(ElementValue(env.Tracks(), t[2], -1), 1105);
    EXPECT_EQ(wztest::StartedLayers(env.Tracks(), t[1]), (std::vector<int32_t>{2, 6}));
    EXPECT_EQ(StandInCalls(env.StandIns(), "ChrMgr_SetSeatLighting"), (Calls{{5, 1}}));
    // Kept so that the next, own-side cut can be checked for leaving this same track without an
    // element call.
    CAnimTrack* rival = t[1];
    EXPECT_EQ(Cut(DSP_CAMERA_HAYAOSHI, 1203), (Calls{{0, 8}}));
    ASSERT_NE(t[0], nullptr);
    EXPECT_EQ(ElementValue(env.Tracks(), t[0], -1), 1203);
    EXPECT_EQ(wztest::TrackCalls(env.Tracks(), rival, ANIMTRACK_CALL_ELEMENT), 0) << "the rival's stays";
    quiz.Stop(DSP_CAMERA_HAYAOSHI);
    EXPECT_EQ(M()->m_pCamHayaoshiModel, nullptr);
}

TEST_F(Cameras, ThePenaltyReactionsFollowTheBuzzerDisplaysPenalties)
{
    HayaoshiCommonDsp_Create(env.Controller());
    quiz.Start(DSP_CAMERA_QZ);
    // One frame is stepped before anything is measured, so the camera's first update does not
    // count as a reaction.
    env.Step();
    // Changes no slot: the effects seen here come from the penalties alone. Effect 69 marks a
    // penalty's start and -2 its end.
    auto frame = [&] {
        env.StandIns().Clear();
        env.Step();
        return StandInCalls(env.StandIns(), "ChrEffect_Play");
    };
    EXPECT_TRUE(frame().empty());
    HayaoshiCommonDsp_SelfMiss();
    EXPECT_EQ(frame(), (Calls{{0, 69}}));
    EXPECT_TRUE(frame().empty()) << "once while it lasts";
    HayaoshiCommonDsp_RivalMiss(); // ends the own penalty, starts the rival's
    EXPECT_EQ(frame(), (Calls{{0, -2}, {1, 69}}));
    HayaoshiCommonDsp_CancelRivalPenalty();
    EXPECT_EQ(frame(), (Calls{{1, -2}}));
}

TEST_F(Cameras, TheQuizCameraHandsItsCutsToTheSplitCameraAndHoldsThemForTheCountCamera)
{
    quiz.Start(DSP_CAMERA_QZ);
    quiz.Start(DSP_CAMERA_BUNKATU);
    ScrDspMgr* m = M();
    // The request goes to the quiz camera, yet its own track stays untouched: while the split
    // camera runs, the cut appears there, on track 1.
    Cut(DSP_CAMERA_QZ, 3102);
    EXPECT_EQ(ElementValue(env.Tracks(), m->m_pCamSplitTrack[1], -1), 3102) << "the split camera took it";
    EXPECT_EQ(ElementValue(env.Tracks(), m->m_pCamSplitTrack[0], -1), wztest::kNoValue);
    EXPECT_EQ(ElementValue(env.Tracks(), m->m_pCamQzTrack, -1), wztest::kNoValue);
    quiz.Stop(DSP_CAMERA_BUNKATU);
    quiz.Start(DSP_CAMERA_BUNKATU_TUMIKASANE);
    Cut(DSP_CAMERA_QZ, 3101);
    // With the frame stepped inside Cut this makes four frames, and the word still holds 3101. It
    // is neither dropped nor shown late on the wrong camera.
    env.Step(3);
    EXPECT_EQ(quiz.Word(DSP_CAMERA_QZ), 3101) << "held while the count camera runs";
    quiz.Stop(DSP_CAMERA_BUNKATU_TUMIKASANE);
    // Cleared so that 3101 must be written in the first frame after the count camera stops. The
    // word then becomes -1, the sign that the cut was taken.
    env.Tracks().Clear();
    env.Step();
    EXPECT_EQ(ElementValue(env.Tracks(), m->m_pCamQzTrack, -1), 3101);
    EXPECT_EQ(quiz.Word(DSP_CAMERA_QZ), -1);
}

TEST_F(Cameras, TheCountCamerasHalvesChooseTheirTracksByTheirLastDigit)
{
    quiz.Start(DSP_CAMERA_BUNKATU_TUMIKASANE);
    CAnimTrack** t = M()->m_pCamTsumiTrack;
    // Both halves end in 0, so no track is chosen and no lighting is set, though the effects of
    // both seats are still stopped.
    EXPECT_EQ(Cut(DSP_CAMERA_BUNKATU_TUMIKASANE, (1110 << 16) | 2220), (Calls{{0, -1}, {1, -1}}));
    EXPECT_TRUE(StandInCalls(env.StandIns(), "ChrMgr_SetSeatLighting").empty());
    // 1001 ends in 1 and goes to track 0; 1102 ends in 2 and goes to track 1. Each lights the seat
    // of the same index.
    Cut(DSP_CAMERA_BUNKATU_TUMIKASANE, (1001 << 16) | 1102);
    EXPECT_EQ(ElementValue(env.Tracks(), t[0], 100), 1001);
    EXPECT_EQ(ElementValue(env.Tracks(), t[1], 100), 1102);
    EXPECT_EQ(StandInCalls(env.StandIns(), "ChrMgr_SetSeatLighting"), (Calls{{3, 0}, {4, 1}}));
}

// ---- the chicken race ----

TEST_F(Cameras, AChickenRaceCutPlaysTheShownAvatarsEffectBySex)
{
    // 1001 shows the own avatar: 7 when male, 54 when female, and 7 again in a tutorial even when
    // female. 1002 shows the rival, who counts as female in a tutorial and so plays 54. 1003 and
    // 1103 only stop what is playing.
    const struct {
        int32_t cut, ownFemale, rivalFemale, tutorial;
        Calls effects;
    } cases[] = {
        {1001, 0, 0, 0, {{0, -1}, {1, -1}, {0, 7}}},  {1001, 1, 0, 0, {{0, -1}, {1, -1}, {0, 54}}},
        {1001, 1, 0, 1, {{0, -1}, {1, -1}, {0, 7}}},  {1002, 0, 1, 0, {{0, -1}, {1, -1}, {1, 54}}},
        {1002, 0, 0, 1, {{0, -1}, {1, -1}, {1, 54}}}, {4101, 1, 1, 0, {{0, -1}, {1, -1}, {0, 12}}},
        {1003, 0, 0, 0, {{0, -1}, {1, -1}}},          {1103, 0, 0, 0, {{0, -1}, {1, -1}}},
    };
    quiz.Start(DSP_CAMERA_QZ_CHIKIN);
    for (const auto& c : cases) {
        game.SetSexes(c.ownFemale, c.rivalFemale);
        // Set while the camera is already running: the sexes and the tutorial are looked up at
        // each cut, not once at the start.
        tuttest::Run(c.tutorial, 0);
        EXPECT_EQ(Cut(DSP_CAMERA_QZ_CHIKIN, c.cut), c.effects) << c.cut << " " << c.ownFemale << c.tutorial;
        EXPECT_EQ(ElementValue(env.Tracks(), M()->m_pCamChikinTrack, -1), c.cut);
    }
    tuttest::Run(1, 0);
    game.SetSexes(1, 0);
    env.Tracks().Clear();
    // Started again because the layers, unlike the effects, are fixed at the start.
    quiz.Start(DSP_CAMERA_QZ_CHIKIN);
    EXPECT_EQ(wztest::StartedLayers(env.Tracks(), M()->m_pCamChikinTrack), (std::vector<int32_t>{1, 4, 100}));
}

TEST_F(Cameras, TheSplitChickenRacesHighHalfIsLookedUpInTheFirstThreeRowsOnly)
{
    game.SetSexes(0, 1);
    quiz.Start(DSP_CAMERA_BUNKATU_CHIKIN);
    CAnimTrack** t = M()->m_pCamSplitChikinTrack;
    ASSERT_NE(t[1], nullptr);
    // Both halves end up on track 1, the high one first, so 1002 is the value that stays. Only
    // 1002 adds an effect; 1102 in the high half leaves just the two stops.
    EXPECT_EQ(Cut(DSP_CAMERA_BUNKATU_CHIKIN, (1102 << 16) | 1002), (Calls{{0, -1}, {1, -1}, {1, 54}}));
    EXPECT_EQ(wztest::TrackCalls(env.Tracks(), t[1], ANIMTRACK_CALL_ELEMENT), 2) << "1102, then 1002";
    EXPECT_EQ(ElementValue(env.Tracks(), t[1], -1), 1002);
    // With a low half of 0 the high half's cut is played alone: 1001 gives effect 7 on seat 0.
    EXPECT_EQ(Cut(DSP_CAMERA_BUNKATU_CHIKIN, (1001 << 16)), (Calls{{0, -1}, {1, -1}, {0, 7}}));
    EXPECT_EQ(Cut(DSP_CAMERA_BUNKATU_CHIKIN, 4002), (Calls{{0, -1}, {1, -1}, {1, 16}}));
    EXPECT_EQ(ElementValue(env.Tracks(), t[1], -1), 4002);
    EXPECT_EQ(Cut(DSP_CAMERA_BUNKATU_CHIKIN, 2101), (Calls{{0, -1}, {1, -1}}));
    EXPECT_EQ(ElementValue(env.Tracks(), t[0], -1), 2101);
}

TEST_F(Cameras, AChickenRaceCameraWithoutItsBankBuildsNoTrack)
{
    // The fixture has loaded this bank, so it is freed here before either camera starts.
    DataBankMgr_ReqFree("quiz_chickenrace", 0);
    ScrDspMgr* m = M();
    const struct {
        int32_t slot;
        // Addresses of the manager's track pointers, not their values: the table is filled before
        // the cameras start, and the pointers are read afterwards.
        std::vector<CAnimTrack**> none;
        CAnimTrack** board;
    } cases[] = {
        {DSP_CAMERA_QZ_CHIKIN, {&m->m_pCamChikinTrack}, nullptr},
        {DSP_CAMERA_BUNKATU_CHIKIN,
         {&m->m_pCamSplitChikinTrack[0], &m->m_pCamSplitChikinTrack[1]},
         &m->m_pCamSplitChikinTrack[2]},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(quiz.Start(c.slot), 1);
        Cut(c.slot, 1001);
        env.Step(3);
        EXPECT_EQ(quiz.State(c.slot), 1) << "runs, showing nothing";
        for (CAnimTrack** t : c.none) {
            EXPECT_EQ(*t, nullptr) << c.slot;
        }
        if (c.board != nullptr) {
            EXPECT_NE(*c.board, nullptr) << "the board's bank is there";
        }
        quiz.Stop(c.slot);
    }
}

} // namespace

// dspquizset_test.cpp -- the four-player stage frame by frame: the cut-in camera waiting for its
// bank and avatars, its sixteen shots seat by seat with the motion displays paused, the doubles
// shots, the boards' values, a second start; the seat motions' pair motions, reactions and
// expressions, the survival reactions' scenes; the stage cues' camera kinds, set cues, effect stops
// and lighting; the set's life
#include <gtest/gtest.h>

#include <vector>

#include "anim/core/track.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/chrseats_testing.h"
#include "displays/chara/chrsurvival.h"
#include "displays/chara/seats.h"
#include "displays/quizscreen/quizcutincamera.h"
#include "displays/quizscreen/quizsetmodel.h"
#include "displays/quizscreen/quizstagebg.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "displays/quizscreen/screenhelpers.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/gamemgr2_testing.h"
#include "render/modules/modelobj.h"
#include "testing/quizscreenkit.h"

namespace {

using Calls = std::vector<std::pair<int32_t, int32_t>>;
using wztest::StandInCalls;

class Stage4P : public ::testing::Test {
protected:
    ScrDspMgr* M() { return quiz.Mgr(); }
    // Read anew on each call, so after a second start it gives the new camera, not the older one.
    CQuiz4PCutInCamera* Camera() { return M()->m_pCutInCamera; }
    void Ready(int32_t seats) { seats_.Ready(seats); }
    void StartMotions()
    {
        for (int32_t slot = DSP_SEAT_MOTION_0; slot <= DSP_SEAT_MOTION_3; slot++) {
            quiz.Start(slot);
        }
    }
    // The set made by the motion displays, stepped until loaded.
    CQuizSetModel* Set()
    {
        // The 30 steps are only an upper bound. The result can still be null when nothing built a
        // set, so callers assert on it.
        for (int i = 0; i < 30 && (M()->m_pSetModel == nullptr || !M()->m_pSetModel->m_iLoaded); i++) {
            env.Step();
        }
        return M()->m_pSetModel;
    }
    // Declared first because quiz and seats_ are built from it: members are constructed in this
    // order and destroyed in reverse.
    wztest::ScreenEnv env;
    wztest::QuizGame4P game;
    wztest::QuizScreen quiz{env};
    chratest::ReadySeats seats_{env.Controller()};
};

TEST_F(Stage4P, TheCutInWaitsForItsAvatarsThenShootsSixteenFramesSeatBySeatWithTheMotionsPaused)
{
    // The value expected on the shot track's layers, indexed by the shot within a seat, so each
    // seat goes through 3, 2, 1, 4.
    constexpr int32_t kExpression[4] = {3, 2, 1, 4};
    // One female seat among males makes frames 8 to 11 take the female layers, so both forms are
    // covered in one run.
    game.SetFemale(2, 1);
    for (const int32_t type : {GAMETYPE_FOUR, GAMETYPE_DOUBLES}) {
        game.SetType(type);
        Ready(3);
        StartMotions();
        ASSERT_EQ(quiz.Start(DSP_CUTIN_CAMERA_4P), 1);
        CQuiz4PCutInCamera* cam = Camera();
        ASSERT_NE(cam, nullptr);
        EXPECT_EQ(cam->m_iDoubles, type == GAMETYPE_DOUBLES ? 1 : 0);
        env.Step(3);
        EXPECT_EQ(cam->m_iState, QUIZCUTIN_PREPARING) << "seat 3's avatar is not built";
        // State 1 is running and 2 is paused: the motion displays are paused by the shooting, not
        // by the camera's start.
        EXPECT_EQ(quiz.State(DSP_SEAT_MOTION_2), 1);
        EXPECT_EQ(ScrDspMgr_IsCutInCameraDone(), 0);
        Ready(4);
        // Cleared after the wait, so the shot mode and lighting calls compared below are those
        // made from the first shot on.
        env.StandIns().Clear();
        for (int32_t f = 0; f < QUIZCUTIN_SHOTS; f++) {
            // Cleared per frame, otherwise the layers started by earlier shots would be counted
            // again.
            env.Tracks().Clear();
            env.Step();
            // Four shots per seat in seat order: frame 9 is shot 1 of seat 2.
            const int32_t seat = f / 4, shot = f % 4;
            ASSERT_EQ(cam->m_iState, QUIZCUTIN_SHOOTING) << f;
            EXPECT_EQ(cam->m_iShotSeat, seat);
            EXPECT_EQ(cam->m_iShot, shot);
            for (int32_t slot = DSP_SEAT_MOTION_0; slot <= DSP_SEAT_MOTION_3; slot++) {
                EXPECT_EQ(quiz.State(slot), 2) << "paused while shooting";
            }
            const int32_t female = seat == 2 ? 1 : 0;
            // Seat 2, female, expects layers 6, 20 and 100; seat 3, male, expects 7, 10 and 100.
            std::vector<int32_t> layers = {1 + 2 * seat + female, female ? 20 : 10, 100};
            // In doubles the fourth shot of each seat starts layer 100 alone, without the avatar's
            // own two layers.
            if (type == GAMETYPE_DOUBLES && shot == 3) {
                layers = {100};
            }
            EXPECT_EQ(wztest::StartedLayers(env.Tracks(), cam->m_pShotTrack), layers) << type << " shot " << f;
            for (int32_t l : layers) {
                EXPECT_EQ(wztest::ElementValue(env.Tracks(), cam->m_pShotTrack, l), kExpression[shot]);
            }
        }
        env.Step();
        EXPECT_EQ(cam->m_iState, QUIZCUTIN_DONE) << "done on the frame after the last shot";
        EXPECT_EQ(cam->m_pShotTrack, nullptr);
        EXPECT_EQ(quiz.State(DSP_SEAT_MOTION_0), 1) << "resumed";
        EXPECT_EQ(ScrDspMgr_IsCutInCameraDone(), 1);
        // Exactly one switch on and one switch off for all sixteen shots, not a pair per seat or
        // per shot.
        EXPECT_EQ(StandInCalls(env.StandIns(), "ChrMgr_SetShotMode"), (Calls{{1, 0}, {0, 0}}));
        // Only the first lighting call is pinned, preset 9 for seat -1; the later ones are left
        // open.
        EXPECT_EQ(StandInCalls(env.StandIns(), "ChrMgr_SetSeatLighting").front(), (std::pair<int32_t, int32_t>{9, -1}));
        quiz.Stop(DSP_CUTIN_CAMERA_4P);
        EXPECT_EQ(Camera(), nullptr);
    }
}

TEST_F(Stage4P, TheBoardsTakeTheValueOfTheirTypeAndASecondShowOnlyChangesIt)
{
    Ready(4);
    quiz.Start(DSP_CUTIN_CAMERA_4P);
    env.Step();
    CQuiz4PCutInCamera* cam = Camera();
    ASSERT_NE(cam->m_pBoardModel, nullptr);
    // Types 0 to 3 map to 30, 20, 10 and 40, and type 7 gives 0. The last row reuses seat 3, so it
    // is the one that meets a board already shown.
    const struct {
        int32_t seat, type, second, value;
    } cases[] = {{0, 0, 1, 30}, {1, 1, 0, 20}, {2, 2, 1, 10}, {3, 3, 0, 40}, {3, 7, 0, 0}};
    for (const auto& c : cases) {
        env.Tracks().Clear();
        env.StandIns().Clear();
        // Must be read before ShowBoard, which makes the board shown.
        const bool had = cam->IsBoardShown(c.seat);
        cam->ShowBoard(c.seat, c.type, 200 + c.seat, c.second);
        CAnimTrack* t = cam->m_pBoardTrack[c.seat];
        ASSERT_NE(t, nullptr);
        // The layers are numbered by seat: for seat 2 the value 10 is expected on 53 and, with the
        // second part on, also on 63.
        EXPECT_EQ(wztest::ElementValue(env.Tracks(), t, 51 + c.seat), c.value) << c.type;
        EXPECT_EQ(wztest::ElementValue(env.Tracks(), t, 61 + c.seat), c.second ? c.value : wztest::kNoValue);
        // A first show starts one layer, or two with the second part; a repeated show starts none
        // and only writes the value.
        EXPECT_EQ(wztest::StartedLayers(env.Tracks(), t).size(), had ? 0u : 1u + c.second) << "started once";
        EXPECT_EQ(StandInCalls(env.StandIns(), "ChrMgr_SetSeatCutIn"), (had ? Calls{} : Calls{{c.seat, 1}}));
        EXPECT_EQ(cam->m_iBoardPrio[c.seat], 200 + c.seat);
    }
    cam->HideBoard(1);
    EXPECT_EQ(cam->IsBoardShown(1), 0);
    // The nearest seats outside 0 to 3 on either side; the calls must return, report the board as
    // not shown and log the refusal.
    for (const int32_t bad : {-1, 4}) {
        wztest::StderrCapture log;
        cam->ShowBoard(bad, 0, 200, 0);
        cam->HideBoard(bad);
        EXPECT_EQ(cam->IsBoardShown(bad), 0);
        EXPECT_TRUE(log.Contains("refused")) << bad;
    }
}

TEST_F(Stage4P, ASecondStartEndsTheRunningCameraAndItsMotionPause)
{
    Ready(4);
    StartMotions();
    quiz.Start(DSP_CUTIN_CAMERA_4P);
    env.Step(3);
    CQuiz4PCutInCamera* first = Camera();
    ASSERT_EQ(first->m_iState, QUIZCUTIN_SHOOTING);
    quiz.Start(DSP_CUTIN_CAMERA_4P);
    // CutInStart kills the older camera but leaves its removal to the later sweep, so the old
    // pointer is read here, before the next step.
    EXPECT_EQ(first->m_iReleased, 1) << "the older camera let go of its targets at once";
    EXPECT_NE(Camera(), first);
    // The new camera has not been stepped yet, so it has not paused the displays again; that
    // follows with the step below.
    EXPECT_EQ(quiz.State(DSP_SEAT_MOTION_1), 1) << "and of the motion displays";
    env.Step();
    EXPECT_EQ(Camera()->m_iState, QUIZCUTIN_SHOOTING);
    EXPECT_EQ(Camera()->m_iShotSeat, 0) << "the new one shoots from the start";
    EXPECT_EQ(quiz.State(DSP_SEAT_MOTION_1), 2);
    quiz.Stop(DSP_CUTIN_CAMERA_4P);
    EXPECT_EQ(quiz.State(DSP_SEAT_MOTION_1), 1) << "a stop while shooting resumes them too";
}

TEST_F(Stage4P, AMotionBecomesTheSeatsValueItsReactionAndItsExpression)
{
    // Pair motions resolve before the effect is looked up. In the first row seat 1 is female with
    // a male partner, so 10012 becomes 9937, whose female effect is 46. A motion without a
    // reaction row, such as 1234, still makes the call, with effect 0. In the last row only the
    // low 16 bits count, leaving 2200.
    const struct {
        int32_t seat, motion;
        int32_t female, partnerFemale;
        int32_t value, effect, expression; // -1: none
    } cases[] = {
        {1, 10012, 1, 0, 9937, 46, -1},
        {0, 10012, 0, 1, 9934, 32, -1},
        {2, 10012, 1, 1, 9930, 35, -1},
        {3, 10013, 1, 0, 9935, 40, -1},
        {1, 10013, 0, 0, 9931, 41, -1},
        {2, 3735, 1, 0, 3735, 0, 4},
        {2, 3735, 0, 0, 3735, 0, 3},
        {0, 3765, 1, 0, 3765, 0, 0},
        {3, 2100, 0, 0, 2100, 6, -1},
        {3, 2100, 1, 0, 2100, 53, -1},
        {1, 9100, 1, 0, 9100, 10, -1},
        {0, 1234, 0, 0, 1234, 0, -1},
        {0, 0x10000 + 2200, 0, 0, 2200, 7, -1},
    };
    StartMotions();
    CQuizSetModel* set = Set();
    ASSERT_NE(set, nullptr);
    for (const auto& c : cases) {
        game.SetFemale(c.seat, c.female);
        // Partners are seats 0 and 1, and 2 and 3; both sexes are set for each row because the
        // pair motions depend on the two together.
        game.SetFemale(c.seat ^ 1, c.partnerFemale);
        quiz.Change(DSP_SEAT_MOTION_0 + c.seat, c.motion);
        // Cleared between the change and the step, so the log holds only what this row's update
        // did.
        env.StandIns().Clear();
        env.Step();
        EXPECT_EQ(set->m_pSeatState[c.seat]->value, c.value) << c.motion;
        EXPECT_EQ(StandInCalls(env.StandIns(), "ChrEffect_Play"), (Calls{{c.seat, c.effect}})) << c.motion;
        EXPECT_EQ(StandInCalls(env.StandIns(), "ChrMgr_PlayExpression"),
                  (c.expression < 0 ? Calls{} : Calls{{c.seat, c.expression}}))
            << c.motion;
        // The update puts -1 back, so a motion is played once and not again on every frame.
        EXPECT_EQ(quiz.Word(DSP_SEAT_MOTION_0 + c.seat), -1) << "consumed";
    }
    // A paused slot keeps its number until it runs again.
    const int32_t none[5] = {};
    ScrDspMgr_Request(DSP_SEAT_MOTION_1, SCRDSP_PAUSE, none);
    quiz.Change(DSP_SEAT_MOTION_1, 2300);
    // More than one step, to show that the update of a paused slot does not run and the number
    // stays unconsumed.
    env.Step(2);
    EXPECT_EQ(quiz.Word(DSP_SEAT_MOTION_1), 2300);
    ScrDspMgr_Request(DSP_SEAT_MOTION_1, SCRDSP_RESUME, none);
    env.Step();
    EXPECT_EQ(set->m_pSeatState[1]->value, 2300);
}

// In the survival battle a motion of the reactions (3700-3799, by tens) also plays the reaction's
// scene on the seat's avatar, the female form on a female seat; a motion without a scene leaves
// the playing one.
TEST_F(Stage4P, ASurvivalReactionMotionPlaysItsSceneOnTheSeat)
{
    Ready(4);
    StartMotions();
    ASSERT_NE(Set(), nullptr);
    ChrMotion_Create(env.Controller());
    // Loading takes several steps; the bound keeps a failed load from hanging the test, and the
    // assertion after the loop reports it.
    for (int32_t i = 0; i < 60 && ChrMotion_IsReady() == 0; i++) {
        env.Step();
    }
    ASSERT_EQ(ChrMotion_IsReady(), 1);
    CChrMotion* task = ChrMotion_Get();
    // The scene a reaction index's track runs.
    const auto sceneOf = [&](int32_t index) -> const void* {
        // Binds a throwaway track to the reaction's model to learn which scene pointer to expect;
        // null when the model is missing or the bind fails.
        CModelObj* m = task->m_apModel[index];
        CAnimTrack t(1.0f);
        return m != nullptr && t.Bind(m->m_pDataSet, 0, nullptr, m->m_pRegistry) ? t.m_pScene : nullptr;
    };
    // The order of the rows matters, as motions without a scene are checked against what an
    // earlier row left on the same seat: seat 3 keeps index 14 from 3797 through the next three
    // rows, and seat 1 still has 11 from 3782 when 3729 comes.
    const struct {
        int32_t seat, motion, female;
        int32_t index; // the reaction whose scene plays on the seat afterwards
    } cases[] = {
        {2, 3735, 1, 4},  // relief 01, female
        {0, 3710, 1, 1},  // the surprise: the male scene on a female seat too
        {1, 3782, 0, 11}, // fall 02, male
        {3, 3797, 1, 14}, // fall 03, female
        {3, 3700, 1, 14}, // no scene: the fall plays on
        {3, 3765, 1, 14}, // no scene
        {3, 2100, 1, 14}, // no reaction
        {1, 3729, 0, 11}, // index 2: no scene
    };
    for (const auto& c : cases) {
        game.SetFemale(c.seat, c.female);
        quiz.Change(DSP_SEAT_MOTION_0 + c.seat, c.motion);
        env.Step();
        CAnimTrack* track = task->m_apTrack[c.seat];
        ASSERT_NE(track, nullptr) << c.motion;
        EXPECT_EQ(track->m_pScene, sceneOf(c.index)) << c.motion;
    }
    ChrMotion_Destroy();
    env.Step();
}

TEST_F(Stage4P, ACueGivesTheRunningStagesItsCameraKindTheSetItsCameraAndTheLighting)
{
    gametest::ScopedGameMgr2 match; // first: a new match clears the quiz screen
    const int32_t none[5] = {};
    for (int32_t stage : {DSP_STAGE10, DSP_STAGE13, DSP_STAGE14}) {
        quiz.Start(stage);
    }
    // A paused stage is passed over by ChangeRunningStages, so its word must keep the 0 it has
    // here through all the cues.
    ScrDspMgr_Request(DSP_STAGE13, SCRDSP_PAUSE, none);
    // Without a stage task the stage slots keep what they are sent.
    M()->m_pStageBg->Kill();
    // Kill does not clear the manager's pointer, so it is cleared by hand before the next step.
    M()->m_pStageBg = nullptr;
    quiz.Start(DSP_QUIZ_SET);
    CQuizSetModel* set = Set();
    ASSERT_NE(set, nullptr);
    // Kind, camera, effect stops and lighting come from separate tables, so they vary
    // independently: 9000 and 9002 share layer 19 but differ in kind. Focus cues show layer 101
    // plus the seat: 10006 is seat 2 in mode 2, hence 103. In the last row the kind is looked up
    // with the whole word and falls to the plain 10, while the lighting uses the low 16 bits,
    // 1201, and gives 7.
    const struct {
        int32_t cue, kind, quizKind;
        int32_t mainLayer, cueMode; // the set's shown main layer and cue run
        bool stops;
        int32_t lighting; // -1: none
    } cases[] = {
        {1102, 13, 0, 10, 0, true, 6},
        {1102, 13, 27, 10, 0, false, 6},
        {8001, 11, 0, 20, 0, false, -1},
        {9000, 12, 0, 19, 0, false, -1},
        {9002, 11, 0, 19, 0, false, -1},
        {10009, 10, 0, 102, 1, false, -1},
        {10001, 10, 0, 102, 0, false, -1},
        {10006, 10, 0, 103, 2, false, -1},
        {0, 11, 0, 10, 0, false, 7},
        {1000, 12, 0, 10, 0, true, 7},
        {3000, 10, 0, 10, 0, false, 7},
        {4000, 12, 0, 10, 0, true, -1},
        {0x10000 + 1201, 10, 0, 10, 0, false, 7},
    };
    for (const auto& c : cases) {
        // Set before the step, since the update reads the quiz kind: with 27 the cue 1102 leaves
        // the effects alone but still changes the lighting.
        match.SetQuiz(0, 0, c.quizKind);
        quiz.Change(DSP_QUIZ_SET, c.cue);
        env.StandIns().Clear();
        env.Tracks().Clear();
        env.Step();
        EXPECT_EQ(quiz.Word(DSP_STAGE10), c.kind) << c.cue;
        EXPECT_EQ(quiz.Word(DSP_STAGE14), c.kind) << c.cue;
        EXPECT_EQ(quiz.Word(DSP_STAGE13), 0) << c.cue << ": not the paused one";
        EXPECT_EQ(set->m_iMainLayer, c.mainLayer) << c.cue;
        EXPECT_EQ(set->m_iCueMode, c.cueMode) << c.cue;
        // Only the group layers are checked for the cue number; a focus cue passes the set a seat
        // and a mode instead.
        if (c.mainLayer == 10 || c.mainLayer == 19 || c.mainLayer == 20) {
            EXPECT_EQ(wztest::ElementValue(env.Tracks(), set->m_pMainTrack->m_pTrack, c.mainLayer), c.cue & 0xFFFF);
        }
        // Two calls per seat, -1 and then -2, with the seats in ascending order.
        const Calls stops = {{0, -1}, {0, -2}, {1, -1}, {1, -2}, {2, -1}, {2, -2}, {3, -1}, {3, -2}};
        EXPECT_EQ(StandInCalls(env.StandIns(), "ChrEffect_Play"), c.stops ? stops : Calls{}) << c.cue;
        EXPECT_EQ(StandInCalls(env.StandIns(), "ChrMgr_SetSeatLighting"),
                  (c.lighting < 0 ? Calls{} : Calls{{c.lighting, -1}}))
            << c.cue;
    }
}

TEST_F(Stage4P, TheLastOfTheFiveReleasesTheSetAndAStartKeepsOneThatExists)
{
    quiz.Start(DSP_QUIZ_SET);
    quiz.Start(DSP_SEAT_MOTION_2);
    CQuizSetModel* set = Set();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->m_iDoubles, 0);
    // Set while a set already exists: the start builds only when there is none, but clears the
    // word in either case, so the request does not linger until a later build.
    ScrDspMgr_SetSetModelDirty();
    quiz.Start(DSP_SEAT_MOTION_0);
    EXPECT_EQ(M()->m_pSetModel, set) << "not built again";
    EXPECT_EQ(M()->m_iSetModelDirty, 0) << "the doubles request is cleared all the same";
    // Each stop looks at all five slots, 70 to 74, and keeps the set while one is still active.
    quiz.Stop(DSP_SEAT_MOTION_2);
    quiz.Stop(DSP_SEAT_MOTION_0);
    EXPECT_EQ(M()->m_pSetModel, set) << "74 still runs";
    // Cleared so that the single ReleaseScene call expected below can only come from the last
    // stop.
    env.StandIns().Clear();
    quiz.Stop(DSP_QUIZ_SET);
    EXPECT_EQ(M()->m_pSetModel, nullptr);
    // The manager has dropped its pointer, but the killed set is still readable until it is swept,
    // so no step may come before this.
    EXPECT_EQ(set->m_iReleased, 1);
    EXPECT_EQ(StandInCalls(env.StandIns(), "ChrMgr_ReleaseScene"), (Calls{{1, 0}}));
    // The dirty word asks for the doubles set on the next build.
    ScrDspMgr_SetSetModelDirty();
    // The same game type gave the single set at the top of the test, so the doubles set can only
    // come from the dirty word.
    quiz.Start(DSP_SEAT_MOTION_3);
    ASSERT_NE(M()->m_pSetModel, nullptr);
    EXPECT_EQ(M()->m_pSetModel->m_iDoubles, 1);
}

} // namespace

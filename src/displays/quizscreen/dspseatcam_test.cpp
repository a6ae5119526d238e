// dspseatcam_test.cpp -- the four-player seat cameras frame by frame: the command word's board,
// priority, lighting and set bits in both variants, the cut-in camera's boards instead of the
// seat's, the effect scene's layer kept across commands and placed at the avatar, the tutorial's
// buzz, the stops of one seat and of all, and the panels of the LIVE cabinet
#include <gtest/gtest.h>

#include <vector>

#include "anim/core/track.h"
#include "app/sysinfo.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/chrseats_testing.h"
#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "displays/quizscreen/quizcutincamera.h"
#include "displays/quizscreen/quizsetmodel.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "displays/widgets/answertable.h"
#include "displays/widgets/tabledsp.h"
#include "game/game.h"
#include "testing/quizscreenkit.h"
#include "tools/devdata/charadata.h"

namespace {

using Calls = std::vector<std::pair<int32_t, int32_t>>;
using wztest::ElementValue;
using wztest::StandInCalls;

constexpr int32_t kBoard = 0x400000, kLight = 0x200000;

class SeatCams : public ::testing::Test {
protected:
    // Every test starts with no tutorial running, fresh answer tables and a loaded set model.
    // Loading takes several frames, so up to 30 are stepped until the model reports itself loaded.
    SeatCams()
    {
        tuttest::Run(0, -1);
        new_TableDspMgr(env.Controller()); // the four tables whose layers the cameras switch
        TableDspMgr_NewTables(1, 0);
        quiz.Start(DSP_QUIZ_SET);
        for (int i = 0; i < 30 && (Set() == nullptr || !Set()->m_iLoaded); i++) {
            env.Step();
        }
    }
    // The body runs before the members are destroyed, so the tables go while the environment they
    // were made in still exists. The tutorial state is put back for the next test.
    ~SeatCams() override
    {
        delete_TableDspMgr();
        tuttest::Run(0, -1);
    }
    ScrDspMgr* M() { return quiz.Mgr(); }
    CQuizSetModel* Set() { return M()->m_pSetModel; }
    // Indices 1 and 2 are the board and effect entries of a seat's row.
    CAnimTrack* BoardTrack(int32_t seat) { return M()->m_pCam4PTrack[seat][1]; }
    CAnimTrack* EffectTrack(int32_t seat) { return M()->m_pCam4PTrack[seat][2]; }
    // A command carried out in one frame.
    void Command(int32_t slot, int32_t word)
    {
        // The recordings are cleared after the word is set and before the frame is stepped, so
        // what a test reads comes from that single frame.
        quiz.Change(slot, word);
        env.StandIns().Clear();
        env.Tracks().Clear();
        env.Step();
    }
    // A cut-in camera with its board model ready.
    CQuiz4PCutInCamera* CutIn()
    {
        seats.Ready(4);
        quiz.Start(DSP_CUTIN_CAMERA_4P);
        env.Step();
        return M()->m_pCutInCamera;
    }
    // The members below take the environment in their constructors, so it must be declared before
    // them.
    wztest::ScreenEnv env;
    wztest::QuizGame4P game;
    wztest::QuizScreen quiz{env};
    chratest::ReadySeats seats{env.Controller()};
};

TEST_F(SeatCams, TheCommandWordsBoardPriorityLightingAndReactionByVariant)
{
    game.SetFemale(1, 1);
    const struct {
        int32_t slot, word;
        // The first row, traced: bit 0x20000 gives priority 210, code 2100 has no board value of
        // its own and gets 10, and seat 1 takes effect layer 22 with value 1. The second row has
        // two priority bits and gets 200 from the lower one.
        int32_t board, priority, effectLayer, effectValue; // board -1: none; layer -1: no track
        int32_t lighting;                                  // -1: none
        int32_t effect;
    } cases[] = {
        {DSP_CAMERA_QZ_4P_1, kBoard | 0x20000 | 2100, 10, 210, 22, 1, -1, 53},
        {DSP_CAMERA_QZ_4P_0, kBoard | 0x40000 | 0x10000 | 2201, 11, 200, 31, 1, -1, 0},
        {DSP_CAMERA_QZ_4P_3, kBoard | 0x80000 | 4501, 30, 230, 22, 1, -1, 0},
        {DSP_CAMERA_QZ_4P_2, kBoard | 3100, 10, 200, -1, 0, -1, 25},
        {DSP_CAMERA_QZ_4P_2, kBoard | kLight | 3610, 10, 200, -1, 0, 8, 0},
        {DSP_CAMERA_QZ_4P_0, kLight | 4905, -1, 200, -1, 0, 8, 0},
        {DSP_CAMERA_QZ_4P_0, kLight | 3600, -1, 200, -1, 0, 7, 0},
        {DSP_CAMERA_QZ_4P_0, kLight | 1234, -1, 200, -1, 0, 9, 0},
        {DSP_CAMERA_QZ_4P_REACT_0, kLight | 1234, -1, 200, -1, 0, -1, 0},
        {DSP_CAMERA_QZ_4P_REACT_1, kBoard | 0x40000 | 2100, 30, 220, -1, 0, -1, 53},
        {DSP_CAMERA_QZ_4P_REACT_1, 5110, -1, 200, -1, 0, -1, 58},
    };
    for (const auto& c : cases) {
        // The same folding as in the code under test: the second reaction type lies 5 after the
        // first buzzer type, and 5 % 4 is seat 1.
        const int32_t seat = (c.slot - DSP_CAMERA_QZ_4P_0) % 4;
        // Each case has its own start and stop, so no track or effect layer is carried over from
        // the row before.
        quiz.Start(c.slot);
        Command(c.slot, c.word);
        const int32_t panel = 51 + seat;
        // No cut-in camera runs in this test, so the buzzer variant builds the models as well.
        ASSERT_NE(M()->m_pCam4PModel[0], nullptr);
        if (c.board < 0) {
            EXPECT_EQ(BoardTrack(seat), nullptr) << std::hex << c.word;
            EXPECT_EQ(M()->m_aCam4PSeatLayer[seat], 0);
            // The code sets the layer by member number and the test reads it by seat, which relies
            // on the two agreeing in this game.
            EXPECT_EQ(TableDspMgr_GetDrawLayer(seat), 49);
        } else {
            ASSERT_NE(BoardTrack(seat), nullptr) << std::hex << c.word;
            EXPECT_EQ(ElementValue(env.Tracks(), BoardTrack(seat), panel), c.board) << std::hex << c.word;
            EXPECT_EQ(ElementValue(env.Tracks(), BoardTrack(seat), panel + 10), c.board) << "off the LIVE cabinet";
            EXPECT_EQ(M()->m_aCam4PSeatLayer[seat], panel);
            EXPECT_EQ(TableDspMgr_GetDrawLayer(seat), 7 + seat) << "the table in the seat's layer";
        }
        EXPECT_EQ(M()->m_aCam4PBoardPrio[seat], c.priority) << std::hex << c.word;
        if (c.effectLayer < 0) {
            EXPECT_EQ(EffectTrack(seat), nullptr) << std::hex << c.word;
        } else {
            ASSERT_NE(EffectTrack(seat), nullptr) << std::hex << c.word;
            EXPECT_EQ(M()->m_aCam4PEffectLayer[seat], c.effectLayer);
            EXPECT_EQ(ElementValue(env.Tracks(), EffectTrack(seat), c.effectLayer), c.effectValue);
        }
        // The whole list is compared, so a second lighting call would fail too. The pairs are
        // preset first, then seat. Code 1234 expects preset 9 from the buzzer variant and no call
        // from the reaction variant.
        EXPECT_EQ(StandInCalls(env.StandIns(), "ChrMgr_SetSeatLighting"),
                  (c.lighting < 0 ? Calls{} : Calls{{c.lighting, seat}}))
            << std::hex << c.word;
        EXPECT_EQ(StandInCalls(env.StandIns(), "ChrEffect_Play"), (Calls{{seat, c.effect}})) << std::hex << c.word;
        // Comparing with the bare code, 4501 included, holds because no tutorial is running here.
        EXPECT_EQ(Set()->m_pSeatState[seat]->value, c.word & 0xFFFF) << "the set hears every code";
        EXPECT_EQ(quiz.Word(c.slot), -1);
        quiz.Stop(c.slot);
    }
}

TEST_F(SeatCams, ABuzzWithACutInCameraShowsItsBoardAndTheReactionVariantTheSeatsOwn)
{
    // The cut-in camera comes first, which is why the model check after the seat camera's start
    // expects null.
    CQuiz4PCutInCamera* cut = CutIn();
    ASSERT_NE(cut->m_pBoardModel, nullptr);
    quiz.Start(DSP_CAMERA_QZ_4P_2);
    EXPECT_EQ(M()->m_pCam4PModel[0], nullptr) << "the buzzer variant leaves the models to the cut-in";
    Command(DSP_CAMERA_QZ_4P_2, kBoard | 2101);
    ASSERT_EQ(cut->IsBoardShown(2), 1);
    // Panel 53 is 51 + seat 2. The value is the cut-in camera's own for type 2; the seat's own
    // board would show 11 for code 2101.
    EXPECT_EQ(ElementValue(env.Tracks(), cut->m_pBoardTrack[2], 53), 10) << "board type 2";
    EXPECT_EQ(cut->m_iBoardPrio[2], 200);
    EXPECT_EQ(Set()->m_pSeatState[2]->value, 2101);
    EXPECT_EQ(BoardTrack(2), nullptr) << "no seat board";
    // SeatCamCommand returns early for a cut-in board, before the avatar's effect is played.
    EXPECT_TRUE(StandInCalls(env.StandIns(), "ChrEffect_Play").empty()) << "the command ended there";
    // 5200 comes without the board bit, and that alone makes the command hide the cut-in board.
    Command(DSP_CAMERA_QZ_4P_2, 5200); // another command hides the cut-in board
    EXPECT_EQ(cut->IsBoardShown(2), 0);
    Command(DSP_CAMERA_QZ_4P_2, kBoard | 2101);
    // The reaction variant builds the models even though the cut-in camera exists, so the same
    // code can now bind the seat's own track. Its board value is 30 for every code.
    quiz.Start(DSP_CAMERA_QZ_4P_REACT_2);
    Command(DSP_CAMERA_QZ_4P_REACT_2, kBoard | 2101);
    EXPECT_EQ(cut->IsBoardShown(2), 0) << "every reaction command hides it";
    ASSERT_NE(BoardTrack(2), nullptr);
    EXPECT_EQ(ElementValue(env.Tracks(), BoardTrack(2), 53), 30);
    EXPECT_EQ(EffectTrack(2), nullptr) << "the reaction variant makes no effect scene";
}

TEST_F(SeatCams, TheEffectSceneKeepsItsLayerAndStandsAtTheAvatar)
{
    jbMatrix at;
    jbIdentityMatrix(&at);
    at.m[12] = 33.0f;
    seats.Ready(1);
    // This position is not the one expected at the end: it is replaced by the set scene's place
    // for seat 0, so the final checks show that the effect reads the avatar's matrix when it is
    // drawn.
    ChrMgr_SetSeatMatrix(0, &at);
    quiz.Start(DSP_CAMERA_QZ_4P_0);
    Command(DSP_CAMERA_QZ_4P_0, kBoard | 2100);
    CAnimTrack* effect = EffectTrack(0);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(M()->m_aCam4PEffectLayer[0], 21);
    // 3100 has no effect layer of its own, so a fresh start with it would make no effect track.
    // Here the track from 2100 must survive as the same object, still on layer 21.
    Command(DSP_CAMERA_QZ_4P_0, kBoard | 3100);
    EXPECT_EQ(EffectTrack(0), effect);
    EXPECT_EQ(ElementValue(env.Tracks(), effect, 21), 2) << "3100 shows the second value";
    // The development set scene stands seat 0's avatar on its place in the four-player quiz, over
    // the place it had before: the effect stands where the avatar now stands.
    EXPECT_EQ(effect->m_env.matrix.m[12], wzdev::kCharaFourSeatAt[0][0]);
    EXPECT_EQ(effect->m_env.matrix.m[13], wzdev::kCharaFourSeatAt[0][1]);
}

TEST_F(SeatCams, DuringATutorialTheBuzzIsTheCardBuzzAndTheCutInIsLeftAlone)
{
    // With the cut-in camera present, only the running tutorial can make the buzzer variant build
    // its models and show the seat's own board.
    CQuiz4PCutInCamera* cut = CutIn();
    tuttest::Run(1, 0);
    quiz.Start(DSP_CAMERA_QZ_4P_1);
    ASSERT_NE(M()->m_pCam4PModel[0], nullptr) << "a tutorial loads the models";
    Command(DSP_CAMERA_QZ_4P_1, kBoard | 4501);
    EXPECT_EQ(cut->IsBoardShown(1), 0);
    ASSERT_NE(BoardTrack(1), nullptr);
    EXPECT_EQ(ElementValue(env.Tracks(), BoardTrack(1), 52), 30);
    EXPECT_EQ(M()->m_aCam4PEffectLayer[1], 22);
    // This check is the one that shows the code was replaced: board value 30 and layer 22 would be
    // the same for 4501 and 2600.
    EXPECT_EQ(Set()->m_pSeatState[1]->value, 2600);
}

// The quiz screen flags a seat (the answer tables move its touch area aside) while its running
// camera shows the seat's board, and neither before the board nor while paused nor once stopped.
TEST_F(SeatCams, ASeatIsFlaggedWhileItsRunningCameraShowsTheBoard)
{
    const int32_t zero[5] = {};
    quiz.Start(DSP_CAMERA_QZ_4P_2);
    // A frame without a command: the display runs, but its panel layer is still 0.
    env.Step();
    EXPECT_EQ(QuizScreen_GetSeatFlag(2), 0) << "no board yet";
    Command(DSP_CAMERA_QZ_4P_2, kBoard | 2100);
    EXPECT_EQ(QuizScreen_GetSeatFlag(2), 1);
    // Seat 1 has no running camera, and position 4 is refused as no seat before it can index
    // anything.
    EXPECT_EQ(QuizScreen_GetSeatFlag(1), 0);
    EXPECT_EQ(QuizScreen_GetSeatFlag(4), 0);
    ScrDspMgr_Request(DSP_CAMERA_QZ_4P_2, SCRDSP_PAUSE, zero);
    EXPECT_EQ(QuizScreen_GetSeatFlag(2), 0) << "paused";
    ScrDspMgr_Request(DSP_CAMERA_QZ_4P_2, SCRDSP_RESUME, zero);
    EXPECT_EQ(QuizScreen_GetSeatFlag(2), 1);
    // Without the board bit the command sets the seat's panel layer to 0, so the flag falls
    // although the display is still running.
    Command(DSP_CAMERA_QZ_4P_2, 3100);
    EXPECT_EQ(QuizScreen_GetSeatFlag(2), 0) << "the board taken away";
    Command(DSP_CAMERA_QZ_4P_2, kBoard | 2100);
    quiz.Stop(DSP_CAMERA_QZ_4P_2);
    EXPECT_EQ(QuizScreen_GetSeatFlag(2), 0) << "stopped";
}

TEST_F(SeatCams, ASeatStopLeavesTheOthersAndAStopWordOfOneClearsThemAll)
{
    // Three seats run, so after seat 2 stops, the tracks of seats 0 and 1 still hold the shared
    // models.
    for (int32_t seat = 0; seat < 3; seat++) {
        quiz.Start(DSP_CAMERA_QZ_4P_0 + seat);
        Command(DSP_CAMERA_QZ_4P_0 + seat, kBoard | 2100);
    }
    quiz.Stop(DSP_CAMERA_QZ_4P_2);
    EXPECT_EQ(BoardTrack(2), nullptr);
    EXPECT_NE(BoardTrack(0), nullptr);
    EXPECT_NE(M()->m_pCam4PModel[1], nullptr);
    // The first word of a stop request reaches SeatCamStop as its stop word. Anything but 0 there
    // clears every seat, not just the one that was asked to stop.
    const int32_t one[5] = {1, 0, 0, 0, 0};
    ScrDspMgr_Request(DSP_CAMERA_QZ_4P_1, SCRDSP_STOP, one);
    for (int32_t seat = 0; seat < 4; seat++) {
        EXPECT_EQ(BoardTrack(seat), nullptr) << seat;
        EXPECT_EQ(M()->m_aCam4PSeatLayer[seat], 0);
    }
    EXPECT_EQ(M()->m_pCam4PModel[0], nullptr);
    EXPECT_EQ(M()->m_pCam4PModel[1], nullptr);
    // The display's state and its board track are separate conditions: the slot still reports 1,
    // yet IsSeatCameraRunning gives 0 because the track is gone.
    EXPECT_EQ(quiz.State(DSP_CAMERA_QZ_4P_0), 1) << "seat 0's display still runs, without a board";
    EXPECT_EQ(ScrDspMgr_IsSeatCameraRunning(0), 0);
}

TEST_F(SeatCams, TheLiveCabinetShowsTheFirstPanelsOnly)
{
    for (const int32_t role : {MACHINE_ROLE_DAREDAZUV, MACHINE_ROLE_LIVE}) {
        // The role is set before the camera starts because the panels are chosen when a command is
        // carried out, and a panel already started is not taken back.
        env.SetBoard("ABCD12345678901", role);
        quiz.Start(DSP_CAMERA_QZ_4P_3);
        Command(DSP_CAMERA_QZ_4P_3, kBoard | 2200);
        // Seat 3 uses panel 51 + 3 = 54, with 54 + 10 = 64 beside it off the LIVE cabinet.
        EXPECT_EQ(wztest::StartedLayers(env.Tracks(), BoardTrack(3)),
                  role == MACHINE_ROLE_LIVE ? (std::vector<int32_t>{54}) : (std::vector<int32_t>{54, 64}));
        EXPECT_EQ(ScrDspMgr_IsSeatCameraRunning(3), 1);
        quiz.Stop(DSP_CAMERA_QZ_4P_3);
        // The second half repeats the command with a cut-in camera, which is told through
        // ShowBoard's last argument whether to use the second panel. The expected panels are the
        // same.
        CQuiz4PCutInCamera* cut = CutIn();
        quiz.Start(DSP_CAMERA_QZ_4P_3);
        env.Tracks().Clear();
        Command(DSP_CAMERA_QZ_4P_3, kBoard | 2200);
        EXPECT_EQ(wztest::StartedLayers(env.Tracks(), cut->m_pBoardTrack[3]),
                  role == MACHINE_ROLE_LIVE ? (std::vector<int32_t>{54}) : (std::vector<int32_t>{54, 64}));
        quiz.Stop(DSP_CAMERA_QZ_4P_3);
        // The cut-in camera has to go before the next role, whose first half expects the seat's
        // own board track again.
        quiz.Stop(DSP_CUTIN_CAMERA_4P);
    }
}

} // namespace

// dspresult4p_test.cpp -- the four-player result scenes frame by frame: the round result's object
// group (its scene by game type, the seat values with their effects by sex, the main values'
// lighting, the stage reset, the self-stop and the group going with the last of the five) and the
// qualifying result's cameras (the seat layers by sex, the displays they take over, the answer
// tables' mode, the stops of one and of all)
#include <gtest/gtest.h>

#include <vector>

#include "anim/core/track.h"
#include "displays/quizscreen/quizobjgroup.h"
#include "displays/quizscreen/quizstagebg.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "displays/quizscreen/screenhelpers.h"
#include "displays/widgets/answertable.h"
#include "displays/widgets/internal/answertableobj.h"
#include "game/game.h"
#include "resource/databank.h"
#include "testing/quizscreenkit.h"

namespace {

using Calls = std::vector<std::pair<int32_t, int32_t>>;
using wztest::ElementValue;
using wztest::StandInCalls;

class Results4P : public ::testing::Test {
protected:
    ScrDspMgr* M() { return quiz.Mgr(); }
    CQuizObjGroup* Group() { return M()->m_pRoundResult; }
    void Change(int32_t slot, int32_t value)
    {
        quiz.Change(slot, value);
        env.StandIns().Clear();
        env.Tracks().Clear();
        env.Step();
    }
    // A stage display that keeps what it is sent (no stage task).
    void StageWithoutTask()
    {
        quiz.Start(DSP_STAGE10);
        M()->m_pStageBg->Kill();
        M()->m_pStageBg = nullptr;
    }
    wztest::ScreenEnv env;
    wztest::QuizGame4P game;
    wztest::QuizScreen quiz{env};
};

TEST_F(Results4P, TheRoundResultsValuesGoToTheirTracksWithEffectsBySexAndLighting)
{
    game.SetFemale(2, 1);
    StageWithoutTask();
    for (int32_t slot = DSP_ROUND_RESULT_0; slot <= DSP_ROUND_RESULT_MAIN; slot++) {
        ASSERT_EQ(quiz.Start(slot), 1);
    }
    ASSERT_NE(Group(), nullptr);
    EXPECT_EQ(Group()->m_iLoaded, 1);
    EXPECT_EQ(Group()->m_iDoubles, 0);
    env.StandIns().Clear();
    env.Step();
    EXPECT_EQ(StandInCalls(env.StandIns(), "ChrMgr_SetSeatLighting"), (Calls{{7, -1}})) << "the main value 0";
    EXPECT_TRUE(StandInCalls(env.StandIns(), "ChrEffect_Play").empty()) << "0 is no seat effect";
    const struct {
        int32_t slot, value;
        int32_t layer, effect; // the seat's base layer; effect -1 none
        Calls lighting;
    } cases[] = {
        {DSP_ROUND_RESULT_1, 3, 3, 50, {}},
        {DSP_ROUND_RESULT_2, 3, 6, 67, {}},
        {DSP_ROUND_RESULT_3, 11, 7, 47, {}},
        {DSP_ROUND_RESULT_2, 24, 6, 68, {}},
        {DSP_ROUND_RESULT_0, 5, 1, -1, {}},
        {DSP_ROUND_RESULT_MAIN, 102, 10, -1, {{8, -1}}},
        {DSP_ROUND_RESULT_MAIN, 0, 10, -1, {{7, -1}}},
        {DSP_ROUND_RESULT_MAIN, 100, 10, -1, {}},
    };
    for (const auto& c : cases) {
        quiz.Change(DSP_STAGE10, 0);
        Change(c.slot, c.value);
        const int32_t t = c.slot - DSP_ROUND_RESULT_0;
        CAnimTrack* track = t == 4 ? Group()->m_pMainTrack->m_pTrack : Group()->m_pSeatTrack[t]->m_pTrack;
        EXPECT_EQ(ElementValue(env.Tracks(), track, c.layer), c.value) << c.slot << " " << c.value;
        EXPECT_EQ(StandInCalls(env.StandIns(), "ChrEffect_Play"), (c.effect < 0 ? Calls{} : Calls{{t, c.effect}}))
            << c.slot << " " << c.value;
        EXPECT_EQ(StandInCalls(env.StandIns(), "ChrMgr_SetSeatLighting"), c.lighting) << c.value;
        EXPECT_EQ(quiz.Word(DSP_STAGE10), 10) << "the stage back to its plain mode";
        EXPECT_EQ(quiz.Word(c.slot), -1);
    }
}

// Every row of the seat effect table, for a male and a female avatar; values outside it play none.
TEST_F(Results4P, EverySeatEffectRowPlaysItsMaleOrFemaleEffect)
{
    game.SetFemale(2, 1);
    StageWithoutTask();
    for (int32_t slot = DSP_ROUND_RESULT_0; slot <= DSP_ROUND_RESULT_MAIN; slot++) {
        ASSERT_EQ(quiz.Start(slot), 1);
    }
    env.Step();
    const int32_t rows[][3] = {{1, 48, 65},  {2, 49, 66},  {3, 50, 67},  {4, 51, 68},  {11, 47, 64},
                               {21, 48, 65}, {22, 49, 66}, {23, 50, 67}, {24, 51, 68}, {5, -1, -1},
                               {12, -1, -1}, {20, -1, -1}, {25, -1, -1}}; // value, male, female
    for (const auto& r : rows) {
        for (const int32_t seat : {1, 2}) { // seat 2 is the female avatar
            quiz.Change(DSP_STAGE10, 0);
            Change(DSP_ROUND_RESULT_0 + seat, r[0]);
            const int32_t effect = seat == 1 ? r[1] : r[2];
            EXPECT_EQ(StandInCalls(env.StandIns(), "ChrEffect_Play"), (effect < 0 ? Calls{} : Calls{{seat, effect}}))
                << "value " << r[0] << " seat " << seat;
        }
    }
}

TEST_F(Results4P, MinusTwoStopsTheTypeNextUpdateAndTheGroupGoesWithTheLastOfTheFive)
{
    for (int32_t slot = DSP_ROUND_RESULT_0; slot <= DSP_ROUND_RESULT_MAIN; slot++) {
        quiz.Start(slot);
    }
    CQuizObjGroup* group = Group();
    quiz.Change(DSP_ROUND_RESULT_1, -2);
    EXPECT_EQ(quiz.State(DSP_ROUND_RESULT_1), 1);
    env.Step();
    EXPECT_EQ(quiz.State(DSP_ROUND_RESULT_1), 0);
    EXPECT_EQ(quiz.Word(DSP_ROUND_RESULT_1), -2) << "stopped with its own words";
    EXPECT_EQ(group->m_pSeatTrack[1]->m_iSuspended, 1) << "its track paused";
    EXPECT_EQ(group->m_pSeatTrack[0]->m_iSuspended, 0);
    for (const int32_t slot : {DSP_ROUND_RESULT_0, DSP_ROUND_RESULT_2, DSP_ROUND_RESULT_MAIN}) {
        quiz.Stop(slot);
        EXPECT_EQ(Group(), group);
        EXPECT_EQ(group->m_pMainTrack->m_iSuspended, 0) << "105's target 4 pauses no track";
    }
    quiz.Stop(DSP_ROUND_RESULT_3);
    EXPECT_EQ(Group(), nullptr);
    env.Step();
    DataBankMgr_Flush();
    EXPECT_EQ(DataBankMgr_IsLoaded("round_result_singles"), 0) << "its bank released";
    game.SetType(GAMETYPE_DOUBLES);
    quiz.Start(DSP_ROUND_RESULT_MAIN);
    ASSERT_NE(Group(), nullptr);
    EXPECT_EQ(Group()->m_iDoubles, 1);
    EXPECT_EQ(DataBankMgr_IsLoaded("round_result_doubles"), 1);
}

TEST_F(Results4P, TheObjectGroupIgnoresSeatsOutsideTheFour)
{
    quiz.Start(DSP_ROUND_RESULT_MAIN);
    env.Tracks().Clear();
    wztest::StderrCapture log;
    Group()->SetSeatValue(4, 1);
    Group()->SetSeatValue(-1, 1);
    Group()->SetSeatPause(9, 1);
    EXPECT_TRUE(env.Tracks().Calls().empty());
    EXPECT_TRUE(log.Contains("refused"));
}

TEST_F(Results4P, TheQualifyingCamerasPlayTheSeatsLayerBySexAndHoldTheTablesMode)
{
    game.SetFemale(2, 1);
    StageWithoutTask();
    new_TableDspMgr(env.Controller()); // the answer tables' mode the cameras hold
    quiz.Start(DSP_SEAT_MOTION_0);
    quiz.Start(DSP_QUIZ_SET);
    wztest::QuizScreen::LoadBank("vs_4pyosen_result");
    env.StandIns().Clear();
    ASSERT_EQ(quiz.Start(DSP_VS_RESULT_4P_0), 1);
    EXPECT_EQ(quiz.State(DSP_SEAT_MOTION_0), 0) << "the seat's motion display gives way";
    EXPECT_EQ(quiz.State(DSP_QUIZ_SET), 1);
    EXPECT_EQ(StandInCalls(env.StandIns(), "ChrMgr_SetSeatEffectOn"), (Calls{{0, 1}}));
    env.StandIns().Clear();
    quiz.Start(DSP_VS_RESULT_4P_MAIN);
    EXPECT_EQ(quiz.State(DSP_QUIZ_SET), 0) << "the main one takes the set";
    EXPECT_TRUE(StandInCalls(env.StandIns(), "ChrMgr_SetSeatEffectOn").empty()) << "and no avatar";
    quiz.Start(DSP_VS_RESULT_4P_2);
    ASSERT_NE(M()->m_pVsResult4PModel, nullptr);
    const struct {
        int32_t slot, value, layer;
    } cases[] = {{DSP_VS_RESULT_4P_2, 5, 6}, {DSP_VS_RESULT_4P_0, 2, 1}, {DSP_VS_RESULT_4P_MAIN, 7, 10}};
    for (const auto& c : cases) {
        quiz.Change(DSP_STAGE10, 0);
        Change(c.slot, c.value);
        CAnimTrackHolder* h = M()->m_pVsResult4PAnim[c.slot - DSP_VS_RESULT_4P_0];
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->m_pTrack->IsLayerRunning(c.layer), 1) << c.slot;
        if (c.layer != 10) {
            EXPECT_EQ(h->m_pTrack->IsLayerRunning(c.layer % 2 ? c.layer + 1 : c.layer - 1), 0) << "not the other sex's";
        }
        EXPECT_EQ(ElementValue(env.Tracks(), h->m_pTrack, c.layer), c.value);
        EXPECT_EQ(quiz.Word(DSP_STAGE10), 10);
    }
    EXPECT_EQ(TableDspMgr_Get()->m_iTableMode, 3) << "while they run";
    quiz.Stop(DSP_VS_RESULT_4P_0);
    EXPECT_EQ(TableDspMgr_Get()->m_iTableMode, 0) << "every stop sets 0";
    EXPECT_NE(M()->m_pVsResult4PModel, nullptr) << "others still run";
    const int32_t one[5] = {1, 0, 0, 0, 0};
    ScrDspMgr_Request(DSP_VS_RESULT_4P_2, SCRDSP_STOP, one);
    EXPECT_EQ(M()->m_pVsResult4PModel, nullptr);
    EXPECT_EQ(M()->m_pVsResult4PAnim[4], nullptr);
    quiz.Start(DSP_VS_RESULT_4P_1);
    EXPECT_EQ(TableDspMgr_Get()->m_iTableMode, 3);
    delete_TableDspMgr();
}

TEST_F(Results4P, WithoutItsBankAQualifyingCameraStopsAtOnce)
{
    quiz.Start(DSP_VS_RESULT_4P_3);
    EXPECT_EQ(quiz.State(DSP_VS_RESULT_4P_3), 0);
    EXPECT_EQ(M()->m_pVsResult4PModel, nullptr);
}

} // namespace

// quizdspmgr_test.cpp -- the quiz display manager's parts: the turn marks' chosen clip then loop,
// their close, the arrows' single play, parts without a sprite, the layer left current and the
// calls without a manager
#include "displays/quizscreen/quizdspmgr.h"

#include <gtest/gtest.h>

#include "render/layers/drawlayer.h"
#include "testing/quizscreenkit.h"

namespace {

class QuizDspMgr : public ::testing::Test {
protected:
    QuizDspMgr() { EXPECT_EQ(QuizDspMgr_Create(env.Controller()), 1); }
    ~QuizDspMgr() override
    {
        QuizDspMgr_Delete();
        env.Step();
    }
    wztest::ScreenEnv env;
    wztest::QuizScreen quiz{env};
};

TEST_F(QuizDspMgr, ATurnMarkPlaysTheChosenClipOnceThenLoopsFourAndClosesWithThree)
{
    CSprite* mark = g_pQuizDspMgr->Part(QUIZDSP_MY_TURN);
    QuizDspMgr_Open(QUIZDSP_MY_TURN, 1);
    EXPECT_EQ(quiz.Plays("se/Move_To.adx"), 1);
    EXPECT_EQ(mark->GetClip(), 1);
    env.Step(25); // past clip 1's 20 frames
    EXPECT_EQ(mark->GetClip(), 4);
    env.Step(45);
    EXPECT_EQ(mark->GetClip(), 4) << "loops";
    EXPECT_EQ(mark->IsVisible(), 1);
    QuizDspMgr_Close(QUIZDSP_MY_TURN);
    EXPECT_EQ(mark->GetClip(), 3);
    env.Step(25);
    EXPECT_EQ(mark->IsVisible(), 0) << "hidden at the end of its close";
}

TEST_F(QuizDspMgr, AnArrowPlaysOnceAndHidesAndPartsWithoutASpriteDoNothing)
{
    CSprite* arrow = g_pQuizDspMgr->Part(QUIZDSP_2NDCHANCE_LTOR);
    QuizDspMgr_Open(QUIZDSP_2NDCHANCE_LTOR, 0);
    EXPECT_EQ(arrow->IsVisible(), 1);
    env.Step(80); // its plate says whose the right is for most of the move's 100 frames
    EXPECT_EQ(arrow->IsVisible(), 1);
    env.Step(25);
    EXPECT_EQ(arrow->IsVisible(), 0);
    env.Sounds().Clear();
    for (const int32_t part : {1, 6, -1}) {
        QuizDspMgr_Open(part, 0);
        QuizDspMgr_Close(part);
        EXPECT_EQ(g_pQuizDspMgr->Part(part), nullptr);
    }
    EXPECT_TRUE(env.Sounds().Calls().empty());
    QuizDspMgr_Open(QUIZDSP_KAITOU, 0);
    EXPECT_EQ(quiz.Plays("se/Joho_Open.adx"), 1);
}

TEST_F(QuizDspMgr, ItsDrawLeavesLayer49CurrentAndASecondManagerIsRefused)
{
    EXPECT_EQ(QuizDspMgr_Create(env.Controller()), 0);
    DrawLayer_Select(12);
    env.Step();
    EXPECT_EQ(DrawLayer_GetCurrentIndex(), 49);
    EXPECT_EQ(QuizDspMgr_Delete(), 1);
    EXPECT_EQ(QuizDspMgr_Delete(), 0);
    wztest::StderrCapture log;
    QuizDspMgr_Open(QUIZDSP_KAITOU, 0);
    QuizDspMgr_Close(QUIZDSP_KAITOU);
    EXPECT_NE(log.Take().find("g_pQuizDspMgr == NULL"), std::string::npos);
}

} // namespace

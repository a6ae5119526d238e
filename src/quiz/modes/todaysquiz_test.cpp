// todaysquiz_test.cpp -- today's quiz: the day's seed from the time of day, an unusable question
// redrawn, the ten-second countdown of 600 updates with its beeps and the lamp only at its natural
// end, touches only while the viewer may answer, the mosaic's block factor, today's data attached
#include "quiz/modes/todaysquiz.h"

#include <gtest/gtest.h>

#include "devices/lamp.h"
#include "quiz/modes/turnmodes_testing.h"
#include "render/text/texttexture.h"
#include "tools/databank/bankwriter.h"

namespace {

using racetest::C;

constexpr int64_t kMinute = 60ll * 1000000;

class TodaysQuizTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuizPack::Question q;
        q.texts[0] = "TODAY?\nSECOND LINE";
        q.choices = {C(1, "yes"), C(0, "no"), C(0, "maybe")};
        m_env.Questions({q, q}, {1, 3});
        wzbank::Drive d;
        d.AddBank("todaysquiz", 0);
        d.AddBank("question_yontaku", 0);
        m_env.Screen().UseBanks(d);
        TodaysQuiz_SetQuestionId(1000000);
        TodaysQuiz_SetSeed(7);
    }
    void TearDown() override { TodaysQuiz_Destroy(); }
    CTodaysQuiz* Open()
    {
        TodaysQuiz_Create(m_env.Mode());
        CTodaysQuiz* s = TodaysQuiz_Get();
        m_env.StepUntil([&] { return s->m_bReady != 0; }, 100);
        return s;
    }
    int32_t Beeps() { return int32_t(m_env.Played("se/LastCount.adx").size()); }
    turntest::ModeEnv m_env;
};

TEST_F(TodaysQuizTest, TheSeedIsTheIdTimesTheHourTimesTheFiveMinuteStep)
{
    // No day list: the default id 1000136.
    const struct {
        int64_t advance; // from 12:00
        uint32_t hour, step;
    } cases[] = {
        {0, 12, 0}, {105 * kMinute, 13, 9}, {(13 * 60 + 4) * kMinute, 1, 0}, {(12 * 60 + 59) * kMinute, 0, 11}};
    int64_t at = 0;
    for (const auto& c : cases) {
        m_env.Screen().Clock().Advance(c.advance - at);
        at = c.advance;
        TodaysQuiz_SetDate(0);
        EXPECT_EQ(TodaysQuiz_GetLine(), 1000136);
        EXPECT_EQ(uint32_t(TodaysQuiz_GetQuizId()), 1000136u * c.hour * c.step) << c.hour << " " << c.step;
    }
}

TEST_F(TodaysQuizTest, AQuestionOfAnotherFormatIsReplacedByADrawnOne)
{
    TodaysQuiz_SetQuestionId(1000001); // format 3
    Open();
    EXPECT_NE(TodaysQuiz_GetLine(), 1000001);
    TodaysQuiz_Destroy();
    m_env.Step();
    TodaysQuiz_SetQuestionId(1000000);
    CTodaysQuiz* s = Open();
    EXPECT_EQ(TodaysQuiz_GetLine(), 1000000);
    EXPECT_EQ(s->m_bTwoChoice, 0);
    EXPECT_STREQ(s->m_szLines[1], "SECOND LINE");
    EXPECT_EQ(QuizMgr_GetTodaysQuizData(), &s->m_Data) << "today's data offered to the question";
    TodaysQuiz_Destroy();
    m_env.Step();
    EXPECT_EQ(QuizMgr_GetTodaysQuizData(), nullptr) << "the screen's data detached with it";
}

TEST_F(TodaysQuizTest, Untouched600UpdatesRunDownWithThreeBeepsAndTheLampAtTheEnd)
{
    CTodaysQuiz* s = Open();
    ASSERT_TRUE(m_env.StepUntil([&] { return s->m_iState == 4; }, 400) >= 0);
    int32_t frames = 0;
    for (; frames < 700 && s->m_iState == 4; frames++) {
        m_env.Step();
    }
    // The countdown's first update comes with the frame that starts it: 599 more, then the end.
    EXPECT_EQ(frames, 600);
    EXPECT_EQ(Beeps(), 3) << "at 3, 2 and 1 seconds left";
    EXPECT_FLOAT_EQ(Lamp_Get()->m_fEventSeconds, 0.5f);
    EXPECT_EQ(TodaysQuiz_IsAnswered(), 0);
    ASSERT_TRUE(m_env.StepUntil([&] { return TodaysQuiz_IsEnd() != 0; }, 400) >= 0);
    EXPECT_EQ(s->m_iState, 9);
}

TEST_F(TodaysQuizTest, OnlyATouchWhileTheViewerMayAnswerCountsAndItLeavesTheLampAlone)
{
    CTodaysQuiz* s = Open();
    m_env.Step(5);
    ASSERT_LT(s->m_iState, 4);
    m_env.Touch(512, 420);
    m_env.Step(2);
    m_env.Untouch();
    EXPECT_EQ(TodaysQuiz_IsAnswered(), 0) << "before the countdown";
    ASSERT_TRUE(m_env.StepUntil([&] { return s->m_iState == 4; }, 400) >= 0);
    m_env.Step(100);
    m_env.Touch(512, 420);
    m_env.Step(2);
    m_env.Untouch();
    EXPECT_EQ(TodaysQuiz_IsAnswered(), 1);
    EXPECT_GE(s->m_iState, 5);
    EXPECT_EQ(Lamp_Get()->m_fEventSeconds, 0.0f) << "the lamp event only at the countdown's end";
    m_env.Step(400);
    EXPECT_EQ(Beeps(), 0);
}

// The texts are text textures of their own: the question's four lines and the three buttons'
// choices, drawn white with the author line's fade: clear until the countdown starts, full during
// it, half after the answer and gone with the slide-out.
TEST_F(TodaysQuizTest, TheLinesAndChoicesAreTextTexturesThatFadeWithTheAnswerPhase)
{
    CTodaysQuiz* s = Open();
    for (CTextTexture* t : s->m_pLineTex) {
        ASSERT_NE(t, nullptr);
    }
    for (int32_t i = 0; i < 3; i++) {
        EXPECT_EQ(s->m_pChoiceTex[i] != nullptr, s->m_iPicked[i] >= 0) << i;
    }
    ASSERT_NE(s->m_pChoiceTex[0], nullptr);
    const auto alpha = [&] { return s->m_pLineTex[0]->colourA >> 24; };
    m_env.Step();
    EXPECT_EQ(alpha(), 0u) << "before the countdown";
    EXPECT_EQ(s->m_pLineTex[0]->colourA & 0xFFFFFFu, 0xFFFFFFu) << "white";
    ASSERT_TRUE(m_env.StepUntil([&] { return s->m_iState == 4; }, 400) >= 0);
    m_env.Step(30);
    EXPECT_EQ(alpha(), 255u);
    EXPECT_EQ(s->m_pChoiceTex[0]->colourA, 0xFFFFFFFFu);
    m_env.Touch(512, 420);
    m_env.Step(2);
    m_env.Untouch();
    ASSERT_TRUE(m_env.StepUntil([&] { return s->m_iState == 6; }, 100) >= 0);
    m_env.Step(20);
    EXPECT_EQ(alpha(), 127u) << "dimmed to half";
    ASSERT_TRUE(m_env.StepUntil([&] { return s->m_iState == 9; }, 400) >= 0);
    EXPECT_EQ(alpha(), 0u);
}

TEST(TodaysQuizMosaic, TheBlockFactorRunsFrom64To1)
{
    EXPECT_FLOAT_EQ(TodaysQuiz_MosaicBlock(600.0f), 64.0f);
    EXPECT_FLOAT_EQ(TodaysQuiz_MosaicBlock(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(TodaysQuiz_MosaicBlock(300.0f), 512.0f / 17.0f);
    EXPECT_FLOAT_EQ(TodaysQuiz_MosaicBlock(5.0f), 1.0f) << "under one cell: 1";
}

} // namespace

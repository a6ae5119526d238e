// yontakub_test.cpp -- the four-choice panel with the PASS button: a pass judged 5 that takes no
// further touch, the pass refused once choice 0 is taken, the three-choice form, the CPU
#include "quiz/panels/yontakub.h"

#include <gtest/gtest.h>

#include "gameparam/cpuparam.h"
#include "quiz/panels/panels_testing.h"

namespace {

using paneltest::PanelEnv;

// Rows of the touch groups: choice i at y 400 + 72 i, PASS in the row after the choices.
float RowY(int32_t i) { return 400.0f + 72.0f * float(i); }

class YontakuBTest : public ::testing::Test {
protected:
    CAnswerPanelYontakuB* Make(int32_t three)
    {
        auto* p = new CAnswerPanelYontakuB(m_env.Mode());
        if (three) {
            p->Command(ANSCMD_THREE_CHOICES, 0, 0);
        }
        QuizPack::Question q;
        q.texts[0] = "Q";
        q.choices = {{1, -1, 0, "right"}, {0, -1, 0, "w1"}, {0, -1, 0, "w2"}, {0, -1, 0, "w3"}};
        m_env.Questions({q});
        p->LoadQuestion(1000000, 3);
        p->Command(ANSCMD_CHOICES_ON, 0, 0);
        p->Command(ANSCMD_INPUT_ON, 0, 0);
        return p;
    }
    void Tap(float y)
    {
        m_env.Touch(500, y);
        m_env.Step();
        m_env.Untouch();
        m_env.Step();
    }
    PanelEnv m_env;
};

TEST_F(YontakuBTest, APassIsJudgedFiveAndTakesNoFurtherTouch)
{
    for (int32_t three : {0, 1}) {
        auto* p = Make(three);
        const int32_t n = three ? 3 : 4;
        Tap(RowY(n)); // PASS, in the fourth place of three
        EXPECT_EQ(p->m_bPassed, 1) << n;
        EXPECT_EQ(p->m_bDecided, 1);
        EXPECT_EQ(p->Judge(), JUDGE_PASSED);
        p->Command(ANSCMD_INPUT_ON, 0, 0);
        Tap(RowY(1));
        EXPECT_EQ(p->GetSelect(), -1) << "no choice after a pass";
        p->Command(ANSCMD_INPUT_OFF, 0, 0);
        EXPECT_EQ(p->Judge(), JUDGE_PASSED);
        p->Kill();
        m_env.Step();
    }
}

TEST_F(YontakuBTest, ThePassIsRefusedOnceChoiceZeroWasTaken)
{
    auto* p = Make(0);
    Tap(RowY(0));
    ASSERT_EQ(p->GetSelect(), 0);
    p->Command(ANSCMD_REARM, 0, 0);
    p->Command(ANSCMD_INPUT_ON, 0, 0);
    Tap(RowY(4));
    EXPECT_EQ(p->m_bPassed, 0);
    EXPECT_EQ(p->m_bDecided, 0);
}

TEST_F(YontakuBTest, SelectsJudgesAndTheCpuNeverPasses)
{
    auto* p = Make(0);
    p->Command(ANSCMD_INPUT_OFF, 0, 0);
    EXPECT_EQ(p->Judge(), JUDGE_NONE) << "nothing chosen";
    int32_t right = 0;
    while (!(p->m_Question.GetChoice(right)->m_uFlags & 1)) {
        right++;
    }
    p->Select(right);
    EXPECT_EQ(p->Judge(), JUDGE_CORRECT);
    p->Select(7);
    EXPECT_EQ(p->GetSelect(), 0) << "above 3: choice 0";
    CpuParam_SetAnswerRate(0);
    for (int32_t seed = 0; seed < 20; seed++) {
        const int32_t w = p->CpuPick(seed, 0);
        EXPECT_NE(w, right);
        EXPECT_EQ(p->m_abEnabled[w], 1) << "a wrong pick is always an enabled one";
    }
    p->Select(-1);
    EXPECT_EQ(p->m_bPassed, 1);
    EXPECT_EQ(p->Judge(), JUDGE_PASSED);
}

} // namespace

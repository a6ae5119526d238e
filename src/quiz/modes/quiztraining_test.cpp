// quiztraining_test.cpp -- the training quiz frame by frame: its waits, the judged states, the
// time-up that beats a decision of the same frame, the counter values, the panel by format
#include "quiz/modes/quiztraining.h"

#include <gtest/gtest.h>

#include <vector>

#include "displays/ingame/traininghud.h"
#include "quiz/modes/turnmodes_testing.h"
#include "quiz/panels/typingd.h"
#include "quiz/panels/yontaku.h"

namespace {

QuizPack::Choice C(uint32_t flags, const char* text)
{
    QuizPack::Choice c;
    c.flags = flags;
    c.text = text;
    return c;
}

using turntest::Counts;

// Sets up three questions whose formats are 1, 4 and 4. The third has the typing format but the
// plain four choices, which separates the format check from the group check when the panel is
// chosen.
class TrainingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuizPack::Question q;
        q.texts[0] = "Q";
        q.choices = {C(1, "right"), C(0, "w1"), C(0, "w2"), C(0, "w3")};
        QuizPack::Question typing = q;
        typing.choices = {C(0x1, "あい"), C(0x10001, "あい")};
        QuizPack::Question oneGroup = q;
        m_env.Questions({q, typing, oneGroup}, {1, 4, 4});
        TrainingHud_SetScene(nullptr);
    }
    // The correct choice of the loaded four-choice panel.
    int32_t Correct(CAnswerPanel* p)
    {
        for (int32_t i = 0; i < p->m_Question.GetChoiceCount(); i++) {
            if (p->m_Question.GetChoice(i)->m_uFlags & CQuizChoice::kCorrect) {
                return i;
            }
        }
        // Without a flagged choice the result is -1, which no index of a choice can be.
        return -1;
    }
    turntest::ModeEnv m_env;
};

TEST_F(TrainingTest, ShownAnsweredDecidedJudgedClosedWithTheirWaitsAndCounterValues)
{
    const struct {
        bool right;
        int32_t judged, count;
        const char* log;
    } cases[] = {{true, TRAINING_CORRECT, 400, "-O"}, {false, TRAINING_WRONG, 500, "-X"}};
    for (const auto& c : cases) {
        TrainingHud_SetScene(nullptr);
        auto* m = m_env.Start<CQuizTraining>(1000000, 5);
        ASSERT_NE(dynamic_cast<CAnswerPanelYontaku*>(m->m_pPanel), nullptr);
        m_env.Step();
        ASSERT_EQ(m->GetState(), TRAINING_SHOW);
        // The state clock passes 20 on the state's 22nd frame: the answer starts a frame later.
        EXPECT_EQ(m_env.StepUntilLeaves(m, TRAINING_SHOW), 22);
        EXPECT_EQ(m->GetState(), TRAINING_ANSWER);
        m_env.Step(10);
        // Ten steps give eleven reveal frames, because the step that left the show state already
        // ran the first answer frame.
        EXPECT_FLOAT_EQ(m->m_pPanel->m_fReveal, 11.0f / 6.0f) << "a character every 6 frames";
        const int32_t right = Correct(m->m_pPanel);
        // The quiz cuts the choices to three, so the modulus is 3: with the right one at 2 the
        // wrong pick is 0, and it can never land on the right one.
        m->m_pPanel->Select(c.right ? right : (right + 1) % 3);
        m->m_pPanel->Decide();
        // The first step sees the decision and requests the next state, and the change shows one
        // step later, hence the two checks.
        m_env.Step();
        EXPECT_EQ(m->GetState(), TRAINING_ANSWER);
        m_env.Step();
        EXPECT_EQ(m->GetState(), TRAINING_DECIDED);
        EXPECT_EQ(m_env.StepUntilLeaves(m, TRAINING_DECIDED), 32);
        EXPECT_EQ(m->GetState(), c.judged);
        EXPECT_EQ(m_env.Result(), c.right ? 1 : 2);
        EXPECT_EQ(m_env.StepUntilLeaves(m, c.judged), 92);
        EXPECT_EQ(m->GetState(), TRAINING_CLOSE);
        m_env.Step(10);
        EXPECT_EQ(m_env.Ended(), 0);
        m_env.Step();
        EXPECT_EQ(m_env.Ended(), 1) << "the end once the closing's clock passes 10";
        // The hurry value 210 is absent because the answer comes after about a dozen frames, with
        // far more than 240 left.
        EXPECT_EQ(Counts(), (std::vector<int32_t>{200, 300, c.count}));
        m_env.End(m);
    }
}

TEST_F(TrainingTest, TimeUpBeatsADecisionOfTheSameFrameAndTheLowTimeValueShowsOnce)
{
    auto* m = m_env.Start<CQuizTraining>(1000000, 5);
    ASSERT_TRUE(m_env.StepUntilIn(m, TRAINING_ANSWER));
    // 600 frames: the low-time value below 240 left, time up on the 600th.
    m_env.Step(598);
    EXPECT_EQ(Counts(), (std::vector<int32_t>{200, 210}));
    // The raise lifts the time left above 240 again and the 200 steps bring it back below, so the
    // hurry condition comes true a second time and must stay silent.
    m->RaiseTimeLimit(300.0f);
    m_env.Step(200);
    EXPECT_EQ(Counts(), (std::vector<int32_t>{200, 210})) << "once per question, though the time rose";
    ASSERT_TRUE(m_env.StepUntilIn(m, TRAINING_ANSWER));
    // Runs down to the last frame, so that the decision below and the end of the time are seen in
    // the same AnswerEnd call.
    while (m->m_fTimeLeft > 1.0f) {
        m_env.Step();
    }
    m->m_pPanel->Select(Correct(m->m_pPanel));
    m->m_pPanel->Decide();
    m_env.Step(2);
    EXPECT_EQ(m->GetState(), TRAINING_TIMEUP);
    // The selected choice was the right one, yet the result is 2, the same as for a wrong answer,
    // since the time-up step never asks the panel to judge.
    EXPECT_EQ(m_env.Result(), 2);
    EXPECT_EQ(Counts().back(), 600);
}

TEST_F(TrainingTest, TheTypingPanelOnlyForTypingQuestionsWithBothGroups)
{
    const struct {
        int32_t id;
        bool typing;
    } cases[] = {{1000000, false}, {1000001, true}, {1000002, false}};
    for (const auto& c : cases) {
        auto* m = m_env.Start<CQuizTraining>(c.id, 5);
        EXPECT_EQ(dynamic_cast<CAnswerPanelTypingD*>(m->m_pPanel) != nullptr, c.typing) << c.id;
        m_env.End(m);
    }
}

TEST_F(TrainingTest, JudgeEffectsStand64PixelsLowerThanTheBases)
{
    // A bare base quiz gives the sprite positions before the training quiz moves its own, so the
    // test needs no fixed coordinates.
    CQuizBase plain(m_env.Mode(), 1000000, 5, 0);
    auto* m = m_env.Start<CQuizTraining>(1000000, 5);
    int32_t compared = 0;
    for (int32_t i = 0; i < 21; i++) {
        CSprite* a = plain.m_JudgeGroup.GetSprite(i);
        CSprite* b = m->m_JudgeGroup.GetSprite(i);
        if (a == nullptr || b == nullptr) {
            // Missing sprites are passed over here, which is why the count at the end must be
            // above zero: without it the test could pass having compared nothing.
            continue;
        }
        jbMatrix ma, mb;
        a->GetMatrix(&ma);
        b->GetMatrix(&mb);
        EXPECT_FLOAT_EQ(mb.m[13] - ma.m[13], 64.0f) << i;
        EXPECT_FLOAT_EQ(mb.m[12], ma.m[12]) << i;
        compared++;
    }
    EXPECT_GT(compared, 0);
}

} // namespace

// quiztatoumatch_test.cpp -- the multiple-answer count match against a rival cabinet: a wrong
// choice makes the count 0, perfect selections make a draw with two bonuses, a side at match point
// in REMATCH play decides at once and skips the result state, the CPU's decision time
#include "quiz/modes/quiztatoumatch.h"

#include <gtest/gtest.h>

#include "quiz/modes/turnmodes_testing.h"
#include "quiz/rules/tatoumatch.h"

namespace {

using racetest::C;

// Plays whole matches on one fixed question and steps them frame by frame until a state is
// reached. The masks depend on how the seed lays out the slots, so most tests start a match just
// to read them, end it, and let a second one with the same question and seed use them. Play()
// enters the own choices through the rules system and the rival's as a message. The tests then
// read result, score, booked points and log from the shared environment.
class TatouMatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuizPack::Question q;
        q.texts[0] = "WHICH?";
        // Eight right and eight wrong texts, twice what level 0 puts on the panel, so the seed
        // decides how many slots are correct.
        for (int32_t i = 0; i < 16; i++) {
            q.choices.push_back(C(i < 8 ? 1 : 0, (i < 8 ? "right" : "wrong") + std::to_string(i)));
        }
        m_env.Questions({q});
        QuizMgr_SetQuizLevel(0); // 8 slots
    }
    // The first n correct (or wrong) slots as a mask, skipping the first `skip` of them.
    uint16_t Slots(int32_t n, int32_t correct, int32_t skip = 0)
    {
        uint16_t mask = 0;
        for (int32_t i = 0; i < TatouMatchSystem_GetChoiceNum() && n > 0; i++) {
            // skip drops just for slots of the wanted kind, since && stops before it otherwise.
            // Slots(1, 1, 3) passes over three correct slots and returns the fourth.
            if (TatouMatchSystem_IsCorrect(i) == correct && skip-- <= 0) {
                mask = uint16_t(mask | 1u << i);
                n--;
            }
        }
        return mask;
    }
    // The own selection decided and the rival's sent, then the reveal up to the result.
    CQuizTatouMatch* Play(uint16_t own, uint16_t rival)
    {
        auto* m = m_env.Start<CQuizTatouMatch>(1000000, 606);
        EXPECT_TRUE(m_env.StepUntilIn(m, TATOU_WAIT, 200));
        for (int32_t i = 0; i < TATOU_SLOTS_MAX; i++) {
            if (own >> i & 1) {
                TatouMatchSystem_ToggleSelect(i);
            }
        }
        TatouMatchSystem_Decide();
        // Code 3 is the selection message; its value is the rival's mask, one bit per slot.
        m_env.RivalSays(3, rival);
        return m;
    }
    turntest::ModeEnv m_env;
};

TEST_F(TatouMatchTest, AWrongChoiceMakesTheCountZeroAndTheHigherCountWinsTen)
{
    m_env.NetworkRival();
    auto* m = m_env.Start<CQuizTatouMatch>(1000000, 606);
    ASSERT_TRUE(m_env.StepUntilIn(m, TATOU_WAIT, 200));
    const int32_t answers = TatouMatchSystem_GetCorrectAnswerNum();
    ASSERT_GE(answers, 5) << "level 0: 5 to 8 correct slots";
    // The rival's two right choices and one wrong give a count of 0, so the own 3 win although
    // both selected three.
    const uint16_t own = Slots(3, 1), rival = uint16_t(Slots(2, 1) | Slots(1, 0));
    m_env.End(m);
    m = Play(own, rival);
    ASSERT_TRUE(m_env.StepUntilIn(m, TATOU_RESULT, 1500));
    EXPECT_EQ(TatouMatchSystem_GetCount(0), 3);
    EXPECT_EQ(TatouMatchSystem_GetCount(1), 0) << "one wrong choice";
    EXPECT_EQ(m_env.Result(), 1);
    EXPECT_EQ(m_env.Outcome(), 1);
    EXPECT_EQ(m_env.Booked(0), 10);
    EXPECT_TRUE(m_env.Logged("-R3,3,3,2,8," + std::to_string(answers)));
    // Longer than the 90 frames of the result state, so a bonus would have reached the score by
    // now. Three of at least five answers is not perfect.
    m_env.Step(100);
    EXPECT_EQ(m_env.MyScore(), 0) << "no perfect, no bonus";
}

TEST_F(TatouMatchTest, BothPerfectIsADrawWithTwoBonusesOfFive)
{
    m_env.NetworkRival();
    auto* m = m_env.Start<CQuizTatouMatch>(1000000, 606);
    ASSERT_TRUE(m_env.StepUntilIn(m, TATOU_WAIT, 200));
    const uint16_t all = Slots(TatouMatchSystem_GetCorrectAnswerNum(), 1);
    m_env.End(m);
    m = Play(all, all);
    ASSERT_TRUE(m_env.StepUntilIn(m, TATOU_RESULT, 1500));
    EXPECT_EQ(m_env.Result(), 3);
    EXPECT_EQ(m_env.Outcome(), 8);
    // A draw's row carries no scoring event, so nothing is booked; the 5 points below come from
    // the bonus alone.
    EXPECT_EQ(m_env.Booked(0) + m_env.Booked(1), 0);
    m_env.Step(100);
    EXPECT_EQ(m_env.MyScore(), 5);
    EXPECT_EQ(m_env.RivalScore(), 5);
}

TEST_F(TatouMatchTest, AtMatchPointInRematchPlayAWinDecidesAtOnceAndSkipsTheResult)
{
    m_env.NetworkRival();
    m_env.Game().m_GameType = 2;
    // The middle case is the counterexample: the own side is at match point but the rival wins, so
    // the match has to pass through the normal result.
    const struct {
        int32_t myReach, rivalReach;
        bool ownWins;
        bool decided;
    } cases[] = {{1, 0, true, true}, {1, 0, false, false}, {0, 1, false, true}};
    for (const auto& c : cases) {
        m_env.SetReach(c.myReach, c.rivalReach);
        // Scores and booked points are zeroed for each case, or the points of the previous one
        // would add up.
        m_env.SetScores(0, 0);
        m_env.Mgr()->m_aAccum[0] = m_env.Mgr()->m_aAccum[1] = 0;
        auto* m = m_env.Start<CQuizTatouMatch>(1000000, 606);
        EXPECT_TRUE(m_env.StepUntilIn(m, TATOU_WAIT, 200));
        // Two selections without a wrong slot and without overlap: the first three correct slots
        // against the fourth, a count of 3 to 1.
        const uint16_t three = Slots(3, 1), one = Slots(1, 1, 3);
        m_env.End(m);
        m = Play(c.ownWins ? three : one, c.ownWins ? one : three);
        bool sawResult = false;
        // Stepped by hand because the test must notice whether TATOU_RESULT was visited on the
        // way, not just where the match ends.
        for (int32_t f = 0; f < 1500 && m->GetState() != TATOU_FINISH; f++) {
            m_env.Step();
            sawResult = sawResult || m->GetState() == TATOU_RESULT;
        }
        ASSERT_EQ(m->GetState(), TATOU_FINISH);
        EXPECT_EQ(sawResult, !c.decided) << c.myReach << c.ownWins;
        EXPECT_EQ(m_env.Result(), c.ownWins ? 1 : 2);
        if (c.decided) {
            // 10 points at once as a normal score change (kind 1).
            EXPECT_EQ(c.ownWins ? m_env.MyScore() : m_env.RivalScore(), 10);
            EXPECT_EQ(m_env.Booked(0) + m_env.Booked(1), 0);
        } else {
            EXPECT_EQ(m_env.Booked(1), 10) << "the normal result: kind 3";
        }
        m_env.End(m);
    }
}

TEST_F(TatouMatchTest, ACpuDecidesAtTheOwnDecisionOrAfterItsDelayWhenFlagged)
{
    for (int32_t fake : {0, 1}) {
        m_env.CpuRival(fake);
        auto* m = m_env.Start<CQuizTatouMatch>(1000000, 606);
        // Read before the wait begins, because the match counts the field down in place.
        const float delay = m->m_fCpuDelay;
        ASSERT_TRUE(m_env.StepUntilIn(m, TATOU_WAIT, 200));
        if (fake) {
            EXPECT_GE(delay, 0.75f * 600.0f) << "75-100 % of the answer time";
            EXPECT_LE(delay, 600.0f);
        } else {
            EXPECT_EQ(delay, 0.0f);
        }
        // Ten frames pass undecided, to show that the flagged rival's delay runs before the own
        // decision too.
        m_env.Step(10);
        TatouMatchSystem_ToggleSelect(0);
        TatouMatchSystem_Decide();
        m_env.Step();
        EXPECT_EQ(m->m_bCpuDecided, fake ? 0 : 1) << fake;
        if (fake) {
            const int32_t frames = m_env.StepUntil([&] { return m->m_bCpuDecided != 0; }, 700);
            // The 10 frames before the decision and the one after it are already off the delay:
            // for 500, about 489 more are expected.
            EXPECT_NEAR(float(frames + 11), delay, 2.0f);
        }
        m_env.End(m);
    }
}

} // namespace

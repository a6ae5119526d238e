// spchallengeresult_test.cpp -- a closed special challenge's final result frame by frame: the rank up
// to 1000 and the percentage band beyond it, the prize panel, message 72 in its place for a licence
// holder, message 85 only for a player the pro ranking takes, a challenge without its record
#include <gtest/gtest.h>

#include "screens/notices/spchallengeprogress_testing.h"

namespace {

class SpChallengeResult : public ::testing::Test {
protected:
    const SpChallengeResultFigures& F() const { return *SpChallengeResult_GetFigures(); }
    int32_t State() const { return SpChallengeResult_GetFigures() != nullptr ? F().state : 0; }
    int StepWhile(int32_t state, int limit)
    {
        int n = 0;
        while (State() == state && n < limit) {
            env.Step();
            ++n;
        }
        return n;
    }
    // The development challenge (number 1): Money 1 % 3000/5000, 10 % 500/800; ranks 1 and 2-100.
    void Start(int32_t rank, int32_t participants)
    {
        ASSERT_TRUE(stage.opened) << "the build wrote no development challenge";
        stage.AnswerTheDistribution();
        SpChallengeResult_Create(env.Controller(), 1, rank, participants, 1234, 6789);
        StepWhile(1, 600);
        ASSERT_EQ(State(), 2);
        StepWhile(2, 200);
        ASSERT_EQ(State(), 3);
    }
    void Skip(int32_t state)
    {
        env.Press(wztest::SWITCH_A);
        StepWhile(state, 5);
    }

    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    SpChallengeProgressStage stage{env};
};

TEST_F(SpChallengeResult, TheRankUpTo1000AndBeyondItThePercentageBand)
{
    const struct {
        int32_t rank, participants;
        int32_t rankShown, bandShown, money;
    } cases[] = {
        {1000, 100000, 1000, 0, 3000}, // within the 1 % band
        {1001, 100000, 0, 10, 500},    // beyond 1000: the 10 % band
        {1001, 5000, 0, 0, 0},         // no band holds it: 0, no prize
        {1, 100000, 1, 0, 10000},      // the first place's prize by rank
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        Start(c.rank, c.participants);
        EXPECT_EQ(F().graphMode, SPDIST_SHOWN);
        EXPECT_EQ(F().rankShown, c.rankShown);
        EXPECT_EQ(F().bandShown, c.bandShown);
        Skip(3);
        EXPECT_EQ(F().money, c.money);
        EXPECT_EQ(State(), c.money > 0 ? 4 : 9) << "no prize: straight to the leave";
        SpChallengeResult_Kill();
        env.Step(2);
    }
}

TEST_F(SpChallengeResult, ALicenceHolderGetsMessage72InPlaceOfTheMoneyPanel)
{
    stage.Own().m_ICCardData.m_PlayerStatus.Licence = 2;
    stage.Own().m_iLicenceAtStart = 2;
    if (stage.Own().HasLicence() == 0) {
        GTEST_SKIP() << "the kit's own player is a plain CPU: no licence";
    }
    Start(1, 100);
    Skip(3);
    EXPECT_EQ(State(), 8);
    EXPECT_EQ(F().message, 72);
    EXPECT_LT(StepWhile(8, 2000), 2000) << "the box ends";
    EXPECT_EQ(State(), 9);
    EXPECT_LT(StepWhile(9, 100), 100);
    EXPECT_EQ(SpChallengeResult_IsEnd(), 1);
}

TEST_F(SpChallengeResult, Message85OnlyForAPlayerTheProRankingTakes)
{
    for (const bool eligible : {false, true}) {
        SCOPED_TRACE(eligible);
        CPlayerData& own = stage.Own();
        own.m_ICCardData.m_PlayerStatus.RankV3 = eligible ? 45 : 20;
        own.m_ServData.m_PlayData.ProRnkCurrentID = eligible ? 201 : 0;
        Start(1, 100);
        Skip(3);
        ASSERT_EQ(State(), 4);
        StepWhile(4, 60);
        Skip(5);
        ASSERT_EQ(State(), 6);
        if (eligible) {
            EXPECT_EQ(F().message, 85);
            EXPECT_LT(StepWhile(6, 2000), 2000);
        } else {
            env.Step();
            EXPECT_EQ(F().message, 0);
        }
        EXPECT_EQ(State(), 7) << "the next frame without a box";
        SpChallengeResult_Kill();
        env.Step(2);
    }
}

// Left alone, a placing with prize money holds each state the frames of the state table ("exceeds
// n": n + 1), the pro ranking's notice a frame without a box, and the leave kills it after 30 more.
TEST_F(SpChallengeResult, LeftAloneEachStateHoldsItsFramesToTheEnd)
{
    const auto over = [](int32_t n) { return n + 1; };
    wztest::PhaseRecorder phases;
    Start(1, 100);
    ASSERT_LT(StepWhile(3, 700), 700);
    ASSERT_EQ(State(), 4) << "prize money";
    int n = 0;
    while (State() != 9 && n < 2000) {
        env.Step();
        ++n;
    }
    ASSERT_EQ(State(), 9);
    const wztest::PhaseCourse want = {
        {"slide in", over(120)},   {"placing", over(600)}, {"money", over(30)},
        {"money view", over(600)}, {"pro notice", 1},      {"money out", over(30)},
    };
    EXPECT_EQ(wztest::PhaseTrace(phases, "CSpChallengeResult", "slide in"), want);
    EXPECT_EQ(StepWhile(9, 100), over(30)) << "the leave, then the kill";
    EXPECT_EQ(SpChallengeResult_IsEnd(), 1);
}

TEST_F(SpChallengeResult, AChallengeWithoutItsRecordEndsAtOnce)
{
    SpChallengeResult_Create(env.Controller(), 77, 1, 10, 100, 5000);
    env.Step(2);
    EXPECT_EQ(SpChallengeResult_IsEnd(), 1);
}

} // namespace

// pairbakuha_test.cpp -- the doubles explosion field: threshold crossings one at a time, the
// settle after a blast, the fire's steps, the queries of the mode, a missing gauge length; and the
// result board's running totals, marks and gains sequence
#include "quiz/submgr/pairbakuha.h"

#include <gtest/gtest.h>

#include "displays/ingame/tutorial_testing.h"
#include "quiz/submgr/internal/submgr_testing.h"

namespace {

using subtest::SubEnv;

constexpr int32_t kDoubles = 7;

class PairBakuhaField : public ::testing::Test {
protected:
    // L = 900 through the tutorial's fixed thresholds.
    CPairBakuhaSubMgr* MakeTutorial()
    {
        env.SetGame(kDoubles, 0);
        tuttest::Run(1, 34);
        return env.Create<CPairBakuhaSubMgr>(34);
    }
    SubEnv env;
};

TEST_F(PairBakuhaField, ThresholdsAreCrossedOneAtATimeAndEachOnce)
{
    struct Step {
        int32_t code, a, result;
    };
    const std::vector<std::vector<Step>> runs = {
        {{6, 299, 3}, {6, 300, 4}, {6, 650, 5}, {6, 650, 3}},
        {{6, 1000, 4}, {6, 1000, 5}, {6, 1000, 6}, {6, 1000, 3}},
        {{6, -900, 2}, {6, -900, 1}, {6, -900, 0}, {6, -900, 3}},
        {{6, 300, 4}, {6, -300, 2}, {6, -650, 1}},
    };
    for (const auto& run : runs) {
        CPairBakuhaSubMgr* f = MakeTutorial();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Length(), 900);
        for (const Step& s : run) {
            EXPECT_EQ(QuizMgr_SubCommand(s.code, s.a, 0), s.result) << s.a;
        }
    }
}

TEST_F(PairBakuhaField, ASettleAfterABlastStartsAgainFromTheCentre)
{
    CPairBakuhaSubMgr* f = MakeTutorial();
    QuizMgr_SubCommand(6, 300, 0);
    QuizMgr_SubCommand(8, 0, 0);
    EXPECT_EQ(f->m_iP, 300);
    EXPECT_EQ(QuizMgr_SubCommand(22, 0, 0), 1) << "all offsets 0 after a settle";
    EXPECT_EQ(QuizMgr_SubCommand(6, 0, 0), 3) << "T1 is taken";
    EXPECT_EQ(QuizMgr_SubCommand(6, 400, 0), 5);
    EXPECT_EQ(QuizMgr_SubCommand(6, 600, 0), 6);
    QuizMgr_SubCommand(8, 0, 0);
    EXPECT_EQ(f->m_iP, 0) << "a blast puts the fire back";
    EXPECT_EQ(f->m_bBlastReset, 1);
    EXPECT_EQ(f->m_aiCounterValue[0], 900);
    EXPECT_EQ(f->m_aiCounterValue[1], 900);
    EXPECT_EQ(QuizMgr_SubCommand(6, 300, 0), 4) << "every threshold again";
    QuizMgr_SubCommand(1, 0, 0);
    EXPECT_EQ(f->m_bBlastReset, 0) << "rebuilt at the next question start";
}

TEST_F(PairBakuhaField, QueriesOfTheMode)
{
    CPairBakuhaSubMgr* f = MakeTutorial();
    EXPECT_EQ(QuizMgr_SubCommand(24, 0, 0), 601);
    QuizMgr_SubCommand(6, -450, 0);
    EXPECT_EQ(QuizMgr_SubCommand(25, 0, 0), -500);
    EXPECT_EQ(QuizMgr_SubCommand(26, 900, 1), 1);
    EXPECT_EQ(QuizMgr_SubCommand(26, 899, 1), 0);
    EXPECT_EQ(QuizMgr_SubCommand(26, -900, 0), 1);
    EXPECT_EQ(QuizMgr_SubCommand(26, -899, 0), 0);
    EXPECT_EQ(QuizMgr_SubCommand(99, 0, 0), 0) << "unknown code";
    EXPECT_EQ(QuizMgr_SubQuery(42, 0, 0), -1);
    // Code 5 never sets a flag: standing on an uncrossed threshold it answers 1 every time.
    f->m_iP = 300;
    EXPECT_EQ(QuizMgr_SubCommand(5, 0, 0), 1);
    EXPECT_EQ(QuizMgr_SubCommand(5, 0, 0), 1);
    EXPECT_EQ(QuizMgr_SubCommand(6, 0, 0), 4);
    EXPECT_EQ(QuizMgr_SubCommand(5, 0, 0), 0);
}

TEST_F(PairBakuhaField, TheFireStepsFiveAFrameAndSnapsOntoItsTarget)
{
    CPairBakuhaSubMgr* f = MakeTutorial();
    QuizMgr_SubCommand(27, 0, 0);
    f->m_bLoaded = 1; // the field's logic without its bank
    QuizMgr_SubCommand(6, 12, 0);
    QuizMgr_SubCommand(5, 12, 0);
    std::vector<int32_t> drawn;
    for (int i = 0; i < 4; i++) {
        f->Update();
        drawn.push_back(f->m_iD);
    }
    EXPECT_EQ(drawn, (std::vector<int32_t>{5, 10, 12, 12}));
    EXPECT_EQ(QuizMgr_SubCommand(22, 0, 0), 1);
    // Falling back is one step a frame; the fast fire steps L x 0.05.
    QuizMgr_SubCommand(5, -100, 0);
    f->Update();
    EXPECT_EQ(f->m_iD, 7);
    QuizMgr_SubCommand(17, 0, 0);
    f->Update();
    EXPECT_EQ(f->m_iD, 7 - 45);
}

// With L = 900: a bomb warns past a quarter of the gauge towards it (225) and is in a pinch past
// half (450); the fuse counters show what is left to each bomb, within 0..2L.
TEST_F(PairBakuhaField, TheBombsWarnByTheFiresPlaceAndTheFuseCountersClamp)
{
    CPairBakuhaSubMgr* f = MakeTutorial();
    QuizMgr_SubCommand(27, 0, 0);
    f->m_bLoaded = 1; // the field's logic without its bank
    const struct {
        int32_t place, own, rival, ownFuse, rivalFuse;
    } cases[] = {
        {0, 2, 2, 900, 900},     {225, 2, 2, 1125, 675}, {226, 2, 3, 1126, 674},  {450, 2, 3, 1350, 450},
        {451, 2, 5, 1351, 449},  {1000, 2, 5, 1800, 0},  {-225, 2, 2, 675, 1125}, {-226, 3, 2, 674, 1126},
        {-451, 5, 2, 449, 1351}, {-2000, 5, 2, 0, 1800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        f->m_iP = c.place;
        f->m_iD = f->m_iF = f->m_iM = 0;
        f->Update();
        EXPECT_EQ(f->m_Bombs[0].state, c.own);
        EXPECT_EQ(f->m_Bombs[1].state, c.rival);
        QuizMgr_SubCommand(5, 0, 0);
        EXPECT_EQ(f->m_aiCounterValue[0], c.ownFuse);
        EXPECT_EQ(f->m_aiCounterValue[1], c.rivalFuse);
    }
}

// The pinch notice's sound comes with the notice, the frame after the pinch starts, then each time
// its 40-frame repeat timer has run below 0, on the notice's port and, like every other sound of
// the field, not forced.
TEST_F(PairBakuhaField, ThePinchSoundRepeatsEvery40FramesOnTheNoticesPort)
{
    CPairBakuhaSubMgr* f = MakeTutorial();
    QuizMgr_SubCommand(27, 0, 0);
    f->m_bLoaded = 1; // the field's logic without its bank
    env.Env().Sounds().Clear();
    QuizMgr_SubCommand(19, 1, 0);
    std::vector<int32_t> frames;
    for (int32_t frame = 1; frame <= 90; frame++) {
        const size_t before = env.Env().Sounds().Calls().size();
        f->Update();
        for (size_t i = before; i < env.Env().Sounds().Calls().size(); i++) {
            const SoundPlayCall& c = env.Env().Sounds().Calls()[i];
            if (c.path == "se/honoo_yori.adx") {
                frames.push_back(frame);
                EXPECT_EQ(c.row, 2);
                EXPECT_EQ(c.column, 416);
                EXPECT_EQ(c.port, f->m_iNoticePort);
                EXPECT_EQ(c.force, 0);
            }
        }
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{2, 44, 85}));
}

TEST_F(PairBakuhaField, WithoutAGaugeLengthNothingIsCrossedOrReached)
{
    env.SetGame(kDoubles, 0);
    env.Create<CPairBakuhaSubMgr>(34);
    EXPECT_EQ(QuizMgr_SubCommand(6, 500, 0), 3);
    EXPECT_EQ(QuizMgr_SubCommand(25, 0, 0), 0);
    EXPECT_EQ(QuizMgr_SubCommand(26, 0, 1), 0);
    EXPECT_EQ(QuizMgr_SubCommand(5, 0, 0), 0);
}

TEST(DoublesResultDisplay, APairTotalRunsUpToItsTargetWithoutOvershooting)
{
    CDoublesResultDisplay d;
    d.m_Totals[0].target = 25;
    std::vector<int32_t> shown;
    for (int i = 0; i < 17; i++) {
        // Update reads the scores; step only the total here, as Update does first.
        CDoublesResultDisplay::PairTotal& t = d.m_Totals[0];
        const int32_t before = t.shown;
        d.Update();
        t.target = 25; // the scores are 0: keep the target the test set
        if (t.shown != before) {
            shown.push_back(t.shown);
        }
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{3, 6, 8, 10, 12, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}));
}

TEST_F(PairBakuhaField, TheBoardReadsThePlayersScoresAndTheTutorialsOwn)
{
    env.SetGame(kDoubles, 0);
    CPairBakuhaSubMgr* f = env.Create<CPairBakuhaSubMgr>(34);
    env.Match().SetScore(0, 7);
    env.Match().SetScore(1, -3);
    env.Match().SetScore(2, 10);
    f->m_Result.Update();
    EXPECT_EQ(f->m_Result.m_Totals[0].target, 4);
    EXPECT_EQ(f->m_Result.m_Totals[1].target, 10);
    tuttest::Run(1, 34);
    QuizMgr_SubCommand(23, 2, 6);
    QuizMgr_SubCommand(23, 7, 6); // no such member: nothing
    f->m_Result.Update();
    EXPECT_EQ(f->m_Result.m_aiScore[2], 6);
    EXPECT_EQ(f->m_Result.m_Totals[1].target, 6);
}

TEST_F(PairBakuhaField, TheGainsSequencePlaysItsTwoSoundsAndEndsAt180)
{
    CPairBakuhaSubMgr* f = MakeTutorial();
    QuizMgr_SubCommand(15, 1, 0); // the rival's penalty: the own pair gains
    EXPECT_EQ(f->m_Result.m_iState, 2);
    auto count = [&](const std::string& p) {
        int n = 0;
        for (const std::string& s : subtest::Played(env.Env())) {
            n += s == p ? 1 : 0;
        }
        return n;
    };
    int winAt = -1, gainAt = -1, backAt = -1;
    for (int frame = 0; frame < 200; frame++) {
        f->m_Result.Update();
        if (winAt < 0 && count("se/Win.adx") > 0) {
            winAt = frame;
        }
        if (gainAt < 0 && count("se/p_kakutoku.adx") > 0) {
            gainAt = frame;
        }
        if (backAt < 0 && f->m_Result.m_iState == 0) {
            backAt = frame;
        }
    }
    ASSERT_GE(winAt, 0);
    EXPECT_EQ(gainAt - winAt, 30);
    EXPECT_EQ(backAt - winAt, 180);
    EXPECT_EQ(count("se/Win.adx"), 1);
}

} // namespace

// quizinflation2_test.cpp -- the ordering quiz frame by frame against a rival cabinet: stages end
// on the first differing or both-wrong result, the last stage's perfect bonuses, time-outs, the
// reveal of the first stage; and its rule system's cards, gaps and CPU rates
#include "quiz/modes/quizinflation2.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "quiz/modes/turnmodes_testing.h"
#include "quiz/rules/inflation2.h"
#include "quizdata/question.h"

namespace {

using racetest::C;

class Inflation2Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Choice 0 is the order rule (group 3), choices 1-8 the items in their order.
        QuizPack::Question q;
        q.texts[0] = "THEME";
        q.choices = {C(0x30000, "ORDER")};
        for (int32_t i = 1; i <= 8; i++) {
            q.choices.push_back(C(0, "item" + std::to_string(i)));
        }
        m_env.Questions({q});
        m_env.NetworkRival();
    }
    // Plays stages: per stage whether the own and the rival's gap are right (or -1: time-out).
    CQuizInflation2* Play(const std::vector<std::pair<int32_t, int32_t>>& stages)
    {
        auto* m = m_env.Start<CQuizInflation2>(1000000, 4242);
        for (const auto& [own, rival] : stages) {
            EXPECT_TRUE(m_env.StepUntilIn(m, INF2_SELECT, 1000));
            Inflation2View v;
            Inflation2System_View(&v);
            const int32_t wrong = v.answer == 0 ? 1 : 0;
            if (own >= 0) {
                Inflation2System_SetSelect(0, own ? v.answer : wrong);
            }
            m_env.RivalSays(3, rival < 0 ? 8 : rival ? v.answer : wrong);
            EXPECT_TRUE(m_env.StepUntilIn(m, INF2_JUDGE, 1000));
            EXPECT_TRUE(m_env.StepUntil([&] { return m->GetState() != INF2_JUDGE; }, 400) >= 0);
        }
        return m;
    }
    turntest::ModeEnv m_env;
};

TEST_F(Inflation2Test, BothRightThroughTheFourthStageIsADrawWithTwoPerfectBonuses)
{
    auto* m = Play({{1, 1}, {1, 1}, {1, 1}, {1, 1}});
    ASSERT_EQ(m->GetState(), INF2_RESULT);
    EXPECT_EQ(Inflation2System_GetStage(), 3);
    EXPECT_EQ(m_env.Result(), 3);
    EXPECT_EQ(m_env.Outcome(), 7);
    EXPECT_EQ(m_env.Booked(0), 0);
    EXPECT_EQ(m_env.Booked(1), 0) << "no 10 points";
    ASSERT_TRUE(m_env.StepUntilIn(m, INF2_FINISH, 200));
    EXPECT_EQ(m_env.MyScore(), 5);
    EXPECT_EQ(m_env.RivalScore(), 5);
    EXPECT_TRUE(m_env.Logged("-O"));
    m_env.Step(2);
    EXPECT_EQ(m_env.Ended(), 1);
}

TEST_F(Inflation2Test, TheFirstDifferingStageEndsTheQuizAndTheWinnerTakesTen)
{
    const struct {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> stages;
        int32_t result, outcome, own, rival, ownBonus, rivalBonus;
        const char* log;
    } cases[] = {
        {"own right, rival wrong in stage 2", {{1, 1}, {1, 0}}, 1, 6, 10, 0, 0, 0, "-R 2,O,X"},
        {"both time out in stage 1", {{-1, -1}}, 3, 7, 0, 0, 0, 0, "-R 1,T,T"},
        {"both wrong in stage 3", {{1, 1}, {1, 1}, {0, 0}}, 3, 7, 0, 0, 0, 0, "-R 3,X,X"},
        {"own wrong, rival right in stage 4", {{1, 1}, {1, 1}, {1, 1}, {0, 1}}, 2, 5, 0, 10, 0, 5, "-R 4,X,O"},
    };
    for (const auto& c : cases) {
        m_env.SetScores(0, 0);
        auto* m = Play(c.stages);
        ASSERT_EQ(m->GetState(), INF2_RESULT) << c.what;
        EXPECT_EQ(m_env.Result(), c.result) << c.what;
        EXPECT_EQ(m_env.Outcome(), c.outcome) << c.what;
        EXPECT_EQ(m_env.Booked(0), c.own) << c.what;
        EXPECT_EQ(m_env.Booked(1), c.rival) << c.what;
        ASSERT_TRUE(m_env.StepUntilIn(m, INF2_FINISH, 200)) << c.what;
        EXPECT_EQ(m_env.MyScore(), c.ownBonus) << c.what;
        EXPECT_EQ(m_env.RivalScore(), c.rivalBonus) << c.what;
        EXPECT_TRUE(m_env.Logged(c.log)) << c.what;
        m_env.End(m);
        m_env.Mgr()->m_aAccum[0] = m_env.Mgr()->m_aAccum[1] = 0;
    }
}

TEST_F(Inflation2Test, TheFirstStageRevealsItsItems15FramesApartLaterStagesAtOnce)
{
    auto* m = m_env.Start<CQuizInflation2>(1000000, 4242);
    ASSERT_TRUE(m_env.StepUntilIn(m, INF2_READY, 100));
    // 36 frames of waiting, then items at 0, 15 and 30 frames of the next sub-step.
    std::vector<int32_t> shownAt;
    int32_t shown = 0;
    for (int32_t f = 0; f < 120 && shown < 3; f++) {
        m_env.Step();
        const int32_t n = int32_t(m_env.Screen().Sounds().Calls().size());
        int32_t keishiki = 0;
        for (int32_t i = 0; i < n; i++) {
            keishiki += m_env.Screen().Sounds().Calls()[size_t(i)].path == "se/18_Keishiki.adx" ? 1 : 0;
        }
        if (keishiki > shown) {
            shown = keishiki;
            shownAt.push_back(f);
        }
    }
    ASSERT_EQ(shownAt.size(), 3u);
    EXPECT_EQ(shownAt[1] - shownAt[0], 15);
    EXPECT_EQ(shownAt[2] - shownAt[1], 15);
}

TEST(Inflation2System, TheSameSeedDrawsTheSameCardsTheLowestFirstTheHighestSecond)
{
    PnTaskSystem tasks;
    PnTask top(&tasks);
    CQuizQuestion q;
    q.SetChoiceCount(12);
    for (int32_t i = 0; i < 12; i++) {
        q.GetChoice(i)->SetText(("c" + std::to_string(i)).c_str());
    }
    std::string first;
    for (int32_t run = 0; run < 2; run++) {
        Inflation2System_Create(&top);
        Inflation2System_SetQuestion(&q, 99, 0);
        Inflation2View v;
        ASSERT_EQ(Inflation2System_View(&v), 1);
        std::string cards;
        std::set<int32_t> seen;
        for (int32_t t = 0; t < INFLATION2_CARDS; t++) {
            cards += v.cardText[t];
            seen.insert(v.cardIndex[t]);
            EXPECT_GE(v.cardIndex[t], 1) << "choice 0 is no card while others are free";
            EXPECT_GE(v.cardIndex[t], v.cardIndex[0]);
            EXPECT_LE(v.cardIndex[t], v.cardIndex[1]);
        }
        EXPECT_EQ(seen.size(), 7u);
        for (int32_t stage = 0; stage < 4; stage++) {
            Inflation2System_NextStage();
            Inflation2System_View(&v);
            EXPECT_EQ(Inflation2System_GetCardNum(), stage + 3);
            int32_t smaller = 0;
            for (int32_t j = 0; j < stage + 3; j++) {
                smaller += v.cardIndex[j] < v.cardIndex[stage + 3] ? 1 : 0;
            }
            EXPECT_EQ(v.answer, smaller - 1);
            EXPECT_GE(v.answer, 0);
            EXPECT_LE(v.answer, stage + 1);
        }
        if (run == 0) {
            first = cards;
        } else {
            EXPECT_EQ(cards, first);
        }
        Inflation2System_Delete();
        tasks.SweepKilled();
    }
}

TEST(Inflation2System, TheSampleStartsWithHokkaidoTokyoOkinawaAndMiyagiInTheFirstGap)
{
    PnTaskSystem tasks;
    PnTask top(&tasks);
    Inflation2System_Create(&top);
    Inflation2System_SetQuestion(nullptr, 0, 1);
    Inflation2System_NextStage();
    Inflation2View v;
    Inflation2System_View(&v);
    EXPECT_STREQ(v.cardText[3], "宮城");
    EXPECT_EQ(v.answer, 0);
    for (int32_t bad : {-1, 6, 100}) {
        Inflation2System_SetSelect(1, bad);
        EXPECT_EQ(Inflation2System_GetSelect(1), INFLATION2_TIMEOUT) << bad;
    }
    Inflation2System_SetSelect(2, 1);
    EXPECT_EQ(Inflation2System_GetSelect(0), -1) << "a side other than 0 and 1 is ignored";
    Inflation2System_Delete();
    tasks.SweepKilled();
}

} // namespace

// technical_test.cpp -- kind 10's reveal patterns drawn from the match's seed
#include <gtest/gtest.h>

#include "game/gamemgr_testing.h"

#include "graphicscore/jbrandom.h"
#include "quiz/submgr/internal/submgr_testing.h"
#include "quiz/submgr/technical.h"

namespace {

using subtest::SubEnv;

using subtest::Lcg;

// Every league's row of the weight table the same.
std::map<std::string, std::string> Weights(const std::vector<int32_t>& w)
{
    return {{"HayaoshiTechParam_Tbl", subtest::Table(std::vector<std::vector<int32_t>>(6, w))}};
}

class Technical : public ::testing::Test {
protected:
    CTechnicalSubMgr* Make() { return env.Create<CTechnicalSubMgr>(10); }
    SubEnv env;
};

TEST_F(Technical, PatternsFromTheWeights)
{
    const struct {
        std::vector<int32_t> weights;
        int32_t first, second, switchAnswer;
    } cases[] = {
        {{0, 0, 0, 0, 0}, 0, 1, 3},     // no weight: 0, then 1 in place of a second 0
        {{0, 0, 7, 0, 0}, 3, 3, 99999}, // one weight: no switch
        {{0, 0, 0, 0, 1}, 5, 5, 99999},
    };
    for (const auto& c : cases) {
        env.UseParams(Weights(c.weights));
        CTechnicalSubMgr* s = Make();
        EXPECT_EQ(QuizMgr_SubCommand(0, 12345, 0), -1);
        EXPECT_EQ(s->m_iFirstPattern, c.first);
        EXPECT_EQ(s->m_iSecondPattern, c.second);
        EXPECT_EQ(QuizMgr_SubQuery(12, 0, 0), c.switchAnswer);
        EXPECT_EQ(s->m_iSeed, 12345);
    }
    // With one pattern the switch quiz is never stored and every quiz shows it.
    EXPECT_EQ(QuizMgr_SubQuery(12, 0, 5), 99999);
    EXPECT_EQ(env.Sub<CTechnicalSubMgr>()->m_iSwitchQuiz, 3);
    for (int32_t a : {0, 1, 2, 3, 50}) {
        EXPECT_EQ(QuizMgr_SubQuery(13, a, 0), 5);
    }
}

TEST_F(Technical, TwoWeightedPatternsFollowTheSeededGenerator)
{
    // Patterns 2 and 5 weigh 5 each: the first is drawn, the second is the other.
    env.UseParams(Weights({0, 5, 0, 0, 5}));
    for (int32_t seed : {1, 77, -40000, 2000000001}) {
        CTechnicalSubMgr* s = Make();
        QuizMgr_SubCommand(0, seed, 0);
        Lcg g{uint64_t(int64_t(seed))};
        const bool two = g.Int(10) < 5;
        EXPECT_EQ(s->m_iFirstPattern, two ? 2 : 5) << seed;
        EXPECT_EQ(s->m_iSecondPattern, two ? 5 : 2) << seed;
    }
    // Pattern 0 may become 1 by a further draw of the same stream.
    env.UseParams(Weights({5, 0, 0, 0, 5}));
    for (int32_t seed : {3, 4, 5, 6, 9, 10}) {
        CTechnicalSubMgr* s = Make();
        QuizMgr_SubCommand(0, seed, 0);
        Lcg g{uint64_t(int64_t(seed))};
        int32_t first = g.Int(10) < 5 ? 0 : 5;
        g.Int(5); // the second draw, over the one weight left
        int32_t second = first == 0 ? 5 : 0;
        if (first == 0 && g.Int(100) < 50) {
            first = 1;
        }
        if (second == 0 && g.Int(100) < 50) {
            second = 1;
        }
        EXPECT_EQ(s->m_iFirstPattern, first) << seed;
        EXPECT_EQ(s->m_iSecondPattern, second) << seed;
    }
}

TEST_F(Technical, TheSharedGeneratorGoesOnAsIfUntouched)
{
    env.UseParams(Weights({3, 1, 4, 1, 5}));
    Make();
    jbSetRandomSeed(0x123456789ULL);
    QuizMgr_SubCommand(0, 99, 0);
    Lcg g{0x123456789ULL};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(jbRandomInt(1000), g.Int(1000));
    }
}

TEST_F(Technical, TheSwitchQuizIsStoredOnlyWhenThePatternsDiffer)
{
    env.SetGame(6); // four players: the switch at quiz 2
    env.UseParams(Weights({0, 5, 0, 0, 5}));
    CTechnicalSubMgr* s = Make();
    EXPECT_EQ(s->m_iSwitchQuiz, 2);
    QuizMgr_SubCommand(0, 1, 0);
    ASSERT_NE(s->m_iFirstPattern, s->m_iSecondPattern);
    EXPECT_EQ(QuizMgr_SubQuery(12, 0, 0), 2);
    EXPECT_EQ(QuizMgr_SubQuery(12, 0, 99), 99);
    for (int32_t quiz : {0, 5, 97}) {
        env.Match()->m_QuizNo = quiz;
        EXPECT_EQ(QuizMgr_SubQuery(13, 1, 0), s->m_iFirstPattern) << "fewer than 99 quizzes keep the first";
    }
    env.Match()->m_QuizNo = 98;
    EXPECT_EQ(QuizMgr_SubQuery(13, 1, 0), s->m_iSecondPattern);
}

TEST_F(Technical, WithoutASeedTheDefaultPatternsSwitchAtTheGameTypesQuiz)
{
    const struct {
        int32_t type, sequence;
        bool four;
        int32_t switchQuiz;
    } cases[] = {
        {0, 0, false, 3},  // league: the one-against-one manager's quiz number
        {4, 0, true, 2},   // SHOP4P
        {6, 0, true, 2},   // FOUR
        {7, 0, true, 2},   // DOUBLES
        {7, 37, false, 3}, // DOUBLES in its training
    };
    for (const auto& c : cases) {
        env.SetGame(c.type);
        env.Game().m_Sequence = c.sequence;
        gametest::ScopedGameMgr mgr;
        Make();
        for (int32_t quiz = 0; quiz < 5; quiz++) {
            mgr->m_QuizNo = c.four ? 0 : quiz;
            env.Match()->m_QuizNo = c.four ? quiz : 0;
            EXPECT_EQ(QuizMgr_SubQuery(13, 0, 0), quiz < c.switchQuiz ? 0 : 2) << c.type << " " << quiz;
        }
        EXPECT_EQ(QuizMgr_SubQuery(14, 0, 0), -1);
        EXPECT_EQ(QuizMgr_SubCommand(5, 0, 0), -1);
    }
}

} // namespace

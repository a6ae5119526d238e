// dashcard_test.cpp -- the dealt card frame by frame: the feint from the card's random number and
// the league's rate, the fly-off, and the deck count with its last-card state
#include "quiz/rules/dashcard.h"

#include <gtest/gtest.h>

#include "displays/ingame/tutorial_testing.h"
#include "quiz/submgr/internal/submgr_testing.h"

namespace {

using subtest::SubEnv;

class DashCard : public ::testing::Test {
protected:
    void SetUp() override
    {
        wzbank::Drive d;
        subtest::AddRowGroup(&d, CDashCard::kLayoutRow);
        env.UseBanks(d);
        env.SetGame(6, 0, 2);
    }
    // Every league's feint rate of text cards (row 0) and picture cards (row 1).
    void FeintRate(int32_t rate)
    {
        const std::vector<int32_t> row(6, rate);
        env.UseParams({{"CardDashFeintRate_Tbl", subtest::Table({row, row})}});
    }
    // A frame of the screen, then the card's (its owner updates it from its task).
    void Frame(int n = 1)
    {
        for (int i = 0; i < n; i++) {
            env.Step();
            card.Update();
        }
    }
    SubEnv env;
    CDashCard card;
};

TEST_F(DashCard, ACardFeintsByItsRandomNumberAfterFortyFramesOfDrift)
{
    FeintRate(100);
    card.Init(4, 1, 0, 0);
    card.SetCard(1000001, 7, 0, "CARD", nullptr);
    EXPECT_EQ(card.m_iFeint, 2) << "7 % 2 + 1";
    EXPECT_EQ(card.m_iDir, 1) << "7 % 3: to the left";
    Frame(40);
    EXPECT_FLOAT_EQ(card.m_vDeckOfs[0], -160.0f) << "4 units a frame to the left";
    EXPECT_FLOAT_EQ(card.m_vDeckOfs[1], 0.0f);
    Frame(2);
    const float x = card.m_vDeckOfs[0], y = card.m_vDeckOfs[1];
    Frame();
    EXPECT_FLOAT_EQ(card.m_vDeckOfs[0], x) << "the feint stops the sideways drift";
    EXPECT_FLOAT_EQ(card.m_vDeckOfs[1] - y, 9.0f) << "then 9 units a frame towards +y";

    // The other kinds: the same number at rate 0, the tutorial, and an odd number's kind 1.
    const struct {
        int32_t rate, random;
        bool tutorial;
        int32_t feint;
    } cases[] = {{0, 7, false, 0},     {100, 7, true, 0},  {100, 4, false, 1},
                 {100, 107, false, 2}, {7, 107, false, 0}, {8, 107, false, 2}};
    for (const auto& c : cases) {
        FeintRate(c.rate);
        tuttest::Run(c.tutorial ? 1 : 0, 4);
        card.SetCard(1000001, c.random, 0, "CARD", nullptr);
        EXPECT_EQ(card.m_iFeint, c.feint) << c.rate << " " << c.random << " " << c.tutorial;
        EXPECT_FLOAT_EQ(card.m_vDeckOfs[0], 0.0f) << "a new card starts at rest";
    }
    tuttest::Run(0, -1);
}

TEST_F(DashCard, ACardFliesOffAtEightTimesItsDriftWhileTheDeckDrifts)
{
    FeintRate(0);
    card.Init(4, 1, 0, 0);
    card.SetCard(1000001, 3, 0, "CARD", nullptr); // 3 % 3: straight down
    card.StartFly();
    Frame(5);
    EXPECT_FLOAT_EQ(card.m_vBodyOfs[1], 5 * 24.0f);
    EXPECT_FLOAT_EQ(card.m_vDeckOfs[1], 5 * 3.0f);
    EXPECT_FLOAT_EQ(card.m_vBodyOfs[0], 0.0f);
}

TEST_F(DashCard, TheDeckCountShowsTheCardsLeftAndTheLastCardState)
{
    card.Init(4, 1, 0, 0);
    // A probe part remembers the frame each clip was last posed at in the element of that clip.
    auto posed = [&](int32_t part, int32_t clip) { return card.Part(part)->GetElementValues(clip)->x; };
    card.SetCount(1);
    EXPECT_FLOAT_EQ(posed(CDashCard::kNumber, 1), 2.0f) << "card 2";
    EXPECT_FLOAT_EQ(posed(CDashCard::kNumber, 0), 4.0f) << "of 4";
    for (int32_t i = 0; i < 4; i++) {
        EXPECT_EQ(card.Part(CDashCard::kDeck + i)->IsVisible(), 1 + i < 4 ? 1 : 0) << i;
        EXPECT_FLOAT_EQ(posed(CDashCard::kDeck + i, 1), float(1 + i + 1)) << i;
        EXPECT_EQ(card.GetLocator(CDashCard::kDeck + i), 4 - i);
    }
    card.SetCount(4);
    EXPECT_FLOAT_EQ(posed(CDashCard::kNumber, 1), 7.0f) << "n + 3";
    EXPECT_FLOAT_EQ(posed(CDashCard::kNumber, 0), 6.0f) << "of 6: the last-card state";
    EXPECT_FLOAT_EQ(posed(CDashCard::kNumber, 3), 1.0f);
    for (int32_t i = 0; i < 4; i++) {
        EXPECT_EQ(card.Part(CDashCard::kDeck + i)->IsVisible(), 0) << "no deck card left " << i;
    }
    // One numbered deck card: its total shows 10.
    CDashCard single;
    single.Init(3, 0, 0, 0);
    single.SetCount(0);
    EXPECT_FLOAT_EQ(single.Part(CDashCard::kDeck)->GetElementValues(0)->x, 10.0f);
    EXPECT_EQ(single.Part(CDashCard::kDeck + 1)->IsVisible(), 0) << "not touched";
}

} // namespace

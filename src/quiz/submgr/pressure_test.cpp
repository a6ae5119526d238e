// pressure_test.cpp -- kind 24's prize cards: settlements, levels, numbers and sound sequences
#include <gtest/gtest.h>

#include "displays/ingame/tutorial_testing.h"
#include "quiz/submgr/internal/submgr_testing.h"
#include "quiz/submgr/pressure.h"

namespace {

using subtest::SubEnv;

// The seat carriers: element i at the screen point of seat i.
const subtest::Places kSeats = {{128, 500}, {382, 510}, {636, 520}, {890, 530}};

// Plays kind 24 through the quiz manager's commands and queries, then checks the card sprites, the
// levels and the recorded sounds. The fixture gives each seat its own screen point and a success
// table with values below, inside and above the allowed range. Settlements build on each other
// within a test, because the cards and the last reported results stay in the sub-manager. The
// sound tests clear the record after a settlement, so that only the delayed sounds are left to
// check.
class Pressure : public ::testing::Test {
protected:
    void SetUp() override
    {
        wzbank::Drive d;
        subtest::AddRowGroup(&d, 61, {{"quiz_v2_pressure/PXA/Quiz_Tengoku__Pos_CardChallenge", kSeats}});
        env.UseBanks(d);
        env.UseParams({{"Pressure_Success_Tbl", subtest::Table({{1, 2, 3, 4, 3, 2}})}});
        env.SetGame(6, 0, 3);
    }
    CPressureSubMgr* Make() { return env.Create<CPressureSubMgr>(24); }
    CSprite* Card(CPressureSubMgr* s, int32_t p) { return s->m_Groups[p].GetSprite(0); }
    SubEnv env;
};

TEST_F(Pressure, CardsSitOnTheirSeatsAndTheGuideShowsOutsideATutorial)
{
    CPressureSubMgr* s = Make();
    for (int32_t p = 0; p < 4; p++) {
        jbMatrix m;
        Card(s, p)->GetMatrix(&m);
        // Entries 12 and 13 of the matrix hold the x and y translation.
        EXPECT_FLOAT_EQ(m.m[12], kSeats[size_t(p)].first) << p;
        EXPECT_FLOAT_EQ(m.m[13], kSeats[size_t(p)].second) << p;
    }
    CSprite* guide = s->m_Groups[0].GetSprite(3);
    EXPECT_TRUE(guide->IsVisible());
    EXPECT_FLOAT_EQ(subtest::PosedFrame(guide, 3), 5.0f);
    EXPECT_FLOAT_EQ(subtest::PosedFrame(guide, 6), 1.0f);
    EXPECT_FALSE(s->m_Groups[1].GetSprite(3)->IsVisible());
    tuttest::Run(1, 24);
    // A new sub-manager is needed, as the guide is set up in the constructor only.
    s = Make();
    EXPECT_FALSE(s->m_Groups[0].GetSprite(3)->IsVisible());
}

TEST_F(Pressure, SuccessCountByLeagueClampedAndTwoInATutorial)
{
    Make();
    const int32_t expected[6] = {2, 2, 3, 3, 3, 2}; // 1 2 3 4 3 2 clamped to 2-3
    for (int32_t league = 0; league < 6; league++) {
        env.Game().m_GameLeague = league;
        EXPECT_EQ(QuizMgr_SubQuery(21, 0, 0), expected[league]) << league;
    }
    // A league outside 0 to 5 falls back to the first table entry, 1, which is raised to 2.
    env.Game().m_GameLeague = 9;
    EXPECT_EQ(QuizMgr_SubQuery(21, 0, 0), 2) << "row 0";
    tuttest::Run(1, 24);
    // League 3 gives 3 outside a tutorial, so the 2 below can only come from the tutorial rule.
    env.Game().m_GameLeague = 3;
    EXPECT_EQ(QuizMgr_SubQuery(21, 0, 0), 2);
}

TEST_F(Pressure, SettlementsWinKeepAndLoseCards)
{
    CPressureSubMgr* s = Make();
    EXPECT_EQ(QuizMgr_SubCommand(53, 0, 0), -1);
    EXPECT_EQ(QuizMgr_SubQuery(20, 0, 0), 0) << "nothing reported: nothing changes";

    env.Env().Sounds().Clear();
    QuizMgr_SubCommand(51, 1, 0); // seat 1 answered right
    // Any result other than 0 is a miss; seat 2 had no card, so it stays without one and makes no
    // sound.
    QuizMgr_SubCommand(51, 2, 3);
    QuizMgr_SubCommand(51, 7, 0); // no seat 7
    QuizMgr_SubCommand(53, 0, 0);
    EXPECT_EQ(QuizMgr_SubQuery(19, 1, 0), 1);
    EXPECT_EQ(QuizMgr_SubQuery(19, 2, 0), 0);
    EXPECT_EQ(QuizMgr_SubQuery(19, 9, 0), 0);
    EXPECT_EQ(QuizMgr_SubQuery(20, 0, 0), 1);
    EXPECT_EQ(subtest::Played(env.Env()), std::vector<std::string>{"se/455_prize_card_1st.adx"});
    EXPECT_EQ(Card(s, 1)->GetClip(), 0) << "the first card of all comes in";
    EXPECT_FLOAT_EQ(subtest::PosedFrame(Card(s, 1), 7), 1.0f) << "success count 3 - 2";

    QuizMgr_SubCommand(51, 3, 0);
    // Seat 1 is not reported again: its last result still stands, which is why it keeps the card.
    QuizMgr_SubCommand(53, 0, 0); // seat 1 keeps, seat 3 wins
    EXPECT_EQ(s->m_aLevel[1], 1);
    EXPECT_FLOAT_EQ(subtest::PosedFrame(Card(s, 1), 6), 0.0f);
    EXPECT_EQ(Card(s, 1)->GetClip(), 4);
    EXPECT_EQ(Card(s, 3)->GetClip(), 3) << "another card was on the table";
    // With no new report at all, both cards are kept once more and seat 1 goes from level 1 to 2.
    QuizMgr_SubCommand(53, 0, 0);
    EXPECT_EQ(s->m_aLevel[1], 2);
    EXPECT_FLOAT_EQ(subtest::PosedFrame(Card(s, 1), 6), 1.0f);

    env.Env().Sounds().Clear();
    QuizMgr_SubCommand(51, 1, 2); // wrong: the card falls
    QuizMgr_SubCommand(53, 0, 0);
    EXPECT_EQ(s->m_aLevel[1], 0);
    EXPECT_EQ(QuizMgr_SubQuery(19, 1, 0), 0);
    EXPECT_EQ(Card(s, 1)->GetClip(), 1);
    EXPECT_EQ(Card(s, 1)->GetAutoHide(), 1);
    // Seats are settled in order: seat 1's card falls first, then seat 3 keeps its own with the
    // ordinary card sound.
    EXPECT_EQ(subtest::Played(env.Env()),
              (std::vector<std::string>{"se/457_prize_card_fall.adx", "se/456_prize_card.adx"}));
}

TEST_F(Pressure, SoundSequencesAfterAWonAndAKeptCard)
{
    Make();
    QuizMgr_SubCommand(51, 0, 0);
    QuizMgr_SubCommand(53, 0, 0); // won: the card sound 90 frames later
    // Drops the sound that the settlement itself plays, leaving the delayed one.
    env.Env().Sounds().Clear();
    // One frame short of the 90, so the sound must still be waiting.
    env.Step(89);
    EXPECT_TRUE(subtest::Played(env.Env()).empty());
    env.Step(1);
    EXPECT_EQ(subtest::Played(env.Env()), std::vector<std::string>{"se/456_prize_card.adx"});
    // The same result settled twice makes a kept card, which has two delayed sounds instead of
    // one.
    QuizMgr_SubCommand(53, 0, 0); // kept: genre sounds after 30 and 90 more frames
    env.Env().Sounds().Clear();
    env.Step(30);
    EXPECT_EQ(subtest::Played(env.Env()), std::vector<std::string>{"se/Genre_Good.adx"});
    env.Step(89);
    EXPECT_EQ(subtest::Played(env.Env()).size(), 1u);
    env.Step(1);
    EXPECT_EQ(subtest::Played(env.Env()), (std::vector<std::string>{"se/Genre_Good.adx", "se/Genre_Up.adx"}));
    // Long enough to show that the finished sequence does not start over.
    env.Step(200);
    EXPECT_EQ(subtest::Played(env.Env()).size(), 2u) << "once each";
    const SoundPlayCall& up = env.Env().Sounds().Calls()[1];
    EXPECT_EQ(up.row, 2);
    EXPECT_EQ(up.column, 266);
}

TEST_F(Pressure, PointsOnASeat)
{
    CPressureSubMgr* s = Make();
    env.Env().Sounds().Clear();
    // A penalty of 15 is drawn without its sign: units 5 in clip 12, tens 1 in clip 13.
    QuizMgr_SubCommand(52, 2, -15);
    CSprite* card = Card(s, 2);
    EXPECT_FLOAT_EQ(subtest::PosedFrame(card, 12), 5.0f);
    EXPECT_FLOAT_EQ(subtest::PosedFrame(card, 13), 1.0f);
    EXPECT_EQ(card->GetClip(), 9);
    EXPECT_FLOAT_EQ(card->GetFrame(), 1.0f) << "from the frame of the last pose";
    EXPECT_EQ(card->GetNextClip(), 2);
    EXPECT_EQ(subtest::Played(env.Env()), std::vector<std::string>{"se/454_penalty.adx"});
    ASSERT_EQ(subtest::SeatTimers().size(), 1u);
    EXPECT_EQ(subtest::SeatTimers()[0].seat, 2);
    EXPECT_FLOAT_EQ(subtest::SeatTimers()[0].frames, 300.0f);
    // A prize uses clips 10 and 11 instead: 30 poses 0 for the units and 3 for the tens.
    QuizMgr_SubCommand(52, 0, 30);
    EXPECT_FLOAT_EQ(subtest::PosedFrame(Card(s, 0), 10), 0.0f);
    EXPECT_FLOAT_EQ(subtest::PosedFrame(Card(s, 0), 11), 3.0f);
    EXPECT_EQ(Card(s, 0)->GetClip(), 8);
    QuizMgr_SubCommand(52, 4, 5); // no seat 4
    // Still the one timer from the penalty: neither the prize nor the seat out of range added
    // another.
    EXPECT_EQ(subtest::SeatTimers().size(), 1u);
    EXPECT_EQ(QuizMgr_SubQuery(22, 0, 0), -1);
}

} // namespace

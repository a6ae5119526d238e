// pairamanojaku_test.cpp -- kind 32's avoiding side from question to question, its card and board
#include <gtest/gtest.h>

#include "displays/ingame/tutorial_testing.h"
#include "quiz/submgr/internal/submgr_testing.h"
#include "quiz/submgr/pairsubmgr.h"

namespace {

using subtest::SubEnv;

// Plays question starts and card codes on kind 32's sub-manager and checks the avoiding side
// through query 42. The side is -1 until a question starts or a code sets it, then 0 for the own
// pair or 1 for the other, and each further start swaps it. The own member number passed to
// SetGame decides who begins, so the tests choose it to get the side they need. The card's and the
// board's clips are read from the sprites themselves.
constexpr int32_t kDoubles = 7;

class PairAmanojaku : public ::testing::Test {
protected:
    void SetUp() override
    {
        wzbank::Drive d;
        // Row 45 is the layout that holds both the board and the card; if either sprite is
        // missing, Command answers -1 and does nothing.
        subtest::AddRowGroup(&d, 45);
        env.UseBanks(d);
    }
    CPairAmanojakuSubMgr* Make() { return env.Create<CPairAmanojakuSubMgr>(32); }
    SubEnv env;
};

// Member 0's pair avoids first: side 0 on its two cabinets, 1 on the other pair's; then the sides
// alternate, so all four cabinets agree without a message.
TEST_F(PairAmanojaku, MemberZerosPairAvoidsFirstThenTheSidesAlternate)
{
    const int32_t firstSide[4] = {0, 0, 1, 1}; // by the own member number
    for (int32_t own = 0; own < 4; own++) {
        env.SetGame(kDoubles, own);
        // A new manager for each member number, so that the side starts at -1 again.
        Make();
        EXPECT_EQ(QuizMgr_SubQuery(42, 0, 0), -1) << "no question has started";
        for (int32_t question = 0; question < 4; question++) {
            EXPECT_EQ(QuizMgr_SubCommand(1, 0, 0), -1);
            // Even questions give the first side, odd ones the other: own member 2 sees 1, 0, 1,
            // 0.
            EXPECT_EQ(QuizMgr_SubQuery(42, 0, 0), firstSide[own] ^ (question & 1)) << own << " " << question;
        }
    }
}

TEST_F(PairAmanojaku, ATutorialGivesTheOwnPairTheFirstTurn)
{
    // Outside a tutorial own member 2 would start with side 1, so the 0 below comes from the
    // tutorial.
    env.SetGame(kDoubles, 2);
    tuttest::Run(1, 32);
    Make();
    QuizMgr_SubCommand(1, 0, 0);
    EXPECT_EQ(QuizMgr_SubQuery(42, 0, 0), 0);
    EXPECT_EQ(QuizMgr_SubCommand(78, 0, 0), 0);
    EXPECT_EQ(QuizMgr_SubQuery(42, 0, 0), 1) << "the lesson shows the other side's turn";
}

TEST_F(PairAmanojaku, ToggleBeforeAnyQuestionGivesZero)
{
    env.SetGame(kDoubles, 3);
    CPairAmanojakuSubMgr* s = Make();
    // The side is still -1. Code 78 turns anything but 0 into 0, and clip 4 goes with an old side
    // other than 0.
    EXPECT_EQ(QuizMgr_SubCommand(78, 0, 0), 0);
    EXPECT_EQ(QuizMgr_SubQuery(42, 0, 0), 0);
    EXPECT_EQ(s->Card()->GetClip(), 4) << "the old side was not 0";
    EXPECT_EQ(s->Card()->GetNextClip(), 2);
    EXPECT_EQ(QuizMgr_SubCommand(78, 0, 0), 0);
    // Now the old side was 0, which takes clip 3 and leaves side 1.
    EXPECT_EQ(s->Card()->GetClip(), 3);
    EXPECT_EQ(QuizMgr_SubQuery(42, 0, 0), 1);
}

TEST_F(PairAmanojaku, QuestionStartShowsTheBoardOnceAndTheSideCard)
{
    // Member 2 belongs to the second pair, so the first question gives side 1 and the card's clip
    // 3.
    env.SetGame(kDoubles, 2);
    CPairAmanojakuSubMgr* s = Make();
    EXPECT_FALSE(s->Scoreboard()->IsVisible());
    EXPECT_FALSE(s->Card()->IsVisible());
    QuizMgr_SubCommand(1, 0, 0);
    CSprite* board = s->Scoreboard();
    EXPECT_TRUE(board->IsVisible());
    EXPECT_EQ(board->GetClip(), 0);
    EXPECT_EQ(board->GetNextClip(), 2);
    EXPECT_FLOAT_EQ(subtest::PosedFrame(board, 3), 4.0f);
    EXPECT_FLOAT_EQ(subtest::PosedFrame(board, 4), 4.0f);
    // Side 1: the card's cell from clip 3 at frame 1000.
    EXPECT_TRUE(subtest::Posed(s->Card(), 3));
    EXPECT_FALSE(subtest::Posed(s->Card(), 4));
    EXPECT_FLOAT_EQ(subtest::PosedFrame(s->Card(), 3), 1000.0f);
    env.Step(20);
    // Frame 7 serves as a mark: a restarted board would be back at frame 0. The second start still
    // swaps the side.
    board->SetFrame(7.0f);
    QuizMgr_SubCommand(1, 0, 0);
    EXPECT_FLOAT_EQ(board->GetFrame(), 7.0f) << "a visible board is not restarted";
}

TEST_F(PairAmanojaku, TheCardsClipsByCode)
{
    env.SetGame(kDoubles, 0);
    CPairAmanojakuSubMgr* s = Make();
    CSprite* card = s->Card();
    QuizMgr_SubCommand(1, 0, 0);
    // The rows build on each other, so their order counts: codes 79 and 80 with a = 2 only switch
    // drawing off and on and keep clip 7 from the first row, and the last row keeps clip 5 from
    // the one before.
    const struct {
        int32_t code, a;
        int32_t clip, next, visible, drawn, autoHide;
    } cases[] = {
        {79, 1, 7, -1, 1, 1, 0}, // the banner closed: clip 7 once
        {79, 2, 7, -1, 1, 0, 0}, // not drawn
        {80, 2, 7, -1, 1, 1, 0}, // drawn again
        {79, 0, 1, -1, 1, 1, 1}, // any other a closes
        {80, 0, 0, 2, 1, 1, 0},  // and opens
        {80, 1, 6, 2, 1, 1, 0},  // the overlap check
        {81, 0, 5, 2, 1, 1, 0},  // a bonus
        {81, 1, 5, 2, 1, 1, 0},  // other a: nothing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuizMgr_SubCommand(c.code, c.a, 0), 0) << c.code << " " << c.a;
        EXPECT_EQ(card->GetClip(), c.clip) << c.code << " " << c.a;
        EXPECT_EQ(card->GetNextClip(), c.next) << c.code << " " << c.a;
        EXPECT_EQ(card->GetDrawEnable(), c.drawn) << c.code << " " << c.a;
        EXPECT_EQ(card->GetAutoHide(), c.autoHide) << c.code << " " << c.a;
        EXPECT_FLOAT_EQ(card->GetFrame(), 0.0f);
    }
    // Code 82 ends both at once, but differently: the card stays on the last frame of clip 7,
    // while the board plays out and hides.
    EXPECT_EQ(QuizMgr_SubCommand(82, 0, 0), 0);
    EXPECT_EQ(card->GetClip(), 7);
    EXPECT_EQ(s->Scoreboard()->GetClip(), 1);
    EXPECT_EQ(s->Scoreboard()->GetAutoHide(), 1);
    EXPECT_EQ(QuizMgr_SubCommand(8, 0, 0), -1) << "the mode's end is not handled";
    // Only code 42 has an answer here.
    EXPECT_EQ(QuizMgr_SubQuery(41, 0, 0), -1);
}

TEST_F(PairAmanojaku, BoardAndCardAreDrawnOnTheQuizLayer)
{
    env.SetGame(kDoubles, 0);
    Make();
    QuizMgr_SubCommand(1, 0, 0);
    // Drops the draws made so far, so that exactly one step is counted: one draw for the board and
    // one for the card.
    env.Env().Sprites().Clear();
    env.Step();
    const auto& draws = env.Env().Sprites().Calls();
    ASSERT_EQ(draws.size(), 2u);
    for (const SpriteDrawCall& d : draws) {
        EXPECT_EQ(d.layer, 61);
    }
}

} // namespace

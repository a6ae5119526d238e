// bakuha_test.cpp -- kind 2's explosion field: the fire's position, the bonus cards and their
// awards, the notices and counters
#include <gtest/gtest.h>

#include <memory>

#include "game/gamemgr_testing.h"

#include "displays/ingame/tutorial_testing.h"
#include "quiz/submgr/bakuha.h"
#include "quiz/submgr/internal/submgr_testing.h"

namespace {

using subtest::SubEnv;

// Drives the explosion field through the same numbered commands and queries the quiz uses, then
// reads positions, sprites, scores and the detail log back. Each test gets a fresh field, built as
// kind 2 inside a scoped game, with the log opened before the field is created. Commands take
// effect at once and positions are passed in hundredths, while animation, delayed awards, sounds
// and notices need env.Step to advance frames.
class Bakuha : public ::testing::Test {
protected:
    void SetUp() override
    {
        wzbank::Drive d;
        subtest::AddRowGroup(&d, 30);
        subtest::AddRowGroup(&d, 31);
        env.UseBanks(d);
        m_mgr = std::make_unique<gametest::ScopedGameMgr>();
        VsDetailLog().Begin(0, 0, 0, 0);
        VsDetailLog().BeginVs(VsDetailVsArgs{});
        s = env.Create<CBakuhaSubMgr>(2);
        ASSERT_NE(s, nullptr);
    }
    CSprite* Sprite(int32_t i) { return s->m_Sprites.GetSprite(i); }
    // Awards append to the event line of slot 0, so its text shows both which events were logged
    // and in what order.
    static const char* EventLine() { return VsDetailLog().GetSlot(0).eventLine; }
    SubEnv env;
    CBakuhaSubMgr* s = nullptr;
    std::unique_ptr<gametest::ScopedGameMgr> m_mgr; // a one-against-one match exists
};

TEST_F(Bakuha, SettlingAddsTheTargetAndStopsShortOfTheBombs)
{
    QuizMgr_SubCommand(5, 10, 0);
    EXPECT_EQ(QuizMgr_SubCommand(6, 0, 0), 0);
    EXPECT_FLOAT_EQ(s->m_fCommitted, 0.1f);
    QuizMgr_SubCommand(2, 285, 0); // 2.95
    QuizMgr_SubCommand(5, 10, 0);
    QuizMgr_SubCommand(6, 0, 0);
    EXPECT_FLOAT_EQ(s->m_fCommitted, 2.99f) << "not 3.05";
    EXPECT_EQ(QuizMgr_SubQuery(2, 0, 0), 0);
    QuizMgr_SubCommand(2, -600, 0);
    QuizMgr_SubCommand(6, 0, 0);
    EXPECT_FLOAT_EQ(s->m_fCommitted, -2.99f);
    // Query 2 sees the drawn position unsettled: the immediate part reaches the end.
    QuizMgr_SubCommand(5, 0, -10);
    EXPECT_EQ(QuizMgr_SubQuery(2, 0, 0), 1);
}

// Query 3 answers 1 for a positive position, 2 for a negative one and -1 at exactly zero; one
// hundredth is enough to leave the centre.
TEST_F(Bakuha, SideOfTheFireAndTheCentre)
{
    EXPECT_EQ(QuizMgr_SubQuery(3, 0, 0), -1) << "exactly at the centre";
    QuizMgr_SubCommand(5, 0, 1);
    EXPECT_EQ(QuizMgr_SubQuery(3, 0, 0), 1);
    QuizMgr_SubCommand(5, 0, -1);
    EXPECT_EQ(QuizMgr_SubQuery(3, 0, 0), 2);
    EXPECT_EQ(QuizMgr_SubQuery(6, 0, 0), -1);
    EXPECT_EQ(QuizMgr_SubCommand(7, 0, 0), -1);
    EXPECT_EQ(QuizMgr_SubCommand(14, 0, 0), 0);
}

TEST_F(Bakuha, TheShownPositionReachesACardWhileTheTargetIsBeyond)
{
    QuizMgr_SubCommand(2, 100, 0);
    QuizMgr_SubCommand(5, 150, 0); // the target runs on to 2.5
    env.Step();
    EXPECT_GE(s->m_fShown, 1.0f);
    EXPECT_LT(s->m_fShown, 2.0f);
    EXPECT_EQ(QuizMgr_SubQuery(5, 2, 0), 1);
    EXPECT_EQ(QuizMgr_SubQuery(5, 3, 0), 0);
    EXPECT_EQ(QuizMgr_SubQuery(5, 1, 0), 0) << "the rival's card lies the other way";
    QuizMgr_SubCommand(13, 2, 0);
    EXPECT_EQ(QuizMgr_SubQuery(5, 2, 0), 0) << "taken";
    QuizMgr_SubCommand(4, 0, 0);
    EXPECT_EQ(QuizMgr_SubQuery(5, 2, 0), 1) << "back on the fuse";
    EXPECT_EQ(QuizMgr_SubQuery(5, 7, 0), 0);
}

// Putting the card back after each take lets one card fill all ten award slots. The eleventh award
// finds no slot and scores immediately, and ten delayed awards of 5 on top of it make 55.
TEST_F(Bakuha, AwardsArePaidAfterTwentyFramesAndAFullQueuePaysAtOnce)
{
    for (int32_t i = 0; i < 11; i++) {
        QuizMgr_SubCommand(13, 0, 0); // the rival's card
        QuizMgr_SubCommand(4, 0, 0);  // back again
    }
    EXPECT_EQ(GameMgr_GetRivalScore(), 5) << "the eleventh is paid at once";
    EXPECT_STREQ(EventLine(), "") << "paid at once: no detail-log event";
    // The rival's ten awards still hold the whole queue, which both sides share, so the own award
    // is also paid at once.
    QuizMgr_SubCommand(13, 3, 0); // the own card: no slot either
    EXPECT_EQ(GameMgr_GetMyScore(), 5);
    env.Step(19);
    EXPECT_EQ(GameMgr_GetRivalScore(), 5);
    env.Step(1);
    EXPECT_EQ(GameMgr_GetRivalScore(), 55);
    std::string line;
    for (int32_t i = 0; i < 10; i++) {
        line += "42,0,"; // event 66 for the rival's awards
    }
    EXPECT_EQ(std::string(EventLine()), line);
    QuizMgr_SubCommand(13, 2, 0);
    env.Step(20);
    EXPECT_EQ(GameMgr_GetMyScore(), 10);
    EXPECT_EQ(std::string(EventLine()), line + "3e,0,") << "event 62 for the own";
    EXPECT_EQ(QuizMgr_SubCommand(13, 5, 0), 0) << "no card 5";
}

TEST_F(Bakuha, InATutorialACardPaysNothingAndNoPinchCoverShows)
{
    tuttest::Run(1, 2);
    env.Env().Sounds().Clear();
    QuizMgr_SubCommand(13, 1, 0);
    EXPECT_EQ(subtest::Played(env.Env()), std::vector<std::string>{"se/Flag.adx"});
    EXPECT_EQ(Sprite(23)->GetClip(), 3);
    EXPECT_EQ(Sprite(23)->GetAutoHide(), 1);
    // Thirty frames are well past the 20-frame delay, so a score of 0 means no award was queued,
    // not that one is still waiting.
    env.Step(30);
    EXPECT_EQ(GameMgr_GetRivalScore(), 0);
    QuizMgr_SubCommand(5, 0, 20); // the fire pushes towards the rival
    env.Step();
    EXPECT_TRUE(Sprite(20)->IsVisible()) << "the chance notice";
    EXPECT_FALSE(Sprite(19)->IsVisible()) << "no pinch cover in a tutorial";
    tuttest::Run(0, -1);
    // The fire is still on the positive side at 0.10, but it fell from 0.20. The notices follow
    // the direction of movement, not the side.
    QuizMgr_SubCommand(5, 0, 10); // now back
    env.Step();
    EXPECT_TRUE(Sprite(21)->IsVisible()) << "the pinch notice";
    EXPECT_TRUE(Sprite(18)->IsVisible()) << "the own pinch cover";
    EXPECT_EQ(Sprite(20)->GetClip(), 1) << "the chance notice closes";
}

// Raising the immediate part by 0.01 a frame keeps the fire moving, which the move sound needs.
// The sounds fall on frames 11, 51 and 91; the next would come at 131, after the loop.
TEST_F(Bakuha, FlameSoundsOnAFortyFrameGridAndTheCountersShowTheFuse)
{
    QuizMgr_SubCommand(12, 0, 0); // fade in
    int32_t moves = 0;
    for (int32_t f = 0; f < 120; f++) {
        QuizMgr_SubCommand(5, 0, f + 1); // B rises every frame
        env.Env().Sounds().Clear();
        env.Step();
        for (const std::string& p : subtest::Played(env.Env())) {
            moves += p == "se/Idou.adx";
        }
    }
    // 9 x the running time passes 90 at frame 11, then every 40 frames.
    EXPECT_EQ(moves, 3);
    EXPECT_FLOAT_EQ(Sprite(0)->GetAlpha(), 1.0f);
    // Settling takes in the immediate part too, here 120 hundredths. The counters then show 300 +
    // 120 = 420 and 300 - 120 = 180, with sprite 0 as the units and clip 2 as digit 0.
    QuizMgr_SubCommand(6, 0, 0); // P = 1.20
    env.Step();
    EXPECT_EQ(s->m_OwnCounter.m_Group.GetSprite(0)->GetClip(), 2 + 0) << "420: units 0";
    EXPECT_EQ(s->m_OwnCounter.m_Group.GetSprite(1)->GetClip(), 2 + 2);
    EXPECT_EQ(s->m_OwnCounter.m_Group.GetSprite(2)->GetClip(), 2 + 4);
    EXPECT_EQ(s->m_RivalCounter.m_Group.GetSprite(2)->GetClip(), 2 + 1) << "180";
    // The gauge frame of 1.2: (1.2 / 3 + 1) x 50 = 70, the rival's 30.
    EXPECT_NEAR(subtest::PosedFrame(Sprite(1), 3), 70.0f, 0.01f);
    EXPECT_NEAR(subtest::PosedFrame(Sprite(9), 2), 30.0f, 0.01f);
}

TEST_F(Bakuha, AnExplosionStopsTheSoundsAndAnotherBringsTheCardsBack)
{
    QuizMgr_SubCommand(13, 0, 0);
    env.Env().Sounds().Clear();
    EXPECT_EQ(QuizMgr_SubCommand(9, 1, 0), 0);
    EXPECT_EQ(subtest::Played(env.Env()), std::vector<std::string>{"se/Bomb01.adx"});
    EXPECT_EQ(s->m_iExploding, 1);
    EXPECT_EQ(Sprite(13)->GetClip(), 4);
    EXPECT_EQ(s->m_aBonus[0], 0) << "still taken while the bomb blows";
    env.Step(10);
    EXPECT_FALSE(Sprite(1)->GetDrawEnable()) << "no fire during the blast";
    QuizMgr_SubCommand(10, 0, 0);
    EXPECT_EQ(s->m_iExploding, -1);
    EXPECT_EQ(Sprite(13)->GetClip(), 2);
    // After the blast the bomb takes up the other bomb's frame, so the two idle animations run in
    // step again.
    EXPECT_FLOAT_EQ(Sprite(13)->GetFrame(), Sprite(12)->GetFrame());
    EXPECT_EQ(s->m_aBonus[0], 1);
    QuizMgr_SubCommand(9, 7, 0);
    EXPECT_EQ(s->m_iExploding, -1) << "no bomb 7";
}

} // namespace

// bombroulette_test.cpp -- kind 26's bomb: the opening draw, moves by steps, the blast and the
// answer texts
#include <gtest/gtest.h>

#include <cstring>

#include "displays/ingame/tutorial_testing.h"
#include "displays/plates/nameplate.h"
#include "quiz/submgr/bombroulette.h"
#include "quiz/submgr/internal/submgr_testing.h"

namespace {

using subtest::SubEnv;

// Last parts of the animation names in this kind's asset group; SetUp puts the shared path in
// front. They are added without places, so each becomes a probe animation whose posed frame can be
// read back with PosedFrame.
const char* const kAnims[] = {"Txt_BombLot", "Txt_BombMove", "Bom",     "hibana",
                              "Bom_Null",    "BaseAdd",      "Warning", "AnswerBase"};

class BombRoulette : public ::testing::Test {
protected:
    // Writes and loads the bank before a test makes a roulette, then starts a game of type 6.
    // SetGame also makes a fresh match manager, so a test that needs a certain round sets it after
    // this.
    void SetUp() override
    {
        wzbank::Drive d;
        std::vector<std::string> anims;
        for (const char* a : kAnims) {
            anims.push_back(std::string("quiz_v2_bombroulette/PXA/Quiz_BakudanRoulette_") + a);
        }
        subtest::AddGroup(&d, "quiz_v2_bombroulette", "quiz_v2_bombroulette/PXC/Wzv2_Quiz_BakudanRoulette", anims);
        env.UseBanks(d);
        env.SetGame(6);
    }
    // Replaces the current sub-manager, so a test may call it once per case to start from fresh
    // state. The replaced roulette stays allocated until the sweep in the next Step.
    CBombRouletteSubMgr* Make() { return env.Create<CBombRouletteSubMgr>(26); }
    // Frames until the move is over (query 23 answers 1), at most limit.
    int32_t StepUntilArrived(int32_t limit = 2000)
    {
        // The query follows the step, so the result counts the arriving frame too: an arrival seen
        // after the first step gives 1. The limit keeps a move that never ends from hanging the
        // test, and -1 then fails the callers' checks.
        for (int32_t f = 1; f <= limit; f++) {
            env.Step();
            if (QuizMgr_SubQuery(23, 0, 0) == 1) {
                return f;
            }
        }
        return -1;
    }
    int32_t Count(const char* path)
    {
        // Counts exact path matches in everything recorded since the last Clear, so a test clears
        // the sounds before the part it measures.
        int32_t n = 0;
        for (const std::string& p : subtest::Played(env.Env())) {
            n += p == path;
        }
        return n;
    }
    SubEnv env;
};

TEST_F(BombRoulette, TheFirstHolderFollowsMemberTwoAndTheRound)
{
    // The rows fit holder = (2 - own - round) modulo 4: member 2's position seen from the own
    // seat, going back one position per round. Own 0 in round 3 gives -1, which wraps to 3; own 2
    // in round 1 gives -1 and so 3 as well.
    const struct {
        int32_t own, round, holder;
    } cases[] = {
        {0, 0, 2}, {2, 0, 0}, {3, 0, 3}, {1, 0, 1}, {0, 1, 1}, {0, 3, 3}, {2, 1, 3},
    };
    for (const auto& c : cases) {
        env.SetGame(6, c.own);
        // The round is written after SetGame, which replaces the match manager and would lose it,
        // and before Make, because the holder is asked for without a frame in between.
        env.Match()->m_Round = c.round;
        Make();
        EXPECT_EQ(QuizMgr_SubQuery(22, 0, 0), c.holder) << c.own << " " << c.round;
    }
    tuttest::Run(1, 26);
    Make();
    EXPECT_EQ(QuizMgr_SubQuery(22, 0, 0), 3);
}

TEST_F(BombRoulette, MovesByStepsClampedAndWrapping)
{
    // The end is (holder + clamped steps) modulo 4: from 1 with 3 steps, 4 wraps to 0.
    const struct {
        int32_t holder, steps, end, hops, stops;
    } cases[] = {
        {0, 1, 1, 1, 1},  // the only hop is the last: the stop sound
        {3, 1, 0, 1, 1},  // wraps from 3 to 0
        {1, 3, 0, 3, 1},  // 2, 3, 0
        {2, 9, 2, 4, 1},  // clamped to 4: all the way round
        {1, -2, 1, 0, 0}, // below 1: a stay
    };
    for (const auto& c : cases) {
        CBombRouletteSubMgr* s = Make();
        // Holder and target are set together, so the move starts from the case's position and not
        // from the one chosen at creation.
        s->m_iHolder = s->m_iTarget = c.holder;
        env.Step();
        // Cleared after the first frame and right before the command, so the counts below hold the
        // move's own sounds.
        env.Env().Sounds().Clear();
        EXPECT_EQ(QuizMgr_SubCommand(54, 0, c.steps), -1);
        // The steps are clamped to 0-4 first and the speed is one less, not below 0: 9 becomes 4
        // and speed 3, while -2 becomes 0 and shares speed 0 with a single step.
        EXPECT_EQ(s->m_iSpeed, std::clamp(std::clamp(c.steps, 0, 4) - 1, 0, 3));
        EXPECT_GT(StepUntilArrived(), 0) << c.holder << " " << c.steps;
        EXPECT_EQ(QuizMgr_SubQuery(22, 0, 0), c.end) << c.holder << " " << c.steps;
        // Each hop makes one sound: the last one the stop, those before it the move. Three steps
        // give two move sounds and one stop; a stay gives neither.
        EXPECT_EQ(Count("se/443_bomb_move.adx") + Count("se/444_bomb_stop.adx"), c.hops) << c.steps;
        EXPECT_EQ(Count("se/444_bomb_stop.adx"), c.stops) << c.steps;
        EXPECT_EQ(Count("se/slide_in.adx"), 1) << "the move text runs for a stay as well";
        EXPECT_EQ(Count("se/Emblem_In.adx"), 1);
    }
}

TEST_F(BombRoulette, ArrivalWaitsForTheLastHopByTheSpeedsTable)
{
    // The waits (frames, each strict) of states 1, 2 and 3 by speed; speed = steps - 1. The first
    // hop waits for the text (1), the hop (2) and its end (3); every later one starts at once: the
    // 0.6 frames between hops, then the hop's wait is already past, then its end.
    const struct {
        int32_t steps, speed, text, hop, end;
    } cases[] = {{1, 0, 84, 48, 36}, {2, 1, 66, 36, 30}, {3, 2, 48, 30, 24}, {4, 3, 30, 24, 18}};
    for (const auto& c : cases) {
        CBombRouletteSubMgr* s = Make();
        env.Step();
        QuizMgr_SubCommand(54, 0, c.steps);
        ASSERT_EQ(s->m_iSpeed, c.speed);
        EXPECT_EQ(QuizMgr_SubQuery(23, 0, 0), -1);
        // A strict wait of n frames ends on frame n + 1, hence the added ones. One step takes 1 +
        // 85 + 49 + 37 = 172 frames; four steps take 1 + 31 + 25 + 19 = 76 plus 3 x 21 = 63, so
        // 139. The higher speed makes the longest move the quickest to finish.
        const int32_t frames = 1 + (c.text + 1) + (c.hop + 1) + (c.end + 1) + (c.steps - 1) * (1 + 1 + (c.end + 1));
        EXPECT_EQ(StepUntilArrived(), frames) << "speed " << c.speed;
        EXPECT_EQ(s->m_iMoveState, 0);
    }
}

TEST_F(BombRoulette, TheTutorialPausesTheMoveUntilTheLessonGoesOn)
{
    // Started before Make, since the roulette takes its tutorial holder, 3, at creation. In the
    // tutorial query 23 answers the lesson's step, and 1 is already the pause, so StepUntilArrived
    // cannot be used here.
    tuttest::Run(1, 26);
    CBombRouletteSubMgr* s = Make();
    env.Step();
    QuizMgr_SubCommand(54, 0, 1);
    // The text wait at speed 0 is 84 frames, so after 120 the move would have left state 1 if the
    // lesson did not hold it.
    env.Step(120);
    EXPECT_EQ(QuizMgr_SubQuery(23, 0, 0), 1) << "the tutorial step";
    EXPECT_EQ(s->m_iMoveState, 1);
    EXPECT_EQ(QuizMgr_SubQuery(22, 0, 0), 3);
    env.Step(100);
    EXPECT_EQ(s->m_iMoveState, 1) << "paused";
    // With a = 1 the command resumes the paused move rather than starting one. The remaining hop
    // and its end take about 86 frames, well within the 200 below, and the bomb wraps from 3 to 0.
    QuizMgr_SubCommand(54, 1, 0);
    EXPECT_EQ(QuizMgr_SubQuery(23, 0, 0), 2);
    env.Step(200);
    EXPECT_EQ(QuizMgr_SubQuery(23, 0, 0), 3) << "the move is over";
    EXPECT_EQ(QuizMgr_SubQuery(22, 0, 0), 0);
    QuizMgr_SubCommand(55, 2, 2);
    EXPECT_EQ(QuizMgr_SubQuery(22, 0, 0), 2) << "the lesson puts the bomb";
    QuizMgr_SubCommand(55, 2, 6);
    EXPECT_EQ(QuizMgr_SubQuery(22, 0, 0), 2) << "no position 6";
    EXPECT_FALSE(s->m_BaseAdd.IsVisible()) << "no base in the tutorial";
}

TEST_F(BombRoulette, TheOpeningDrawAndTheQuickOne)
{
    EXPECT_EQ(BombRouletteSubMgr_IsDrawDone(), 1) << "no roulette";
    CBombRouletteSubMgr* s = Make();
    EXPECT_EQ(BombRouletteSubMgr_IsDrawDone(), 0) << "idle: no draw has finished";
    env.Step();
    EXPECT_EQ(BombRouletteSubMgr_StartDraw(0), 0);
    EXPECT_EQ(BombRouletteSubMgr_IsDrawDone(), 0);
    int32_t frames = 0;
    while (!BombRouletteSubMgr_IsDrawDone() && frames < 500) {
        env.Step();
        frames++;
    }
    // 86 frames in all; the 500 in the loop is there to end a draw that never finishes.
    EXPECT_EQ(frames, 1 + 41 + 41 + 2 + 1);
    EXPECT_TRUE(s->m_Bomb.IsVisible());
    EXPECT_EQ(s->m_LotText.GetClip(), 1);
    s = Make();
    env.Step();
    EXPECT_EQ(BombRouletteSubMgr_StartDraw(1), 1);
    env.Step(2);
    EXPECT_EQ(BombRouletteSubMgr_IsDrawDone(), 1);
    EXPECT_FALSE(s->m_LotText.IsVisible()) << "the quick draw shows no text";
    EXPECT_TRUE(s->m_Bomb.IsVisible());
    // Positions count from 0 and the frames of this clip from 1, so a bomb at position 2 is posed
    // at frame 3.
    EXPECT_FLOAT_EQ(subtest::PosedFrame(&s->m_BombNull, 2), float(s->m_iHolder + 1));
    QuizMgr_DeleteSubObject();
    env.Step();
    // Without a roulette the draw counts as done, so code that waits for it does not wait forever.
    // The step before this matters: it runs the sweep that deletes the object.
    EXPECT_EQ(BombRouletteSubMgr_IsDrawDone(), 1) << "gone with the sweep";
    EXPECT_EQ(BombRouletteSubMgr_StartDraw(1), 1);
}

TEST_F(BombRoulette, TheBlastBangsAtFrameThirtyAndFinishes)
{
    CBombRouletteSubMgr* s = Make();
    env.Step();
    QuizMgr_SubCommand(55, 0, 0);
    EXPECT_EQ(QuizMgr_SubCommand(56, 0, 0), -1);
    // Cleared after the command, yet the fuse is in the list checked at the end: its sound starts
    // in a later frame and not in the command itself.
    env.Env().Sounds().Clear();
    int32_t bangAt = -1, doneAt = -1;
    for (int32_t f = 1; f <= 200 && doneAt < 0; f++) {
        env.Step();
        // Keeps the first frame on which the bang is reported. A strict wait of 30 frames is over
        // on frame 31.
        if (bangAt < 0 && QuizMgr_SubQuery(26, 0, 0) == 1) {
            bangAt = f;
        }
        if (QuizMgr_SubQuery(24, 0, 0) == 1) {
            doneAt = f;
        }
    }
    EXPECT_EQ(bangAt, 31);
    EXPECT_EQ(doneAt, 63);
    EXPECT_FALSE(s->m_Bomb.IsVisible());
    EXPECT_EQ(subtest::Played(env.Env()), (std::vector<std::string>{"se/459_bomb_fuse.adx", "se/Bomb01.adx"}));
    QuizMgr_SubCommand(57, 0, 0);
    env.Step(100);
    EXPECT_EQ(QuizMgr_SubQuery(25, 0, 0), -1) << "nothing advances the second flag";
    EXPECT_EQ(QuizMgr_SubQuery(27, 0, 0), -1);
}

// The caller's buffer is gone by the time the text is printed: the roulette keeps a copy.
TEST_F(BombRoulette, AnswerTextsAreCopiedAndPrintedInTheirColours)
{
    CBombRouletteSubMgr* s = Make();
    env.Step();
    char buffer[32];
    // The leading digit picks the colour and is not printed: 3 gives white, 1 gives red.
    strcpy(buffer, "3ANSWER");
    // The text pointer travels in a, and b is the position: 1 prints at x = 128 + 256 x 1 = 384.
    // With a = 0 the same code drives the answer bases and b picks what they do.
    QuizMgr_SubCommand(58, int32_t(reinterpret_cast<intptr_t>(buffer)), 1);
    strcpy(buffer, "1RED\nTWO");
    QuizMgr_SubCommand(58, int32_t(reinterpret_cast<intptr_t>(buffer)), 2);
    memset(buffer, 0, sizeof(buffer));
    QuizMgr_SubCommand(58, 0, 10); // the bases play in
    EXPECT_TRUE(s->m_aAnswerBases[0].IsVisible());
    env.Env().Texts().Clear();
    env.Step();
    auto prints = env.Env().Texts().Prints();
    ASSERT_EQ(prints.size(), 2u);
    EXPECT_EQ(prints[0].text, "ANSWER");
    EXPECT_EQ(prints[0].x, 128 + 256);
    EXPECT_EQ(prints[0].y, 592);
    EXPECT_FLOAT_EQ(prints[0].b, 1.0f) << "white";
    EXPECT_EQ(prints[1].text, "RED\nTWO");
    EXPECT_EQ(prints[1].y, 591) << "two lines";
    EXPECT_FLOAT_EQ(prints[1].g, 0.0f) << "red";
    QuizMgr_SubCommand(59, 0, 0);
    env.Env().Texts().Clear();
    env.Step();
    prints = env.Env().Texts().Prints();
    ASSERT_EQ(prints.size(), 2u);
    EXPECT_FLOAT_EQ(prints[0].r, 0.6f) << "grey when highlighted";
    QuizMgr_SubCommand(58, 0, 4); // any other b: the bases play out, the highlight goes
    EXPECT_EQ(s->m_aAnswerBases[0].GetClip(), 1);
    EXPECT_EQ(s->m_iHighlight, 0);
}

TEST_F(BombRoulette, TheEndRestoresThePlatesOutsideTheFinal)
{
    CNamePlateV2 plates[4];
    // Kind 3 is the plain plate that the end restores. This one has it from the start, so it must
    // see no change, while the others are changed once.
    plates[1].m_iKind = 3;
    for (int32_t m = 0; m < 4; m++) {
        env.SetNamePlate(m, 1, &plates[m]);
    }
    Make();
    QuizMgr_DeleteSubObject();
    // The restoring is checked after the sweep, as deletion just marks the object until then.
    env.Step();
    EXPECT_EQ(env.CallCount("GameMgr2_StopPlateEffects"), 1);
    EXPECT_EQ(plates[0].m_iKind, 3);
    EXPECT_EQ(plates[1].m_iKindChanges, 0) << "already plain";
    EXPECT_EQ(plates[2].m_iKindChanges, 1);
    env.Match().SetFinal(true);
    Make();
    QuizMgr_DeleteSubObject();
    env.Step();
    // The count runs from the making of the environment, so still 1 means that the second ending
    // added no call.
    EXPECT_EQ(env.CallCount("GameMgr2_StopPlateEffects"), 1) << "the final round keeps its effects";
}

} // namespace

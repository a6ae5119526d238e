// pairbakuha_test.cpp -- the doubles explosion race: every cell of the flame-move table, the
// committed move of a race, the seat controller's delayed points and CPU draws, the quarter lost
// at a blast, the party master's final scores adopted at the end, and two cabinets of different
// pairs ending with the same times, scores and flame
#include "quiz/modes4p/doubles/pairbakuha.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <random>

#include "app/misc/mtrandom.h"
#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "game/game.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes4p/modes4p_testing.h"
#include "quiz/panels/pairpanels.h"

namespace {

using modes4ptest::FourEnv;

TEST(PairBakuhaMove, EveryCellOfTheTable)
{
    constexpr int32_t U = 601;
    // Pair times: the own pair faster (100 against 300), the rival faster (300 against 100), equal.
    struct Times {
        int32_t ta, tb;
    };
    const Times own{100, 300}, rival{300, 100}, equal{200, 200};
    struct Case {
        int32_t oa, ob, settled;
        int32_t ownFirst, rivalFirst, same;
    };
    const Case cases[] = {
        // own both correct
        {1, 0, 0, 200, 0, 0},
        {1, 3, 0, 200, 0, 0},
        {1, 1, 0, 200, -200, 0},
        {1, 2, 0, 801, 601, 601},
        {1, 4, 0, 500, 300, 300},
        // own one of each
        {4, 0, 0, -300, 0, 0},
        {4, 1, 0, -300, -500, -300},
        {4, 2, 0, -300, 601, 301},
        {4, 2, 1, 301, 301, 301},
        {4, 4, 0, -300, 300, 0},
        {4, 4, 1, 0, 0, 0},
        // own both wrong
        {2, 3, 0, -601, 0, 0},
        {2, 1, 0, -601, -801, -601},
        {2, 2, 0, -601, 601, 0},
        {2, 2, 1, 0, 0, 0},
        {2, 4, 0, -601, 300, -301},
        {2, 4, 1, -301, -301, -301},
        // own unfinished or timed out
        {0, 0, 0, 0, 0, 0},
        {3, 1, 0, 0, -200, 0},
        {0, 2, 0, 0, 601, 0},
        {3, 4, 0, 0, 300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.oa << " against " << c.ob << " settled " << c.settled);
        EXPECT_EQ(CQuizPairBakuha::MoveOf(c.oa, c.ob, own.ta, own.tb, U, c.settled), c.ownFirst);
        EXPECT_EQ(CQuizPairBakuha::MoveOf(c.oa, c.ob, rival.ta, rival.tb, U, c.settled), c.rivalFirst);
        EXPECT_EQ(CQuizPairBakuha::MoveOf(c.oa, c.ob, equal.ta, equal.tb, U, c.settled), c.same);
    }
}

class PairBakuhaRace : public testing::Test {
protected:
    // The cabinet of member own (its seat's type is the own one, the others' as given).
    void Make(std::array<int32_t, 4> types = {1, 2, 2, 2}, int32_t master = 1, int32_t own = 0)
    {
        m_mode = nullptr;
        m_env.reset();
        m_env = std::make_unique<FourEnv>(own, types, master, GAMETYPE_DOUBLES);
        QuizPack::Question q;
        q.texts[0] = "Q";
        q.texts[1] = "A:____ B:____";
        q.choices = {{0, -1, 0, "1|3|RA|WA1|WA2|WA3"}, {0, -1, 0, "1|9|RB|WB1|WB2|WB3"}};
        m_env->Questions({q});
        m_env->Panels().Mgr()->m_iQuizKind = 34;
        m_env->SetQuizKind(34);
        for (int32_t& t : g_pGameParam->W_AnswerBaseTime_Tbl) {
            t = 1000; // every doubles kind: 600 frames
        }
        g_pGameParam->W_BombGaugeLength_Tbl[0] = 900;
        g_pGameParam->W_BombGaugeLength_Tbl[1] = 900;
        g_pGameParam->W_BombGaugeLength_Tbl[2] = 900;
        QuizMgr_CreateSubObject(34);
        m_mode = new CQuizPairBakuha(m_env->Mode(), 1000000, 77, 0);
    }
    void StepTo(int32_t state, int limit = 3000)
    {
        for (int i = 0; i < limit && m_mode->GetState() != state; i++) {
            m_env->Step();
        }
        ASSERT_EQ(m_mode->GetState(), state);
    }
    int32_t Choice(bool correct)
    {
        for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
            if (m_mode->Panel()->IsChoiceCorrect(i) == correct) {
                return i;
            }
        }
        return -1;
    }
    int32_t ScoreOf(int32_t seat) { return GameMgr2_GetScore(seat); }
    // Into the race: the own pair correct at once (the partner at 0.40 s), the rival pair wrong late.
    void OwnPairFastRivalWrong()
    {
        StepTo(PAIRBAKUHA_RACE);
        m_env->Party().Quiz(1, 0, Choice(true), 40);
        m_env->Party().Quiz(2, 0, Choice(false), 600);
        m_env->Party().Quiz(3, 0, Choice(false), 600);
        m_env->Step();
        m_mode->Panel()->m_iMyPick = Choice(true);
        m_mode->Panel()->m_bDecided = 1;
    }

    modes4ptest::AnswerTime m_time{1000};
    std::unique_ptr<FourEnv> m_env;
    CQuizPairBakuha* m_mode = nullptr;
};

TEST_F(PairBakuhaRace, BothPairsCorrectCommitTheTimeDifference)
{
    Make();
    StepTo(PAIRBAKUHA_RACE);
    ASSERT_GE(Choice(true), 0);
    m_env->Party().Quiz(1, 0, Choice(true), 150);
    m_env->Party().Quiz(2, 0, Choice(true), 120);
    m_env->Party().Quiz(3, 0, Choice(true), 180);
    m_env->Step(20);
    m_mode->Panel()->m_iMyPick = Choice(true);
    m_mode->Panel()->m_bDecided = 1;
    m_env->Step();
    const int32_t own = m_mode->m_Seat[0].m_iSeatTime;
    ASSERT_EQ(m_mode->m_Seat[0].m_iSeatResult, 1);
    // Once the pairs' answers have been shown the move is the rival's time minus the own.
    m_env->Step(150);
    const int32_t ownPair = own > 150 ? own : 150;
    EXPECT_EQ(m_mode->m_iFireMove, 180 - ownPair);
}

// The own pair correct at once, the rival pair wrong late: the flame crosses both marks (+5 each
// time for the own pair) and blows the rival's bomb, which costs each rival a quarter of 15.
TEST_F(PairBakuhaRace, ABlastCostsEachBlownMemberAQuarterOfThePairTotal)
{
    for (int32_t total : {15, 0}) {
        SCOPED_TRACE(total);
        Make();
        m_env->SetScore(2, total == 0 ? 0 : 10);
        m_env->SetScore(3, total == 0 ? 0 : 5);
        OwnPairFastRivalWrong();
        StepTo(PAIRBAKUHA_BLAST, 600);
        EXPECT_EQ(m_mode->m_Blast.m_iPhase, 2) << "the rival's bomb";
        if (total == 0) {
            StepTo(PAIRBAKUHA_NOPOINTS, 400);
            EXPECT_EQ(ScoreOf(2), 0) << "nothing to halve";
            continue;
        }
        StepTo(PAIRBAKUHA_END, 600);
        m_env->Step(80);
        EXPECT_EQ(ScoreOf(2), 10 - 3);
        EXPECT_EQ(ScoreOf(3), 5 - 3);
        EXPECT_EQ(ScoreOf(0), 15) << "correct, and two marks crossed";
    }
}

// The own pair correct at once against a rival pair wrong late: one move carries the flame past
// both marks on the rival's half and to its end, but the field is asked once a frame, so each mark
// is crossed in a frame of its own and the blast comes after them.
TEST_F(PairBakuhaRace, OneMarkIsCrossedPerFrame)
{
    Make();
    OwnPairFastRivalWrong();
    std::vector<int> crossingFrames;
    int blastFrame = -1;
    for (int f = 0; f < 600 && blastFrame < 0; f++) {
        const size_t before = m_env->Played("se/Flag.adx");
        m_env->Step();
        const size_t crossed = m_env->Played("se/Flag.adx") - before;
        ASSERT_LE(crossed, 1u) << "frame " << f;
        if (crossed == 1) {
            crossingFrames.push_back(f);
        }
        if (m_mode->m_Blast.m_iPhase != 0) {
            blastFrame = f;
        }
    }
    ASSERT_EQ(crossingFrames.size(), 2u) << "the first and the second mark";
    EXPECT_LT(crossingFrames[1], blastFrame) << "the end after both marks";
    StepTo(PAIRBAKUHA_END, 600);
    m_env->Step(80);
    EXPECT_EQ(ScoreOf(0), 5 + 5 + 5) << "correct, then +5 for each mark";
    EXPECT_EQ(ScoreOf(1), 5 + 5 + 5);
}

TEST_F(PairBakuhaRace, ATutorialSendsNothing)
{
    Make();
    tuttest::Run(1, 34);
    m_mode->Kill();
    m_mode = new CQuizPairBakuha(m_env->Mode(), 1000000, 77, 1);
    for (int i = 0; i < 3000; i++) {
        m_env->Step();
    }
    EXPECT_TRUE(m_env->Party().SentQuiz().empty());
    EXPECT_TRUE(m_env->Scores().empty());
    EXPECT_EQ(m_mode->m_iTutorialPass, 1) << "the race was replayed";
    tuttest::Run(0, 0);
}

TEST_F(PairBakuhaRace, TheMastersScoresAreAdoptedAtTheEndNegativeOnesToo)
{
    for (bool early : {false, true}) {
        SCOPED_TRACE(early ? "received during the race" : "received at the end");
        Make({1, 2, 2, 2}, 0);
        StepTo(PAIRBAKUHA_RACE);
        m_env->SetScore(0, 10);
        m_env->SetScore(2, 4);
        auto pack = [](int32_t lo, int32_t hi) {
            return int32_t(uint32_t(uint16_t(lo)) | uint32_t(uint16_t(hi)) << 16);
        };
        QuizComm m;
        m.m_Code = 7;
        m.m_Sender = 1;
        m.m_ValueA = pack(12, -7);
        m.m_ValueB = pack(-20, 3);
        if (early) {
            m_mode->ApplyMessage(m);
        }
        m_mode->RequestState(PAIRBAKUHA_END, 0);
        m_env->Step(2);
        if (!early) {
            m_env->Party().Quiz(1, 7, m.m_ValueA, m.m_ValueB);
        }
        m_env->Step(3);
        EXPECT_EQ(ScoreOf(0), 12);
        EXPECT_EQ(ScoreOf(1), -7);
        EXPECT_EQ(ScoreOf(2), -20);
        EXPECT_EQ(ScoreOf(3), 3);
    }
}

// Members 0 and 2 decide on their own cabinets in the same frame (0 right, 2 wrong); the partners'
// answers (1 right at 1.50 s, 3 right at 4.80 s) come as their messages. Neither cabinet is given
// the master's final scores: each scores the race itself.
TEST_F(PairBakuhaRace, TwoCabinetsOfDifferentPairsEndWithTheSameScoresAndFlame)
{
    struct Outcome {
        std::array<int32_t, 4> scores, times, positions;
        int32_t flame; // per mille of the gauge towards the rival pair's bomb
    };
    const bool correct[4] = {true, true, false, true};
    const int32_t partnerTime[4] = {0, 150, 0, 480};
    std::vector<Outcome> seen;
    int32_t ownTime = -1;
    for (int32_t own : {0, 2}) {
        SCOPED_TRACE(own);
        Make({2, 2, 2, 2}, own == 0 ? 1 : 0, own);
        ASSERT_EQ(Game_GetMyMemberNo(), own);
        StepTo(PAIRBAKUHA_RACE);
        m_env->Step(20);
        m_mode->Panel()->m_iMyPick = Choice(correct[own]);
        m_mode->Panel()->m_bDecided = 1;
        m_env->Step();
        ASSERT_EQ(m_mode->m_Seat[0].m_iSeatResult, correct[own] ? 1 : 2);
        if (ownTime < 0) {
            ownTime = m_mode->m_Seat[0].m_iSeatTime;
        }
        ASSERT_EQ(m_mode->m_Seat[0].m_iSeatTime, ownTime) << "both decide in the same frame";
        for (int32_t m = 0; m < 4; m++) {
            if (m != own) {
                m_env->Party().Quiz(m, 0, Choice(correct[m]), m == (own ^ 2) ? ownTime : partnerTime[m]);
            }
        }
        StepTo(PAIRBAKUHA_END, 1500);
        m_env->Step(500); // past the wait for the master's scores
        Outcome o{};
        for (int32_t m = 0; m < 4; m++) {
            o.scores[size_t(m)] = ScoreOf(m);
            o.positions[size_t(m)] = Game_MemberNoToPos(m);
            o.times[size_t(m)] = m_mode->m_Seat[o.positions[size_t(m)] & 3].m_iSeatTime;
        }
        o.flame = QuizMgr_SubCommand(25, 0, 0);
        seen.push_back(o);
    }
    ASSERT_EQ(seen.size(), 2u);
    // Each cabinet sees its own pair first: member 2's cabinet has the pairs swapped.
    EXPECT_EQ(seen[0].positions, (std::array<int32_t, 4>{0, 1, 2, 3}));
    EXPECT_EQ(seen[1].positions, (std::array<int32_t, 4>{2, 3, 0, 1}));
    EXPECT_EQ(seen[0].times, (std::array<int32_t, 4>{ownTime, 150, ownTime, 480}));
    EXPECT_EQ(seen[1].times, seen[0].times);
    EXPECT_EQ(seen[1].scores, seen[0].scores);
    EXPECT_NE(seen[0].scores, (std::array<int32_t, 4>{})) << "the race was scored";
    EXPECT_EQ(seen[1].flame, -seen[0].flame) << "the same place, seen from the other side";
    EXPECT_GT(seen[0].flame, 0) << "towards the pair with a wrong answer";
}

class PairBakuhaSeat : public testing::Test {
protected:
    void SetUp() override { m_env = std::make_unique<FourEnv>(0, std::array<int32_t, 4>{1, 3, 3, 3}, 1); }
    CQuizPairBakuhaMember* Make(int32_t seat, int32_t seed)
    {
        auto* m = new CQuizPairBakuhaMember();
        m->Setup(nullptr, seat, seat, 1, 0, seed);
        m_members.emplace_back(m);
        return m;
    }
    int32_t Step(CQuizPairBakuhaMember* m)
    {
        const size_t before = m_env->Scores().size();
        m->Update();
        return int32_t(m_env->Scores().size() - before);
    }
    std::unique_ptr<FourEnv> m_env;
    std::vector<std::unique_ptr<CQuizPairBakuhaMember>> m_members;
};

TEST_F(PairBakuhaSeat, PointsWaitForTheirEffectsOneEntryAFrame)
{
    CQuizPairBakuhaMember* m = Make(2, 5);
    m->OnEvent(8, 10, 0, 0); // a blast: a quarter of 10, rounded towards 0
    EXPECT_EQ(m->m_aiQueued[0], -2);
    m->OnEvent(8, 15, 0, 0);
    EXPECT_EQ(m->m_aiQueued[1], -3) << "a pair total of 15 costs each member 3";
    int32_t added = 0;
    for (int i = 0; i < 60; i++) {
        added += Step(m);
    }
    EXPECT_EQ(added, 0) << "60 frames of delay";
    EXPECT_EQ(Step(m), 1);
    EXPECT_EQ(Step(m), 1) << "the second entry due in the same frame follows on the next";
    EXPECT_EQ(GameMgr2_GetScore(2), -5);
}

TEST_F(PairBakuhaSeat, AFifthScoreIsAddedAtOnceAndTheQueueIsPaidAtTheEnd)
{
    CQuizPairBakuhaMember* m = Make(1, 5);
    for (int i = 0; i < 4; i++) {
        m->OnEvent(9, 0, 0, 0);
    }
    EXPECT_EQ(GameMgr2_GetScore(1), 0);
    m->OnEvent(9, 0, 0, 0);
    EXPECT_EQ(GameMgr2_GetScore(1), 5) << "no free entry: added at once, not lost";
    m_members.clear(); // destroyed with four entries waiting
    EXPECT_EQ(GameMgr2_GetScore(1), 25);
}

TEST_F(PairBakuhaSeat, TheCpuAnswerComesFromTheSeedAndLeavesTheSharedGeneratorAsFound)
{
    modes4ptest::CpuParams cpu(m_env->Panels().Top(), {{141, 0}, {144, 50}});
    g_pCpuParam->m_aSets[0].params[142] = 3;
    CQuizPairBakuhaMember* a = Make(2, 1234);
    CQuizPairBakuhaMember* b = Make(3, 1234);
    WzMisc::MtSeed(99);
    const CMtRandom before = g_MtRandom;
    a->OnEvent(3, 0, 0, 0);
    EXPECT_EQ(std::memcmp(&before, &g_MtRandom, sizeof(CMtRandom)), 0);
    WzMisc::MtSeed(7);
    b->OnEvent(3, 0, 0, 0);
    EXPECT_EQ(a->m_iCpuTime, b->m_iCpuTime) << "the same seed on every cabinet";
    EXPECT_EQ(a->m_bCpuCorrect, b->m_bCpuCorrect);
}

TEST_F(PairBakuhaSeat, TheCpuDrawsFollowTheMersenneTwisterOfTheSeatSeed)
{
    // Parameters 142 and 143 are seconds, held as float bits.
    modes4ptest::CpuParams cpu(
        m_env->Panels().Top(),
        {{141, 30}, {142, std::bit_cast<int32_t>(2.5f)}, {143, std::bit_cast<int32_t>(1.5f)}, {144, 60}});
    for (int32_t seed : {1, 77, 123456}) {
        for (int32_t passAllowed : {0, 1}) {
            SCOPED_TRACE(testing::Message() << seed << " " << passAllowed);
            CQuizPairBakuhaMember* m = Make(2, seed);
            m->OnEvent(3, passAllowed, 0, 0);
            std::mt19937 mt{uint32_t(seed)};
            const bool pass = mt() % 100u < 30u;
            if (pass && passAllowed) {
                EXPECT_EQ(m->m_iCpuTime, CQuizPairBakuhaMember::kPass);
                EXPECT_EQ(m->m_bCpuCorrect, 0);
                continue;
            }
            const int32_t correct = mt() % 100u < 60u ? 1 : 0;
            EXPECT_EQ(m->m_bCpuCorrect, correct);
            EXPECT_EQ(m->m_iCpuTime, 250 + int32_t(mt() % 150u));
        }
    }
}

} // namespace

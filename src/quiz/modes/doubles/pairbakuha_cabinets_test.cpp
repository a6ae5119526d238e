// pairbakuha_cabinets_test.cpp -- the doubles explosion race on two cabinets of different pairs:
// each decides its own player and hears the other humans' answers, and both end with the same
// times, scores and flame
#include <gtest/gtest.h>

#include "game/game.h"
#include "quiz/data/quizmgr.h"
#include "quiz/modes/doubles/pairbakuha.h"
#include "quiz/modes4p/modes4p_testing.h"
#include "quiz/panels/pairpanels.h"

namespace {

using modes4ptest::FourEnv;

class PairBakuhaCabinets : public testing::Test {
protected:
    // The cabinet of member own among four humans; member 0's cabinet is the party master.
    void Make(int32_t own)
    {
        m_mode = nullptr;
        m_env.reset();
        m_env = std::make_unique<FourEnv>(own, std::array<int32_t, 4>{2, 2, 2, 2}, own == 0 ? 1 : 0, GAMETYPE_DOUBLES);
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
        for (int32_t l = 0; l < 3; l++) {
            g_pGameParam->W_BombGaugeLength_Tbl[l] = 900;
        }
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

    modes4ptest::AnswerTime m_time{1000};
    std::unique_ptr<FourEnv> m_env;
    CQuizPairBakuha* m_mode = nullptr;
};

// Members 0 and 2 decide on their own cabinets in the same frame (0 right, 2 wrong); the partners'
// answers (1 right at 1.50 s, 3 right at 4.80 s) come as their messages. Neither cabinet is given
// the master's final scores: each scores the race itself.
TEST_F(PairBakuhaCabinets, TwoCabinetsOfDifferentPairsEndWithTheSameScoresAndFlame)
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
        Make(own);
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
            o.scores[size_t(m)] = GameMgr2_GetScore(m);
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

} // namespace

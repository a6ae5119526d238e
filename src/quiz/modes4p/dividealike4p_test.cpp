// dividealike4p_test.cpp -- the four-player divide-the-points quiz: the shares of the pot (doubled
// too), a wrong double-up's halving, the sit-outs after a question (none after all wrong), the
// double-up time of the round's first decision, the records, and the ready steps without a rule
// system
#include "quiz/modes4p/dividealike4p.h"

#include <gtest/gtest.h>

#include "quiz/modes4p/modes4p_testing.h"
#include "quiz/rules/dividealike.h"

namespace {

using modes4ptest::AnswerTime;
using modes4ptest::FourEnv;
using modes4ptest::PlayRecord;

// The round's sit-outs and double-up chances as the kind's sub-manager keeps them.
class RoundSub : public CQuizSubMgr {
public:
    using CQuizSubMgr::CQuizSubMgr;
    // Mimics the sub-manager with three codes: 71 sets or clears a seat's sit-out flag, 72 marks
    // the round's first question as done, and 76 takes one double-up chance but never goes below
    // 0. The log takes in codes that change nothing here too.
    int32_t Command(int32_t code, int32_t a, int32_t b) override
    {
        if (code == 71 && a >= 0 && a < 4) {
            flags[a] = b != 0 ? 1 : 0;
        } else if (code == 72) {
            firstDone = 1;
        } else if (code == 76 && a >= 0 && a < 4 && chances[a] > 0) {
            chances[a]--;
        }
        commands.push_back({code, a, b});
        return -1;
    }
    // Answers from the state Command keeps: 38 is one seat's sit-out flag, 39 the number of seats
    // sitting out, 40 a seat's remaining chances, 41 whether the first question is over. A seat
    // outside 0-3 reads as 0 flags or -1 chances.
    int32_t Query(int32_t code, int32_t a, int32_t) override
    {
        switch (code) {
        case 38: return a >= 0 && a < 4 ? flags[a] : 0;
        case 39: return flags[0] + flags[1] + flags[2] + flags[3];
        case 40: return a >= 0 && a < 4 ? chances[a] : -1;
        case 41: return firstDone;
        default: return -1;
        }
    }
    int32_t flags[4] = {}, chances[4] = {1, 1, 1, 1};
    int32_t firstDone = 0;
    std::vector<std::array<int32_t, 3>> commands;
};

class DivideAlike4P : public testing::Test {
protected:
    void Make()
    {
        // The old environment has to go first: tests that loop call Make once per case, and
        // make_unique alone would build the new one while the old still lives.
        m_env.reset();
        m_env = std::make_unique<FourEnv>(0, std::array<int32_t, 4>{1, 2, 2, 2}, 1);
        QuizPack::Question q;
        q.texts[0] = "Q";
        // Six choices of which just C0 carries the correct flag. Tests look its place up through
        // Right() instead of assuming an index.
        for (int32_t i = 0; i < 6; i++) {
            q.choices.push_back({i == 0 ? 0x1u : 0x0u, -1, 0, "C" + std::to_string(i)});
        }
        m_env->Questions({q}, {1});
        m_env->Panels().Mgr()->m_iQuizKind = 27;
        GameMgr_StandIn().quizKind2 = 27;
        QuizMgr_SetQuizLevel(0);
        m_sub = new RoundSub(m_env->Panels().Mgr());
        m_env->Panels().Mgr()->m_pSubMgr = m_sub;
        m_mode = new CQuiz4PDivideAlike(m_env->Mode(), 1000000, 8, 0);
    }
    void TearDown() override
    {
        // The manager is detached before the sub-manager is deleted, because m_env outlives
        // TearDown and would otherwise be destroyed holding a dangling pointer.
        if (m_env != nullptr) {
            m_env->Panels().Mgr()->m_pSubMgr = nullptr;
        }
        delete m_sub;
        m_sub = nullptr;
    }
    // Steps until the state is reached or the limit runs out. The ASSERT leaves this helper alone
    // on failure; the calling test carries on with its next line.
    void StepTo(int32_t state, int limit = 5000)
    {
        for (int i = 0; i < limit && m_mode->GetState() != state; i++) {
            m_env->Step();
        }
        ASSERT_EQ(m_mode->GetState(), state);
    }
    CDivideAlikeSystem* Sys() { return m_mode->m_pDivideSystem; }
    int32_t Right() const
    {
        for (int32_t c = 0; c < m_mode->m_pDivideSystem->m_iChoiceNum; c++) {
            if (m_mode->m_pDivideSystem->m_Choice[c].m_bCorrect) {
                return c;
            }
        }
        return -1;
    }
    int32_t Wrong() const { return Right() == 0 ? 1 : 0; }
    // 'r' right, 'w' wrong, 'p' pass; double-ups 0 or 1.
    void Play(std::array<char, 4> picks, std::array<int32_t, 4> doubles)
    {
        // Seat 0 is played straight into the rule system, as this cabinet's own input. Seats 1-3
        // arrive as party messages, code 3 for the choice and code 4 for the double-up, so the
        // receiving path is exercised as well.
        StepTo(DIVIDE_ALIKE_SELECT);
        auto value = [&](char p) { return p == 'r' ? Right() : p == 'w' ? Wrong() : CDivideAlikeSystem::PASS; };
        Sys()->SetSelectID(0, value(picks[0]));
        m_env->Step(3);
        // -1 means the double-up is still undecided. A value already settled, as may happen after
        // a pass, is left as it is.
        if (Sys()->GetSelectDoubleUp(0) == -1) {
            Sys()->SetSelectDoubleUp(0, doubles[0]);
        }
        for (int32_t m = 1; m < 4; m++) {
            m_env->Party().Quiz(m, 3, m, value(picks[size_t(m)]));
            m_env->Party().Quiz(m, 4, m, picks[size_t(m)] == 'p' ? 0 : doubles[size_t(m)]);
            m_env->Step(2);
        }
        StepTo(DIVIDE_ALIKE_FINISH);
    }
    int32_t Score(int32_t seat) { return GameMgr_StandIn().scores[seat]; }

    AnswerTime m_time{1000};
    std::unique_ptr<FourEnv> m_env;
    RoundSub* m_sub = nullptr;
    CQuiz4PDivideAlike* m_mode = nullptr;
};

TEST_F(DivideAlike4P, TheRightShareThePotAndADoubleUpDoublesTheShare)
{
    struct Case {
        std::array<char, 4> picks;
        std::array<int32_t, 4> doubles, scores;
    };
    // The pot of 20 is divided by the number of right seats, rounding down, and doubled
    // afterwards: three right give 20 / 3 = 6 each and 12 for the doubler, not 40 / 3 = 13.
    const Case cases[] = {
        {{'r', 'w', 'w', 'p'}, {0, 0, 0, 0}, {20, 0, 0, 0}},  {{'r', 'w', 'w', 'p'}, {1, 0, 0, 0}, {40, 0, 0, 0}},
        {{'r', 'r', 'w', 'p'}, {0, 1, 0, 0}, {10, 20, 0, 0}}, {{'r', 'r', 'r', 'p'}, {0, 0, 1, 0}, {6, 6, 12, 0}},
        {{'r', 'r', 'r', 'r'}, {0, 0, 0, 1}, {5, 5, 5, 10}},
    };
    for (const Case& c : cases) {
        Make();
        Play(c.picks, c.doubles);
        for (int32_t m = 0; m < 4; m++) {
            EXPECT_EQ(Score(m), c.scores[size_t(m)])
                << "member " << m << " of " << c.picks[0] << c.picks[1] << c.picks[2] << c.picks[3];
        }
    }
}

TEST_F(DivideAlike4P, AWrongDoubleUpHalvesAndTheWrongSitOutTheNextQuestion)
{
    Make();
    // Odd starting scores show the rounding: 7 / 2 = 3 comes off and leaves 4, while 1 / 2 = 0
    // takes nothing.
    GameMgr_StandIn().scores[1] = 7;
    GameMgr_StandIn().scores[2] = 1;
    Play({'r', 'w', 'w', 'p'}, {0, 1, 1, 0});
    EXPECT_EQ(Score(1), 4) << "7 loses 3";
    EXPECT_EQ(Score(2), 1) << "1 / 2 is 0: kept";
    EXPECT_EQ(m_sub->flags[0], 0);
    EXPECT_EQ(m_sub->flags[1], 1) << "the wrong sit out next";
    EXPECT_EQ(m_sub->flags[2], 1);
    EXPECT_EQ(m_sub->flags[3], 0) << "a pass does not";
    EXPECT_EQ(m_sub->chances[1], 0) << "the chance used up";
    EXPECT_EQ(m_env->Played("se/487_punch_hit.adx"), 1u);
}

TEST_F(DivideAlike4P, WhenAllAreWrongNobodySitsOutAndThePunchMisses)
{
    Make();
    // With four wrong answers there is nobody to gain from the penalty, so the flags stay 0, the
    // miss sound replaces the hit sound and no score is sent.
    Play({'w', 'w', 'w', 'w'}, {0, 0, 0, 0});
    for (int32_t m = 0; m < 4; m++) {
        EXPECT_EQ(m_sub->flags[m], 0) << m;
    }
    EXPECT_EQ(m_env->Played("se/488_punch_miss.adx"), 1u);
    EXPECT_EQ(m_env->Played("se/487_punch_hit.adx"), 0u);
    EXPECT_TRUE(m_env->Scores().empty());
}

TEST_F(DivideAlike4P, TheRoundsFirstDoubleUpDecisionHas330FramesTheLater210)
{
    // Both values of the sub-manager's first-question mark are played, as it alone decides between
    // the 330 and the 210 frames.
    for (int32_t firstDone : {0, 1}) {
        Make();
        m_sub->firstDone = firstDone;
        StepTo(DIVIDE_ALIKE_SELECT);
        Sys()->SetSelectID(0, Right());
        m_env->Step(6);
        EXPECT_EQ(Sys()->m_iInputState, 2);
        EXPECT_FLOAT_EQ(m_mode->m_fTimeTotal, firstDone ? 210.0f : 330.0f);
        // Forcing the clock to zero stands for a player who never decides; two steps later the
        // double-up must read 0 rather than the undecided -1.
        m_mode->m_fTimeLeft = 0.0f;
        m_env->Step(2);
        EXPECT_EQ(Sys()->GetSelectDoubleUp(0), 0) << "time up: keep";
    }
}

TEST_F(DivideAlike4P, RecordsOfRightWrongPassedRestingAndDoubling)
{
    Make();
    m_sub->flags[3] = 1; // member 3 sat out the previous question
    StepTo(DIVIDE_ALIKE_SELECT);
    EXPECT_EQ(Sys()->GetSelectID(3), CDivideAlikeSystem::REST);
    Sys()->SetSelectID(0, Right());
    m_env->Step(3);
    Sys()->SetSelectDoubleUp(0, 1);
    m_env->Party().Quiz(1, 3, 1, Wrong());
    m_env->Party().Quiz(1, 4, 1, 0);
    m_env->Party().Quiz(2, 3, 2, CDivideAlikeSystem::PASS);
    m_env->Party().Quiz(2, 4, 2, 0);
    StepTo(DIVIDE_ALIKE_FINISH);
    EXPECT_EQ(Score(0), 40) << "alone and doubled";
    // Compared as a whole vector, so the order counts too: three rows with 1 in the fourth place,
    // then one row each for 2, 3 and 4.
    const std::vector<PlayRecord> want = {{1301, 1, 1, 1, 0}, {1305, 1, 1, 1, 0}, {1306, 1, 1, 1, 0},
                                          {1302, 1, 1, 2, 0}, {1304, 1, 1, 3, 0}, {1303, 1, 1, 4, 0}};
    EXPECT_EQ(m_env->PlayRecords(), want);
    EXPECT_EQ(m_env->Count(m_env->BookLines(), "-R 1,1,0,1,1,0"), 1);
    EXPECT_EQ(m_sub->flags[3], 0) << "rested: plays the next one";
}

TEST_F(DivideAlike4P, WithoutItsRuleSystemTheQuizStillGoesThrough)
{
    Make();
    // The rule system is killed and its pointer cleared before the first step, so the script steps
    // run with a null system from the start. Reaching the finish state within the step limit is
    // the whole check.
    m_mode->m_pDivideSystem->Kill();
    m_mode->m_pDivideSystem = nullptr;
    StepTo(DIVIDE_ALIKE_FINISH);
}

} // namespace

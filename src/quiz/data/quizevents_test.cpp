// quizevents_test.cpp -- quiz events, parameter queries and the character reactions
#include <gtest/gtest.h>

#include <vector>

#include "quiz/data/quiz_testing.h"
#include "quiz/data/quizmgr.h"

namespace {

using quiztest::QuizEnv;

struct Req {
    int32_t slot, action, value;
    bool operator==(const Req& o) const { return slot == o.slot && action == o.action && value == o.value; }
};
std::vector<Req> g_reqs;
int32_t g_my, g_rival, g_kind, g_slot18;
std::vector<int32_t> g_effects;

class QuizEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_reqs.clear();
        g_effects.clear();
        g_my = g_rival = g_kind = g_slot18 = 0;
        QuizMgrLinks& l = QuizMgr_Links();
        l.screenRequest = [](int32_t s, int32_t a, const int32_t* r) { g_reqs.push_back({s, a, r[0]}); };
        l.screenSlotState = [](int32_t s) { return s == 18 ? g_slot18 : 0; };
        l.myScore = [] { return g_my; };
        l.rivalScore = [] { return g_rival; };
        l.matchQuizKind = [] { return g_kind; };
        l.addMyScore = [](int32_t v, int32_t, int32_t, int32_t) { g_my += v; };
        l.playSeatEffect = [](int32_t seat, int32_t e) { g_effects.push_back(seat * 100 + e); };
    }
    QuizEnv m_env;
};

TEST_F(QuizEvents, ScoreEventsAndQueries)
{
    QuizMgr_SetScoreScale(1.5f);
    QuizMgr_Event(2, 1, 0, 3);
    EXPECT_EQ(QuizMgr_GetParam(6, 0), 1) << "1 x 1.5 truncated";
    EXPECT_EQ(g_my, 0) << "no score changed";
    QuizMgr_Event(2, 3, 0, 0);
    EXPECT_EQ(g_my, 4) << "no task: own score + scaled";
    QuizMgr_Event(2, 3, 0, 4);
    EXPECT_EQ(g_my, 7) << "fourth 4: unscaled";
    QuizMgr_Event(7, 0, 0, 0);
    EXPECT_EQ(QuizMgr_GetParam(11, 0), 1);
    EXPECT_EQ(QuizMgr_GetParam(11, 0), 0) << "cleared by the query";
    QuizMgr_Event(11, 2, 0, 0);
    EXPECT_EQ(QuizMgr_GetParam(10, 0), 2);
    EXPECT_EQ(QuizMgr_GetParam(1, 2), 5);
    EXPECT_EQ(QuizMgr_GetParam(2, 4), -10);
    EXPECT_EQ(QuizMgr_GetParam(3, 43), 0);
    EXPECT_EQ(QuizMgr_GetParam(3, 41), 1);
    QuizMgr_Event(0, 0, 0, 0);
    EXPECT_EQ(QuizMgr_IsQuizEnd(), 1);
}

TEST_F(QuizEvents, OneReactionPerFrameAndAFullQueueReplacesTheLast)
{
    for (int32_t i = 0; i < 33; i++) {
        QuizMgr_ReqCharaReaction(1, i, 0, 0);
    }
    EXPECT_EQ(m_env.Mgr()->m_aReactions[31][2], 32) << "the 33rd replaced the 32nd";
    m_env.Mgr()->Update();
    EXPECT_EQ(g_reqs.size(), 1u);
    m_env.Mgr()->Update();
    EXPECT_EQ(g_reqs.size(), 2u);
    EXPECT_EQ(m_env.Mgr()->m_aReactions[0][0], 0);
    EXPECT_EQ(m_env.Mgr()->m_aReactions[1][0], 0);
    EXPECT_EQ(m_env.Mgr()->m_aReactions[2][0], 1);
}

TEST_F(QuizEvents, ReactionCodes)
{
    struct Case {
        int32_t my, rival, kind, slot18, type, a, b, c;
        std::vector<Req> want;
    } cases[] = {
        {70, 10, 0, 0, 0, 0, 0, 0, {{18, 3, 1230}}},
        {0, 20, 0, 0, 0, 0, 0, 0, {{18, 3, 1310}}},
        {0, 19, 0, 0, 0, 0, 0, 0, {{18, 3, 1100}}},
        {0, 0, 5, 0, 17, 3, 1, 0, {{21, 3, 3101 * 65536 + 3101}}},
        {0, 0, 0, 0, 10, 0, 1, 4, {{18, 4, 0}, {75, 1, 1100}}},
        {0, 0, 0, 0, 10, 0, 1, 12, {{18, 4, 0}, {75, 1, 1109}}},
        {0, 0, 0, 2, 40, 0, 0, 0, {{18, 5, 0}, {21, 2, 0}}},
        {0, 0, 0, 0, 40, 0, 0, 0, {}},
        {0, 0, 0, 2, 16, 1, 2, 0, {{21, 3, 1000 * 65536}}},
        {0, 0, 3, 0, 2, 5, -1, 0, {{18, 3, 1202}}},
    };
    for (const Case& c : cases) {
        g_reqs.clear();
        g_my = c.my;
        g_rival = c.rival;
        g_kind = c.kind;
        g_slot18 = c.slot18;
        m_env.Mgr()->PerformReaction(c.type, c.a, c.b, c.c);
        EXPECT_EQ(g_reqs.size(), c.want.size()) << "type " << c.type;
        for (size_t i = 0; i < c.want.size() && i < g_reqs.size(); i++) {
            EXPECT_TRUE(g_reqs[i] == c.want[i])
                << "type " << c.type << ": " << g_reqs[i].slot << " " << g_reqs[i].action << " " << g_reqs[i].value;
        }
    }
}

TEST_F(QuizEvents, SeatEffectTimer)
{
    QuizMgr_SetSubQuery([](int32_t cmd, int32_t seat, int32_t) { return cmd == 15 && seat == 2 ? 1 : 0; });
    m_env.Mgr()->m_iSeatEffectTimer = 0;
    m_env.Mgr()->Phase1Pre();
    EXPECT_TRUE(g_effects.empty()) << "0 never fires";
    m_env.Mgr()->m_iSeatEffectTimer = 1;
    m_env.Mgr()->Phase1Pre();
    EXPECT_EQ(g_effects, std::vector<int32_t>({269}));
    m_env.Mgr()->Phase1Pre();
    EXPECT_EQ(g_effects.size(), 1u);
    QuizMgr_SetSubQuery(nullptr);
}

} // namespace

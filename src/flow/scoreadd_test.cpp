// scoreadd_test.cpp -- the score-add record of the one-against-one manager: one side per start,
// the clamp, the lead and tie displays, the display block as the score display reads it, the reach
// rules and the end of the sequence
#include "game/scoreadd.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "displays/quizscreen/scrdsp.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "game/game_testing.h"
#include "game/gamemgr_testing.h"
#include "game/party_testing.h"
#include "quiz/game/quizplaymgr.h"
#include "quizdata/quiz_testing.h"
#include "testing/quizscreenkit.h"
#include "testing/testing.h"

namespace {

std::vector<ScrDspRequestCall> g_requests;

class ScoreAdd : public ::testing::Test {
protected:
    ScoreAdd()
    {
        g_requests.clear();
        m_saved = ScrDspMgr_SetRequestHook([](const ScrDspRequestCall& c) { g_requests.push_back(c); });
        m_game.SetMyMemberNo(0);
        m_game.SetRival(1);
        m_game.G().m_RivalSeat = 1;
    }
    ~ScoreAdd() override { ScrDspMgr_SetRequestHook(m_saved); }
    CScoreAdd& R() { return m_mgr->m_ScoreAdd; }
    // A start and the update that applies it.
    void Add(int32_t own, int32_t rival)
    {
        g_requests.clear();
        ScoreAdd_Start(&R(), own, rival);
        ScoreAdd_Update(&R());
    }
    std::vector<int32_t> Slots() const
    {
        std::vector<int32_t> s;
        for (const auto& c : g_requests) {
            s.push_back(c.slot);
        }
        return s;
    }

    partytest::GameContext m_game;
    quiztest::QuizEnv m_quiz; // the quiz manager: 10 points a question for kind 0
    gametest::ScopedGameMgr m_mgr{0};
    ScrDspRequestHook m_saved = nullptr;
};

TEST_F(ScoreAdd, OneSidePerStartClampedAtNineHundredNinetyNine)
{
    struct Case {
        const char* name;
        int32_t own, rival; // scores before
        int32_t dOwn, dRival;
        int32_t wantOwn, wantRival;
        int32_t side;
    };
    // clang-format off
    const Case cases[] = {
        {"both set: only the own delta",  10, 10,  20, 30,    30,   10, 0},
        {"the rival's alone",             10, 10,   0, 30,    10,   40, 1},
        {"995 + 10 stops at 999",          0, 995,  0, 10,     0,  999, 1},
        {"down to -999",                -990,  0, -20,  0,  -999,    0, 0},
        {"a huge delta",                   0,  0, 2000000000, 0, 999, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_mgr.SetScores(c.own, c.rival);
        R().m_MyGain = R().m_RivalGain = 0;
        Add(c.dOwn, c.dRival);
        EXPECT_EQ(R().m_MyScore, c.wantOwn);
        EXPECT_EQ(R().m_RivalScore, c.wantRival);
        EXPECT_EQ(R().m_iSide, c.side);
        EXPECT_EQ(R().m_ScoreAddState, SCOREADD_RUN);
        EXPECT_EQ(c.side == 0 ? R().m_MyGain : R().m_RivalGain, ScoreAdd_Clamp(c.side == 0 ? c.dOwn : c.dRival));
    }
    // Both deltas 0: nothing starts.
    Add(0, 0);
    EXPECT_EQ(R().m_ScoreAddState, SCOREADD_IDLE);
    EXPECT_TRUE(g_requests.empty());
}

// The block of slot 10 by its bytes: scores before the addition (the display counts the delta up
// from them), the delta, the half-step mark, the side, the target (REMATCH), the points per
// question, and the leads out of a tie.
TEST_F(ScoreAdd, TheDisplayBlockAndTheLeadAndTieSlots)
{
    m_game.SetGameType(GAMETYPE_REMATCH);
    m_mgr->m_ScoreLimit = 50;
    m_mgr.SetScores(20, 20);
    R().m_iScoreAdded = 1; // a score was added before: 20:20 is a tie
    Add(0, 10);
    ASSERT_FALSE(g_requests.empty());
    EXPECT_EQ(g_requests[0].slot, SCOREADD_SLOT);
    uint8_t bytes[20];
    const void* at = nullptr;
    memcpy(&at, &g_requests[0].words[0], sizeof at);
    ASSERT_EQ(at, &R().m_Block) << "the display reads the record by address";
    memcpy(bytes, at, sizeof bytes);
    const uint8_t want[20] = {20, 0, 20, 0, 10, 0, 0, 1, 50, 0, 10, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(memcmp(bytes, want, sizeof want), 0);
    EXPECT_EQ(R().m_iSlot, SCOREADD_SLOT);

    // Level again: the tie slot closes the sequence.
    Add(10, 0);
    EXPECT_EQ(Slots(), (std::vector<int32_t>{SCOREADD_SLOT, SCOREADD_SLOT_TIE}));
    EXPECT_EQ(R().m_iSlot, SCOREADD_SLOT_TIE);
    // Behind 30:40, then 50: the own side overtakes, the lead slot.
    m_mgr.SetScores(30, 40);
    Add(20, 0);
    EXPECT_EQ(Slots(), (std::vector<int32_t>{SCOREADD_SLOT, SCOREADD_SLOT_LEAD}));
    EXPECT_EQ(R().m_LeadFlag, 1);
    // Ahead 50:40, the rival goes to 60: the lead is lost, no lead slot.
    Add(0, 20);
    EXPECT_EQ(Slots(), (std::vector<int32_t>{SCOREADD_SLOT}));
    EXPECT_EQ(R().m_LeadFlag, 0);
    // The first addition of a VS at 0:0 is no tie out of which anyone leads.
    m_mgr.SetScores(0, 0);
    R().m_iScoreAdded = 0;
    Add(10, 0);
    EXPECT_EQ(R().m_Block.OwnLeadsFromTie, 0);
}

// The question's result as its mode reported it: the own side's (1) shows "you win" over the score
// (display 55) with the characters' reaction 8, the rival's (2) "you lose" (56) with reaction 9;
// no result, nobody's (3) and time up (4) show neither. The caption stands higher where the target
// score is shown; kind 2 adds the other side's reaction.
TEST_F(ScoreAdd, TheQuestionsResultShowsYouWinOrYouLose)
{
    struct Case {
        int32_t result, gameType, kind;
        int32_t slot; // 0 none
        float y;
        std::vector<std::array<int32_t, 4>> reactions; // type, a, b, c
    };
    // clang-format off
    const Case cases[] = {
        {1, GAMETYPE_LEAGUE,  0, 55, 632.0f, {{8, 0, 1, 0}}},
        {2, GAMETYPE_REMATCH, 0, 56, 696.0f, {{9, 0, 1, 0}}},
        {1, GAMETYPE_SHOP2P,  2, 55, 696.0f, {{8, 0, 1, 0}, {9, 1, 1, 0}}},
        {2, GAMETYPE_EVENT,   2, 56, 696.0f, {{9, 0, 1, 0}, {8, 1, 1, 0}}},
        {0, GAMETYPE_LEAGUE,  0, 0, 0.0f, {}},
        {3, GAMETYPE_LEAGUE,  0, 0, 0.0f, {}},
        {4, GAMETYPE_LEAGUE,  0, 0, 0.0f, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.result << " " << c.gameType << " " << c.kind);
        m_game.SetGameType(c.gameType);
        m_mgr->m_QuizType = c.kind;
        m_mgr.SetScores(0, 50);
        CQuizMgr* q = m_quiz.Mgr();
        memset(q->m_aReactions, 0, sizeof q->m_aReactions);
        QuizMgr_Event(1, c.result, 0, 0);
        EXPECT_EQ(QuizMgr_GetAnswerSide(), c.slot != 0 ? c.result : 0);
        Add(10, 0);
        const ScrDspRequestCall* caption = nullptr;
        for (const ScrDspRequestCall& r : g_requests) {
            if (r.slot == 55 || r.slot == 56) {
                caption = &r;
            }
        }
        if (c.slot == 0) {
            EXPECT_EQ(caption, nullptr);
        } else {
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->slot, c.slot);
            EXPECT_EQ(caption->action, 1);
            float y = 0.0f;
            memcpy(&y, &caption->words[0], sizeof y);
            EXPECT_EQ(y, c.y);
        }
        std::vector<std::array<int32_t, 4>> queued;
        for (const auto& e : q->m_aReactions) {
            if (e[0] != 0) {
                queued.push_back({e[1], e[2], e[3], e[4]});
            }
        }
        EXPECT_EQ(queued, c.reactions);
    }
}

TEST_F(ScoreAdd, ReachAndNearReach)
{
    struct Case {
        int32_t score, reach, near;
    };
    // Target 100, 10 points a question.
    const Case cases[] = {{90, 1, 0}, {99, 1, 0}, {100, 0, 0}, {89, 0, 1}, {80, 0, 1}, {79, 0, 0}, {-5, 0, 0}};
    for (const Case& c : cases) {
        m_mgr.SetScores(c.score, c.score);
        EXPECT_EQ(ScoreAdd_IsOwnReach(&R(), 100, 10), c.reach) << c.score;
        EXPECT_EQ(ScoreAdd_IsRivalReach(&R(), 100, 10), c.reach) << c.score;
        EXPECT_EQ(ScoreAdd_IsOwnNearReach(&R(), 100, 10), c.near) << c.score;
        EXPECT_EQ(ScoreAdd_IsRivalNearReach(&R(), 100, 10), c.near) << c.score;
    }
    m_mgr.SetScores(95, 60);
    ScoreAdd_UpdateReach(&R(), 100, 5);
    EXPECT_EQ(R().m_MyReach, 1);
    EXPECT_EQ(R().m_RivalReach, 0);
}

// Without a running display the slot is idle at once: the sequence ends in two more updates and
// the reach marks stay as they were (the 90-frame update never came).
TEST_F(ScoreAdd, AnIdleSlotEndsTheSequenceWithoutTheReachUpdate)
{
    m_mgr->m_ScoreLimitOn = 1;
    m_mgr->m_ScoreLimit = 100;
    m_mgr.SetScores(85, 0);
    Add(10, 0);
    EXPECT_EQ(R().m_ScoreAddState, SCOREADD_RUN);
    ScoreAdd_Update(&R());
    EXPECT_EQ(R().m_ScoreAddState, SCOREADD_END);
    ScoreAdd_Update(&R());
    EXPECT_EQ(R().m_ScoreAddState, SCOREADD_IDLE);
    EXPECT_EQ(R().m_MyReach, 0);
    EXPECT_EQ(GameMgr_IsScoreAddIdle(), 1);
}

// The score-add on the quiz screen's score graph (the development banks): the graph counts the
// delta up from the block's scores once, so the large figure settles on the new score, and the
// reach mark and effect come for the side whose new score is within one question of the target.
class ScoreAddOnScreen : public ::testing::Test {
protected:
    ScoreAddOnScreen()
    {
        m_game->m_GameType = GAMETYPE_SHOP2P; // the target is shown
        m_mgr = std::make_unique<gametest::ScopedGameMgr>();
        (*m_mgr)->m_ScoreLimitOn = 1;
    }
    ~ScoreAddOnScreen() override { m_mgr.reset(); }
    GameMgr& Match() { return **m_mgr; }
    int32_t Figure(int32_t side) { return quiz.Mgr()->m_aLargePoint[side] & 0xFFFF; }

    gametest::ScopedGame m_game;
    std::unique_ptr<gametest::ScopedGameMgr> m_mgr;
    wztest::ScreenEnv env;
    wztest::QuizScreen quiz{env};
    quiztest::QuizEnv m_quiz; // 10 points a question for kind 0
};

TEST_F(ScoreAddOnScreen, TheGraphSettlesOnTheNewScoreAndMarksTheReach)
{
    enum { kResults = 2, kReachMark = 9, kReachEffect = 11 };
    struct Case {
        const char* name;
        int32_t own, rival, dOwn, dRival, target;
        int32_t wantOwn, wantRival;
        int32_t reachSide; // -1 none
    };
    // clang-format off
    const Case cases[] = {
        {"0 + 10 of 20: the own reach",       0,  0, 10,  0, 20,  10,  0,  0},
        {"0 + 10 of 30: 20 to go, no reach",  0,  0, 10,  0, 30,  10,  0, -1},
        {"10 + 10 of 30: the own reach",     10,  0, 10,  0, 30,  20,  0,  0},
        {"the rival's 5 + 10 of 20",          0,  5,  0, 10, 20,   0, 15,  1},
        {"20 reached: no reach",             10,  0, 10,  0, 20,  20,  0, -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Match().m_ScoreLimit = c.target;
        m_mgr->SetScores(c.own, c.rival);
        quiz.Start(DSP_LAGEPOINT_L, c.own);
        quiz.Start(DSP_LAGEPOINT_R, c.rival);
        CScoreAdd& r = Match().m_ScoreAdd;
        r.m_MyReach = r.m_RivalReach = 0;
        ScoreAdd_Start(&r, c.dOwn, c.dRival);
        ScoreAdd_Update(&r);
        ASSERT_EQ(quiz.State(SCOREADD_SLOT), 1);
        bool marked[2] = {false, false};
        for (int i = 0; i < 400 && quiz.State(SCOREADD_SLOT) != 0; i++) {
            env.Step();
            ScoreAdd_Update(&r);
            for (int32_t side = 0; side < 2; side++) {
                marked[side] = marked[side] || quiz.Item(kResults, kReachMark + side)->IsVisible() != 0;
            }
        }
        ASSERT_EQ(quiz.State(SCOREADD_SLOT), 0) << "the graph ended";
        EXPECT_EQ(Figure(0), c.wantOwn);
        EXPECT_EQ(Figure(1), c.wantRival);
        for (int32_t side = 0; side < 2; side++) {
            EXPECT_EQ(marked[side], side == c.reachSide) << "side " << side;
            EXPECT_EQ(quiz.Item(kResults, kReachEffect + side)->IsVisible() != 0, side == c.reachSide)
                << "side " << side << ": the effect outlives the graph";
        }
        // The record's own reach (the 90-frame update under the score limit) agrees.
        EXPECT_EQ(r.m_MyReach, c.reachSide == 0 ? 1 : 0);
        EXPECT_EQ(r.m_RivalReach, c.reachSide == 1 ? 1 : 0);
        quiz.Mgr()->Clear();
    }
}

} // namespace

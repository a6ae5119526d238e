// quizwormeaten_test.cpp -- the hidden-panel quiz frame by frame against a CPU and against a
// rival cabinet: who starts, one panel a turn, the turn times, passes, misses and the second
// chance, the long-answer lamp, the time-up's panel draw
#include "quiz/modes/quizwormeaten.h"

#include <gtest/gtest.h>

#include "app/misc/mtrandom.h"
#include "devices/lamp.h"
#include "devices/touchpanel.h"
#include "game/vsstats.h"
#include "gameparam/cpuparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes/turnmodes_testing.h"
#include "quiz/panels/typingd.h"
#include "quiz/rules/wormeaten.h"

namespace {

class WormEatenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuizPack::Question q;
        // 32 hiragana: three lines, eight panels of four.
        q.texts[0] = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみ";
        QuizPack::Choice c;
        c.flags = 0x10001;
        c.text = "ねこ";
        q.choices = {c};
        m_env.Questions({q}, {3});
    }
    CQuizWormEaten* Start(int32_t rivalStarts)
    {
        // Quiz number 0: the lower member number starts; 1: the other.
        m_env.SetQuizNo(0);
        auto* m = m_env.Start<CQuizWormEaten>(1000000, 4321);
        m_env.Step();
        if (QuizMgr_GetParam(0, 5) != rivalStarts) {
            m_env.SetQuizNo(1);
        }
        return m;
    }
    // Touches the middle of a rectangle until the board's tester takes the touch's begin, at
    // most 10 frames.
    void TouchRect(const float r[4])
    {
        m_env.Touch((r[0] + r[2]) / 2, (r[1] + r[3]) / 2);
        for (int32_t f = 0; f < 10 && !TouchPanel_IsTouching(); f++) {
            m_env.Step();
        }
        m_env.Untouch();
    }
    void OwnOpens(CQuizWormEaten* m, int32_t panel)
    {
        ASSERT_TRUE(m_env.StepUntilIn(m, WORM_MYOPENPANEL));
        float r[4];
        WormEatenSystem_PanelRect(panel, r);
        TouchRect(r);
        ASSERT_TRUE(m_env.StepUntilIn(m, WORM_MYCHOICE, 5));
    }
    void OwnChooses(CQuizWormEaten*, int32_t answer)
    {
        float r[4];
        WormEatenSystem_ButtonRect(answer, r);
        TouchRect(r);
        m_env.Step(3);
    }
    turntest::ModeEnv m_env;
};

TEST_F(WormEatenTest, TheStarterFollowsTheQuizNumberAndOneTurnOpensOnePanel)
{
    for (int32_t rivalStarts : {0, 1}) {
        auto* m = Start(rivalStarts);
        ASSERT_TRUE(m_env.StepUntilIn(m, rivalStarts ? WORM_YOURREADY : WORM_MYREADY, 20)) << rivalStarts;
        m_env.End(m);
    }
    auto* m = Start(0);
    ASSERT_TRUE(m_env.StepUntilIn(m, WORM_MYOPENPANEL));
    EXPECT_FLOAT_EQ(m->m_fTimeTotal, 300.0f) << "8 panels closed";
    float r[4];
    WormEatenSystem_PanelRect(2, r);
    TouchRect(r); // the system takes the touch
    EXPECT_EQ(WormEatenSystem_GetClosedCount(), 8);
    m_env.Step(); // the mode sends code 3 and opens it
    EXPECT_EQ(WormEatenSystem_IsClosed(2), 0);
    EXPECT_EQ(m->m_bDecisionSent, 0);
    m_env.Step(); // code 4 on the next frame
    EXPECT_EQ(m->m_bDecisionSent, 1);
    m_env.Step(2); // its copy comes back through the session
    EXPECT_EQ(m->GetState(), WORM_MYCHOICE);
    WormEatenSystem_PanelRect(5, r);
    TouchRect(r);
    m_env.Step(3);
    EXPECT_EQ(WormEatenSystem_GetClosedCount(), 7) << "one panel a turn";
}

TEST_F(WormEatenTest, APanelNumberOutsideZeroToSevenFromTheRivalIsIgnored)
{
    m_env.NetworkRival();
    auto* m = Start(1);
    ASSERT_TRUE(m_env.StepUntilIn(m, WORM_YOUROPENPANEL, 100));
    for (int32_t bad : {8, 10, -1, 1 << 20}) {
        m_env.RivalSays(3, bad);
        m_env.Step(2);
        EXPECT_EQ(WormEatenSystem_GetClosedCount(), 8) << bad;
    }
    EXPECT_EQ(m->GetState(), WORM_YOUROPENPANEL);
    m_env.RivalSays(3, 4);
    m_env.Step(2);
    EXPECT_EQ(WormEatenSystem_IsClosed(4), 0);
    m_env.RivalSays(4, 0);
    ASSERT_TRUE(m_env.StepUntilIn(m, WORM_YOURCHOICE, 5));
}

TEST_F(WormEatenTest, TurnsLast300FramesWhileSevenOrEightAreClosedThen180)
{
    auto* m = Start(0);
    ASSERT_TRUE(m_env.StepUntilIn(m, WORM_MYOPENPANEL));
    // Panels opened one after another: closed 8, 7, 6, 5.
    const float frames[] = {300, 300, 180, 180};
    for (int32_t open = 0; open < 4; open++) {
        EXPECT_FLOAT_EQ(CQuizWormEaten::PanelFrames(), frames[open]) << WORM_PANELS - open << " closed";
        WormEatenSystem_OpenPanel(open);
    }
    m_env.End(m);
}

TEST_F(WormEatenTest, APassWithTwoClosedEndsWithoutWinnerAndWithThreePassesTheTurn)
{
    const struct {
        int32_t closed, state, result, outcome;
    } cases[] = {{3, WORM_YOURREADY, 0, 0}, {2, WORM_FINISH, 4, 8}};
    for (const auto& c : cases) {
        m_env.Mgr()->m_iEvent1 = 0;
        m_env.SetOutcome(0);
        auto* m = Start(0);
        OwnOpens(m, 0);
        for (int32_t p = 1; WormEatenSystem_GetClosedCount() > c.closed; p++) {
            WormEatenSystem_OpenPanel(p);
        }
        OwnChooses(m, 0);
        EXPECT_EQ(m->GetState(), c.state) << c.closed;
        EXPECT_EQ(m_env.Result(), c.result) << c.closed;
        EXPECT_EQ(m_env.Outcome(), c.outcome) << c.closed;
        m_env.End(m);
    }
}

TEST_F(WormEatenTest, AMissCostsTenAndTheSecondChanceDecidesWithOutcomesSixAndFive)
{
    const struct {
        const char* what;
        int32_t cpuRate, ownMissed, outcome, result, myScore, rivalScore;
    } cases[] = {
        {"own time-up, the CPU right on the second chance", 100, 1, 5, 2, -10, 0},
        {"own time-up, the CPU wrong too", 0, 1, 3, 3, -10, 0},
    };
    for (const auto& c : cases) {
        m_env.SetScores(0, 0);
        auto* m = Start(0);
        OwnOpens(m, 0);
        OwnChooses(m, 1);
        ASSERT_EQ(m->GetState(), WORM_MYANSWER) << c.what;
        CpuParam_SetAnswerRate(c.cpuRate);
        ASSERT_TRUE(m_env.StepUntilIn(m, WORM_TIMEOVER, 700)) << c.what;
        m_env.Step();
        EXPECT_EQ(m_env.MyScore(), c.myScore) << c.what;
        ASSERT_TRUE(m_env.StepUntilIn(m, WORM_SECONDCHANCE, 200)) << c.what;
        ASSERT_TRUE(m_env.StepUntilIn(m, WORM_YOURANSWER, 200)) << c.what;
        ASSERT_TRUE(m_env.StepUntilIn(m, WORM_FINISH, 800)) << c.what;
        EXPECT_EQ(m_env.Outcome(), c.outcome) << c.what;
        EXPECT_EQ(m_env.Result(), c.result) << c.what;
        m_env.End(m);
    }
    // The CPU misses first; the own answer on the second chance is right.
    auto* m = Start(1);
    CpuParam_SetAnswerRate(0);
    ASSERT_TRUE(m_env.StepUntilIn(m, WORM_YOURCHOICE, 800));
    m->m_fCpuWait = 1e9f; // the test decides for the CPU: it answers
    m_env.RivalSays(5, 0);
    ASSERT_TRUE(m_env.StepUntilIn(m, WORM_MYANSWER, 1200));
    EXPECT_EQ(m_env.RivalScore(), -10);
    m->m_pPanel->Select(m->m_pPanel->CpuPick(1, 1));
    ASSERT_TRUE(m_env.StepUntilIn(m, WORM_CORRECT, 100));
    EXPECT_EQ(m_env.Outcome(), 6);
    EXPECT_EQ(m_env.Result(), 1);
    EXPECT_EQ(m_env.Booked(0), 10);
}

TEST_F(WormEatenTest, TheOwnAnswerLongerThan420FramesLightsPattern17)
{
    auto* m = Start(0);
    OwnOpens(m, 0);
    OwnChooses(m, 1);
    ASSERT_EQ(m->GetState(), WORM_MYANSWER);
    m_env.Step(420);
    EXPECT_NE(m_env.LampPattern(), 17);
    m_env.Step(2);
    EXPECT_EQ(m_env.LampPattern(), 17);
}

TEST_F(WormEatenTest, AtTheOwnTimeUpAPanelIsDrawnLocallyAndItsTimeToldOnce)
{
    m_env.NetworkRival();
    auto* m = Start(0);
    ASSERT_TRUE(m_env.StepUntilIn(m, WORM_MYOPENPANEL));
    // Every panel but one open: the redraws go on until they hit it.
    for (int32_t p = 0; p < WORM_PANELS - 1; p++) {
        WormEatenSystem_OpenPanel(p);
    }
    WormEatenSystem_SetPhase(1);
    // The own cabinet's generator from a seed of the test's: how soon its redraws hit the closed
    // panel must not depend on what the tests before this one drew.
    WzMisc::MtSeed(5489u);
    const uint64_t before = jbSetRandomSeed(0x1234);
    jbSetRandomSeed(before);
    m_env.Step(300);
    EXPECT_EQ(WormEatenSystem_IsClosed(7), 1);
    const uint64_t now = jbSetRandomSeed(0x1234);
    jbSetRandomSeed(now);
    EXPECT_EQ(now, before) << "the draw is this cabinet's own";
    for (int32_t i = 0; i < 40 && m->GetState() == WORM_MYOPENPANEL; i++) {
        m_env.Step();
    }
    EXPECT_EQ(WormEatenSystem_IsClosed(7), 0) << "the drawn panel opened";
}

} // namespace

// hayaoshirace_test.cpp -- the two-player press race frame by frame: press times and kinds, the
// verdict against a CPU and through the quiz-finish keeper, the network-down wait, the card grab's
// CPU press and the press-time line
#include "quiz/rules/hayaoshirace.h"

#include <gtest/gtest.h>

#include <string>

#include "game/netcheckmgr_task.h"
#include "game/quizfinish_task.h"
#include "quiz/modes/racemodes_testing.h"
#include "render/sprites/sprite.h"

namespace {

class PressRace : public ::testing::Test {
protected:
    PressRace()
    {
        m_env.Questions({racetest::FourChoices()});
        m_env.Kind(0);
    }
    // A frame of the tree, then the race's own (its owner calls Update from its task).
    void Frame(int n = 1)
    {
        for (int i = 0; i < n; i++) {
            m_env.Step();
            m_race->Update();
        }
    }
    // Frames until the condition holds; -1 past max.
    int32_t FramesUntil(const std::function<bool()>& done, int32_t max = 2000)
    {
        for (int32_t i = 0; i <= max; i++) {
            if (done()) {
                return i;
            }
            Frame();
        }
        return -1;
    }
    // The own press seen in the race's next update, the switch held for the press kind too.
    void Press(bool hold = false)
    {
        m_env.Press();
        if (hold) {
            m_env.Screen().Press(wztest::SWITCH_B, 3);
        }
    }
    // A new race against the CPU (or a human rival at another cabinet).
    void Start(bool cpu)
    {
        if (cpu) {
            m_env.CpuRival();
        } else {
            m_env.Rival().m_iPlayerType = 1;
        }
        m_race = std::make_unique<CHayaoshiRace>();
        m_race->Start(0.0f);
    }
    int32_t HtLines()
    {
        int32_t n = 0;
        for (const std::string& l : m_env.BookLines()) {
            n += l.rfind("-HT ", 0) == 0 ? 1 : 0;
        }
        return n;
    }
    racetest::RaceEnv m_env;
    std::unique_ptr<CHayaoshiRace> m_race;
};

TEST_F(PressRace, TheOwnPressIsTimedFromTheStartAndClassedByHoldAndLimit)
{
    // Quiz kind 0: a press before 7.50 s is fast; a held switch within 10 frames is a switch press.
    const struct {
        int32_t frames;
        bool hold;
        int32_t time, kind;
    } cases[] = {
        {0, false, 1, HPRESS_FAST},     {90, false, 150, HPRESS_FAST},  {60, true, 100, HPRESS_SWITCH},
        {450, false, 750, HPRESS_SLOW}, {449, false, 748, HPRESS_FAST}, {450, true, 750, HPRESS_SWITCH},
    };
    for (const auto& c : cases) {
        Start(true);
        m_race->m_bCpuByMode = 1; // the CPU keeps still
        Frame(c.frames);
        Press(c.hold);
        const int32_t took = FramesUntil([&] { return m_race->m_bSelfDone == 1; }, 30);
        ASSERT_GE(took, 0) << c.frames;
        EXPECT_EQ(m_race->m_iSelfTime, c.time) << c.frames;
        EXPECT_EQ(m_race->m_iSelfResult, c.kind) << c.frames << (c.hold ? " held" : "");
        EXPECT_LE(took, 12) << "decided within the hold window";
        if (!c.hold) {
            EXPECT_GE(took, 10) << "a plain press waits out the window";
        }
    }
}

TEST_F(PressRace, EqualTimesAgainstTheCpuGoToTheOwnPlayerAndTheLineIsWrittenOnce)
{
    Start(true);
    m_race->m_bCpuByMode = 1;
    Frame(90);
    Press();
    m_race->m_bCpuPress = 1; // the CPU presses in the very frame the own press is seen
    ASSERT_GE(FramesUntil([&] { return m_race->m_bSelfDone && m_race->m_bRivalDone; }, 30), 0);
    ASSERT_GE(FramesUntil([&] { return m_race->m_bShowDiff != 0; }, 300), 0);
    EXPECT_EQ(m_race->GetPanel(2)->m_iActive, 1) << "the difference shown with the marks";
    ASSERT_GE(FramesUntil([&] { return m_race->IsEnd() != 0; }, 300), 0);
    // At the end the marks are cleared: the difference goes, the two times close 120 frames on.
    EXPECT_EQ(m_race->GetPanel(2)->m_iActive, 0);
    CSprite* ownTime = m_race->GetPanel(0)->GetSprite(1); // its first digit
    Frame(119);
    EXPECT_NE(ownTime->GetClip(), 1);
    Frame(2);
    EXPECT_EQ(ownTime->GetClip(), 1) << "the own time closes";
    EXPECT_EQ(m_race->m_iResult, 1);
    EXPECT_EQ(m_race->m_iSelfTime, 150);
    EXPECT_EQ(m_race->m_iRivalTime, 151) << "the rival's shown time one hundredth higher";
    EXPECT_EQ(m_race->m_iWinTime, 150);
    EXPECT_EQ(m_race->m_bShowDiff, 1);
    EXPECT_EQ(HtLines(), 1);
    EXPECT_TRUE(m_env.Logged("-HT 1.50-1.51 M"));
}

TEST_F(PressRace, InTheCardGrabTheCpuPressesOnlyWhenTheModeSaysOrItsCountdownEnds)
{
    Start(true);
    m_race->m_bCpuByMode = 1;
    Frame(500); // far past the 3.5-6 s limit drawn by Start
    EXPECT_EQ(m_race->m_bRivalDone, 0) << "never by the time limit";
    m_race->m_bCpuPress = 1;
    Frame();
    EXPECT_EQ(m_race->m_bRivalDone, 1);
    EXPECT_EQ(m_race->m_iRivalTime, 500 * 100 / 60);

    // A late own press lets a CPU that may answer it count down.
    Start(true);
    m_race->m_bCpuByMode = 1;
    m_race->m_bCpuAfterSelf = 1;
    m_race->m_iCpuCountdown = 20;
    Frame(120);
    Press();
    ASSERT_GE(FramesUntil([&] { return m_race->m_bSelfDone == 1; }, 30), 0);
    EXPECT_EQ(m_race->m_bCpuCountdown, 1) << "own time 200 is past 150";
    const int32_t waited = FramesUntil([&] { return m_race->m_bRivalDone == 1; }, 60);
    EXPECT_GE(waited, 19);
    EXPECT_LE(waited, 21);
    EXPECT_EQ(m_race->m_bCpuCountdown, 0);
}

TEST_F(PressRace, AgainstAnotherCabinetTheKeepersVerdictHoldsAndWaitingPast600FramesIsANetworkDown)
{
    Start(false);
    Frame(30);
    Press();
    ASSERT_GE(FramesUntil([&] { return m_race->m_iState == HRACE_REVEAL; }, 30), 0);
    g_pNetCheckMgr->m_DownRequested = 0;
    Frame(599);
    EXPECT_EQ(g_pNetCheckMgr->m_DownRequested, 0);
    EXPECT_EQ(m_race->m_iState, HRACE_REVEAL) << "no verdict yet";
    Frame(3);
    ASSERT_NE(g_pNetCheckMgr->m_DownRequested, 0);
    EXPECT_EQ(g_pNetCheckMgr->m_Reason, 16);

    // The keeper gives the right to the rival (the other cabinet, the slave here): its times hold.
    CTimeKeeper& k = g_pQuizFinishSync->m_Keeper;
    k.m_Master.pressed = 1;
    k.m_Master.packed = (1 << 16) | 52;
    k.m_Slave.pressed = 1;
    k.m_Slave.packed = (2 << 16) | 47;
    k.m_Right = RIGHT_SLAVE;
    k.m_State.m_State = 3;
    ASSERT_GE(FramesUntil([&] { return m_race->IsEnd() != 0; }, 300), 0);
    EXPECT_EQ(m_race->m_iResult, 2);
    EXPECT_EQ(m_race->m_iSelfTime, 52);
    EXPECT_EQ(m_race->m_iRivalTime, 47);
    EXPECT_EQ(m_race->m_iWinTime, 47);
    EXPECT_EQ(m_race->m_iRivalResult, 2) << "the kind in the high 16 bits";
}

} // namespace

// fourstartorder_test.cpp -- the round menu frame by frame: the rounds' descriptions (a doubles or
// unknown kind blank), the hits at 20, 40 and 60 frames, the stand until 180 frames or a skip, the
// close; the rounds that count for the entered special challenge marked at 90 frames; the menu ends
// at once without its bank; the description table
#include "screens/flow/fourstartorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/cgame.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/flowscreens_testing.h"
#include "screens/notices/challengeevent_testing.h"
#include "screens/notices/notices.h"
#include "testing/screenkit.h"
#include "tools/devdata/fourstartdata.h"

namespace {

class RoundMenu : public ::testing::Test {
protected:
    explicit RoundMenu(bool withBank = true) : env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME)
    {
        wztest::SetFrameDelta(1.0f);
        wzbank::Drive drive;
        wzdev::AddFourStartBanks(&drive);
        env.UseBanks(drive);
        env.UseDevices();
        SkipBar_Create(env.Controller());
        if (withBank) {
            DataBankMgr_ReqLoad("fourstart_intro", 0, 0);
            env.Step(3);
        }
    }
    CFourStartOrder* Make(int32_t type, const int32_t (&kinds)[3])
    {
        wztest::GameState s;
        s.gameType = type;
        CGame& g = env.UseGame(s);
        for (int32_t r = 0; r < 3; ++r) {
            g.m_VsQuizKind[r] = kinds[r];
        }
        return new CFourStartOrder(env.Controller());
    }
    // Frames until the phase is left.
    int Through(CFourStartOrder* m, int32_t phase)
    {
        int n = 0;
        while (m->m_Phase.Phase() == phase && n < 2000) {
            env.Step();
            ++n;
        }
        return n;
    }
    wztest::ScreenEnv env;
};

TEST(QuizTypeDescriptions, EveryListedKindHasItsLineAndOthersAreBlank)
{
    EXPECT_STREQ(QuizType_GetDescription(0), "スタンダードな早押しクイズです");
    EXPECT_STREQ(QuizType_GetDescription(16), "４人で戦うスタンダードな早押しクイズです");
    EXPECT_STREQ(QuizType_GetDescription(32), "相手ペアとかぶらない正解を狙う多答クイズです");
    EXPECT_STREQ(QuizKind_GetDescription(40), "９つのワードから答えを連想する早押しクイズです");
    int listed = 0;
    for (int32_t k = -5; k < 64; ++k) {
        ASSERT_NE(QuizType_GetDescription(k), nullptr);
        listed += QuizType_GetDescription(k)[0] != '\0';
    }
    EXPECT_EQ(listed, 32);
    for (int32_t k : {8, 9, 11, 15, 30, 31, 41, -1}) {
        EXPECT_STREQ(QuizType_GetDescription(k), "") << k;
    }
}

TEST_F(RoundMenu, ShowsTheRoundsWithTheirLinesAndHitsThenStandsAndCloses)
{
    CFourStartOrder* m = Make(GAMETYPE_FOUR, {16, 33, 99});
    env.Sounds().Clear();
    env.Step();
    ASSERT_EQ(m->m_Phase.Phase(), 1);
    EXPECT_EQ(m->m_iKind[0], 16);
    EXPECT_EQ(m->m_iKind[1], -1) << "a doubles kind is no round of the menu";
    EXPECT_EQ(m->m_iKind[2], -1);
    EXPECT_STREQ(m->m_szText[0], QuizType_GetDescription(16));
    EXPECT_STREQ(m->m_szText[1], "");
    EXPECT_STREQ(m->m_szText[2], "");
    env.Texts().Clear();
    env.Step(20);
    EXPECT_EQ(flowtest::Plays(env, "se/Ochehit_4th.adx"), 0);
    env.Step(); // the timer passes 20
    EXPECT_EQ(flowtest::Plays(env, "se/Ochehit_4th.adx"), 1);
    EXPECT_EQ(flowtest::Plays(env, "se/Ochehit_3rd.adx"), 0);
    bool shown = false;
    for (const auto& p : env.Texts().Prints()) {
        shown = shown || p.text == QuizType_GetDescription(16);
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(Through(m, 1) + 21, 90);
    EXPECT_EQ(flowtest::Plays(env, "se/Ochehit_3rd.adx"), 1);
    EXPECT_EQ(flowtest::Plays(env, "se/Ochehit_2nd.adx"), 1);
    EXPECT_EQ(Through(m, 2), 180);
    Through(m, 3);
    EXPECT_TRUE(m->IsEnd());
    delete m;
}

// The phases one after another with their frames: the bank's in the first frame, the rounds'
// entrance until 90 frames, the stand until 180, the close until the frame's clip has ended.
TEST_F(RoundMenu, EachPhaseHoldsItsFramesFromTheBankToTheEnd)
{
    wztest::PhaseRecorder phases;
    CFourStartOrder* m = Make(GAMETYPE_FOUR, {16, 17, 18});
    for (int n = 0; !m->IsEnd() && n < 1000; ++n) {
        env.Step();
    }
    wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CFourStartOrder");
    ASSERT_EQ(course.size(), 4u);
    EXPECT_GT(course[3].second, 1) << "the close waits for its clip";
    course.pop_back();
    EXPECT_EQ(course, (wztest::PhaseCourse{{"load", 1}, {"open", 90}, {"shown", 180}}));
    delete m;
}

TEST_F(RoundMenu, ASkipCutsTheStand)
{
    CFourStartOrder* m = Make(GAMETYPE_LEAGUE, {0, 1, 2});
    env.Step();
    Through(m, 1);
    env.Step(40);
    env.Press(wztest::SWITCH_A, 1);
    const int n = Through(m, 2);
    EXPECT_LT(n, 30);
    delete m;
}

// At 90 frames the rounds whose quiz kind the entered, open challenge counts (a challenge of type t
// counts kind 15 + t; one of the special genre, type 0, no round) play their name's clip 3 once,
// then clip 0 again, and one slide-in sounds; nothing in a CPU battle of mode 2, a store match or
// without the entry.
TEST_F(RoundMenu, TheRoundsTheEnteredChallengeCountsAreMarkedOnce)
{
    ASSERT_TRUE(SpChallengeTesting_Open(env.Controller()));
    const struct {
        int32_t type, challengeType, entry, cpuBattle;
        bool marked[3];
    } kCases[] = {
        {GAMETYPE_FOUR, 1, 1, 0, {true, false, true}},     // kind 16
        {GAMETYPE_LEAGUE, 2, 1, 0, {false, true, false}},  // kind 17
        {GAMETYPE_FOUR, 0, 1, 0, {false, false, false}},   // the special genre's
        {GAMETYPE_FOUR, 1, 0, 0, {false, false, false}},   // not entered
        {GAMETYPE_FOUR, 1, 1, 2, {false, false, false}},   // a CPU battle of mode 2
        {GAMETYPE_SHOP4P, 1, 1, 0, {false, false, false}}, // a store match
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.type) + " type " + std::to_string(c.challengeType) + " entry " +
                     std::to_string(c.entry) + " cpu " + std::to_string(c.cpuBattle));
        CFourStartOrder* m = Make(c.type, {16, 17, 16});
        CGame* g = g_pGame;
        g->m_ICCardUser = 1;
        g->m_SpChallengeEntry = c.entry;
        g->m_CpuBattle = c.cpuBattle;
        SpChallenge_GetInfo()->Type = c.challengeType;
        env.Sounds().Clear();
        env.Step();
        Through(m, 1);
        ASSERT_EQ(m->m_Phase.Phase(), 2);
        const bool any = c.marked[0] || c.marked[1] || c.marked[2];
        EXPECT_EQ(flowtest::Plays(env, "se/slide_in.adx"), any ? 1 : 0);
        for (int32_t r = 0; r < 3; ++r) {
            const CSprite& name = m->m_Sprite[r + 1];
            EXPECT_EQ(name.GetClip(), c.marked[r] ? 3 : 0) << r;
            if (c.marked[r]) {
                EXPECT_EQ(name.GetNextClip(), 0) << r;
                EXPECT_EQ(name.GetNextClipLoop(), 1) << r;
            }
        }
        delete m;
    }
    SpChallenge_Kill();
}

class RoundMenuWithoutBank : public RoundMenu {
protected:
    RoundMenuWithoutBank() : RoundMenu(false) {}
};

TEST_F(RoundMenuWithoutBank, EndsAtOnceShowingNothing)
{
    CFourStartOrder* m = Make(GAMETYPE_FOUR, {16, 17, 18});
    env.Sprites().Clear();
    env.Step();
    EXPECT_TRUE(m->IsEnd());
    EXPECT_FALSE(m->m_bBuilt);
    delete m;
}

} // namespace

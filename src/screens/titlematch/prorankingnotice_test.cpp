// prorankingnotice_test.cpp -- the promotion notice and the explanation window frame by frame: the
// waits of one and of two windows, their sounds and windows, a skip, the class limit and the banks
#include "screens/titlematch/prorankingnotice.h"

#include <gtest/gtest.h>

#include <vector>

#include "resource/databank.h"
#include "screens/flow/flowscreens.h"
#include "testing/screenkit.h"
#include "tools/devdata/prorankingdata.h"

namespace {

class ProRankingNoticeTest : public ::testing::Test {
protected:
    ProRankingNoticeTest()
    {
        wzbank::Drive drive;
        wzdev::AddProRankingBanks(&drive);
        env.UseBanks(drive);
    }
    ~ProRankingNoticeTest() override
    {
        ProRankingExplain_Kill();
        env.Step();
    }
    static CProRankingExplain& E() { return *ProRankingExplain_Get(); }
    // The frames between the changes of state, from the frame the windows were set up (state 0's
    // wait) to the end flag.
    std::vector<int> Waits(int limit = 3000)
    {
        std::vector<int> waits;
        int since = 0;
        int32_t state = E().m_Phase.Phase();
        bool started = false;
        for (int frame = 0; frame < limit && !E().m_bEnd; ++frame) {
            env.Step();
            started = started || E().m_bActive;
            since += started ? 1 : 0;
            if (E().m_Phase.Phase() != state || E().m_bEnd) {
                waits.push_back(since);
                since = 0;
                state = E().m_Phase.Phase();
            }
        }
        return waits;
    }
    int Sounds(const char* path, int32_t column)
    {
        int n = 0;
        for (const SoundPlayCall& s : env.Sounds().Calls()) {
            n += s.path == path && s.row == 2 && s.column == column;
        }
        return n;
    }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
};

TEST_F(ProRankingNoticeTest, APromotionAboveTheLowestClassOpensTheSecondWindow)
{
    ProRankingExplain_Create(env.Controller(), 0, 3);
    EXPECT_EQ(ProRankingExplain_IsEnd(), 0);
    EXPECT_EQ(E().m_bTwoWindows, 1);
    // The frame the windows are set up in and 15 more; each later wait takes its entry frame
    // besides: opening 30, the first window 500, the second's opening 30, both 300, the second out
    // 60, the first out 30.
    EXPECT_EQ(Waits(), (std::vector<int>{16, 31, 501, 31, 301, 61, 31, 1}));
    EXPECT_EQ(ProRankingExplain_IsEnd(), 1);
    EXPECT_EQ(Sounds("se/Extra_Shoukaku.adx", 245), 1);
    EXPECT_EQ(Sounds("se/Kikon.adx", 294), 1);

    env.Sprites().Clear();
    env.Step();
    ASSERT_EQ(env.Sprites().Calls().size(), 2u);
    for (const SpriteDrawCall& c : env.Sprites().Calls()) {
        EXPECT_EQ(c.clip, 1) << "closed";
        EXPECT_EQ(c.frame, float(c.sprite->GetClipLength())) << "at the close's end";
    }
}

TEST_F(ProRankingNoticeTest, TwoWindowsRunTheirStatesOneAfterAnother)
{
    wztest::PhaseRecorder phases;
    ProRankingExplain_Create(env.Controller(), 0, 3);
    for (int n = 0; n < 3000 && ProRankingExplain_IsEnd() == 0; ++n) {
        env.Step();
    }
    ASSERT_EQ(ProRankingExplain_IsEnd(), 1);
    // Each wait from the frame after its state is entered: opening 30, the first window alone 500,
    // the second's opening 30, both 300, the second out 60, the first out 30.
    const wztest::PhaseCourse want = {{"opening", 1 + 30},           {"showing", 1 + 500},
                                      {"second window in", 1 + 30},  {"showing", 1 + 300},
                                      {"second window out", 1 + 60}, {"first window out", 1 + 30}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CProRankingExplain", "opening"), want);
}

TEST_F(ProRankingNoticeTest, TheLowestClassAndTheExplanationShowOneWindow)
{
    for (int32_t mode : {0, 1}) {
        ProRankingExplain_Create(env.Controller(), mode, 0);
        EXPECT_EQ(E().m_bTwoWindows, 0);
        EXPECT_EQ(Waits(), (std::vector<int>{16, 31, 601, 31, 1})) << mode;
        ProRankingExplain_Kill();
        env.Step();
    }
    EXPECT_EQ(Sounds("se/Extra_Shoukaku.adx", 245), 1);
    EXPECT_EQ(Sounds("se/Extra_Challenge.adx", 240), 1);
    EXPECT_EQ(Sounds("se/Kikon.adx", 294), 0);
}

TEST_F(ProRankingNoticeTest, BothWindowsDrawInLayer61AndTheBanksGoWithTheKill)
{
    ProRankingExplain_Create(env.Controller(), 0, 2);
    while (E().m_Phase.Phase() != PROEXPLAIN_SHOWING || E().m_Window2.IsVisible() == 0) {
        env.Step();
    }
    env.Step(2);
    env.Sprites().Clear();
    env.Step();
    const std::vector<SpriteDrawCall>& calls = env.Sprites().Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].sprite, &E().m_Window1);
    EXPECT_EQ(calls[1].sprite, &E().m_Window2);
    EXPECT_EQ(calls[0].layer, 61);
    EXPECT_EQ(calls[0].clip, 2);
    EXPECT_EQ(E().m_Window1.GetPriority(), 2000);
    EXPECT_EQ(E().m_Window2.GetPriority(), 1980);

    ProRankingExplain_Kill();
    EXPECT_EQ(ProRankingExplain_IsEnd(), 1);
    env.Step();
    EXPECT_EQ(DataBankMgr_IsLoaded("proranking_explain"), 0);
    EXPECT_EQ(DataBankMgr_IsLoaded("proranking_license"), 0);
}

TEST_F(ProRankingNoticeTest, AClassAboveTheHighestIsShownAsTheHighest)
{
    ProRankingExplain_Create(env.Controller(), 0, 9);
    EXPECT_EQ(E().m_iValue, 5);
    EXPECT_EQ(E().m_bTwoWindows, 1);
    EXPECT_EQ(ProRankingExplain_Create(env.Controller(), 0, 1), &E()) << "one at a time";
}

TEST_F(ProRankingNoticeTest, ATouchOnTheSkipBarEndsTheWaitOnTheSameFrame)
{
    env.UseDevices();
    SkipBar_Create(env.Controller());
    ProRankingExplain_Create(env.Controller(), 1, 0);
    while (E().m_Phase.Phase() != PROEXPLAIN_SHOWING) {
        env.Step();
    }
    env.Step(60); // the bar is up
    env.Press(wztest::SWITCH_A);
    int frames = 0;
    while (E().m_Phase.Phase() == PROEXPLAIN_SHOWING && frames < 700) {
        env.Step();
        ++frames;
    }
    EXPECT_LT(frames, 10) << "not the 600 frames";
    EXPECT_EQ(E().m_Phase.Phase(), PROEXPLAIN_FIRST_OUT);
    ProRankingExplain_Kill();
    env.Step();
    SkipBar_Delete();
}

} // namespace

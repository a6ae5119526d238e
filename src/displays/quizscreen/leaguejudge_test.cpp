// leaguejudge_test.cpp -- the league judge through its display slots: the result scene's layers
// and values by kind and seat 0's sex, the hold after 240 frames, the bank released by an early
// stop, slot 127 ending with the judge, and nothing bound without the scene or a judge value
#include "displays/quizscreen/leaguejudge.h"

#include <gtest/gtest.h>

#include "anim/core/track.h"
#include "displays/chara/charaflow.h"
#include "resource/databank.h"
#include "testing/quizscreenkit.h"

namespace {

using wztest::ElementValue;

class LeagueJudge : public ::testing::Test {
protected:
    ~LeagueJudge() override { LeagueJudge_Delete(); }
    // Frames until the judge has its track (the bank queue takes a few; at most 30).
    CAnimTrack* Track()
    {
        for (int i = 0; i < 30 && LeagueJudge_Get() != nullptr && LeagueJudge_Get()->m_pTrack == nullptr; i++) {
            env.Step();
        }
        return LeagueJudge_Get() != nullptr ? LeagueJudge_Get()->m_pTrack : nullptr;
    }
    static wzdev::QuizStageOptions Without(const char* scene)
    {
        wzdev::QuizStageOptions o;
        if (scene != nullptr) {
            o.without.insert(scene);
        }
        return o;
    }
    wztest::ScreenEnv env;
};

TEST_F(LeagueJudge, TheResultSceneShowsTheKindsValuesInTheLayersOfSeatZerosSex)
{
    wztest::QuizScreen quiz(env, Without(nullptr));
    const struct {
        int32_t word, female, main, second, a, b;
    } cases[] = {
        {0x0302, 0, 1, 101, 5, 5}, {0x0202, 0, 1, 101, 4, 4}, {0x0201, 1, 2, 201, 2, 2},
        {0x0703, 1, 2, 202, 6, 1}, {0x0703, 0, 1, 102, 6, 1}, {0x0500, 0, 1, 101, 0, 1},
    };
    for (const auto& c : cases) {
        uint8_t seat0[28] = {uint8_t(c.female)};
        ChrMgr_SetCustomData(0, seat0);
        env.Tracks().Clear();
        ASSERT_EQ(quiz.Start(DSP_LEAGUE_VS_RST, c.word), 1);
        CAnimTrack* t = Track();
        ASSERT_NE(t, nullptr) << c.word;
        EXPECT_EQ(ElementValue(env.Tracks(), t, c.main), c.a) << std::hex << c.word;
        EXPECT_EQ(ElementValue(env.Tracks(), t, c.second), c.b) << std::hex << c.word;
        EXPECT_EQ(ElementValue(env.Tracks(), t, 80), 1);
        EXPECT_EQ(wztest::StartedLayers(env.Tracks(), t), (std::vector<int32_t>{c.main, c.second, 80}));
        EXPECT_EQ(wztest::LayersOf(env.Tracks(), t, ANIMTRACK_CALL_START).size(), 3u);
        quiz.Stop(DSP_LEAGUE_VS_RST);
        env.Step();
    }
}

TEST_F(LeagueJudge, TheResultSceneHoldsAfter240FramesWhileTheJudgeSceneRunsOn)
{
    wztest::QuizScreen quiz(env, Without(nullptr));
    for (const int32_t slot : {DSP_LEAGUE_VS_RST, DSP_LEAGUE_JUDGE}) {
        quiz.Start(slot, slot == DSP_LEAGUE_JUDGE ? 7 : 0x0101);
        CAnimTrack* t = Track();
        ASSERT_NE(t, nullptr);
        while (LeagueJudge_Get()->m_fTime < 240.0f) {
            env.Step();
        }
        const float at = t->m_clock;
        env.Step(5);
        if (slot == DSP_LEAGUE_VS_RST) {
            EXPECT_EQ(t->m_clock, at) << "frozen";
        } else {
            EXPECT_GT(t->m_clock, at) << "runs on";
        }
        quiz.Stop(slot);
        env.Step();
    }
}

TEST_F(LeagueJudge, StoppedWhileItsBankLoadsTheJudgeGoesAndItsBankIsReleased)
{
    wztest::QuizScreen quiz(env, Without(nullptr));
    quiz.Start(DSP_LEAGUE_JUDGE, 1000);
    EXPECT_EQ(LeagueJudge_IsGone(), 0);
    quiz.Stop(DSP_LEAGUE_JUDGE);
    EXPECT_EQ(LeagueJudge_IsGone(), 1);
    env.Step();
    DataBankMgr_Flush();
    EXPECT_EQ(DataBankMgr_IsLoaded("league_vs_judge"), 0);
}

TEST_F(LeagueJudge, SlotOneTwentySevenStopsItselfOnceTheJudgeIsGone)
{
    wztest::QuizScreen quiz(env, Without(nullptr));
    quiz.Start(DSP_LEAGUE_VS_RST, 0x0201);
    env.Step(2);
    EXPECT_EQ(quiz.State(DSP_LEAGUE_VS_RST), 1);
    LeagueJudge_Delete(); // a result screen takes over
    env.Step();
    EXPECT_EQ(quiz.State(DSP_LEAGUE_VS_RST), 0);
}

// A judge of the slot and word on banks without the scene: it never binds a track.
void ExpectNothingBound(wztest::ScreenEnv& env, const char* without, int32_t slot, int32_t word)
{
    wzdev::QuizStageOptions o;
    if (without != nullptr) {
        o.without.insert(without);
    }
    wztest::QuizScreen quiz(env, o);
    env.Tracks().Clear();
    quiz.Start(slot, word);
    env.Step(30);
    ASSERT_NE(LeagueJudge_Get(), nullptr);
    EXPECT_EQ(LeagueJudge_Get()->m_pTrack, nullptr);
    if (without != nullptr) {
        // No model: no track of its own binds either.
        EXPECT_EQ(LeagueJudge_Get()->m_pModel, nullptr);
        int binds = 0;
        for (const AnimTrackCall& call : env.Tracks().Calls()) {
            binds += call.kind == ANIMTRACK_CALL_BIND;
        }
        EXPECT_EQ(binds, 0);
    }
}

TEST_F(LeagueJudge, NothingIsBoundWithoutTheResultScene)
{
    ExpectNothingBound(env, "league_vs_rst", DSP_LEAGUE_VS_RST, 0x0101);
}

TEST_F(LeagueJudge, NothingIsBoundWithoutTheJudgeScene)
{
    ExpectNothingBound(env, "league_vs_judge", DSP_LEAGUE_JUDGE, 5);
}

TEST_F(LeagueJudge, NothingIsBoundForAJudgeValueOfZero) { ExpectNothingBound(env, nullptr, DSP_LEAGUE_JUDGE, 0); }

} // namespace

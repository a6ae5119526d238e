// titlematchplayoff_test.cpp -- the play-off's title-match panel: each side's three titles (the
// favourite series, the quiz type's title and the versus titles), the win rate's digits, and the
// run frame by frame with titles at stake, the camera cues and a skip that cuts one title only
#include "screens/titlematch/titlematchplayoff.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/game.h"
#include "player/playerdata.h"
#include "player/profile.h"
#include "screens/flow/flowscreens.h"
#include "screens/titlematch/titlematch_testing.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/titlematchdata.h"
#include "tools/devdata/titleplatedata.h"

namespace {

struct SideCase {
    const char* name;
    std::vector<int> held;
    int32_t series[3];
    bool favoritesAllowed;
    std::vector<uint16_t> versus; // empty: no opponent
    int32_t quizType;
    int32_t favorites;
    int32_t slots[3];
};

class PlayoffSideTitles : public ::testing::TestWithParam<SideCase> {};

TEST_P(PlayoffSideTitles, SlotsComeFromTheFavouritesOrTheQuizTypeAndTheVersusTitles)
{
    const SideCase& c = GetParam();
    CPlayerData d;
    for (int t : c.held) {
        d.AddTitle(uint16_t(t), 0);
    }
    PlayoffSideInput in{
        &d, {c.series[0], c.series[1], c.series[2]}, c.favoritesAllowed, c.versus.empty() ? nullptr : c.versus.data()};
    int32_t slots[3] = {-1, -1, -1};
    EXPECT_EQ(TitleMatchPlayoff_PickSideTitles(in, c.quizType, slots), c.favorites);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(slots[i], c.slots[i]) << "slot " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayoffSideTitles,
    ::testing::Values(
        // Series 1 and 4 in order, each its highest held title; series 2 held nothing: no slot.
        SideCase{"favouritesHighestPerSeries", {11, 17, 42, 45, 151}, {1, 2, 4}, true, {}, 0, 1, {17, 45, 0}},
        // Favourite series none of which is held: the flag goes, the quiz type's title comes instead.
        SideCase{"favouritesNoneHeld", {13, 15}, {2, 3, 0}, true, {}, 0, 0, {15, 0, 0}},
        // Favourites are only for league and rematch games.
        SideCase{"favouritesNotInThisGame", {13, 45}, {4, 0, 0}, false, {}, 7, 0, {45, 0, 0}},
        // The quiz type's highest title first, then the fifth versus title, then the first ones.
        SideCase{
            "versusFifthThenFirst", {153, 157, 12}, {0, 0, 0}, true, {101, 102, 103, 104, 105}, 2, 0, {157, 105, 101}},
        // No title of the quiz type: the fifth, then the first to the fourth skipping empty ids.
        SideCase{"versusFillsThree", {12}, {0, 0, 0}, true, {0, 0, 103, 104, 105}, 4, 0, {105, 103, 104}},
        SideCase{"versusFifthEmpty", {}, {0, 0, 0}, true, {101, 0, 0, 0, 0}, 10, 0, {101, 0, 0}},
        // Ids 20-30 and 60-150 belong to no quiz type of the play-off.
        SideCase{"otherIdsIgnored", {25, 30, 60, 150}, {0, 0, 0}, true, {}, 0, 0, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<SideCase>& i) { return std::string(i.param.name); });

TEST(PlayoffSideTitles, WithoutPlayerDataNothingIsShown)
{
    const uint16_t versus[5] = {1, 2, 3, 4, 5};
    PlayoffSideInput in{nullptr, {1, 0, 0}, true, versus};
    int32_t slots[3] = {9, 9, 9};
    EXPECT_EQ(TitleMatchPlayoff_PickSideTitles(in, 0, slots), 0);
    EXPECT_EQ(slots[0] + slots[1] + slots[2], 0);
    EXPECT_EQ(TitleMatchPlayoff_QuizTypeOfTitle(19), 0);
    EXPECT_EQ(TitleMatchPlayoff_QuizTypeOfTitle(30), -1);
    EXPECT_EQ(TitleMatchPlayoff_QuizTypeOfTitle(31), 4);
    EXPECT_EQ(TitleMatchPlayoff_QuizTypeOfTitle(151), 2);
    EXPECT_EQ(TitleMatchPlayoff_QuizTypeOfTitle(160), -1);
}

TEST(PlayoffWinRate, TheDigitsOfTheRateAreThePanelsClips)
{
    struct Case {
        int32_t rate;
        std::vector<std::pair<int32_t, float>> poses;
    };
    const Case cases[] = {
        {10000, {{5, 0}}},
        {12000, {{5, 0}}},
        {-1, {{6, 0}}},
        {0, {{1, 0}}},
        {7, {{1, 7}}},
        {10, {{1, 0}, {2, 1}}},
        {305, {{1, 5}, {2, 0}, {3, 3}}},
        {9999, {{1, 9}, {2, 9}, {3, 9}, {4, 9}}},
    };
    for (const Case& c : cases) {
        PlayoffRatePose out[4];
        const int32_t n = TitleMatchPlayoff_RatePoses(c.rate, out);
        std::vector<std::pair<int32_t, float>> got;
        for (int32_t i = 0; i < n; ++i) {
            got.emplace_back(out[i].clip, out[i].frame);
        }
        EXPECT_EQ(got, c.poses) << "rate " << c.rate;
    }
}

class PlayoffScreen : public ::testing::Test {
protected:
    PlayoffScreen()
    {
        wzbank::Drive drive;
        wzdev::AddTitlePlateBanks(&drive);
        wzdev::AddTitleMatchBanks(&drive);
        env.UseBanks(drive);
        env.UseDevices();
        env.UseAnimation();
        SkipBar_Create(env.Controller());
        wztest::GameState s;
        s.gameType = GAMETYPE_LEAGUE;
        s.myMemberNo = 0;
        s.rivalSeat = 1;
        s.ownName = "OWN";
        s.seats[0] = {PLAYERTYPE_MINE, "OWN"};
        s.seats[1] = {PLAYERTYPE_HUMAN, "RIVAL"};
        env.UseGame(s);
    }
    ~PlayoffScreen() override
    {
        TitleMatchPlayoff_Delete();
        SkipBar_Delete();
        env.Step();
    }
    static void SetRate(CPlayerData* d, int16_t rate)
    {
        PlayerSummary sum;
        memcpy(&sum, d->m_Summary, sizeof sum);
        sum.WinRate[0] = rate; // quiz type 0
        memcpy(d->m_Summary, &sum, sizeof sum);
    }
    CV2TitleMatchPlayoff* S() { return TitleMatchPlayoff_Get(); }
    // Frames until the phase is reached (at most limit).
    int StepToState(int32_t state, int limit = 1000)
    {
        int n = 0;
        while (S()->m_Phase.Phase() != state && n < limit) {
            env.Step();
            ++n;
        }
        return n;
    }
    void Skip()
    {
        env.Press(wztest::SWITCH_A, 1);
        for (int i = 0; i < 3 && titlematchtest::Played(env, "se/Skip.adx") == skips; ++i) {
            env.Step();
        }
        ++skips;
    }
    int skips = 0;
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
};

// Win rates and the quiz type's titles of each side; no title at stake: state 2 from 102 to 150.
TEST_F(PlayoffScreen, WithoutTitlesAtStakeItEndsAfterTheSideTitles)
{
    SetRate(Game_GetMyPlayerData(), 5000);
    SetRate(Game_GetRivalPlayerData(), 5000);
    wztest::PhaseRecorder phases;
    EXPECT_EQ(TitleMatchPlayoff_Start(0), 0) << "no screen";
    EXPECT_EQ(TitleMatchPlayoff_Delete(), 0);
    ASSERT_EQ(TitleMatchPlayoff_Create(env.Controller()), 1);
    EXPECT_EQ(TitleMatchPlayoff_Create(env.Controller()), 0);
    EXPECT_EQ(S()->m_iWinRate[0], 5000);
    EXPECT_EQ(S()->m_iHasSideTitles, 0);
    env.Step(20);
    EXPECT_EQ(S()->m_Phase.Phase(), PLAYOFF_WAIT) << "waits for the start";
    ASSERT_EQ(TitleMatchPlayoff_Start(1), 1);
    StepToState(PLAYOFF_IN);
    const int in = StepToState(PLAYOFF_SIDE_TITLES);
    EXPECT_EQ(in, 29) << "30 frames with the one that started it";
    EXPECT_FLOAT_EQ(S()->Time(), 102.0f + 1.0f) << "started at 102, seen by the next frame with the frame it began in";
    const int side = StepToState(PLAYOFF_OUT);
    EXPECT_EQ(side, 48);
    EXPECT_EQ(TitleMatchPlayoff_GetCameraCue(), 0);
    EXPECT_EQ(titlematchtest::Played(env, "system_mirk/mirk_100000028.adx"), 0);
    EXPECT_EQ(TitleMatchPlayoff_IsEnd(), 0);
    const int out = StepToState(PLAYOFF_END);
    EXPECT_EQ(out, 60);
    // 30 frames in with the one that starts it, the side titles from 102 to 150, 60 out.
    const wztest::PhaseCourse course = {{"in", 30}, {"side titles", 150 - 102}, {"out", 60}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CV2TitleMatchPlayoff", "in"), course);
    EXPECT_EQ(TitleMatchPlayoff_IsEnd(), 1);
    EXPECT_EQ(TitleMatchPlayoff_Delete(), 1);
    EXPECT_EQ(TitleMatchPlayoff_IsEnd(), 0);
}

// Each side's panel says its rate in hundredths of a per cent: a full rate and no record in words
// of their own, below them the digits the rate has (the tenths and the ones from 0).
TEST_F(PlayoffScreen, EachSidesRatePanelSaysItsRate)
{
    struct Case {
        int16_t rate;
        const char* words;
    };
    const Case cases[] = {
        {10000, "100.00%"}, {9999, "99.99%"}, {1000, "10.00%"}, {999, "9.99%"}, {100, "1.00%"},
        {99, "0.99%"},      {10, "0.10%"},    {9, "0.09%"},     {0, "0.00%"},   {-1, "記録なし"},
    };
    // What a panel reads: its own words, then its plates from the highest place to the lowest.
    const auto read = [](const CSprite* panel) {
        std::string words = wztest::WordsOf(panel, "v2_titlematch", "Wzv2_TitleMatch");
        for (int32_t e = 4; e >= 1; --e) {
            words += wztest::WordsOf(panel, "v2_titlematch", "Wzv2_TitleMatch", e);
        }
        return words;
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& own = cases[i];
        const Case& rival = cases[std::size(cases) - 1 - i];
        SetRate(Game_GetMyPlayerData(), own.rate);
        SetRate(Game_GetRivalPlayerData(), rival.rate);
        ASSERT_EQ(TitleMatchPlayoff_Create(env.Controller()), 1);
        TitleMatchPlayoff_Start(1);
        StepToState(PLAYOFF_SIDE_TITLES);
        EXPECT_EQ(read(S()->m_Sprites.GetSprite(2)), own.words) << "own " << own.rate;
        EXPECT_EQ(read(S()->m_Sprites.GetSprite(3)), rival.words) << "rival " << rival.rate;
        TitleMatchPlayoff_Delete();
        env.Step();
    }
}

// The own side holds 13 and 17 of quiz type 0: slot 0 is 17. Three titles at stake: each slides
// in from 1280 to 512 with the cue 24 x 65536 + 1100; a skip cuts only the current one; after the
// last the cue is + 2100.
TEST_F(PlayoffScreen, TitlesAtStakeSlideInOneAfterAnotherAndASkipCutsOnlyTheCurrent)
{
    Game_GetMyPlayerData()->AddTitle(13, 0);
    Game_GetMyPlayerData()->AddTitle(17, 0);
    ASSERT_EQ(TitleMatchPlayoff_Create(env.Controller()), 1);
    EXPECT_EQ(S()->m_iSide[0][0], 17);
    EXPECT_EQ(S()->m_iSide[1][0], 0);
    EXPECT_EQ(S()->m_iHasSideTitles, 1);
    S()->m_uStake[0] = 14;
    S()->m_uStake[1] = 15;
    S()->m_uStake[2] = 16;
    SkipBar_Open(0, 0.0f, 0.0f);
    TitleMatchPlayoff_Start(1);
    StepToState(PLAYOFF_SIDE_TITLES);
    EXPECT_FLOAT_EQ(S()->Time(), 0.0f + 1.0f) << "with side titles the side titles start at 0";
    const CSprite* caption = S()->m_Sprites.GetSprite(64);
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->IsVisible());
    EXPECT_EQ(wztest::WordsOf(caption, "v2_titlematch", "Wzv2_TitleMatch"), "両プレイヤーの称号") << "whose titles";
    EXPECT_EQ(StepToState(PLAYOFF_SLIDE_WAIT), 150);
    EXPECT_EQ(titlematchtest::Played(env, "system_mirk/mirk_100000028.adx"), 1);
    EXPECT_EQ(StepToState(PLAYOFF_STAKE), 6);
    EXPECT_EQ(TitleMatchPlayoff_GetCameraCue(), PLAYOFF_CUE_IN);
    EXPECT_EQ(S()->m_iSlideIndex, 0);
    EXPECT_FLOAT_EQ(S()->m_fSlideX, 1280.0f - 48.0f) << "it moves in the frame it starts";
    env.Step();
    EXPECT_FLOAT_EQ(S()->m_fSlideX, 1280.0f - 2 * 48.0f);
    env.Step(20);
    EXPECT_FLOAT_EQ(S()->m_fSlideX, 512.0f) << "stops at 512";
    Skip();
    EXPECT_EQ(S()->m_iIndex, 1) << "the skip cut the first title";
    EXPECT_EQ(S()->m_Phase.Phase(), PLAYOFF_SLIDE_WAIT) << "the next title still comes";
    StepToState(PLAYOFF_STAKE);
    EXPECT_EQ(S()->m_iSlideIndex, 1);
    EXPECT_EQ(StepToState(PLAYOFF_SLIDE_WAIT), 240) << "the second title runs its full time";
    StepToState(PLAYOFF_STAKE);
    EXPECT_EQ(S()->m_iSlideIndex, 2);
    StepToState(PLAYOFF_OUT);
    EXPECT_EQ(S()->m_iIndex, 3);
    EXPECT_EQ(TitleMatchPlayoff_GetCameraCue(), PLAYOFF_CUE_OUT);
    EXPECT_EQ(PLAYOFF_CUE_IN, 24 * 65536 + 1100);
    EXPECT_EQ(PLAYOFF_CUE_OUT, 24 * 65536 + 2100);
}

// Sixteen titles at stake: after the sixteenth the index is 16 and the screen ends without
// reading past the list.
TEST_F(PlayoffScreen, SixteenTitlesAtStakeEndAtTheListsEnd)
{
    wztest::PhaseRecorder phases;
    ASSERT_EQ(TitleMatchPlayoff_Create(env.Controller()), 1);
    for (int i = 0; i < PLAYOFF_STAKES; ++i) {
        S()->m_uStake[i] = uint16_t(10 + i % 10);
    }
    TitleMatchPlayoff_Start(0);
    StepToState(PLAYOFF_OUT, 16 * 260 + 400);
    EXPECT_EQ(S()->m_Phase.Phase(), PLAYOFF_OUT);
    EXPECT_EQ(S()->m_iIndex, 16);
    EXPECT_EQ(titlematchtest::Played(env, "se/VS_Genre.adx"), 16);
    // Each title: its slide's wait of 6 frames, then 240 shown.
    wztest::PhaseCourse course = {{"in", 30}, {"side titles", 150 - 102}};
    for (int i = 0; i < PLAYOFF_STAKES; ++i) {
        course.push_back({"slide wait", 6});
        course.push_back({"title at stake", 240});
    }
    EXPECT_EQ(wztest::PhaseTrace(phases, "CV2TitleMatchPlayoff", "in"), course);
}

} // namespace

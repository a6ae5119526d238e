// leaguedetail_test.cpp -- the league details list on the screen kit: the tab table's bounds, the
// score parts and poses, the pages by list type (result pages, the next round's statistics page,
// the play-off page alone), the tab order and page states of a tab's touch and the pages' moves
#include "screens/titlematch/leaguedetail.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "displays/chara/chara.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "resource/databank.h"
#include "screens/titlematch/titlematch_testing.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/titlematchdata.h"

namespace {

struct ScoreCase {
    int32_t score;
    int32_t shown[5]; // sign, hundreds, tens, ones, suffix
    float frames[4];  // sign, hundreds, tens, ones (10: the minus)
    float offset;
};

TEST(LeagueDetailScore, PartsHideThePlacesAboveTheFirstDigitAndPutTheMinusBeforeIt)
{
    const ScoreCase cases[] = {
        {7, {0, 0, 0, 1, 1}, {10, 0, 0, 7}, -154.0f},    {42, {0, 0, 1, 1, 1}, {10, 0, 4, 2}, -132.0f},
        {120, {0, 1, 1, 1, 1}, {10, 1, 2, 0}, -110.0f},  {-5, {0, 0, 1, 1, 1}, {10, 0, 10, 5}, -140.0f},
        {-42, {0, 1, 1, 1, 1}, {10, 10, 4, 2}, -118.0f}, {-100, {1, 1, 1, 1, 1}, {10, 1, 0, 0}, -96.0f},
        {0, {0, 0, 0, 1, 1}, {10, 0, 0, 0}, -154.0f},
    };
    for (const ScoreCase& c : cases) {
        LeagueScorePart parts[5];
        EXPECT_EQ(LeagueDetail_ScoreParts(c.score, parts), c.offset) << c.score;
        for (int32_t i = 0; i < 5; ++i) {
            EXPECT_EQ(parts[i].shown, c.shown[i]) << c.score << " part " << i;
        }
        for (int32_t i = 0; i < 4; ++i) {
            if (c.shown[i]) {
                EXPECT_EQ(parts[i].frame, c.frames[i]) << c.score << " part " << i;
            }
        }
        EXPECT_EQ(parts[4].frame, LEAGUESCORE_SUFFIX);
    }
}

TEST(LeagueDetailScore, PosesByResult)
{
    EXPECT_EQ(LeagueDetail_Pose(0, 30, 10, 0), 1000);
    EXPECT_EQ(LeagueDetail_Pose(1, 30, 10, 0), 2000);
    EXPECT_EQ(LeagueDetail_Pose(1, 30, 10, 1), 3000);
    EXPECT_EQ(LeagueDetail_Pose(1, -5, 20, 1), 2000);
    EXPECT_EQ(LeagueDetail_Pose(1, 20, 20, 0), 4000);
    EXPECT_EQ(LeagueDetail_Pose(1, 20, 20, 1), 4000);
}

TEST(LeagueDetailTabs, OutOfRangeTabsAndQuizTypesAndScoresOnlyWhenGiven)
{
    const int32_t scores[2] = {50, 60};
    LeagueDetail_SetTab(2, 41, 3, scores);
    EXPECT_EQ(LeagueDetail_GetTab(2)->quizType, -1);
    EXPECT_EQ(LeagueDetail_GetTab(2)->score[1], 60);
    LeagueDetail_SetTab(2, 40, 1, nullptr);
    EXPECT_EQ(LeagueDetail_GetTab(2)->quizType, 40);
    EXPECT_EQ(LeagueDetail_GetTab(2)->rivalSeat, 1);
    EXPECT_EQ(LeagueDetail_GetTab(2)->score[0], 50) << "kept: no pair given";
    LeagueDetail_SetTab(9, 5, 2, nullptr);
    EXPECT_EQ(LeagueDetail_GetTab(0)->quizType, 5) << "a tab outside 0-3 is tab 0";
    EXPECT_EQ(LeagueDetail_GetTab(9), nullptr);
}

class LeagueDetailList : public ::testing::Test {
protected:
    LeagueDetailList()
    {
        wzbank::Drive drive;
        wzdev::AddTitleMatchBanks(&drive);
        env.UseBanks(drive);
        env.UseAnimation();
        wztest::GameState s;
        s.gameType = GAMETYPE_LEAGUE;
        s.myMemberNo = 0;
        s.seats[0] = {PLAYERTYPE_MINE, "OWN"};
        s.seats[1] = {PLAYERTYPE_HUMAN, "ONE"};
        s.seats[2] = {PLAYERTYPE_HUMAN, "TWO"};
        s.seats[3] = {PLAYERTYPE_HUMAN, "THREE"};
        env.UseGame(s);
        DataBankMgr_ReqLoad("v2_leaguedetails", 0, 0);
        for (int i = 0; i < 60 && DataBankMgr_IsLoaded("v2_leaguedetails") == 0; ++i) {
            env.Step();
        }
    }
    ~LeagueDetailList() override { delete list; }
    // Rounds 0-2 against seats 1-3 with the scores of the rounds played.
    void Tabs(int32_t played, const int32_t scores[3][2])
    {
        for (int32_t r = 0; r < 3; ++r) {
            LeagueDetail_SetTab(r, r, r + 1, r < played ? scores[r] : nullptr);
        }
        LeagueDetail_SetPlayers();
    }
    int32_t State(int32_t p) const { return list->m_Page[p].m_iState; }
    void StepBoth(int n)
    {
        for (int i = 0; i < n; ++i) {
            list->Update();
            list->Draw();
            env.Step();
        }
    }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    CV2LeagueDetailList* list = nullptr;
};

// Before round 1: tab 0 in front; tapping it again changes nothing; tab 2 gives the order 2, 0, 1
// with page 0 going back, page 1 staying back and page 2 coming forward, then their loops.
TEST_F(LeagueDetailList, ATabsTouchReordersTheTabsAndMovesThePages)
{
    ASSERT_NE(DataBankMgr_IsLoaded("v2_leaguedetails"), 0);
    const int32_t none[3][2] = {};
    Tabs(0, none);
    env.StandIns().Clear();
    list = new CV2LeagueDetailList(0, 5200.0f, 61, 0);
    EXPECT_EQ(State(0), LEAGUEPAGE_FRONT);
    EXPECT_EQ(State(1), LEAGUEPAGE_BACK);
    EXPECT_EQ(State(2), LEAGUEPAGE_BACK);
    EXPECT_EQ(list->m_Page[0].m_RoundMark.m_Sprite.GetClip(), 1) << "the next round's mark";
    // Each page's opponent (seats 2, 1, 3 for tabs 0, 1, 2) is drawn only behind the front page.
    using Calls = std::vector<std::pair<int32_t, int32_t>>;
    EXPECT_EQ(wztest::StandInCalls(env.StandIns(), "ChrMgr_SetSeatFlag"), (Calls{{2, 0}, {1, 1}, {3, 1}}));
    EXPECT_EQ(ChrMgr_ResolveSeat(1), 1) << "the rival slot given back after the binding";
    env.StandIns().Clear();
    EXPECT_EQ(list->SelectTab(0), 0);
    StepBoth(1);
    EXPECT_EQ(titlematchtest::Played(env, "se/20_Kettei.adx"), 0);
    EXPECT_EQ(list->SelectTab(2), 1);
    StepBoth(1);
    EXPECT_EQ(titlematchtest::Played(env, "se/20_Kettei.adx"), 1);
    const int32_t* order = LeagueDetail_GetOrder();
    EXPECT_EQ(order[0], 2);
    EXPECT_EQ(order[1], 0);
    EXPECT_EQ(order[2], 1);
    EXPECT_EQ(State(0), LEAGUEPAGE_GOING);
    EXPECT_EQ(State(1), LEAGUEPAGE_STAYING);
    EXPECT_EQ(State(2), LEAGUEPAGE_COMING);
    EXPECT_EQ(list->m_Page[2].m_iFront, 1);
    EXPECT_EQ(list->m_Page[0].m_iFront, 0);
    EXPECT_EQ(wztest::StandInCalls(env.StandIns(), "ChrMgr_SetSeatFlag"), (Calls{{2, 1}, {1, 1}, {3, 0}}));
    StepBoth(60);
    EXPECT_EQ(State(0), LEAGUEPAGE_BACK);
    EXPECT_EQ(State(1), LEAGUEPAGE_STAYING);
    EXPECT_EQ(State(2), LEAGUEPAGE_FRONT);
    // From 2, 0, 1 tab 1 (third) gives 1, 2, 0.
    EXPECT_EQ(list->SelectTab(1), 1);
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 2);
    EXPECT_EQ(order[2], 0);
}

// After round 2: rounds 0 (a draw) and 1 are result pages with their marks and scores, round 2
// the statistics page in front with the next round's mark; the frame of the front tab lies
// highest.
TEST_F(LeagueDetailList, PlayedRoundsShowTheirResultAndTheNextRoundItsStatistics)
{
    const int32_t scores[3][2] = {{30, 30}, {-5, 120}, {0, 0}};
    Tabs(2, scores);
    list = new CV2LeagueDetailList(2, 5200.0f, 61, 0);
    const CV2LeagueDetailPage* p = list->m_Page;
    EXPECT_EQ(State(2), LEAGUEPAGE_FRONT);
    EXPECT_EQ(p[0].m_iResult, 1);
    EXPECT_EQ(p[1].m_iResult, 1);
    EXPECT_EQ(p[2].m_iResult, 0);
    EXPECT_EQ(p[0].m_ResultMark.m_Sprite.GetClip(), 6) << "a draw";
    EXPECT_EQ(p[1].m_ResultMark.m_Sprite.GetClip(), 5) << "lost";
    EXPECT_EQ(p[0].m_RoundMark.m_Sprite.GetClip(), 0);
    EXPECT_EQ(p[2].m_RoundMark.m_Sprite.GetClip(), 1);
    // -5: the minus in the tens, the ones 5; 120 all three digits.
    EXPECT_EQ(p[1].m_Score[0][2].m_iDrawEnabled, 1);
    EXPECT_EQ(p[1].m_Score[0][2].m_Sprite.GetFrame(), LEAGUESCORE_MINUS);
    EXPECT_EQ(p[1].m_Score[0][1].m_iDrawEnabled, 0);
    EXPECT_EQ(p[1].m_Score[1][1].m_iDrawEnabled, 1);
    EXPECT_EQ(p[1].m_Score[1][1].m_Sprite.GetFrame(), 1.0f);
    EXPECT_EQ(p[1].m_Score[1][0].m_iDrawEnabled, 0);
    EXPECT_LT(p[2].m_Frame.m_Sprite.GetPriority(), p[1].m_Frame.m_Sprite.GetPriority());
    EXPECT_LT(p[1].m_Frame.m_Sprite.GetPriority(), p[0].m_Frame.m_Sprite.GetPriority());
    // Quiz type 2's rows: three marks decided from equal (zero) values: all hidden.
    for (int32_t r = 0; r < 3; ++r) {
        EXPECT_EQ(p[2].m_iMarkClip[r], 0);
    }
    StepBoth(3);
}

// The play-off page alone: only page 1 is built and updated; a quiz type of 1 has two rows.
TEST_F(LeagueDetailList, ThePlayoffListHasOnePage)
{
    LeagueDetail_SetTab(3, 4, 1, nullptr);
    LeagueDetail_SetPlayers();
    list = new CV2LeagueDetailList(LEAGUEDETAIL_PLAYOFF, 5200.0f, 61, 0);
    EXPECT_EQ(list->m_Page[1].m_iTab, 3);
    EXPECT_EQ(list->m_Page[1].m_iFront, 1);
    EXPECT_EQ(list->m_Page[0].m_iBuilt, 0);
    EXPECT_EQ(list->m_Page[2].m_iBuilt, 0);
    EXPECT_EQ(list->SelectTab(1), 0) << "no tabs on the play-off page";
    list->SetPlayoffQuizType(1);
    EXPECT_EQ(LeagueDetail_GetTab(3)->quizType, 1);
    EXPECT_EQ(list->m_Page[1].m_StatPanel.m_Sprite.GetClip(), 2);
    StepBoth(3);
    EXPECT_EQ(list->m_Page[1].m_StatNums[2].m_iDrawEnabled, 0) << "type 1 has no third row";
    EXPECT_EQ(list->m_Page[1].m_StatNums[1].m_iDrawEnabled, 1);
    EXPECT_EQ(list->m_Page[0].m_iStreak[0], -1) << "page 0 never updated";
}

} // namespace

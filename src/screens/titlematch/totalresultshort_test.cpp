// totalresultshort_test.cpp -- the short total result: its timing after the layout, the title pages,
// the VIP grant's title-get screen, the power gain with the rate, the special challenge's display
// flag, the weekly lines, and the game result top's shortcut reaching it
#include "screens/titlematch/totalresultshort.h"

#include <cstring>
#include <string>
#include <vector>

#include "netcmd/weeklysector_testing.h"
#include "screens/gameover/gameover_testing.h"
#include "screens/gameover/resultpages.h"
#include "screens/items/nicknameget.h"
#include "screens/notices/challengeevent_testing.h"
#include "tools/devdata/totalresultdata.h"

namespace {

using gameovertest::Results;

class ShortTotal : public Results {
protected:
    ShortTotal() : Results(true, wzdev::AddTotalResultBanks)
    {
        ForTheGameOver();
        m_game->m_ICCardUser = 0; // the save ends at once
        Status().RankV3 = 45;
        Own().m_iRankAtStart = 45;
        Own().m_ServData.m_ProRanking.RankingId = 1202; // class 2: its borders 5, 10, 30 and 50 %
        m_params->AProBonusKeisu_Tbl[0][3] = 5;
        m_params->AProBonusKeisu_Tbl[0][2] = 10;
        m_params->AProBonusKeisu_Tbl[0][1] = 30;
        m_params->AProBonusKeisu_Tbl[0][0] = 50;
    }
    CTotalResultShort* Open(int32_t skip = 1) { return TotalResultShort_Create(env.Controller(), skip, nullptr); }
    // The weekly distribution as the link leaves it: players in sector 20, a 10 % border at 1500.
    static void Answer(int32_t players)
    {
        weeklysectortest::Answer a;
        a.counts[20] = players;
        a.borders[0] = {2, 10, 1500};
        a.borders[1] = {1, 1, 5000};
        a.rankBase = 100;
        weeklysectortest::Give(a);
    }
    // Seven titles, a page up in the showing.
    CTotalResultShort* OpenWithSevenTitles()
    {
        CTotalResultShort* s = Open();
        for (int32_t i = 0; i < 7; ++i) {
            s->m_aTitles[i] = uint16_t(701 + i);
        }
        s->m_iTitleCount = 7;
        env.Step();
        Answer(40);
        EXPECT_GE(Until([&] { return s->m_Phase.Phase() == TRS_SHOWING; }, 300), 0);
        return s;
    }
    void Close(CTotalResultShort* s)
    {
        s->Kill();
        env.Step(2);
    }
};

TEST_F(ShortTotal, ThePageStaysItsFramesAfterTheLayout)
{
    Own().m_ServData.m_ProRanking.Point = 1020;
    CTotalResultShort* s = Open();
    env.Step();
    Answer(40);
    wztest::PhaseRecorder phases;
    ASSERT_GE(Until([&] { return s->m_iLayoutReady != 0; }, 200), 0);
    int frames = 0;
    for (; frames < 2000 && TotalResultShort_IsEnd() == 0; ++frames) {
        env.Step();
    }
    // 30, 600 and 30 frames after the frame that starts each, the extra part and the save a frame
    // each (skipped, no card); the end 10 frames after the closing's first.
    const wztest::PhaseCourse want = {
        {"panels in", 1 + 30}, {"extra", 1}, {"save", 1}, {"showing", 1 + 600}, {"panels out", 1 + 30}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CTotalResultShort", "panels in"), want);
    EXPECT_EQ(frames, 31 + 1 + 1 + 601 + 31 + 1 + 10);
    EXPECT_EQ(s->m_iValid, 1);
    EXPECT_EQ(s->m_iProvRank, 101 - 40 * 20 / 50);
    EXPECT_EQ(TotalResultShort_Create(env.Controller(), 0, nullptr), s) << "one screen";
    TotalResultShort_Kill();
    env.Step(2);
    EXPECT_EQ(TotalResultShort_Get(), nullptr);
    EXPECT_EQ(TotalResultShort_IsEnd(), 1);
}

// Without an answer of the weekly distribution the layout comes, without a border, in the frame the
// clock reaches 3600 frames since the screen's construction: its 3600th update.
TEST_F(ShortTotal, WithoutTheWeeklyAnswerTheLayoutComesAfter3600FramesWithoutABorder)
{
    wztest::PhaseRecorder phases;
    CTotalResultShort* s = Open();
    EXPECT_EQ(Until([&] { return s->m_iLayoutReady != 0; }, 4000), 3600);
    EXPECT_EQ(s->m_iValid, 0);
    EXPECT_EQ(s->m_iBorderPower, -1);
    wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CTotalResultShort");
    ASSERT_GE(course.size(), 2u);
    EXPECT_EQ(course[0].first, "load");
    EXPECT_EQ(course[1].first, "border");
    EXPECT_EQ(course[0].second + course[1].second, 3600) << "the load's frames count in the 3600";
    Close(s);
}

// The forecast from the card's league record (three first places in league 5): a promotion in
// reach u the league above, step 2 u + 1 upward (a mark of 20: margin 30, reach 1); else a
// demotion in reach v the league below, step 2 v downward (13: margin 25, reach 1; 15: 35, reach
// 0); else none.
TEST_F(ShortTotal, TheForecastFollowsThePromotionOrTheDemotionInReach)
{
    ThreeFirstPlacesInLeague5(45);
    struct Case {
        int32_t upMark, downMark;
        int32_t shown, league, step, upward;
    } cases[] = {{20, 0, 1, 6, 3, 1}, {15, 13, 1, 4, 2, 0}, {15, 15, 1, 4, 0, 0}, {15, 0, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.upMark << " " << c.downMark);
        m_params->LeagueUpParam_Tbl[5] = c.upMark;
        m_params->LeagueDownParam_Tbl[5] = c.downMark;
        CTotalResultShort* s = Open();
        EXPECT_EQ(s->m_iForecast, c.shown);
        if (c.shown != 0) {
            EXPECT_EQ(s->m_iForecastLeague, c.league);
            EXPECT_EQ(s->m_iForecastStep, c.step);
            EXPECT_EQ(s->m_iForecastUp, c.upward);
        }
        Close(s);
    }
}

TEST_F(ShortTotal, ASkipEndsTheShowingAtOnce)
{
    CTotalResultShort* s = Open();
    env.Step();
    Answer(40);
    ASSERT_GE(Until([&] { return s->m_Phase.Phase() == 5 && s->m_Phase.Frames() >= 5.0f; }, 300), 0);
    Skip();
    ASSERT_GE(Until([&] { return s->m_Phase.Phase() == 6; }, 5), 0);
    Close(s);
}

TEST_F(ShortTotal, SevenTitlesInPagesOfThreeThreeAndOne)
{
    CTotalResultShort* s = OpenWithSevenTitles();
    EXPECT_EQ(s->m_TitlePager.m_iPageCount, 3);
    EXPECT_EQ(s->m_TitlePager.m_iActive, 1) << "more than three titles";
    EXPECT_EQ(s->m_aPlateTitle[2], 703);
    s->m_TitlePager.m_iPage = 2;
    env.Step(3);
    EXPECT_EQ(s->m_aPlateTitle[0], 707) << "the last page's one title";
    EXPECT_EQ(s->m_aPlateTitle[1], 702) << "the other plates are not set";
    Close(s);
}

// The titles' pager's down button stands where the development data draws it (the short results'
// touch group over it): a touch there turns to the second page of titles.
TEST_F(ShortTotal, ATouchOnTheDrawnDownButtonTurnsTheTitlesPage)
{
    env.UseTouchAreas(wzdev::ShortPagerTouchGroups());
    CTotalResultShort* s = OpenWithSevenTitles();
    env.Step(30);
    env.Sprites().Clear();
    env.Step();
    const wzdev::ShortPagerPlace& down = wzdev::kShortPagerPlaces[3];
    const std::pair<int32_t, int32_t> at = wztest::DrawnAt(env.Sprites(), s->m_TitlePager.m_Down);
    EXPECT_EQ(at, std::make_pair(int32_t(down.x), int32_t(down.y)));
    env.Touch(float(at.first), float(at.second));
    env.Step(2);
    env.Release();
    env.Step(3);
    EXPECT_EQ(s->m_TitlePager.m_iPage, 1);
    EXPECT_EQ(s->m_aPlateTitle[0], 704) << "the second page's first title";
    Close(s);
}

TEST_F(ShortTotal, AVipGrantWaitsForItsTitleGetScreen)
{
    CTotalResultShort* s = Open();
    s->m_iVipGrant = 15;
    env.Step();
    Answer(40);
    ASSERT_GE(Until([&] { return s->m_Phase.Phase() == 6; }, 800), 0);
    env.Step(40);
    EXPECT_EQ(s->m_Phase.Phase(), 6) << "the title-get screen has not ended";
    EXPECT_NE(NickNameGet_Get(), nullptr);
    ASSERT_GE(Until([&] { return s->m_Phase.Phase() == 7; }, 3000), 0);
    EXPECT_EQ(NickNameGet_Get(), nullptr);
    Close(s);
}

TEST_F(ShortTotal, ThePowerGainTakesTheRateUnlessItIsNegative)
{
    struct Case {
        int32_t bonus; // the table's power for kind 1, counted twice
        int32_t gain;
    };
    // earned = 2 x bonus + the title bonus 20; extra = the challenge bonus 7.
    // 100 at rate 15: trunc(7 + 100 x 15 x 0.1) = 157; -100: -100 + 7 without the rate.
    for (const Case c : {Case{40, 157}, Case{-60, -93}}) {
        m_params->BonusPow_Tbl[0][1] = c.bonus;
        Own().m_iLeagueGroup = 0;
        Own().m_aBonusCount[1] = 2;
        Own().m_iResult = -1; // no placing award
        Own().m_aTitleBonus[0][2] = 20;
        Own().m_iSpChallengeBonus = 7;
        CTotalResultShort* s = Open();
        s->m_iPowerRate = 15;
        s->CalcPowerGain(&Own());
        EXPECT_EQ(s->m_iPowerGain, c.gain) << c.bonus;
        Close(s);
    }
}

TEST_F(ShortTotal, AnAcceptedSpecialChallengeSetsDisplayFlag10)
{
    // The development data's challenge, open every hour for a card player.
    ASSERT_TRUE(SpChallengeTesting_Open(env.Controller()));
    m_game->m_ICCardUser = 1;
    for (const int32_t entry : {0, 1}) {
        Game_SetSpChallengeEntry(entry);
        Status().EtcDispFlag = 0;
        CTotalResultShort* s = Open();
        env.Step();
        Answer(40);
        ASSERT_GE(Until([&] { return s->m_Phase.Phase() >= 3; }, 300), 0);
        EXPECT_EQ(Status().IsEtcDispFlag(10) != 0, entry != 0);
        Close(s);
    }
    SpChallenge_Kill();
}

TEST_F(ShortTotal, WeeklyLines)
{
    struct Case {
        int32_t power, players;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {1020, 40, {"週間クイズ力　１０２０万パワー（暫定８５位）", "あと４８０万パワーで上位１０％ボーダー入り"}},
        {1020, 10, {"週間クイズ力　１０２０万パワー"}},                 // ten players: no distribution
        {1500, 40, {"週間クイズ力　１５００万パワー（暫定１０１位）"}}, // at the border: none above it
    };
    for (const Case& c : cases) {
        Own().m_ServData.m_ProRanking.Point = uint32_t(c.power);
        CTotalResultShort* s = Open();
        env.Step();
        Answer(c.players);
        ASSERT_GE(Until([&] { return s->m_Phase.Phase() == 5; }, 300), 0);
        env.Texts().Clear();
        env.Step();
        std::vector<std::string> weekly;
        for (const FontPrintCall& p : env.Texts().Prints()) {
            if (p.text.find("パワー") != std::string::npos) {
                weekly.push_back(p.text);
            }
        }
        EXPECT_EQ(weekly, c.lines) << c.power << " " << c.players;
        Close(s);
    }
}

// The result top's shortcut for rank 40 and up makes this screen and waits for its end.
TEST_F(ShortTotal, TheResultTopsShortcutMakesIt)
{
    ProTotalResultShort_New(env.Controller(), 1, nullptr);
    ASSERT_NE(TotalResultShort_Get(), nullptr);
    EXPECT_EQ(ProTotalResultShort_IsEnd(), 0);
    ProTotalResultShort_Delete();
    env.Step(2);
    EXPECT_EQ(ProTotalResultShort_IsEnd(), 1);
}

} // namespace

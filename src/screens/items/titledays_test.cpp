// titledays_test.cpp -- the day titles: counting, the levels against the day sections' thresholds
// with the held digits, rewards and bonus keys, and the preview of the next level
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/config/configmgr.h"
#include "app/config/configrecords.h"
#include "game/cgame.h"
#include "game/titles/titles_testing.h"
#include "player/playerdata.h"
#include "screens/items/nicknamemgr.h"
#include "screens/notices/localevent.h"
#include "testing/screenkit.h"

namespace {

using titletest::Const;
using titletest::Section;
using titletest::Title;

class DayTitles : public testing::Test {
protected:
    DayTitles()
    {
        Own().m_iPlayerType = PLAYERTYPE_MINE;
        m_game.m_GameType = GAMETYPE_LEAGUE;
    }
    ~DayTitles() override { LocalEventCtrl_SetActive(0); }
    CPlayerData& Own() { return m_game.m_MyPlayerData; }
    ServPlayData& Serv() { return Own().m_ServData.m_PlayData; }
    // The day sections in the one-day file, the main file holding the reward titles.
    void Days(const std::string& sections)
    {
        m_files.Write(titletest::kMain, Const(1) + Title(121) + Title(122) + Title(123) + Title(131));
        m_files.Write(titletest::kOneDay, Const(1) + sections);
        m_files.Create();
    }
    // The play just finished ended with result code h (the one before with prev).
    void Played(int32_t h, uint32_t prev)
    {
        Own().m_ICCardData.m_PlayData.SetHistory(h);
        Serv().OneDayHistory = prev;
    }
    std::string Update()
    {
        int32_t out[8][3];
        const int32_t any = NickNameMgr_UpdateDayTitles(&Own(), out);
        std::string s = std::to_string(any);
        for (const int32_t* e : out) {
            if (e[0] != 0) {
                s += " " + std::to_string(e[0]) + "/" + std::to_string(e[1]) + "/" + std::to_string(e[2]);
            }
        }
        return s;
    }
    std::string Preview()
    {
        int32_t out[3];
        const int32_t any = NickNameMgr_GetDayTitlePreview(&Own(), out);
        return std::to_string(any) + " " + std::to_string(out[0]) + "/" + std::to_string(out[1]) + "/" +
               std::to_string(out[2]);
    }
    wztest::ScreenEnv m_env;
    CGame& m_game = m_env.UseGame();
    titletest::Files m_files;
};

TEST_F(DayTitles, AWinCountsTheChampionDayAndReachesItsLevelWithTheRewardAndTheDigit)
{
    Days(Section("day02", "val0=1\nval1=2\nval2=3\ntitle1=122\ntitle2=122\nbonusC0=10\nbonusC1=20\n"));
    m_env.UseDevices(); // the operator's book
    ASSERT_NE(CConfigMgr::Get(), nullptr);
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    std::memset(book->titleBonus, 0, sizeof book->titleBonus);
    Played(3, 4);
    EXPECT_EQ(Update(), "1 20/0/10");
    EXPECT_EQ(book->titleBonus[1][0], 1) << "the book counts the level reached by its kind (2) and index";
    EXPECT_EQ(Serv().OneDayChamp, 1u);
    EXPECT_EQ(Own().m_ICCardData.m_PlayData.OneDayHis, 10u) << "digit 1: level index 0 + 1";
    EXPECT_EQ(Serv().OneDayHistory, 3u) << "h kept as the next P";
    Played(3, 3);
    EXPECT_EQ(Update(), "1 21/122/20");
    EXPECT_EQ(book->titleBonus[1][1], 1);
    EXPECT_EQ(Own().m_ICCardData.m_PlayData.OneDayHis, 20u);
    Own().AddTitle(123, 0); // a higher level of the reward's family held: no reward
    Played(3, 3);
    EXPECT_EQ(Update(), "1 22/0/0");
    EXPECT_EQ(book->titleBonus[1][2], 1);
    Played(1, 3); // a loss: the champion day does not count
    EXPECT_EQ(Update(), "0");
    EXPECT_EQ(book->titleBonus[1][0] + book->titleBonus[1][1] + book->titleBonus[1][2] + book->titleBonus[1][3], 3)
        << "nothing counted for a loss";
    EXPECT_EQ(Serv().OneDayChamp, 3u);
}

TEST_F(DayTitles, TheBonusKeyFollowsTheRankAndTheLeagueGroupAndIsCapped)
{
    struct Case {
        int32_t rank, league;
        const char* expect;
    };
    const Case cases[] = {
        {45, 8, "1 22/0/300"},    // a pro of group 3: PbonusS2
        {39, 0, "1 22/0/7"},      // group 0: bonusC2
        {45, 16, "1 22/0/99999"}, // group 5's 150000 capped
    };
    Days(Section("day02", "val2=3\nPbonusS2=300\nbonusC2=7\nPbonusSSS2=150000\n") +
         Section("day01", "val3=5\nbonusC0=11\nbonusC3=99\n"));
    for (const Case& c : cases) {
        Own().m_ICCardData.m_PlayerStatus.RankV3 = uint8_t(c.rank);
        Own().m_ICCardData.m_PlayerStatus.League = uint8_t(c.league);
        Own().m_ICCardData.m_PlayData.OneDayHis = 0;
        Serv().OneDayChamp = 2;
        Played(3, 3);
        EXPECT_EQ(Update(), c.expect) << c.rank << " " << c.league;
    }
    // Day kind 1 always reads number 0: a comeback (P 0, h 3) reaching its threshold 5.
    Own().m_ICCardData.m_PlayerStatus.RankV3 = 10;
    Own().m_ICCardData.m_PlayerStatus.League = 0;
    Serv().OneDayCamBack = 4;
    Serv().OneDayChamp = 0;
    Played(3, 0);
    EXPECT_EQ(Update(), "1 13/0/11");
}

TEST_F(DayTitles, HeldDigitsFullCountersAndTheFirstKindsIndexNineRule)
{
    Days(Section("day03", "val0=5\nval1=10\nbonusC0=1\n") + Section("day01", "val0=2\nval9=50\nbonusC0=4\n"));
    // Day kind 3 at a held digit of 2: reaching 5 again reports nothing.
    Own().m_ICCardData.m_PlayData.OneDayHis = 200;
    Serv().OneDayFinal = 4;
    Played(2, 1);
    EXPECT_EQ(Update(), "0");
    EXPECT_EQ(Serv().OneDayFinal, 5u);
    // A counter with all bits set stays there.
    Serv().OneDayFinal = 0xFFFFFFFFu;
    Played(2, 1);
    Update();
    EXPECT_EQ(Serv().OneDayFinal, 0xFFFFFFFFu);
    // Day kind 1 without a matching threshold but with index 9: day title 10, the digit unchanged.
    Own().m_ICCardData.m_PlayData.OneDayHis = 0;
    Serv().OneDayCamBack = 6;
    Played(3, 0);
    m_env.UseDevices(); // the operator's book
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    std::memset(book->titleBonus, 0, sizeof book->titleBonus);
    EXPECT_EQ(Update(), "1 10/0/4");
    EXPECT_EQ(Own().m_ICCardData.m_PlayData.OneDayHis, 0u);
    EXPECT_EQ(book->titleBonus[0][0], 1) << "counted in the book as kind 0, level 0";
    // Level index 9 of kind 2 would write a digit of 10 into the next kind's place: it is held at 9.
    Days(Section("day02", "val9=5\nbonusC9=1\n"));
    Serv().OneDayChamp = 4;
    Played(3, 3);
    EXPECT_EQ(Update(), "1 29/0/1");
    EXPECT_EQ(Own().m_ICCardData.m_PlayData.OneDayHis, 90u) << "kind 2's digit 9, kind 3's untouched";
}

TEST_F(DayTitles, ThePreviewKeepsTheBestCandidateAndChangesNothing)
{
    // Kinds 2 (priority 6) and 4 (7) one short of a level; kind 6 (2) one short with a reward.
    Days(Section("day02", "val0=2\nbonusC0=50\n") + Section("day04", "val0=4\nbonusC0=50\n") +
         Section("day06", "val0=8\ntitle0=131\nbonusC0=1\n"));
    Serv().OneDayChamp = 1;
    Serv().OneDayUpset = 3;
    Serv().OneDayFail = 7;
    Played(3, 3);
    EXPECT_EQ(Preview(), "1 60/131/1") << "a reward wins over any bonus";
    EXPECT_EQ(Serv().OneDayChamp, 1u);
    Own().AddTitle(131, 0);
    EXPECT_EQ(Preview(), "1 40/0/50") << "equal bonuses: the higher priority";
    // Nothing for a special player, nor without a manager.
    Own().m_ICCardData.m_PlayerStatus.SpPlayerId = 1;
    EXPECT_EQ(Preview(), "0 0/0/0");
    EXPECT_EQ(Update(), "0");
    Own().m_ICCardData.m_PlayerStatus.SpPlayerId = 0;
    m_files.Delete();
    EXPECT_EQ(Preview(), "0 0/0/0");
}

// Candidates of equal bonus and no reward: the preview keeps the kind of the higher priority
// (kinds 1-8: 9, 6, 5, 7, 8, 2, 3, 4). Pairs in kind order, so that a later kind replaces an
// earlier one only when its priority is higher.
TEST_F(DayTitles, AmongEqualBonusesThePreviewKeepsTheHigherPriorityOfTheDayKinds)
{
    const struct {
        int32_t a, b, kept;
    } pairs[] = {{1, 5, 1}, {4, 5, 5}, {2, 4, 4}, {2, 3, 2}, {3, 8, 3}, {7, 8, 8}, {6, 7, 7}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(testing::Message() << p.a << " " << p.b);
        char a[8], b[8];
        std::snprintf(a, sizeof a, "day%02d", p.a);
        std::snprintf(b, sizeof b, "day%02d", p.b);
        Days(Section(a, "val0=1\nbonusC0=50\n") + Section(b, "val0=1\nbonusC0=50\n")); // every counter 0
        Played(0, 0);
        EXPECT_EQ(Preview(), "1 " + std::to_string(10 * p.kept) + "/0/50");
    }
}

} // namespace

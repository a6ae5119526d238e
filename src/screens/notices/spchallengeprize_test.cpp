// spchallengeprize_test.cpp -- what a special challenge's final rank earns: the percent band against the
// rank band (a tie to the rank band), bands that hold no rank, items by the own character's sex, titles
#include "screens/notices/spchallengeinfo.h"

#include <gtest/gtest.h>

#include <string>

#include "game/game.h"
#include "player/playerdata.h"
#include "testing/screenkit.h"
#include "testing/testing.h"

namespace {

// Checks the prize lookups of TSPCHALLENGE_INFO on small hand-filled tables. The money cases
// compare both the amount given and the captured log line, because on a tie the amount alone can't
// tell which band won. The item cases first run without player data and then change the sex of the
// game's own player between lookups.
struct MoneyCase {
    const char* name;
    MoneyEntry money[2];
    MoneyRankEntry byRank;
    int32_t rank, participants, second;
    int32_t given;
    const char* line; // the log line's reason
};

const char kPercentLine[] = "パーセント基準のほうがもらえる量が多いので";
const char kRankLine[] = "順位基準のほうがもらえる量が多いか同じなので";

TEST(SpChallengePrize, TheLargerBandIsGivenATieGoesToTheRankBand)
{
    // The percent limit is cut to a whole rank: 10 % of 100 participants holds ranks 1 to 10, so
    // rank 11 earns nothing, and 1 % of 99 gives 99 / 100 = 0, so not even rank 1 is held.
    const MoneyCase cases[] = {
        {"percent band larger", {{10, 500, 800}, {}}, {1, 5, 300, 400}, 3, 100, 0, 500, kPercentLine},
        {"second amounts", {{10, 500, 800}, {}}, {1, 5, 300, 400}, 3, 100, 1, 800, kPercentLine},
        {"a tie", {{10, 500, 800}, {}}, {1, 5, 500, 400}, 3, 100, 0, 500, kRankLine},
        {"rank 0", {{10, 500, 800}, {}}, {1, 5, 300, 400}, 0, 100, 0, 0, kRankLine},
        {"no participants", {{10, 500, 800}, {}}, {1, 5, 300, 400}, 3, 0, 0, 0, kRankLine},
        {"1 % of 99 ends at rank 0", {{1, 500, 800}, {}}, {}, 1, 99, 0, 0, kRankLine},
        {"percent 0 holds none, the next line does",
         {{0, 900, 900}, {10, 500, 800}},
         {},
         10,
         100,
         0,
         500,
         kPercentLine},
        {"past the band", {{10, 500, 800}, {}}, {1, 5, 300, 400}, 11, 100, 0, 0, kRankLine},
        {"the rank band alone", {{10, 500, 800}, {}}, {1, 20, 300, 400}, 15, 100, 1, 400, kRankLine},
    };
    for (const MoneyCase& c : cases) {
        SCOPED_TRACE(c.name);
        TSPCHALLENGE_INFO info;
        info.Money[0] = c.money[0];
        info.Money[1] = c.money[1];
        info.MoneyRank[3] = c.byRank; // the scan passes over empty lines
        // The capture must start before the call and end right after it, so that the log holds
        // this case's line alone.
        testing::internal::CaptureStderr();
        EXPECT_EQ(info.GetGiveMoney(c.rank, c.participants, c.second), c.given);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(std::string(c.line) + " " + std::to_string(c.given)), std::string::npos) << log;
    }
    TSPCHALLENGE_INFO info;
    // The row with percent 0 stands first, so the lookup has to step over it to answer 10.
    info.Money[0] = {0, 1, 1};
    info.Money[1] = {10, 500, 800};
    info.MoneyRank[3] = {1, 5, 300, 400};
    EXPECT_EQ(info.GetPercentMoney(3, 100, 0, 1), 10) << "the band's percent";
    EXPECT_EQ(info.GetRankMoney(3, 100, 0, 1), 3) << "the band's index";
    // Rank 6 lies past the band 1 to 5, so the 0 here means no band, not row 0.
    EXPECT_EQ(info.GetRankMoney(6, 100, 0, 1), 0);
}

TEST(SpChallengePrize, ItemsFollowTheOwnCharactersSexTitlesTheMaleId)
{
    wztest::ScreenEnv env;
    TSPCHALLENGE_INFO info;
    info.Item[0] = {0, 0, {9, 9}, {9, 9}}; // first rank 0: never held
    info.Item[1] = {1, 3, {0, 1}, {1000, 1100}};
    info.Item[2] = {4, 10, {14, 3}, {5, 1200}};
    info.Title[2] = {1, 1, {0, 0}, {77, 0}};
    info.Title[5] = {2, 100, {0, 0}, {78, 0}};
    // Without own player data: male.
    EXPECT_EQ(info.GetItemByRank(2, 0, 0), 1000);
    // From here on there is an own player; the lookup above had to come before this to see the
    // default.
    env.UseGame();
    CPlayerData* me = Game_GetMyPlayerData();
    ASSERT_NE(me, nullptr);
    struct Case {
        uint8_t sex;
        int32_t rank, wantKind, wantIndex, result;
    };
    // Sex 0 reads the first slot of a pair, 1 and 2 both read the second: rank 5 with sex 2 gives
    // 1200. Ranks 3 and 10 would be the last of their rows, so 11 finds none, and rank 0 gives -1
    // even when the index is asked for.
    const Case cases[] = {
        {0, 2, 0, 0, 1000}, {0, 2, 1, 0, 0},  {0, 2, 0, 1, 1},  {1, 2, 0, 0, 1100}, {1, 2, 1, 0, 1},
        {2, 5, 0, 0, 1200}, {1, 10, 1, 0, 3}, {0, 10, 0, 0, 5}, {0, 11, 0, 0, -1},  {0, 0, 0, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.sex) << " rank " << c.rank << " " << c.wantKind << c.wantIndex);
        me->m_ICCardData.m_ICChrData.Sex = c.sex;
        EXPECT_EQ(info.GetItemByRank(c.rank, c.wantKind, c.wantIndex), c.result);
    }
    EXPECT_EQ(info.GetTitleByRank(1), 77);
    EXPECT_EQ(info.GetTitleByRank(100), 78);
    EXPECT_EQ(info.GetTitleByRank(101), -1);
    EXPECT_EQ(info.GetTitleByRank(0), -1);
    // The last valid cell of the table; the lookups after it each step one past the end of one
    // dimension.
    info.QuizTypeRatio[2][5][15] = 40;
    EXPECT_EQ(info.GetQuizTypeRatio(2, 5, 15), 40);
    EXPECT_EQ(info.GetQuizTypeRatio(3, 0, 0), 0);
    EXPECT_EQ(info.GetQuizTypeRatio(0, 6, 0), 0);
    EXPECT_EQ(info.GetQuizTypeRatio(0, 0, 16), 0);
}

} // namespace

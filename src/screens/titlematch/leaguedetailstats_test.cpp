// leaguedetailstats_test.cpp -- the league details' statistics: rows by quiz type, the better
// player's mark (lower-is-better rows, a zero answer time), the values read from both players and
// the number widgets' digits
#include "screens/titlematch/leaguedetailstats.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "player/playerdata.h"
#include "player/profile.h"

namespace {

using Poses = std::vector<std::pair<int32_t, float>>;

// Runs one pose function on a buffer of 11, the largest output of the three, and keeps only as
// many entries as the function returns. The result is compared as ordered (clip, frame) pairs, so
// a missing, extra or misplaced pose fails a test as much as a wrong digit does.
template <typename F>
Poses PosesOf(F f)
{
    LeaguePose out[11];
    const int32_t n = f(out);
    Poses got;
    for (int32_t i = 0; i < n; ++i) {
        got.emplace_back(out[i].clip, out[i].frame);
    }
    return got;
}

// Rows are picked by index 0-2 and labels are compared by content, not by address. A row that is
// not shown is recognised by its null label, which is why type 1 is checked with EXPECT_EQ against
// nullptr instead of a string comparison.
TEST(LeagueDetailStats, RowsByQuizType)
{
    EXPECT_STREQ(LeagueDetail_StatRows(0)[1].label, "平均早押しタイム");
    EXPECT_EQ(LeagueDetail_StatRows(0)[1].unitClip, 7);
    EXPECT_TRUE(LeagueDetail_StatRows(0)[1].lower);
    EXPECT_EQ(LeagueDetail_StatRows(1)[2].label, nullptr) << "type 1 shows two rows";
    EXPECT_STREQ(LeagueDetail_StatRows(2)[2].label, "平均爆破回数");
    EXPECT_EQ(LeagueDetail_StatRows(2)[2].unitClip, 8);
    EXPECT_STREQ(LeagueDetail_StatRows(5)[2].label, "平均オープンパネル枚数");
    EXPECT_TRUE(LeagueDetail_StatRows(5)[2].lower);
    EXPECT_FALSE(LeagueDetail_StatRows(6)[2].lower);
    EXPECT_EQ(LeagueDetail_StatRows(6)[2].unitClip, 9);
    EXPECT_STREQ(LeagueDetail_StatRows(25)[0].label, "早押しビジュアル勝率（最新対人１００戦）") << "others like 3";
}

// Each case gives one row's own and opponent value and the expected mark. The same pair 500/800 is
// tried on row 2 of several types, so the result turns on the row's direction alone: own for types
// 0 and 9, opponent for type 8, hidden for type 1.
TEST(LeagueDetailStats, TheMarkPointsAtTheBetterPlayer)
{
    struct Case {
        int32_t type, row;
        float own, rival;
        int32_t mark;
    } cases[] = {
        {0, 0, 5000, 4000, LEAGUE_MARK_OWN},
        {0, 0, 4000, 5000, LEAGUE_MARK_RIVAL},
        {0, 0, 4000, 4000, 0},             // equal: hidden
        {0, 1, 123, 150, LEAGUE_MARK_OWN}, // the lower time is better
        {0, 1, 0, 150, 0},                 // a zero time hides the mark
        {4, 1, 150, 0, 0},
        {5, 1, 0, 150, LEAGUE_MARK_RIVAL}, // not an answer-time type: zero is just low
        {0, 2, 500, 800, LEAGUE_MARK_OWN}, // the lower wrong rate is better
        {9, 2, 500, 800, LEAGUE_MARK_OWN},
        {8, 2, 500, 800, LEAGUE_MARK_RIVAL},
        {1, 2, 500, 800, 0}, // type 1 has no third row
        {1, 1, 500, 800, LEAGUE_MARK_RIVAL},
    };
    for (const Case& c : cases) {
        // The mark depends on four inputs, so a failure prints them all. EXPECT lets the remaining
        // cases run after one has failed.
        EXPECT_EQ(LeagueDetail_StatMark(c.type, c.row, c.own, c.rival), c.mark)
            << "type " << c.type << " row " << c.row << " " << c.own << "/" << c.rival;
    }
}

// Values are placed at index 4, the quiz type that is then read. The expected order is own
// statistics 1-3 followed by the opponent's three.
TEST(LeagueDetailStats, BothPlayersValuesOrNone)
{
    CPlayerData own, rival;
    PlayerSummary sum;
    // The summary is copied out, changed and copied back, so the fields the test does not set keep
    // what the player data held.
    memcpy(&sum, own.m_Summary, sizeof sum);
    sum.WinRate[4] = 5500;
    sum.Answer1[4] = 123;
    sum.Answer2[4] = 7;
    memcpy(own.m_Summary, &sum, sizeof sum);
    // The same local copy is reused for the opponent, so it must already have been written to the
    // own player. The two summaries then differ in these three fields only.
    sum.WinRate[4] = 4500;
    sum.Answer1[4] = 200;
    sum.Answer2[4] = 9;
    memcpy(rival.m_Summary, &sum, sizeof sum);
    float v[6];
    LeagueDetail_ReadStats(&own, &rival, 4, 1, 0, 1, v);
    EXPECT_EQ(std::vector<float>(v, v + 6), (std::vector<float>{5500, 123, 7, 4500, 200, 9}));
    // One missing player clears all six values, including those of the player whose data exists.
    // The values are then equal, and the mark comes out as hidden.
    LeagueDetail_ReadStats(&own, nullptr, 4, 1, 0, 1, v);
    EXPECT_EQ(std::vector<float>(v, v + 6), std::vector<float>(6, 0.0f)) << "the opponent's data missing";
    EXPECT_EQ(LeagueDetail_StatMark(4, 0, v[0], v[3]), 0);
}

TEST(LeagueDetailStats, NumberWidgetsDigits)
{
    EXPECT_EQ(LeagueDetail_HumanWinRate(0, 0), 0);
    // 2 x 10000 / 3 is 6666.67, and the fraction is dropped, not rounded.
    EXPECT_EQ(LeagueDetail_HumanWinRate(2, 1), 6666) << "truncated";
    EXPECT_EQ(LeagueDetail_HumanWinRate(7, 0), 10000);
    // Digits are given from the ones upward. Wins start at clip 1 and losses at clip 6, so 305
    // becomes 5, 0, 3 on clips 6, 7, 8, while a count of 0 still shows one digit.
    EXPECT_EQ(PosesOf([](LeaguePose* o) { return LeagueDetail_CountPoses(0, 305, o); }),
              (Poses{{1, 0}, {6, 5}, {7, 0}, {8, 3}, {0, 0}}));
    // Five digits of wins fill clips 1-5 and end just before the losses' first clip.
    EXPECT_EQ(PosesOf([](LeaguePose* o) { return LeagueDetail_CountPoses(12345, 9, o); }),
              (Poses{{1, 5}, {2, 4}, {3, 3}, {4, 2}, {5, 1}, {6, 9}, {0, 0}}));
    // 100 % in its own form; 0.05 %; 12.34 %; 5.60 %.
    EXPECT_EQ(PosesOf([](LeaguePose* o) { return LeagueDetail_RatePoses(10000, o); }),
              (Poses{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1}, {6, 0}, {0, 0}}));
    // At least three digits are posed, so 5 reads as 0.05 and not as a bare 5. From the fourth
    // digit on, leading zeros are left out.
    EXPECT_EQ(PosesOf([](LeaguePose* o) { return LeagueDetail_RatePoses(5, o); }),
              (Poses{{1, 5}, {2, 0}, {3, 0}, {6, 0}, {0, 0}}));
    EXPECT_EQ(PosesOf([](LeaguePose* o) { return LeagueDetail_RatePoses(1234, o); }),
              (Poses{{1, 4}, {2, 3}, {3, 2}, {4, 1}, {6, 0}, {0, 0}}));
    EXPECT_EQ(PosesOf([](LeaguePose* o) { return LeagueDetail_RatePoses(560, o); }),
              (Poses{{1, 0}, {2, 6}, {3, 5}, {6, 0}, {0, 0}}));
    // A stored 5 shows 0.05; 12345 all five positions; 42 as 0.42; beyond 99999 held there.
    EXPECT_EQ(PosesOf([](LeaguePose* o) { return LeagueDetail_StatPoses(5, 0, 7, o); }),
              (Poses{{1, 5}, {2, 0}, {3, 0}, {7, 0}, {0, 0}}));
    EXPECT_EQ(PosesOf([](LeaguePose* o) { return LeagueDetail_StatPoses(12345, 0, 6, o); }),
              (Poses{{1, 5}, {2, 4}, {3, 3}, {4, 2}, {5, 1}, {6, 0}, {0, 0}}));
    EXPECT_EQ(PosesOf([](LeaguePose* o) { return LeagueDetail_StatPoses(42, 0, 9, o); }),
              (Poses{{1, 2}, {2, 4}, {3, 0}, {9, 0}, {0, 0}}));
    EXPECT_EQ(PosesOf([](LeaguePose* o) { return LeagueDetail_StatPoses(250000, 0, 9, o); }),
              (Poses{{1, 9}, {2, 9}, {3, 9}, {4, 9}, {5, 9}, {9, 0}, {0, 0}}));
    // Without data the value is ignored and clip 10 is the only pose; here no closing clip 0
    // follows.
    EXPECT_EQ(PosesOf([](LeaguePose* o) { return LeagueDetail_StatPoses(123, 1, 6, o); }), (Poses{{10, 0}}))
        << "no data";
}

} // namespace

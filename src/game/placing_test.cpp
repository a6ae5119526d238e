// placing_test.cpp -- placings by three keys, the round score record's placing and places, the
// limits of received answer times
#include "game/placing.h"

#include <climits>
#include <gtest/gtest.h>

#include "game/party_testing.h"

namespace {

// Checks CalcPlacing against a table of keys and expected rows, and CRoundScore through scores
// written straight into its member records and times passed to AddAnswerTime. The tests that read
// rows or places call UpdatePlacing first, because the getters only report its last result. The
// lookups of the own row also need a game context, which supplies the own member number.
struct PlacingCase {
    const char* name;
    int32_t keys[4][3]; // primary, secondary, time per member
    int32_t rows[4][4]; // member, primary, secondary, time best first
};

// clang-format off
const PlacingCase kPlacingCases[] = {
    {"primary decides", {{1, 9, 0}, {4, 0, 9}, {3, 0, 0}, {2, 0, 0}},
     {{1, 4, 0, 9}, {2, 3, 0, 0}, {3, 2, 0, 0}, {0, 1, 9, 0}}},
    {"secondary, then the lower time, then the lower member", {{5, 2, 30}, {5, 2, 20}, {5, 3, 90}, {5, 2, 20}},
     {{2, 5, 3, 90}, {1, 5, 2, 20}, {3, 5, 2, 20}, {0, 5, 2, 30}}},
    {"nobody beats the sentinel: member 0 with zeros",
     {{-10000, -10000, 10000000}, {-10000, -10000, 10000000}, {-20000, 0, 0}, {-10000, -10000, 10000001}},
     {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    {"a sentinel-equal member with a shorter time places", {{-10000, -10000, 9999999}, {7, 0, 0}, {-20000, 0, 0},
     {-20000, 0, 0}},
     {{1, 7, 0, 0}, {0, -10000, -10000, 9999999}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
};
// clang-format on

TEST(CalcPlacing, RowsByThreeKeysAndTheFallbackRow)
{
    // In the last case member 1 leads with 7. Member 0 equals the sentinel in both values and gets
    // in because 9999999 is below 10000000. The two members at -20000 lose on the primary value,
    // which leaves two zero rows.
    for (const PlacingCase& c : kPlacingCases) {
        SCOPED_TRACE(c.name);
        CPlacing p;
        // Clear sets m_Valid to 0, so the 1 expected below must come from CalcPlacing.
        p.Clear();
        const auto& k = c.keys;
        CalcPlacing(&p, k[0][0], k[0][1], k[0][2], k[1][0], k[1][1], k[1][2], k[2][0], k[2][1], k[2][2], k[3][0],
                    k[3][1], k[3][2]);
        EXPECT_EQ(p.m_Valid, 1);
        for (int32_t r = 0; r < 4; ++r) {
            int32_t member, primary, secondary, time;
            p.GetRow(r, &member, &primary, &secondary, &time);
            EXPECT_EQ(member, c.rows[r][0]) << "row " << r;
            EXPECT_EQ(primary, c.rows[r][1]) << "row " << r;
            EXPECT_EQ(secondary, c.rows[r][2]) << "row " << r;
            EXPECT_EQ(time, c.rows[r][3]) << "row " << r;
            // GetRow does not hand out the fifth column, so it is read from the array.
            EXPECT_EQ(p.m_Row[r][4], c.rows[r][3]) << "the time twice";
        }
    }
}

TEST(RoundScore, PlacingOrdersByScoreThenTimeAndTiesShareThePlace)
{
    CRoundScore rs;
    const int32_t scores[4] = {30, 30, 10, 30};
    const int32_t times[4] = {50, 40, 10, 60};
    for (int32_t m = 0; m < 4; ++m) {
        rs.m_Member[m].score = scores[m];
        // One answer per member makes each total equal to the time given here.
        rs.AddAnswerTime(m, times[m]);
    }
    rs.UpdatePlacing();
    EXPECT_EQ(rs.m_PlacingValid, 1);
    // Members 1, 0 and 3 tie at 30 and are ordered by their times 40, 50 and 60. Member 2 has the
    // shortest time, 10, but the lowest score, so it comes last.
    const int32_t rows[4] = {1, 0, 3, 2};
    // The three tied rows share place 0, and the next row takes place 3, not 1.
    const int32_t rowPlaces[4] = {0, 0, 0, 3};
    for (int32_t k = 0; k < 4; ++k) {
        int32_t member, score, place, time;
        rs.GetPlacingRow(k, &member, &score, &place);
        EXPECT_EQ(member, rows[k]);
        EXPECT_EQ(score, scores[rows[k]]);
        EXPECT_EQ(place, rowPlaces[k]);
        rs.GetPlacingRowTime(k, &member, &score, &time);
        EXPECT_EQ(time, times[rows[k]]);
        EXPECT_EQ(rs.m_Placing[k].zero, 0);
    }
    const int32_t places[4] = {0, 0, 3, 0}; // by member
    for (int32_t m = 0; m < 4; ++m) {
        EXPECT_EQ(rs.m_Place[m], places[m]) << "member " << m;
    }
}

TEST(RoundScore, OwnRowLookups)
{
    partytest::GameContext game;
    CRoundScore rs;
    const int32_t scores[4] = {10, 40, 20, 40};
    for (int32_t m = 0; m < 4; ++m) {
        rs.m_Member[m].score = scores[m];
        rs.AddAnswerTime(m, 100 + m);
    }
    rs.UpdatePlacing(); // rows: 1 (40, 101), 3 (40, 103), 2 (20), 0 (10)
    struct Case {
        int32_t own;
        int32_t score, place, time, index;
    };
    // Member 3 shows that place and index differ: it stands in row 1 but shares place 0 with
    // member 1, who has the same 40 points and a shorter time.
    const Case cases[] = {{3, 40, 0, 103, 1}, {2, 20, 2, 102, 2}, {0, 10, 3, 100, 3}};
    for (const Case& c : cases) {
        game.SetMyMemberNo(c.own);
        int32_t score = -1, place = -1, time = -1, index = -1;
        rs.GetOwnPlace(&score, &place);
        EXPECT_EQ(score, c.score);
        EXPECT_EQ(place, c.place);
        rs.FindOwnRow(&score, &time, &index);
        EXPECT_EQ(time, c.time);
        EXPECT_EQ(index, c.index);
    }
    // Without the own member among the rows the last row's values remain; the index is not written.
    rs.m_Placing[3].member = 1;
    game.SetMyMemberNo(0);
    // No row has the index -7, so finding it afterwards proves that the lookup left the index
    // alone.
    int32_t score = -1, place = -1, time = -1, index = -7;
    rs.GetOwnPlace(&score, &place);
    EXPECT_EQ(score, 10);
    EXPECT_EQ(place, 3);
    rs.FindOwnRow(&score, &time, &index);
    EXPECT_EQ(index, -7);
}

TEST(RoundScore, PlacePointsStopAt999)
{
    struct Case {
        int32_t score, place, expected;
    };
    // 979 and 978 lie on either side of the limit: adding 20 gives exactly 999 and 998. The 1500
    // checks that a score already too high is lowered to 999 and not kept.
    const Case cases[] = {{990, 0, 999}, {979, 0, 999}, {978, 0, 998}, {0, 1, 15},
                          {0, 2, 10},    {0, 3, 5},     {999, 3, 999}, {1500, 3, 999}};
    for (const Case& c : cases) {
        CRoundScore rs;
        rs.m_Member[2].score = c.score;
        rs.AddPlacePoints(2, c.place);
        EXPECT_EQ(rs.m_Member[2].score, c.expected) << c.score << " place " << c.place;
    }
}

// The times come from other cabinets: one outside 0-99999 (1/100 s) is not counted, nor an answer
// past a member's thousandth, so the total of a round (and of all six) stays inside its word.
TEST(RoundScore, ReceivedTimesCountOnlyWithinTheirLimits)
{
    struct Case {
        int32_t time, taken;
    };
    // 99999 and 100000 are the last time accepted and the first refused; the extremes of the word
    // must be refused without touching the total.
    const Case cases[] = {{-1, 0}, {100000, 0}, {INT32_MAX, 0}, {INT32_MIN, 0}, {0, 1}, {99999, 1}};
    for (const Case& c : cases) {
        CRoundScore rs;
        EXPECT_EQ(rs.AddAnswerTime(3, c.time), c.taken) << c.time;
        EXPECT_EQ(rs.m_Member[3].answers, c.taken) << c.time;
        EXPECT_EQ(rs.m_Member[3].totalTime, c.taken != 0 ? c.time : 0) << c.time;
    }
    CRoundScore rs;
    // 1000 answers of 99999 add up to 99999000, about a twentieth of what the 32-bit total can
    // hold.
    for (int32_t i = 0; i < 1000; ++i) {
        ASSERT_EQ(rs.AddAnswerTime(0, 99999), 1) << i;
    }
    // The time 1 is within its range, so only the answer count can refuse it.
    EXPECT_EQ(rs.AddAnswerTime(0, 1), 0) << "the 1001st answer";
    EXPECT_EQ(rs.m_Member[0].totalTime, 99999000);
    EXPECT_EQ(rs.GetAverageTime(0), 99999);
}

TEST(RoundScore, AveragesSnapshotsAndTargets)
{
    CRoundScore rs;
    EXPECT_EQ(rs.GetAverageTime(1), 0) << "no answers";
    rs.AddAnswerTime(1, 10);
    rs.AddAnswerTime(1, 15);
    // 25 / 2 is cut to 12, not rounded.
    EXPECT_EQ(rs.GetAverageTime(1), 12);
    rs.m_Member[0].score = 70;
    rs.m_Member[1].score = 30;
    rs.m_Member[2].score = 60;
    // The pairs hold 70 + 30 = 100 and 60 + 39 = 99, while the best single score is 70. A target
    // of 100 is therefore met by the first pair alone, and 101 by neither.
    rs.m_Member[3].score = 39;
    rs.SnapshotScores();
    EXPECT_EQ(rs.m_Member[0].startScore, 70);
    EXPECT_EQ(rs.IsScoreReached(70), 1);
    EXPECT_EQ(rs.IsScoreReached(71), 0);
    EXPECT_EQ(rs.IsTeamScoreReached(100), 1) << "pair 0 and 1";
    EXPECT_EQ(rs.IsTeamScoreReached(101), 0) << "pair 2 and 3 holds 99";
    rs.Reset();
    EXPECT_EQ(rs.m_Member[0].score, 0);
    // Reset clears the answer count along with the total, so the average takes its no-answers path
    // again.
    EXPECT_EQ(rs.GetAverageTime(1), 0);
}

} // namespace

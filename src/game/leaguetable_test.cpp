// leaguetable_test.cpp -- what the league record takes of other cabinets' answer times and of the
// match server's bout entries, and what it drops
#include "game/leaguetable.h"

#include <climits>
#include <cstring>
#include <gtest/gtest.h>

#include "testing/testing.h"

namespace {

int32_t TimeOf(const LeagueTable& t, int32_t entrant)
{
    int32_t points = 0, wins = 0, time = 0;
    t.GetMemberValues(entrant, &points, &wins, &time);
    return time;
}

// Answer times are 1/100 s, 0-99999 each; a time past either end, or one that would take an
// entrant's sum past 1000 answers of the longest time, is dropped (logged) and the sum kept.
TEST(LeagueTable, AnswerTimesOutsideTheirLimitsAreDropped)
{
    struct Case {
        int32_t entrant, time, result;
    };
    const Case cases[] = {{1, -1, 0},        {1, 100000, 0}, {1, INT32_MAX, 0},
                          {1, INT32_MIN, 0}, {4, 5, 0},      {1, 99999, 99999}};
    for (const Case& c : cases) {
        LeagueTable t;
        t.Reset(0);
        wztest::StderrCapture log;
        EXPECT_EQ(t.AddAnswerTime(c.entrant, c.time), c.result) << c.time;
        EXPECT_EQ(TimeOf(t, 1), c.result) << c.time;
        EXPECT_EQ(log.Contains("out of range"), c.result == 0 && c.entrant == 1) << c.time;
    }
    LeagueTable t;
    t.Reset(0);
    for (int32_t i = 0; i < 1000; ++i) {
        ASSERT_EQ(t.AddAnswerTime(2, 99999), (i + 1) * 99999) << i;
    }
    wztest::StderrCapture log;
    EXPECT_EQ(t.AddAnswerTime(2, 1), 0);
    EXPECT_EQ(TimeOf(t, 2), 99999000);
    EXPECT_TRUE(log.Contains("League answer time 1 of entrant 2 out of range, dropped"));
}

// A bout entry whose points (0-9) or wins (0-3) no league of three bouts reaches is dropped whole.
TEST(LeagueTable, EntriesWithValuesNoLeagueReachesAreDropped)
{
    struct Case {
        int32_t points, wins;
        bool merged;
    };
    const Case cases[] = {{10, 0, false}, {-1, 0, false}, {0, 4, false}, {0, -1, false}, {INT32_MIN, INT32_MAX, false},
                          {9, 3, true},   {0, 0, true}};
    for (const Case& c : cases) {
        LeagueTable t;
        t.Reset(0);
        const int32_t entry[6] = {3, 7, 8, 9, c.points, c.wins};
        wztest::StderrCapture log;
        t.Merge(entry, sizeof(entry));
        int32_t figures[3] = {}, points = -5, wins = -5, time = 0;
        t.GetMemberFigures(3, figures);
        t.GetMemberValues(3, &points, &wins, &time);
        EXPECT_EQ(figures[0], c.merged ? 7 : 0) << c.points << " " << c.wins;
        EXPECT_EQ(points, c.merged ? c.points : 0) << c.points << " " << c.wins;
        EXPECT_EQ(wins, c.merged ? c.wins : 0) << c.points << " " << c.wins;
        EXPECT_EQ(log.Contains("out of range"), !c.merged);
    }
}

} // namespace

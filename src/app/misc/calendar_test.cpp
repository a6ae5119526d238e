// calendar_test.cpp -- the game day from 07:00 Japan time, weekdays, prefectures
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "app/misc/calendar.h"
#include "network/system/net_time.h"
#include "testing/testing.h"

namespace {

using wztest::JapanMicro;

// The calendar tests pin the clock with a manual one and compare the packed dates and times with
// fixed values, on both sides of 07:00 and with a clock offset installed. Weekdays are compared
// with gmtime_r over the range of a 32-bit time. The prefecture test walks the whole table and
// then probes numbers and texts just outside it. g_offset is the state shared between the offset
// test and its hook, TestOffset.
int32_t g_offset;
int32_t TestOffset() { return g_offset; }

TEST(GameCalendar, TheGameDayStartsAtSevenJapanTime)
{
    // The time column is not shifted with the date: 06:59:59 on 2 January pairs 65959 with the
    // date of 1 January. Leading zeros vanish in the integer, so 00:30:00 is 3000.
    struct Case {
        int64_t now;
        int32_t date, time;
    } cases[] = {
        {JapanMicro(2024, 1, 2, 6, 59, 59), 20240101, 65959},
        {JapanMicro(2024, 1, 2, 7, 0, 0), 20240102, 70000},
        {JapanMicro(2024, 1, 1, 6, 59, 59), 20231231, 65959},
        {JapanMicro(2024, 3, 1, 0, 30, 0), 20240229, 3000},
        {JapanMicro(2024, 1, 1, 23, 59, 59) + 999999, 20240101, 235959},
    };
    for (const Case& c : cases) {
        wztest::ScopedManualClock clock(c.now);
        EXPECT_EQ(WzMisc::GetUintDate(), c.date);
        EXPECT_EQ(WzMisc::GetUintDay(), c.date);
        testing::internal::CaptureStderr();
        EXPECT_EQ(WzMisc::GetUintTime(), c.time);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("[WzMisc]GetUintTime:" + std::to_string(c.time)), std::string::npos) << err;
    }
}

TEST(GameCalendar, FollowsTheTestMenuClockOffset)
{
    wztest::ScopedManualClock clock(JapanMicro(2024, 1, 2, 6, 0, 0));
    // From 06:00 on 2 January this lands exactly on 07:00 of 3 January, the first second of that
    // game day.
    g_offset = 86400 + 3600; // one day and one hour ahead
    NetSetClockOffsetHook(TestOffset);
    EXPECT_EQ(WzMisc::GetUintDate(), 20240103);
    testing::internal::CaptureStderr();
    EXPECT_EQ(WzMisc::GetUintTime(), 70000);
    testing::internal::GetCapturedStderr();
    // The hook is global, so it is removed before the test ends; the last check then sees 06:00
    // again, still the game day of 1 January.
    NetSetClockOffsetHook(nullptr);
    EXPECT_EQ(WzMisc::GetUintDate(), 20240101);
}

TEST(GameCalendar, DayOfWeekAgreesWithTheSystemCalendar)
{
    EXPECT_EQ(WzMisc::GetDayOfWeek(20240101), 1);
    EXPECT_EQ(WzMisc::GetDayOfWeek(20000229), 2);
    EXPECT_EQ(WzMisc::GetDayOfWeek(19990101), 5);
    // 1970 to 2037, inside the 32-bit time_t of the cabinet.
    for (int64_t day = 0; day < 24800; day += 11) {
        // The last day tested is below 24800, and 24800 * 86400 is 2142720000, still under the
        // 32-bit limit of 2147483647. Steps of 11 days share no factor with 7, so the loop passes
        // through all weekdays.
        const time_t t = time_t(day * 86400);
        struct tm tm;
        gmtime_r(&t, &tm);
        const int32_t ymd = (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
        ASSERT_EQ(WzMisc::GetDayOfWeek(ymd), tm.tm_wday) << ymd;
    }
}

TEST(Prefectures, NamesNumbersAndGroups)
{
    for (int32_t no = 1; no <= WzMisc::kPrefCount; no++) {
        const char* name = WzMisc::GetPrefName(no);
        ASSERT_GT(strlen(name), 0u);
        // FindPref returns the first match, so this round trip also fails if two rows carry the
        // same name.
        EXPECT_EQ(WzMisc::FindPref(name), no);
        EXPECT_GE(WzMisc::GetPrefArea(no), 1);
        EXPECT_LE(WzMisc::GetPrefArea(no), 8);
        EXPECT_GE(WzMisc::GetPrefSide(no), 1);
        EXPECT_LE(WzMisc::GetPrefSide(no), 2);
        EXPECT_GE(WzMisc::GetPrefRegion(no), 1);
        EXPECT_LE(WzMisc::GetPrefRegion(no), 10);
    }
    EXPECT_STREQ(WzMisc::GetPrefName(0), "");
    EXPECT_STREQ(WzMisc::GetPrefName(48), "");
    EXPECT_STREQ(WzMisc::GetPrefName(26), "東京都");
    EXPECT_EQ(WzMisc::FindPref("北海道"), 40);
    EXPECT_EQ(WzMisc::FindPref("和歌山県"), 47);
    EXPECT_EQ(WzMisc::FindPref("和歌"), 0); // the first two characters of a name
    EXPECT_EQ(WzMisc::FindPref(nullptr), 0);

    struct Parse {
        const char* text;
        int32_t want;
    } parses[] = {{"13", 13}, {"0", 0},     {"48", 0}, {"abc", 0},
                  {"7x", 7},  {"  47", 47}, {"-5", 0}, {"99999999999999999999", 0},
                  {"", 0}};
    for (const Parse& p : parses) {
        EXPECT_EQ(WzMisc::ParsePref(p.text), p.want) << p.text;
    }
    EXPECT_EQ(WzMisc::ParsePref(nullptr), 0);

    // These eight checks and the count of eight below together prove that no other prefecture is
    // in area 8.
    for (int32_t no : {8, 11, 13, 17, 21, 31, 38, 43}) {
        EXPECT_EQ(WzMisc::GetPrefArea(no), 8) << no;
    }
    int32_t area8 = 0;
    for (int32_t no = 1; no <= WzMisc::kPrefCount; no++) {
        area8 += WzMisc::GetPrefArea(no) == 8;
    }
    EXPECT_EQ(area8, 8);
    for (int32_t no : {0, 48, -1}) {
        EXPECT_EQ(WzMisc::GetPrefArea(no), 0);
        EXPECT_EQ(WzMisc::GetPrefSide(no), 0);
        EXPECT_EQ(WzMisc::GetPrefRegion(no), 0);
    }
    EXPECT_EQ(WzMisc::GetPrefRegion(40), 1); // Hokkaido
    EXPECT_EQ(WzMisc::GetPrefRegion(26), 4); // Tokyo
    EXPECT_EQ(WzMisc::GetPrefSide(23), 1);   // Shizuoka is east
    EXPECT_EQ(WzMisc::GetPrefSide(41), 2);   // Mie is west
}

} // namespace

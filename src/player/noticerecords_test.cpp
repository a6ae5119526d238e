// noticerecords_test.cpp -- the store-ranking check before the ranking information: the rank border
// and the month's first hours, in Japan time (UTC+9), at the game's clock
#include "player/noticerecords.h"

#include <gtest/gtest.h>

#include "player/iccarddata.h"
#include "player/playerdata.h"

namespace {

// Seconds since 1970 of a Japan-time date and hour (2026, month 1-12), worked out by hand: 2026-01-01
// 00:00 UTC is 1767225600; the Japan hour is 9 hours ahead.
uint32_t Japan(int32_t month, int32_t day, int32_t hour, int32_t minute = 0)
{
    static const int32_t kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int64_t days = kDaysBefore[month - 1] + day - 1;
    return uint32_t(1767225600LL + days * 86400 + (hour - 9) * 3600LL + minute * 60);
}

uint32_t g_now = 0;
uint32_t Now() { return g_now; }

TEST(StoreRankingCheck, TheRankBorderAndTheMonthsFirstHoursByJapanTime)
{
    struct Case {
        int32_t rank, month, day, hour, minute, needs;
    };
    const Case cases[] = {
        {14, 3, 15, 12, 0, 0},  // below the fifth dan
        {15, 3, 15, 12, 0, 1},  // the border itself
        {40, 3, 15, 12, 0, 1},  // a pro
        {40, 3, 1, 12, 0, 0},   // the month's first day
        {40, 3, 1, 0, 0, 0},    // its first hour (the day before in UTC)
        {40, 3, 2, 6, 59, 0},   // the second day before 07:00
        {40, 3, 2, 7, 0, 1},    // from 07:00
        {40, 3, 3, 0, 0, 1},    // the third day
        {40, 2, 28, 23, 59, 1}, // the month's last minute
    };
    CPlayerData player;
    const PlayerGameClockFn old = PlayerClock_GetGameClock();
    PlayerClock_SetGameClock(Now);
    for (const Case& c : cases) {
        player.m_ICCardData.m_PlayerStatus.RankV3 = uint8_t(c.rank);
        g_now = Japan(c.month, c.day, c.hour, c.minute);
        EXPECT_EQ(PlayerData_NeedsRankingInfo(&player), c.needs)
            << "rank " << c.rank << " " << c.month << "/" << c.day << " " << c.hour << ":" << c.minute;
        EXPECT_EQ(PlayerData_CheckStoreRanking(&player, g_now), 1 - c.needs);
    }
    PlayerClock_SetGameClock(old);
    EXPECT_EQ(PlayerData_NeedsRankingInfo(nullptr), 0);
}

} // namespace

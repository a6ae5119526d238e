// titleconditions_test.cpp -- the get conditions: limit dates at the 07:00 day change, the time
// window past midnight, the shop list, required titles, the record combination, the class
// predicates, and who may qualify
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "app/sysinfo.h"
#include "game/cgame.h"
#include "game/titles/titles_testing.h"
#include "gameparam/gameparam.h"
#include "host/clock.h"
#include "network/system/net_time.h"
#include "player/playerdata.h"
#include "screens/items/internal/nicknamemgr_local.h"
#include "screens/items/nicknamemgr.h"
#include "screens/notices/localevent.h"
#include "testing/screenkit.h"

namespace {

using titletest::Const;
using titletest::Title;

// Gives each test a league game, a human player, system info and a manager built from section
// text. Tests set the clock with At and then ask the manager's free functions.
class TitleConditions : public testing::Test {
protected:
    TitleConditions()
    {
        // A league game meets get_mode 2, which most sections below use.
        m_game.m_GameType = GAMETYPE_LEAGUE;
        // Has to come before the player type is set, which it would otherwise wipe.
        m_player.Clear();
        m_player.m_iPlayerType = PLAYERTYPE_MINE;
        SysInfo_Create();
    }
    ~TitleConditions() override { SysInfo_Destroy(); }
    // An etc3 file of the sections given.
    void Etc3(const std::string& sections)
    {
        // The file is written before the manager is created from it. Calling this again within a
        // test swaps in new definitions.
        m_files.Write(titletest::Etc3Shipped(0), Const(1) + sections);
        m_files.Create();
    }
    static void At(int year, int month, int day, int hour, int minute)
    {
        // The clock takes Japan time and stands still until the next call.
        Clock_SetManual(wztest::JapanMicro(year, month, day, hour, minute, 0));
    }
    // Declared before m_game, which is a reference obtained from it; members are initialised in
    // declaration order.
    wztest::ScreenEnv m_env;
    CGame& m_game = m_env.UseGame();
    titletest::Files m_files;
    CPlayerData m_player;
};

// A versus title: get_mode 2 (a league game), condr0 holding for the equipped title 150.
constexpr char kHolds[] = "get_mode=2\ncondr0=1 15 100 199\n";

TEST_F(TitleConditions, TheLimitDateRunsToSevenOnTheNextMorning)
{
    // 3011 carries no limit date and serves as the control.
    Etc3(Title(3001, "limitdate=2009 3 31\n") + Title(3011, ""));
    // clang-format off
    const struct { int day, hour, minute; int32_t valid; } cases[] = {
        {31, 23, 59, 1}, {1, 6, 59, 1}, {1, 7, 0, 0}, {2, 6, 0, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        // The table gives only the day: 31 belongs to March, 1 and 2 to April.
        At(2009, c.day == 31 ? 3 : 4, c.day, c.hour, c.minute);
        EXPECT_EQ(NickNameMgr_IsTitleValid(3001), c.valid) << c.day << " " << c.hour << ":" << c.minute;
        EXPECT_EQ(NickNameMgr_IsTitleValid(3011), 1) << "no limit date";
    }
    EXPECT_EQ(NickNameMgr_IsTitleValid(3021), 0) << "no definition";
    // From here the game day is 1 April: the day before has passed, the day itself has not.
    At(2009, 4, 1, 7, 0);
    EXPECT_EQ(NickNameMgr_IsDatePassed(2009, 3, 31), 1);
    EXPECT_EQ(NickNameMgr_IsDatePassed(2009, 4, 1), 0);
    // An earlier year has passed although its month and day are the larger numbers.
    EXPECT_EQ(NickNameMgr_IsDatePassed(2008, 12, 31), 1);
    // Day 0 of a later month is still ahead, so the month decides before the day.
    EXPECT_EQ(NickNameMgr_IsDatePassed(2009, 5, 0), 0);
    // The test menu's clock offset moves the game day with it: an hour ahead, 06:30 is 07:30.
    const NetClockOffsetHook saved = NetGetClockOffsetHook();
    NetSetClockOffsetHook([] { return int32_t(3600); });
    At(2009, 4, 1, 6, 30);
    EXPECT_EQ(NickNameMgr_IsTitleValid(3001), 0);
    // The hook is global, so it is put back here; the title is then valid again at the same 06:30.
    NetSetClockOffsetHook(saved);
    EXPECT_EQ(NickNameMgr_IsTitleValid(3001), 1);
}

TEST_F(TitleConditions, ATimeWindowPastMidnightCountsTheSmallHoursFrom2400)
{
    // 2600 stands for 02:00, which is still inside; 02:01 counts as 2601 and is out.
    Etc3(Title(3001, std::string(kHolds) + "get_start_time=2200\nget_end_time=2600\n"));
    // 150 lies in the 100-199 range of condr0, so the records hold and only the window can refuse.
    m_player.SetNowTitle(150);
    // clang-format off
    const struct { int hour, minute; int32_t got; } cases[] = {
        {23, 30, 3001}, {1, 0, 3001}, {7, 0, 0}, {21, 59, 0}, {22, 0, 3001}, {2, 0, 3001}, {2, 1, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        At(2010, 5, 10, c.hour, c.minute);
        EXPECT_EQ(NickNameMgr_GetVersusTitle(&m_player), c.got) << c.hour << ":" << c.minute;
    }
    // Up to 06:59 the time counts from 2400 on (3059), from 07:00 as it stands (0700).
    Etc3(Title(3001, std::string(kHolds) + "get_start_time=2200\nget_end_time=3100\n"));
    // clang-format off
    const struct { int hour, minute; int32_t got; } edges[] = {{6, 59, 3001}, {7, 0, 0}, {0, 0, 3001}};
    // clang-format on
    for (const auto& c : edges) {
        // Midnight counts as 2400 and 06:59 as 3059, both within 2200 to 3100; 07:00 is plain 700
        // and lies before the start.
        At(2010, 5, 10, c.hour, c.minute);
        EXPECT_EQ(NickNameMgr_GetVersusTitle(&m_player), c.got) << c.hour << ":" << c.minute;
    }
}

// A walk reads the clock (which logs every read) once, however many windows it tests, and lets
// it go at its end: the next walk sees the time moved on.
TEST_F(TitleConditions, AWalkReadsTheClockOnceForAllItsWindows)
{
    std::string etc3;
    // Six windows of an hour that do not overlap, on ids 3001 to 3051. The records hold for all of
    // them, so the id returned tells which window matched.
    for (int32_t k = 0; k < 6; ++k) {
        const int32_t from = 900 + 100 * k; // 0900-0959, 1000-1059, ... 1400-1459
        etc3 += Title(3001 + 10 * k, std::string(kHolds) + "get_start_time=" + std::to_string(from) +
                                         "\nget_end_time=" + std::to_string(from + 59) + "\n");
    }
    Etc3(etc3);
    m_player.SetNowTitle(150);
    // Counts the clock's log lines, the only trace a read leaves that the test can see.
    const auto reads = [](const std::string& log) {
        int32_t n = 0;
        for (size_t at = log.find("[WzMisc]GetUintTime"); at != std::string::npos;
             at = log.find("[WzMisc]GetUintTime", at + 1)) {
            ++n;
        }
        return n;
    };
    // 14:30 matches the last section, after five failed windows, and 08:00 matches none, so both
    // walks test many windows on one read.
    const struct {
        int hour, minute;
        int32_t got;
    } cases[] = {{14, 30, 3051}, {10, 30, 3011}, {12, 0, 3031}, {8, 0, 0}};
    for (const auto& c : cases) {
        At(2010, 5, 10, c.hour, c.minute);
        // Capturing starts after the clock is set and ends right after the walk, so that only the
        // walk's own reads are counted.
        testing::internal::CaptureStderr();
        const int32_t got = NickNameMgr_GetVersusTitle(&m_player);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(got, c.got) << c.hour << ":" << c.minute;
        EXPECT_EQ(reads(log), 1) << c.hour << ":" << c.minute;
    }
}

TEST_F(TitleConditions, TheDateWindowBoundsTheGameDate)
{
    // The two ranges meet at the day change: 3001 starts on the 10th and 3011 ends on the 9th.
    Etc3(Title(3001, std::string(kHolds) + "get_start_date=20100510\nget_end_date=20100511\n") +
         Title(3011, std::string(kHolds) + "get_start_date=\nget_end_date=20100509\n"));
    m_player.SetNowTitle(150);
    // Before 07:00 the game date is still 20100509, which is too early for 3001.
    At(2010, 5, 10, 6, 59);
    EXPECT_EQ(NickNameMgr_GetVersusTitle(&m_player), 3011) << "still the 9th: an empty start is no bound";
    At(2010, 5, 10, 7, 0);
    EXPECT_EQ(NickNameMgr_GetVersusTitle(&m_player), 3001);
    // The 12th lies past both end dates.
    At(2010, 5, 12, 7, 0);
    EXPECT_EQ(NickNameMgr_GetVersusTitle(&m_player), 0);
}

TEST_F(TitleConditions, TheShopListHoldsDecimalPlaceIds)
{
    // 6699 is 1A2B in hexadecimal and 15437 is 3C4D. The empty list of 3011 matches no shop, so it
    // never steps in when 3001 fails.
    Etc3(Title(3001, std::string(kHolds) + "get_shopid=6699 15437\n") +
         Title(3011, std::string(kHolds) + "get_shopid=\n"));
    m_player.SetNowTitle(150);
    // clang-format off
    const struct { const char* place; int32_t got; } cases[] = {{"1A2B", 3001}, {"3C4D", 3001}, {"0100", 0}, {"", 0}};
    // clang-format on
    for (const auto& c : cases) {
        // Overwrites the place id in the live system info; the walk reads it anew each time, so
        // the manager need not be rebuilt.
        strcpy(SysInfo_Get()->placeId, c.place);
        EXPECT_EQ(NickNameMgr_GetVersusTitle(&m_player), c.got) << c.place;
    }
}

TEST_F(TitleConditions, RequiredTitlesFailOnAnyZeroAndOnEmptyLists)
{
    // clang-format off
    const struct { const char* key; int32_t got; } cases[] = {
        {"get_havetitle_and=120 130\n", 3001}, {"get_havetitle_and=120 0 130\n", 0}, {"get_havetitle_and=120 140\n", 0},
        {"get_havetitle_and=\n", 0}, {"get_havetitle_or=0 0\n", 0}, {"get_havetitle_or=0 130\n", 3001},
        {"get_havetitle_or=\n", 0}, {"get_havetitle_or=140 150\n", 0},
    };
    // clang-format on
    m_player.AddOwnedTitleNoCheck(120);
    // 120 and 130 are owned, whereas 150 is merely equipped. That is why the "or" list with 140
    // and 150 fails.
    m_player.AddOwnedTitleNoCheck(130);
    m_player.SetNowTitle(150);
    for (const auto& c : cases) {
        // Each case replaces the only section, so the result is either 3001 or 0.
        Etc3(Title(3001, std::string(kHolds) + c.key));
        EXPECT_EQ(NickNameMgr_GetVersusTitle(&m_player), c.got) << c.key;
    }
}

TEST_F(TitleConditions, RequiredRecordsDecideOptionalOnesOnlyAdd)
{
    // In 3001 the equipped title is required and area 26 is optional. 3011 to 3031 each lack
    // something in a league game, so a failing 3001 gives 0.
    Etc3(Title(3001, "get_mode=2\ncondr0=1 15 100 199\ncondr1=0 13 26 0\n") +
         Title(3011, "get_mode=2\ncondr0=1 44 0 0\n") + Title(3021, "get_mode=3\ncondr0=1 15 100 199\n") +
         Title(3031, "condr0=1 15 100 199\n"));
    // clang-format off
    const struct { int32_t now, area; int32_t got; } cases[] = {{150, 26, 3001}, {150, 3, 3001}, {200, 26, 0}, {200, 3, 0}};
    // clang-format on
    for (const auto& c : cases) {
        // With 150 and area 3 the state goes to 1 and the optional failure leaves it there. With
        // 200 and area 26 it goes to 0 and the optional hold cannot raise it.
        m_player.SetNowTitle(c.now);
        m_player.m_iAreaId = c.area;
        EXPECT_EQ(NickNameMgr_GetVersusTitle(&m_player), c.got) << c.now << " " << c.area;
    }
    // Kind 44 alone is handled by no evaluator, get mode 3 is a store game, 3031 has no get mode.
    m_game.m_GameType = GAMETYPE_SHOP4P;
    // Equips a fitting title again, as the last case left 200, which would fail the required
    // record.
    m_player.SetNowTitle(150);
    EXPECT_EQ(NickNameMgr_GetVersusTitle(&m_player), 3021);
}

TEST_F(TitleConditions, APlainCpuNeverQualifiesACpuShownAsHumanDoes)
{
    Etc3(Title(3001, kHolds));
    m_player.SetNowTitle(150);
    m_player.m_iPlayerType = PLAYERTYPE_CPU;
    EXPECT_EQ(NickNameMgr_GetVersusTitle(&m_player), 0);
    // The check asks for the shown player type, so this flag alone lets the same CPU through.
    m_player.m_iFakeCpu = 1;
    EXPECT_EQ(NickNameMgr_GetVersusTitle(&m_player), 3001);
}

TEST_F(TitleConditions, TheFifteenClassPredicates)
{
    m_files.Create();
    // params lives on this test's stack, so the global pointer has to be put back before the test
    // returns. The checks are EXPECTs, which do not leave the function early.
    GameParam* saved = g_pGameParam;
    GameParam params;
    // The streak of 60000 in case 15 is far above this threshold.
    params.PlayerStatusCheck_Tbl[0] = 5; // champion streak
    params.PlayerStatusCheck_Tbl[1] = 3; // newcomer plays
    g_pGameParam = &params;
    using Setup = std::function<void(CPlayerData&, CGame&)>;
    // Each setup changes a neutral player just enough for one class, mostly at the edge of its
    // range: rank 9 is the last of the top ten, 10 the first plain ranker.
    const struct {
        int32_t n;
        Setup setup;
    } cases[] = {
        {1, [](CPlayerData& p, CGame&) { p.m_iNationalRank = 0; }},
        {2, [](CPlayerData& p, CGame&) { p.m_iNationalRank = 9; }},
        {3, [](CPlayerData& p, CGame&) { p.m_iNationalRank = 10; }},
        {4, [](CPlayerData& p, CGame&) { p.m_ServData.m_ProRanking.MvpFlag = 1; }},
        {5, [](CPlayerData& p, CGame&) { p.m_ServData.m_ProRanking.BestTenFlag = 1; }},
        {6, [](CPlayerData& p, CGame&) { p.m_iSubRank = 0; }},
        {7, [](CPlayerData& p, CGame&) { p.m_iSubRank = 9; }},
        {8, [](CPlayerData& p, CGame&) { p.m_aGenreRank[7] = 0; }},
        {9, [](CPlayerData& p, CGame&) { p.m_aGenreRank[3] = 4; }},
        {10, [](CPlayerData& p, CGame& g) { g.m_GameType = GAMETYPE_DOUBLES, p.m_iPairRank = 0; }},
        {11, [](CPlayerData& p, CGame& g) { g.m_GameType = GAMETYPE_DOUBLES, p.m_iPairRank = 9; }},
        {12, [](CPlayerData& p, CGame& g) { g.m_GameType = GAMETYPE_DOUBLES, p.m_iPairRank = 49; }},
        {13,
         [](CPlayerData& p, CGame&) {
             // Matches the clock set below, 18 December.
             p.m_ICCardData.m_PlayerStatus.Birth_Month = 12, p.m_ICCardData.m_PlayerStatus.Birth_Day = 18;
         }},
        {14, [](CPlayerData& p, CGame&) { p.m_ICCardData.m_PlayerStatus.StartLeague = 0; }},
        {15, [](CPlayerData& p, CGame&) { p.m_ICCardData.m_PlayData.ChampContiNum = 60000; }},
    };
    // Runs before every case, so nothing carries over from the one before, such as the doubles
    // game type.
    auto neutral = [](CPlayerData& p, CGame& g) {
        p.Clear();
        p.m_iPlayerType = PLAYERTYPE_MINE;
        // Position 0 means champion, so ranks left cleared would already meet several classes; -1
        // means unranked.
        p.m_iNationalRank = p.m_iSubRank = p.m_iPairRank = -1;
        for (int32_t& r : p.m_aGenreRank) {
            r = -1;
        }
        // Above the newcomer limit of 3 set in params.
        p.m_ICCardData.m_PlayerStatus.StartLeague = 9;
        // Keeps the birthday away from the December test date.
        p.m_ICCardData.m_PlayerStatus.Birth_Month = 1;
        g.m_GameType = GAMETYPE_LEAGUE;
    };
    At(2026, 12, 18, 12, 0);
    for (const auto& c : cases) {
        neutral(m_player, m_game);
        // Shows that it is the setup, and not the neutral state, that makes the class hold.
        EXPECT_FALSE(NickNameMgr::CheckClassPredicate(&m_player, c.n)) << c.n << " on a plain player";
        c.setup(m_player, m_game);
        // Asks 0 and 16 as well, which name no class. The comparison also proves the classes
        // exclusive: a champion is neither a top-10 player nor a ranker here.
        for (int32_t n = 0; n <= 16; ++n) {
            const bool expected = n == c.n;
            EXPECT_EQ(NickNameMgr::CheckClassPredicate(&m_player, n), expected) << "set " << c.n << ", asked " << n;
        }
    }
    EXPECT_FALSE(NickNameMgr::CheckClassPredicate(nullptr, 1));
    g_pGameParam = saved;
}

TEST_F(TitleConditions, TheScansOfTheManager)
{
    // One section or more for each scan: 3001 for the monthly work, 3011 to 3021 for the level
    // titles, 3041 for the expiry, 4000 for the kind 7 lookup.
    Etc3(Title(3001, "get_mode=2\ncondr0=0 18 3 5\nname=work\n") + Title(3011, "spid=1\ncondr0=1 8 1 1000000\n") +
         Title(3013, "spid=1\ncondr0=1 8 1 5\n") + Title(3021, "spid=2\ncondr0=1 7 0 0\n") +
         Title(3041, "limitdate=2000 1 1\nname=old\n") + Title(4000, "condr2=1 7 0 0\n"));
    // 3013 is left out on purpose: it would beat 3011 at level 1 if it were owned.
    m_player.AddOwnedTitleNoCheck(3011);
    m_player.AddOwnedTitleNoCheck(3021);
    m_player.AddOwnedTitleNoCheck(3041);
    m_player.SetNowTitle(3041);
    // Starts at a value the scan does not produce, so the 300 must come from the call.
    int32_t group = -1;
    EXPECT_EQ(NickNameMgr_GetMonthlyWork(&m_player, &group), 3);
    EXPECT_EQ(group, 300);
    // The nines show that unused slots are cleared and not merely left alone.
    int32_t sp[3] = {9, 9, 9};
    NickNameMgr_GetSpTitles(&m_player, 3, sp);
    EXPECT_EQ(sp[0], 3021) << "level 2 first";
    EXPECT_EQ(sp[1], 3011);
    EXPECT_EQ(sp[2], 0);
    // With n = 1 there is no level to look at, so all three come back 0.
    NickNameMgr_GetSpTitles(&m_player, 1, sp);
    EXPECT_EQ(sp[0] + sp[1] + sp[2], 0);
    // The record stands at condr2 with 0 and 1 missing, so the search has to pass over gaps.
    EXPECT_EQ(NickNameMgr_IsSpLevelTitle(4000), 1);
    EXPECT_EQ(NickNameMgr_IsSpLevelTitle(3011), 0);
    testing::internal::CaptureStderr();
    NickNameMgr_ReleaseExpired(&m_player);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("NickName Etc12DateRelease  3041 < old >"),
              std::string::npos);
    // 3041 was equipped and ran out in 2000, so it is taken off.
    EXPECT_EQ(m_player.GetNowTitle(), 0);
    EXPECT_EQ(m_player.HasTitle(3041), 1) << "owned titles stay";
}

TEST_F(TitleConditions, ServerTitlesAreTakenUntilOneHasNoDefinition)
{
    // 3099 is left undefined on purpose; it is the title that stops the intake.
    Etc3(Title(3001) + Title(3011) + Title(3021, "limitdate=2000 1 1\n"));
    // Operation-data entries: state, record id, kind, title.
    const int32_t entries[][4] = {
        {1, 7, 111, 3001}, {1, 8, 5, 3011}, {1, 9, 111, 3011}, {1, 10, 111, 3099}, {1, 11, 111, 3001}};
    // Overwrites the first five rows only; the rest stay as Clear left them.
    memcpy(m_player.m_OperationData.Entries, entries, sizeof entries);
    uint16_t out[256];
    EXPECT_EQ(NickNameMgr_TakeServerTitles(&m_player, out), 1);
    // The second title comes from row 2, as row 1 has another kind and is passed over.
    EXPECT_EQ(out[0], 3001);
    EXPECT_EQ(out[1], 3011);
    EXPECT_EQ(out[2], 0) << "3099 has no definition: the intake stops";
    EXPECT_EQ(m_player.m_OperationData.Entries[0][0], 3);
    EXPECT_EQ(m_player.m_OperationData.Entries[1][0], 1) << "another kind";
    // The refused entry keeps its state, and the valid 3001 in the row after it is not reached,
    // which is why out[2] is 0.
    EXPECT_EQ(m_player.m_OperationData.Entries[3][0], 1);
}

} // namespace

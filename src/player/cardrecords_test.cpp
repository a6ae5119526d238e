// cardrecords_test.cpp -- the card records' operations: history, days, VIP period, matching ring,
// error log, store fights, difference lists
#include <gtest/gtest.h>
#include <memory>

#include "app/sysinfo.h"
#include "player/iccarddata.h"
#include "testing/testing.h"

namespace {

// The test clock counts in microseconds, while the card stores seconds, so times are multiplied or
// divided by this on the way.
constexpr int64_t kSec = 1000000;

// Plays codes 3, 2, 0 and 1, enough for each result once, so that every expected rate and placing
// can be checked by hand.
TEST(PlayHistory, RingCountersAndRates)
{
    CICCardData c;
    PlayData& d = c.m_PlayData;
    EXPECT_EQ(d.GetHistory(0), 7) << "a new card";
    d.AddResult(3, 1);
    EXPECT_EQ(d.GetHistory(0), 3);
    d.AddResult(2, 1);
    EXPECT_EQ(d.ChampContiNum, 0) << "code 2 ends the champion run";
    EXPECT_EQ(d.ChampContiNumMax, 1);
    EXPECT_EQ(d.PlayOffContiNum, 2);
    d.AddResult(0, 7); // group logged and taken as 0
    d.AddResult(1, 0);
    EXPECT_EQ(d.LeaguePlayNum[1], 2);
    EXPECT_EQ(d.LeaguePlayNum[0], 2);
    EXPECT_EQ(d.GetRecentRate(10), 2 * 10000 / 4) << "divides by the 4 games played";
    // The terms stand in the order played; the code adds them from the newest back.
    EXPECT_EQ(d.SumRecentPlacing(10), 10 + 20 + 40 + 30);
    EXPECT_EQ(d.AverageRecentPlacing(10), 25);
    // The two newest games are codes 1 and 0, worth 300 and 400.
    EXPECT_EQ(d.AverageRecentPlacing100(2), (300 + 400) / 2);
    EXPECT_EQ(d.GetFirstRate(), 2500);
    EXPECT_EQ(d.GetTopTwoRate(), 5000);

    // With the four games above this makes exactly 100, the point at which the position comes
    // round to 0.
    for (int i = 0; i < 96; ++i) {
        d.AddResult(1, 2);
    }
    EXPECT_EQ(d.PlayNum, 100u);
    EXPECT_EQ(d.History0[0] & 7, 1) << "game 100 is written at position 0";
    d.AddResult(3, 2);
    EXPECT_EQ((d.History0[0] >> 3) & 7, 3) << "game 101 overwrites game 1's position";
    EXPECT_EQ(d.GetHistory(100), d.GetHistory(0)) << "the ring holds 100";

    // Sets the counters by hand to their limits. The quotient is 19999, above a real rate's 10000,
    // because the two counters together exceed PlayNum.
    d.ResultNum[2] = d.ResultNum[3] = 65535;
    d.PlayNum = 65536;
    EXPECT_EQ(d.GetTopTwoRate(), int32_t(uint64_t(131070) * 10000 / 65536)) << "no signed overflow";
}

TEST(PlayHistory, PlayDaysAndPeriods)
{
    CICCardData c;
    // One minute apart but on either side of the 07:00 boundary: the first time still belongs to
    // the play day of 4 March.
    const int64_t morning = wztest::JapanMicro(2009, 3, 5, 6, 59, 0) / kSec;
    const int64_t later = wztest::JapanMicro(2009, 3, 5, 7, 0, 0) / kSec;
    const int64_t nextDay = wztest::JapanMicro(2009, 3, 6, 8, 0, 0) / kSec;
    c.AddPlayPeriod(uint32_t(morning), 300);
    EXPECT_EQ(c.IsSameDay(uint32_t(morning - 3600)), 1);
    EXPECT_EQ(c.IsSameDay(uint32_t(later)), 0);
    EXPECT_EQ(c.m_PlayData.DayRelation(uint32_t(later)), 1) << "07:00 starts the next play day";
    // Added after the relation was checked; from here on the later time is what further checks
    // compare against.
    c.AddPlayPeriod(uint32_t(later), 100);
    EXPECT_EQ(c.m_PlayData.Plays[1].StartTime, uint32_t(morning));
    EXPECT_EQ(c.m_PlayData.TotalPlayTime, 400u);
    // No period is added between the two updates, so both compare with 5 March: first the day
    // after it, then three days after it.
    c.UpdateContiDays(uint32_t(nextDay));
    EXPECT_EQ(c.m_PlayerStatus.ContiDays, 1);
    c.UpdateContiDays(uint32_t(nextDay + 2 * 86400));
    EXPECT_EQ(c.m_PlayerStatus.ContiDays, 0) << "a gap";
    EXPECT_EQ(c.m_PlayData.DayRelation(0), -1);
}

TEST(CardVip, PeriodStartsTomorrowAndExtends)
{
    const int64_t t0 = int64_t(1236182523);
    wztest::ScopedManualClock clock(t0 * kSec);
    // The test's own copy of the VIP day sum. Expected values are written relative to it, so they
    // do not depend on the date chosen.
    const int32_t d = int32_t((t0 + 14400) / 86400);
    CICCardData c;
    c.AddVipDays(30);
    EXPECT_EQ(c.m_PlayData.VipStart, d + 1);
    EXPECT_EQ(c.m_PlayData.VipLimit, d + 30);
    EXPECT_EQ(c.IsVipActive(), 0) << "from tomorrow";
    // Today becomes d + 5, inside the period d + 1 to d + 30. The second grant therefore extends
    // the end to d + 60 and keeps the start.
    clock.Advance(5 * 86400 * kSec);
    EXPECT_EQ(c.IsVipActive(), 1);
    c.AddVipDays(30);
    EXPECT_EQ(c.m_PlayData.VipLimit, d + 60);
    EXPECT_EQ(c.m_PlayData.VipStart, d + 1);
    EXPECT_EQ(c.GetVipRemainDays(), d + 60 - (d + 5 - 1));
    // Now day d + 75, past the end at d + 60, so the next grant opens a new period at d + 76
    // instead of extending.
    clock.Advance(70 * 86400 * kSec);
    EXPECT_EQ(c.GetVipRemainDays(), 0);
    c.AddVipDays(2);
    EXPECT_EQ(c.m_PlayData.VipStart, d + 76);
    EXPECT_EQ(c.m_PlayData.VipLimit, d + 77);

    // The card's 16-bit day numbers and the play-time total wrap as stored, unsigned.
    c.m_PlayData.VipLimit = 0xFFFF;
    // 0xFFFF lies far ahead of today, so the period counts as running and the days are added to
    // it: 65535 + 3 wraps to 2.
    c.AddVipDays(3);
    EXPECT_EQ(c.m_PlayData.VipLimit, 2);
    c.m_PlayData.TotalPlayTime = 0xFFFFFFF0u;
    c.AddPlayPeriod(1, 0x20);
    EXPECT_EQ(c.m_PlayData.TotalPlayTime, 0x10u);
}

TEST(CardMatching, RingWrapsAndAverages)
{
    Matching m;
    // Sets the spare bit before the reset, to show further down that neither the reset nor the
    // ring writes clear it.
    m.History[1] = 0x8000;
    m.Reset();
    EXPECT_EQ(m.GetAverageN(0), 25);
    for (int i = 0; i < 9; ++i) {
        m.AddHistory(3);
    }
    EXPECT_EQ(m.Ptr, 9);
    EXPECT_EQ(m.History[0] & Matching::WRAP_MARK, 0);
    // The tenth code fills the last position, which sends Ptr back to 0 and sets the mark.
    m.AddHistory(0);
    EXPECT_EQ(m.Ptr, 0);
    EXPECT_NE(m.History[0] & Matching::WRAP_MARK, 0);
    EXPECT_NE(m.History[1] & 0x8000, 0) << "the spare bit is kept";
    EXPECT_EQ(m.GetPointSum(), 3) << "nine firsts (0) and one last (3)";
    EXPECT_EQ(m.GetAverage5(), (30 + 50) / 5) << "the newest five: last, then four firsts";
    int32_t rest = -1;
    // The newest three are one last place and two firsts, 60 in all, which divides evenly to 20
    // and leaves no remainder.
    EXPECT_EQ(m.GetAverageN(3, &rest), (40 + 10 + 10) / 3);
    EXPECT_EQ(rest, 0);
    // One step up to 10 shows that the group stood at 9 after the reset.
    EXPECT_EQ(m.UpdateGroup(2, 1), 10);
    m.Group = 0;
    EXPECT_EQ(m.UpdateGroup(2, 0), 0);
    EXPECT_EQ(m.UpdateGroup(5, 1), 5);
    m.ResetHistory();
    EXPECT_EQ(m.Group, 0) << "the group stays";
    EXPECT_EQ(m.History[0], 0x228A);
}

TEST(CardErrors, OneDayAccumulatesAndTheNextShifts)
{
    wztest::ScopedManualClock clock(wztest::JapanMicro(2009, 3, 5, 12, 0, 0));
    CNetErrorLog log;
    // The first call passes 0 and counts in BehindNum too; the second passes 1 and adds to Num
    // alone.
    log.AddError(0);
    log.AddError(1);
    EXPECT_EQ(log.Num, 2);
    EXPECT_EQ(log.BehindNum, 1);
    EXPECT_EQ(log.Days[0].Num, 2);
    EXPECT_EQ(log.Days[0].Day, 305 + 2009 % 6 * 10000);
    clock.Advance(int64_t(86400) * kSec);
    // A flag of 2 is treated like 1: the new day opens with one error and none in BehindNum.
    log.AddError(2);
    EXPECT_EQ(log.Days[1].Num, 2);
    EXPECT_EQ(log.Days[0].Num, 1);
    EXPECT_EQ(log.Days[0].BehindNum, 0);
    EXPECT_EQ(log.Days[0].Day, 306 + 2009 % 6 * 10000);
}

TEST(CardStoreFight, CountsHistoriesAndTheCpuLevelCycle)
{
    CICCardData c;
    StoreFight& f = c.m_StoreFight;
    StoreFight::Entry rival = {};
    rival.Id = 77;
    // With all bits set, the shift can be seen: 0xFFFF * 4 + 1 keeps 0xFFFD in its low 16 bits.
    rival.History = 0xFFFF;
    f.AddResult(1, &rival, 2, 0, 0);
    EXPECT_EQ(f.AllWinNum, 1);
    EXPECT_EQ(f.WinNum, 1);
    EXPECT_EQ(f.Entries[2].Id, 77u);
    EXPECT_EQ(f.Entries[2].Win, 1);
    EXPECT_EQ(f.Entries[2].History, 0xFFFD) << "newest result in bits 0-1";
    f.CpuLevel = 27;
    f.AddResult(1, nullptr, 0, 1, 0);
    EXPECT_EQ(f.CpuLevel, 28);
    f.AddResult(1, nullptr, 0, 1, 0);
    EXPECT_EQ(f.CpuLevel, 19) << "28 then a win cycles to 19";
    EXPECT_EQ(f.VsCpuWin, 2);
    // Two wins shift in 01 twice, giving 0101 below ones that were there before: a new card's
    // history does not start at zero.
    EXPECT_EQ(f.VsCpuHistory, 0xFFF5);
    // Neither a draw nor a special match moves the level, so it stays at 19 below.
    f.AddResult(2, nullptr, 0, 0, 1);
    EXPECT_EQ(f.VsCpuDraw, 1) << "a special match counts as a CPU one";
    EXPECT_EQ(f.CpuLevel, 19);
}

TEST(CardDiffLists, CapsAndTheTitleDecadeRule)
{
    ICDiffItem l;
    l.Reset();
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(l.AddItem(uint16_t(i + 1)), 1);
    }
    EXPECT_EQ(l.AddItem(99), 0) << "a fifteenth item is refused";
    EXPECT_EQ(l.AddTitle(121), 1);
    EXPECT_EQ(l.AddTitle(123), 1);
    EXPECT_EQ(l.DiffTitleNum, 1);
    EXPECT_EQ(l.DiffTitle[0], 123) << "123 replaces 121";
    EXPECT_EQ(l.AddTitle(119), 1);
    EXPECT_EQ(l.DiffTitleNum, 2) << "119 is of another decade";
    EXPECT_EQ(l.AddTitle(122), 1);
    EXPECT_EQ(l.DiffTitle[0], 123) << "122 does not replace 123";

    // Counts off a hostile card are never used as indexes beyond the lists.
    l.DiffItemNum = 200;
    l.DiffTitleNum = 200;
    EXPECT_EQ(l.AddItem(5), 0);
    EXPECT_EQ(l.AddTitle(555), 0);
    EXPECT_EQ(l.AddTitle(123), 1) << "found among the first fifteen";
}

TEST(CardStatus, FlagsRestNameAndCharacterNumber)
{
    PlayerStatus s = {};
    // 33 leaves 1 after division by 32, so bit 1 is set and the value is 2.
    EXPECT_EQ(s.SetEtcDispFlag(33), 2u);
    EXPECT_EQ(s.IsEtcDispFlag(1), 1);
    s.ClearEtcDispFlag(1);
    EXPECT_EQ(s.EtcDispFlag, 0u);
    s.Rest = 299;
    s.IncRest();
    s.IncRest();
    EXPECT_EQ(s.Rest, 300);
    s.SetIdentity(5, 6, 7, "A-NAME-LONGER-THAN-15");
    EXPECT_STREQ(s.Name, "A-NAME-LONGER-T");
    // One bit above the low word, to show that the upper half of the experience does not reach
    // ExpMax.
    s.Exp = 0x100000005ull;
    s.ExpMax = 3;
    EXPECT_EQ(s.UpdateExpMax(), 3u);
    EXPECT_EQ(s.ExpMax, 5u) << "the low word";
    CICCardChrData chr = {};
    chr.Sex = 1;
    chr.CharaType = 4;
    EXPECT_EQ(CICCardChrData::GetCharaNo(&chr), 8);
    EXPECT_EQ(CICCardChrData::GetCharaNo(nullptr), 0);
}

TEST(CardStatus, TodaysQuizDayChangesAtSeven)
{
    wztest::ScopedManualClock clock(wztest::JapanMicro(2009, 3, 5, 6, 0, 0));
    PlayerStatus s = {};
    s.SetTodaysQuizTime();
    EXPECT_EQ(s.IsNewQuizDay(), 0);
    clock.Advance(59 * 60 * kSec);
    EXPECT_EQ(s.IsNewQuizDay(), 0) << "06:59";
    clock.Advance(60 * kSec);
    EXPECT_EQ(s.IsNewQuizDay(), 1) << "07:00";
}

// The store-fight display sits at its object's position, moved by the role's screen offset.
TEST(CardStoreFight, DrawMatrixByRole)
{
    // MakeDrawMatrix asks for the machine role, so the system record must exist first; it is
    // destroyed again below so that it does not outlast the test.
    SysInfo_Create();
    const float at[3] = {1.0f, 2.0f, 3.0f};
    struct Row {
        int32_t role;
        float x, y;
    } rows[] = {{1, 1.0f - 12.8f, 2.0f - 9.6f}, {2, 1.0f - 20.48f, 2.0f - 15.36f}, {0, 1.0f - 20.48f, 2.0f - 15.36f}};
    // Roles 2 and 0 share one offset, since the code singles out role 1 and treats the others
    // alike. The movement appears in elements 12 to 14.
    for (const Row& r : rows) {
        SysInfo_Get()->machineRole = r.role;
        float m[16];
        StoreFight::MakeDrawMatrix(m, at);
        const float expect[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, r.x, r.y, 3.0f, 1};
        for (int i = 0; i < 16; ++i) {
            EXPECT_FLOAT_EQ(m[i], expect[i]) << "role " << r.role << " element " << i;
        }
    }
    SysInfo_Destroy();

    CICCardData c;
    EXPECT_EQ(c.m_PlayerStatus.Dump(7), 7) << "the dumps draw nothing on this cabinet";
    EXPECT_EQ(c.m_PlayData.Dump(8), 8);
    EXPECT_EQ(c.m_RestData.Dump(9), 9);
}

} // namespace

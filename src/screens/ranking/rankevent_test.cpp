// rankevent_test.cpp -- the event ranking: the window (07:00 a day after the start until 04:00
// after the end the interim file, then seven days the result), the date tests of the two files,
// the event id and the table a refused file leaves
#include "screens/ranking/rankevent.h"

#include <gtest/gtest.h>

#include <string>

#include "game/events/eventparam.h"
#include "game/events/events_testing.h"
#include "network/system/net_time.h"
#include "screens/ranking/ranking_testing.h"
#include "tools/devdata/rankingdata.h"

namespace {

using wzdev::RankingSection;
using wzdev::RankNum;
using wzdev::RankText;

constexpr int32_t kEvent = 70;

RankingSection Records(const std::string& name, int32_t n)
{
    RankingSection s{"RANKDATA_EVENT", {}};
    for (int32_t i = 0; i < n; ++i) {
        s.entries.push_back({"PLDATA",
                             "evrank",
                             {RankText(name + std::to_string(i)), RankText("place"), RankNum(i == 0 ? 1001 : 2),
                              RankNum(150 - i), RankNum(i == 0 ? 51 : 30), RankNum(4000), RankText("75.5")}});
    }
    return s;
}

std::string File(int32_t y, int32_t m, int32_t d, int32_t id, const std::string& name, int32_t n = 3)
{
    return wzdev::RankingFileText({wzdev::RankingDates({{y, m, d}}), wzdev::RankingId(id), Records(name, n)});
}

class RankEvent : public ::testing::Test {
protected:
    RankEvent()
    {
        CEventParam& e = *eventtest::MakeList(1);
        e.m_Conf.id = kEvent;
        e.m_Conf.start = 20261210;
        e.m_Conf.end = 20261220;
    }
    ~RankEvent() override { eventtest::DropList(); }
    CEventParam& Event() { return EventParamMgr_Get()->m_pRecords[0]; }
    ranktest::Drives m_drives{false};
};

struct Moment {
    int32_t day, hour, minute, second;
    int32_t shown;
    int32_t result;
};

TEST_F(RankEvent, TheWindowOfAnEventFromThe10thToThe20th)
{
    m_drives.Delivered("latestrank_e70.txt", File(2026, 12, 15, kEvent, "I"));
    m_drives.Delivered("latestrankresult_e70.txt", File(2026, 12, 21, kEvent, "R"));
    const Moment moments[] = {
        {11, 6, 59, 59, 0, 0}, {11, 7, 0, 0, 1, 0}, {21, 4, 0, 0, 1, 0},
        {21, 4, 0, 1, 1, 1},   {28, 4, 0, 0, 1, 1}, {28, 4, 0, 1, 0, 0},
    };
    for (const Moment& m : moments) {
        wztest::ScopedManualClock clock(wztest::JapanMicro(2026, 12, m.day, m.hour, m.minute, m.second));
        wztest::StderrCapture err;
        EXPECT_EQ(IsDspChack(), m.shown) << m.day << " " << m.hour << ":" << m.minute << ":" << m.second;
        if (m.shown) {
            EXPECT_EQ(g_iRankEventResult, m.result);
            EXPECT_STREQ(g_RankEventTable[0].m_szName, m.result ? "R0" : "I0");
        } else {
            EXPECT_TRUE(err.Contains(" RANK EVENT s_iSpEnd[20261220] s_iSpStart[20261210] s_iEventID[70]"));
        }
    }
    EXPECT_EQ(s_iEventID, kEvent);

    // The test menu's OFFSET DATE moves the window with the clock: a day ahead, 06:59 on the 10th
    // is 06:59 on the 11th, still outside; 07:00 inside.
    const NetClockOffsetHook old = NetGetClockOffsetHook();
    NetSetClockOffsetHook([]() { return int32_t(86400); });
    {
        wztest::ScopedManualClock clock(wztest::JapanMicro(2026, 12, 10, 6, 59, 59));
        EXPECT_EQ(IsDspChack(), 0);
    }
    {
        wztest::ScopedManualClock clock(wztest::JapanMicro(2026, 12, 10, 7, 0, 0));
        EXPECT_EQ(IsDspChack(), 1);
    }
    NetSetClockOffsetHook(old);
}

TEST_F(RankEvent, NoEventAndUndatedEvents)
{
    wztest::ScopedManualClock clock(wztest::JapanMicro(2026, 12, 15, 12, 0, 0));
    Event().m_iState = CEventParam::LISTED;
    wztest::StderrCapture err;
    EXPECT_EQ(IsDspChack(), 0);
    EXPECT_TRUE(err.Contains("RANK EVENT NO EVENT"));
    // An event without a start date is never the current one.
    Event().m_iState = CEventParam::READY;
    Event().m_Conf.start = 0;
    err.Take();
    EXPECT_EQ(IsDspChack(), 0);
    EXPECT_TRUE(err.Contains("RANK EVENT NO EVENT"));
}

TEST_F(RankEvent, TheFilesDates)
{
    s_iSpStart = 20261210;
    s_iSpEnd = 20261220;
    const struct {
        int32_t result, month, day, ok;
    } cases[] = {
        {0, 12, 10, 0}, {0, 12, 11, 1}, {0, 12, 27, 1}, {0, 12, 28, 0},
        {1, 12, 9, 0},  {1, 12, 10, 1}, {1, 11, 30, 0}, {1, 12, 31, 1},
    };
    for (const auto& c : cases) {
        m_drives.Delivered(c.result ? "latestrankresult_e70.txt" : "latestrank_e70.txt",
                           File(2026, c.month, c.day, kEvent, "D"));
        EXPECT_EQ(RankEvent_Load(c.result, kEvent), c.ok) << c.result << " " << c.month << "/" << c.day;
        // A file outside its window still fills the table (it is not shown).
        EXPECT_STREQ(g_RankEventTable[0].m_szName, "D0");
    }
}

TEST_F(RankEvent, TheRecordsAndWhatARefusedFileLeaves)
{
    wztest::LogCapture log(3);
    ASSERT_EQ(RankEvent_Parse(File(2026, 12, 12, kEvent, "E", 50).c_str(), kEvent), 1);
    EXPECT_EQ(g_iRankYear * 10000 + g_iRankMonth * 100 + g_iRankDay, 20261212);
    EXPECT_EQ(g_RankEventTable[0].m_iLastPos, -1);
    EXPECT_EQ(g_RankEventTable[0].m_iRank, 0);
    EXPECT_TRUE(log.Contains("GENRE EVENT RANKING : illegal rank"));
    EXPECT_EQ(g_RankEventTable[49].m_iMaxPt, 101); // the floor
    EXPECT_EQ(g_RankEventTable[49].m_iGetPtRate, 7505);

    EXPECT_EQ(RankEvent_Parse(File(2026, 12, 12, 71, "E").c_str(), kEvent), 0);
    EXPECT_TRUE(log.Contains("GENRE EVENT illegal ID [70][71]"));

    // An unknown third child: the parse holds, the table keeps its reset records.
    m_drives.Delivered(
        "latestrank_e70.txt",
        wzdev::RankingFileText({wzdev::RankingDates({{2026, 12, 12}}), wzdev::RankingId(kEvent), {"OTHER", {}}}));
    s_iSpStart = 20261210;
    s_iSpEnd = 20261220;
    EXPECT_EQ(RankEvent_Load(0, kEvent), 1);
    EXPECT_STREQ(g_RankEventTable[49].m_szName, "---");
    EXPECT_EQ(g_RankEventTable[49].m_iPos, 49);

    // A record short of values: refused, and the records read before it are gone again.
    RankingSection broken = Records("B", 3);
    broken.entries[2].values.pop_back();
    m_drives.Delivered("latestrank_e70.txt", wzdev::RankingFileText({wzdev::RankingDates({{2026, 12, 12}}),
                                                                     wzdev::RankingId(kEvent), broken}));
    EXPECT_EQ(RankEvent_Load(0, kEvent), 0);
    EXPECT_TRUE(log.Contains("GENRE EVENT RANKING : Child Size ERROR"));
    EXPECT_STREQ(g_RankEventTable[0].m_szName, "---");
    EXPECT_EQ(g_RankEventTable[0].m_iMaxPt, 0);
    EXPECT_EQ(g_iRankYear, 2010);
}

} // namespace

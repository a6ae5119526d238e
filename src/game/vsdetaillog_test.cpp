// vsdetaillog_test.cpp -- CVsDetailLog: the limits of a VS entry and the blocks the store master
// receives, byte by byte at the offsets of their layout
#include "game/vsdetaillog.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "game/playlog.h"
#include "game/uploads_testing.h"
#include "game/vslog.h"
#include "netcmd/netcmd_testing.h"

namespace {

uint32_t Le(const std::string& s, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | uint8_t(s[at + size_t(i)]);
    }
    return v;
}

// Only the quiz kind (3 + n) and the VS number depend on n; both players are the same in every VS.
VsDetailVsArgs Vs(int32_t n)
{
    VsDetailVsArgs v{};
    v.quizKind = 3 + n;
    v.rivalInfo[0] = 9;
    v.rivalInfo[1] = 8;
    v.genreMark[0] = 1;
    v.genreMark[1] = 2;
    v.vsNo = n;
    // Positional values in the field order of VsDetailPlayerArgs, so a field added or moved there
    // shifts everything after it here.
    v.a = {1001, 3003,         "OWN", "SHOP A", "TEAM", 7,      44, 0x11223344, 301, 5,
           0,    {10, 20, 30}, 0,     9900,     13,     0x1234, 4,  {0, 0, 0},  3};
    v.b = {2002, 0,         "RIVAL", "SHOP B", "", 6,      41, 0x55667788, 302, 0,
           0,    {1, 2, 3}, 0,       5000,     27, 0x4321, 9,  {0, 0, 0},  5};
    return v;
}

const int32_t kDetail[4] = {11, 12, 13, 0};
const int32_t kRivalDetail[4] = {21, 22, 23, 0};

// Closes count VS in a row; the team id becomes Begin's value 3.
std::unique_ptr<CVsDetailLog> LogOfVs(int32_t matchKind, int32_t count, int32_t teamId = 3003)
{
    auto log = std::make_unique<CVsDetailLog>();
    log->Begin(1001, 2002, teamId, matchKind);
    for (int32_t n = 0; n < count; ++n) {
        EXPECT_EQ(log->BeginVs(Vs(n)), 1);
        // Outcomes run 0, 1, 2, 0, 1, so in a play of five the last VS has outcome 1.
        log->EndVs(n % 3, 10 + n, 20 + n, kDetail, kRivalDetail);
    }
    return log;
}

TEST(VsDetailLogEntry, TheLimitsOfAVsDropTheExtraValuesAlone)
{
    auto log = std::make_unique<CVsDetailLog>();
    log->Begin(1, 2, 3, 0);
    EXPECT_EQ(log->AddEvent(0x41, 0x42), 0); // no VS open yet
    ASSERT_EQ(log->BeginVs(Vs(0)), 1);
    EXPECT_EQ(log->BeginVs(Vs(1)), 0) << "one VS at a time";
    // Each pair is stored as "ab,cd,", six bytes, so 39 of them fill 234 of the 240.
    for (int i = 0; i < 39; ++i) {
        ASSERT_EQ(log->AddEvent(0xab, 0x10000 + 0xcd), 1) << i; // the value's low 16 bits
    }
    EXPECT_EQ(log->AddEvent(0xab, 0xcd), 0) << "234 + 6 + NUL would pass 240";
    // "1,2," takes four bytes: 234 + 4 and the terminator make 239.
    EXPECT_EQ(log->AddEvent(1, 2), 1) << "a shorter pair still fits";
    EXPECT_EQ(std::string(log->GetSlot(0).eventLine).substr(0, 12), "ab,cd,ab,cd,");
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(log->AddResultValue(100 + i), 1);
    }
    EXPECT_EQ(log->AddResultValue(999), 0);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(log->AddTitleValue(200 + i), 1);
    }
    EXPECT_EQ(log->AddTitleValue(999), 0);
    EXPECT_EQ(int(log->GetSlot(0).result.Values[11]), 111);
    EXPECT_EQ(int(log->GetSlot(0).summary.Titles[9]), 209);
    EXPECT_EQ(int(log->GetSlot(0).result.Outcome), 255) << "open";
    log->EndVs(1, 5, 6, kDetail, kRivalDetail);
    // Seven more VS after the first fill all eight slots.
    for (int n = 1; n < 8; ++n) {
        ASSERT_EQ(log->BeginVs(Vs(n)), 1);
        log->EndVs(0, 0, 0, kDetail, kRivalDetail);
    }
    EXPECT_EQ(log->BeginVs(Vs(8)), 0) << "a ninth VS";
    EXPECT_EQ(log->GetVsCount(), 8);
}

TEST(VsDetailLogEntry, OutcomesNeedOutcomeLoggingAndMakeEventRecordsOnlyWithATeam)
{
    // The same steps run without and with a team; only the number of event records may differ.
    for (int32_t team : {0, 3003}) {
        auto log = std::make_unique<CVsDetailLog>();
        log->Begin(1, 2, team, 2);
        log->BeginVs(Vs(0));
        log->SetOutcome(61, 4); // outcome logging still 0
        EXPECT_EQ(int(log->GetSlot(0).outcome.Code), 0);
        log->SetOutcomeLogging(1);
        // The code is stored in the slot but makes no record; the next call overwrites it.
        log->SetOutcome(62, 4);
        EXPECT_EQ(log->GetEventCount(), 0) << "62 is no event code";
        log->SetOutcome(61, 7);
        log->SetEventFlags(0x5A);
        // 0x1C loses its upper digit and C goes into the high half, above the 3: 0xC3.
        log->SetEventValues(3, 0x1C); // four bits each
        const VsDetailOutcome& o = log->GetSlot(0).outcome;
        EXPECT_EQ(int(o.Code), 61);
        EXPECT_EQ(int(o.Value), 7);
        EXPECT_EQ(int(o.EventFlags), 0x5A);
        EXPECT_EQ(int(o.EventValues), 0xC3);
        EXPECT_EQ(log->GetEventCount(), team != 0 ? 1 : 0) << team;
    }
    auto log = std::make_unique<CVsDetailLog>();
    log->Begin(1, 2, 3, 0);
    // No VS is open here: title events need only an enabled log.
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(log->AddTitleEvent(i), 1);
    }
    EXPECT_EQ(log->AddTitleEvent(64), 0);
}

class VsDetailLogSend : public netcmdtest::LinkFixture {
protected:
    std::vector<gametest::Upload> Uploads()
    {
        SyncUp();
        return gametest::UploadsOf(m_master);
    }
    // Reduces the uploads to their kinds, so one comparison covers which blocks came, how many and
    // in what order.
    static std::vector<int> Kinds(const std::vector<gametest::Upload>& u)
    {
        std::vector<int> k;
        for (const auto& x : u) {
            k.push_back(x.kind);
        }
        return k;
    }
    const VsDetailPlacing* Placings()
    {
        // 0x103 does not fit a byte and must arrive as 3. Both arrays are static because the
        // placings point into one and the caller gets a pointer to the other.
        static const int32_t f[4][3] = {{1, 2, 0x103}, {4, 5, 6}, {7, 8, 9}, {0, 0, 0}};
        static const VsDetailPlacing p[4] = {
            {0, f[0], 300, 400}, {2, f[1], 301, 401}, {1, f[2], 302, 402}, {3, nullptr, 0, 0}};
        return p;
    }
};

TEST_F(VsDetailLogSend, FiveEventVsSendBothHalvesAtTheirOffsets)
{
    // Has to come before LogOfVs, since Begin copies the start time into the header.
    PlayLog_SetStartTime(0x01020304u);
    // Five VS are one more than a block holds, the least that brings out the second halves.
    auto log = LogOfVs(2, 5);
    ASSERT_EQ(log->Send(3, 4, 5, 6, 2, Placings()), 1);
    EXPECT_EQ(log->IsEnabled(), 0);
    const auto up = Uploads();
    ASSERT_EQ(Kinds(up), (std::vector<int>{80, 83, 81, 84, 85, 86}));
    const size_t sizes[] = {1137, 1137, 1274, 1274, 55, 55};
    for (size_t i = 0; i < up.size(); ++i) {
        ASSERT_EQ(up[i].block.size(), sizes[i]) << up[i].kind;
        EXPECT_EQ(Le(up[i].block, 0, 4), 0x01020304u);
        EXPECT_EQ(Le(up[i].block, 4, 4), 1001u);
        EXPECT_EQ(Le(up[i].block, 8, 4), 2002u);
        EXPECT_EQ(uint8_t(up[i].block[12]), 2);
    }
    // Block 80: result section at 13, blocks A at 44, blocks B at 568, count at 1128.
    const std::string& p = up[0].block;
    EXPECT_EQ(Le(p, 13, 2), 3u);
    EXPECT_EQ(uint8_t(p[15]), 4);
    EXPECT_EQ(Le(p, 16, 2), 5u);
    EXPECT_EQ(uint8_t(p[18]), 6);
    EXPECT_EQ(uint8_t(p[19]), 2); // winner
    EXPECT_EQ(uint8_t(p[20]), 0); // placing 1: member, figures (low bytes), value 1
    EXPECT_EQ(uint8_t(p[23]), 3);
    EXPECT_EQ(Le(p, 24, 2), 300u);
    EXPECT_EQ(uint8_t(p[26]), 2);
    // 44 is the 13-byte header plus the 31-byte result section; 568 lies four A blocks of 131
    // bytes further on.
    const size_t a0 = 44, a1 = 44 + 131, b0 = 568;
    EXPECT_EQ(Le(p, a0, 4), 1001u);
    EXPECT_EQ(std::string(p.data() + a0 + 8), "OWN");
    EXPECT_EQ(std::string(p.data() + a0 + 32), "SHOP A");
    EXPECT_EQ(uint8_t(p[a0 + 97]), 44);
    EXPECT_EQ(Le(p, a0 + 98, 4), 0x11223344u);
    EXPECT_EQ(Le(p, a0 + 102, 2), 301u);
    // The statistics start at 107, so 111 is the second of them.
    EXPECT_EQ(Le(p, a0 + 111, 4), 20u);
    EXPECT_EQ(Le(p, a0 + 121, 2), 9900u);
    EXPECT_EQ(Le(p, a0 + 124, 2), 0x1234u);
    EXPECT_EQ(uint8_t(p[a0 + 126]), 4);
    EXPECT_EQ(uint8_t(p[a0 + 130]), 3);
    EXPECT_EQ(Le(p, a1, 4), 1001u) << "slot 1";
    EXPECT_EQ(Le(p, b0, 4), 2002u);
    EXPECT_EQ(std::string(p.data() + b0 + 8), "RIVAL");
    // Two bytes of padding put the card value at 100 here, against 98 in the packed block A.
    EXPECT_EQ(Le(p, b0 + 100, 4), 0x55667788u);
    EXPECT_EQ(Le(p, b0 + 104, 2), 302u);
    EXPECT_EQ(Le(p, b0 + 116, 4), 2u);
    EXPECT_EQ(Le(p, b0 + 126, 2), 5000u);
    EXPECT_EQ(uint8_t(p[b0 + 128]), 27);
    EXPECT_EQ(Le(p, b0 + 130, 2), 0x4321u);
    EXPECT_EQ(uint8_t(p[b0 + 136]), 5);
    EXPECT_EQ(uint8_t(p[1128]), 5); // VS count
    // The four 16-bit placing values follow the count, so the last one starts at 1129 + 6 = 1135.
    EXPECT_EQ(Le(p, 1129, 2), 400u);
    EXPECT_EQ(Le(p, 1135, 2), 0u);
    // The second half: slot 4 first, slots 5-7 cleared.
    EXPECT_EQ(Le(up[1].block, a0, 4), 1001u);
    EXPECT_EQ(Le(up[1].block, a1, 4), 0u);
    // Block 81: summaries at 13, event lines at 133, results at 1093, count at 1273.
    const std::string& r = up[2].block;
    EXPECT_EQ(uint8_t(r[13 + 4]), 3); // quiz kind of VS 0
    EXPECT_EQ(uint8_t(r[13 + 5]), 9);
    EXPECT_EQ(uint8_t(r[13 + 8]), 2);
    // The second summary starts 30 bytes after the first, at 43; its quiz kind is 3 + 1.
    EXPECT_EQ(uint8_t(r[43 + 4]), 4); // VS 1
    EXPECT_EQ(uint8_t(r[1093]), 0);   // outcome of VS 0
    EXPECT_EQ(Le(r, 1094, 2), 10u);
    EXPECT_EQ(Le(r, 1096, 2), 20u);
    // The own details follow 1 + 2 + 2 + 24 bytes of the result, at 29; the rival's come 8 bytes
    // later, at 37.
    EXPECT_EQ(Le(r, 1093 + 29, 2), 11u);
    EXPECT_EQ(Le(r, 1093 + 37, 2), 21u);
    EXPECT_EQ(uint8_t(r[1093 + 45]), 1); // outcome of VS 1
    EXPECT_EQ(uint8_t(r[1273]), 5);
    EXPECT_EQ(uint8_t(up[3].block[1093]), 1) << "VS 4's outcome";
    EXPECT_EQ(uint8_t(up[3].block[1093 + 45]), 255) << "slot 5 never held a VS";
    EXPECT_EQ(uint8_t(up[4].block[54]), 5);
}

TEST_F(VsDetailLogSend, AStoreFightSendsItsBlockAndTheEventRecordsButNeverTheSecondHalf)
{
    auto log = std::make_unique<CVsDetailLog>();
    log->Begin(1001, 2002, 3003, 1);
    // Recorded before any VS is open, so it must be the first event record to arrive.
    log->AddTitleEvent(0x77);
    for (int32_t n = 0; n < 5; ++n) {
        log->BeginVs(Vs(n));
        log->SetOutcomeLogging(1);
        log->SetOutcome(101, 1);
        int32_t v[VSDETAIL_STOREFIGHT_VALUES];
        for (int32_t i = 0; i < VSDETAIL_STOREFIGHT_VALUES; ++i) {
            // The upper digits give the value's index and the lowest gives the slot plus 1: value
            // 10 of slot 0 is 0xA1. Value 17 is 0x111, so its byte field keeps 0x11.
            v[i] = 0x10 * i + n + 1;
        }
        log->SetStoreFight(v);
        log->EndVs(0, 1, 2, kDetail, kRivalDetail);
    }
    ASSERT_EQ(log->Send(0, 0, 0, 0, 0, Placings()), 1);
    const auto up = Uploads();
    // Five VS would fill a second half, but match kind 1 sends none; the store fight block follows
    // the three others.
    ASSERT_EQ(Kinds(up), (std::vector<int>{80, 81, 85, 82}));
    const std::string& f = up[3].block;
    ASSERT_EQ(f.size(), 133u);
    EXPECT_EQ(uint8_t(f[13]), 1);         // slot 0, value 0
    EXPECT_EQ(Le(f, 14, 4), 0x11u);       // value 1
    EXPECT_EQ(Le(f, 13 + 16, 4), 0xA1u);  // value 10
    EXPECT_EQ(uint8_t(f[13 + 29]), 0x11); // value 17 (low byte), the block's last byte
    EXPECT_EQ(uint8_t(f[13 + 30]), 2);    // slot 1
    const auto events = gametest::EventUploadsOf(m_master);
    // One title event and one outcome event for each of the five VS.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].kind, 13);
    EXPECT_EQ(events[0].value, 0x77);
    EXPECT_EQ(events[1].userId, 1001u);
    EXPECT_EQ(events[1].teamId, 3003u);
    EXPECT_EQ(events[1].kind, 19);
    EXPECT_EQ(events[1].zero, 0);
    EXPECT_EQ(events[1].value, 101);
}

TEST_F(VsDetailLogSend, WithoutAUserOrAVsNothingIsSent)
{
    auto noUser = std::make_unique<CVsDetailLog>();
    // User id 0 keeps everything from being uploaded although a VS was played.
    noUser->Begin(0, 2, 3, 0);
    noUser->BeginVs(Vs(0));
    noUser->EndVs(0, 0, 0, kDetail, kRivalDetail);
    wztest::StderrCapture err;
    EXPECT_EQ(noUser->Send(0, 0, 0, 0, 1, Placings()), 1);
    EXPECT_NE(err.Take().find(" WINNER ID = 1"), std::string::npos) << "the result lines come first";
    EXPECT_EQ(noUser->Send(0, 0, 0, 0, 1, Placings()), 0) << "disabled after a send";
    // A log with no VS takes the early return in Send, which also reports 1.
    auto noVs = LogOfVs(0, 0);
    EXPECT_EQ(noVs->Send(0, 0, 0, 0, 0, Placings()), 1);
    EXPECT_TRUE(Uploads().empty());
}

TEST_F(VsDetailLogSend, AVsNeverEndedIsSentOpenAndUncounted)
{
    auto log = LogOfVs(0, 1);
    // Slot 1 stays open: its result still holds 255 and the count stays at 1.
    log->BeginVs(Vs(1));
    EXPECT_EQ(log->BeginVs(Vs(2)), 0);
    log->Send(0, 0, 0, 0, 0, Placings());
    const auto up = Uploads();
    // Match kind 0 has neither second halves nor a store fight block.
    ASSERT_EQ(up.size(), 3u);
    // Slot 1 is in the block because all four slots are always copied, whether counted or not.
    EXPECT_EQ(uint8_t(up[1].block[1093 + 45]), 255);
    EXPECT_EQ(uint8_t(up[1].block[1273]), 1);
}

} // namespace

// The holder's title lists reach the VS the store server receives: the two-player titles as the
// summary's ten title values, the four-player ones as the result block's twelve values; the
// holder's own record (logging on) keeps them too, and a disabled holder still reports them.
TEST(VsDetailLogEntry, TheMatchTitlesOfTheHolderGoIntoTheOpenVs)
{
    CVsDetailLog& log = VsDetailLog();
    // The log is shared by the whole program, so the test starts from a fresh one and puts a fresh
    // one back at the end.
    log = CVsDetailLog();
    log.Begin(1001, 2002, 3003, 0);
    g_VsLogHolder.AddTitle2P(3001);
    EXPECT_EQ(log.GetSlot(0).summary.Titles[0], 0) << "no VS open: nothing";
    ASSERT_EQ(log.BeginVs(Vs(0)), 1);
    // Drops what the holder may have kept of the title given before the VS, so that its list and
    // the slot's start level.
    g_VsLogHolder.Reset();
    // One title more than fits, here and in the next loop: the eleventh and the thirteenth must be
    // dropped on both sides.
    for (int32_t i = 0; i < 11; ++i) {
        g_VsLogHolder.AddTitle2P(3001 + i);
    }
    for (int32_t i = 0; i < 13; ++i) {
        g_VsLogHolder.AddTitle4P(551 + i);
    }
    const CVsDetailLog::Slot& s = log.GetSlot(0);
    for (int32_t i = 0; i < 10; ++i) {
        EXPECT_EQ(int(s.summary.Titles[i]), 3001 + i) << i;
        EXPECT_EQ(int(g_VsLogHolder.m_aTitle2P[i]), 3001 + i) << i;
    }
    for (int32_t i = 0; i < 12; ++i) {
        EXPECT_EQ(int(s.result.Values[i]), 551 + i) << i;
        EXPECT_EQ(int(g_VsLogHolder.m_aTitle4P[i]), 551 + i) << i;
    }
    EXPECT_EQ(g_VsLogHolder.m_iTitle2P, 10);
    EXPECT_EQ(g_VsLogHolder.m_iTitle4P, 12);
    log.EndVs(0, 10, 5, kDetail, kRivalDetail);
    // Slot 0's lists are full; a new VS restarts the counts, so the next titles land at index 0 of
    // slot 1.
    ASSERT_EQ(log.BeginVs(Vs(1)), 1);
    g_VsLogHolder.m_Enabled = 0;
    g_VsLogHolder.AddTitle2P(3101);
    g_VsLogHolder.AddTitle4P(9581);
    EXPECT_EQ(int(log.GetSlot(1).summary.Titles[0]), 3101);
    EXPECT_EQ(int(log.GetSlot(1).result.Values[0]), 9581);
    EXPECT_EQ(g_VsLogHolder.m_iTitle2P, 10) << "the holder's record only while logging is on";
    log = CVsDetailLog();
    g_VsLogHolder.Reset();
    g_VsLogHolder.m_Enabled = 0;
}

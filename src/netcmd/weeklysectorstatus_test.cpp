// weeklysectorstatus_test.cpp -- the weekly sector-status request against the stand-in store master:
// answered, failed, short or out-of-range answers, unanswered
#include "netcmd/weeklysectorstatus.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "netcmd/netcmd_testing.h"
#include "network/system/net_pack.h"

namespace {

using namespace netcmdtest;
using Pk = CFakeStoreMaster;

class WeeklySector : public LinkFixture {
protected:
    // Frames until the request has ended (or the frames given have run).
    int32_t RunPoll(WeeklySectorReq& req, int frames = 2000)
    {
        // The poll is tested before the countdown, so an answer found on the last allowed frame
        // still counts. With 50 frames the wait ends at the fiftieth call at the latest.
        FrameUntil([&] { return WeeklySectorStatus_Poll(&req) != 0 || --frames <= 0; });
        return req.m_iResult;
    }
};

TEST_F(WeeklySector, AnswersAreReadOnlyWhenWhole)
{
    struct Case {
        const char* what;
        int replyCode;
        int counts;        // sector counts in the answer
        int32_t badBorder; // a border power (0: all in range)
        int32_t badId;     // the id of border 4, kind 1 (0: in range)
        int32_t badCount;  // sector 9's count (0: as made)
        // The three are expected apart, since an answer can succeed (result 1) while one getter
        // refuses its own block and the other still reads.
        int32_t result, countsRead, bordersRead;
    };
    // The sector block (1600 plain bytes) is more than a Z field's default area: read whole.
    const Case cases[] = {
        {"a failed reply code", 0, 400, 0, 0, 0, -1, 0, 0},
        {"400 counts", 1, 400, 0, 0, 0, 1, 1, 1},
        {"328 counts: short", 1, 328, 0, 0, 0, 1, 0, 1},
        {"401 counts: more than the area, the message refused", 1, 401, 0, 0, 0, -1, 0, 0},
        {"a negative count", 1, 400, 0, 0, -3, 1, 0, 1},
        {"a power over 99,999", 1, 400, 100000, 0, 0, 1, 1, 0},
        {"a negative power", 1, 400, -1, 0, 0, 1, 1, 0},
        {"an id of 101: that border left out", 1, 400, 0, 101, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> counts(size_t(c.counts));
        for (int i = 0; i < c.counts; ++i) {
            counts[size_t(i)] = i % 7;
        }
        if (c.badCount != 0) {
            counts[9] = c.badCount;
        }
        WeeklySectorBorder borders[WEEKLY_BORDERS] = {};
        for (int i = 0; i < WEEKLY_BORDERS; ++i) {
            // Kinds run 0, 1, 2: record 4 is kind 1, id 4, power 400, and record 31 is kind 1, id
            // 31, power 3100. Record 0 has id 0 but also kind 0, so its id is not checked.
            borders[i] = {i % 3, i, 100 * i};
        }
        if (c.badBorder != 0) {
            borders[5].value = c.badBorder;
        }
        if (c.badId != 0) {
            borders[4].id = c.badId;
        }
        // Each Z takes a byte length and a pointer: 384 bytes of borders, then 4 bytes per count,
        // so 328 counts make 1312 bytes.
        m_master.OnCode(64, {{64, Pk::Pack("CLLZ4800Z", c.replyCode, 4321, 77, uint32_t(sizeof borders), borders,
                                           uint32_t(counts.size() * 4), counts.data())}});
        // Counted before the request, so the check for one more holds whatever the earlier cases
        // left.
        const size_t before = RequestsOf(64).size();
        WeeklySectorReq req;
        WeeklySectorStatus_Reset(&req);
        WeeklySectorStatus_Prepare(&req, 1203, 0, 399, 17);
        ASSERT_EQ(RunPoll(req), c.result) << c.what;
        // An ASSERT, as back() below needs at least one request in the list.
        ASSERT_EQ(RequestsOf(64).size(), before + 1) << c.what;
        int32_t id = 0, first = -1, last = 0, own = 0;
        const std::string m = RequestsOf(64).back().message;
        ASSERT_EQ(UnPack(m.data(), int(m.size()), NET_LAYOUT_HEADER "64ELHHL", &id, &first, &last, &own), 1);
        EXPECT_EQ(id, 1203);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(last, 399);
        EXPECT_EQ(own, 17);

        int32_t got[WEEKLY_SECTORS] = {};
        WeeklySectorBorder gotBorders[WEEKLY_BORDERS] = {};
        int32_t base = 0;
        EXPECT_EQ(WeeklySectorStatus_GetCounts(&req, got), c.countsRead) << c.what;
        EXPECT_EQ(WeeklySectorStatus_GetBorders(&req, gotBorders), c.bordersRead) << c.what;
        // The rank base depends on the result alone: a short sector block or a bad power does not
        // hold it back.
        EXPECT_EQ(WeeklySectorStatus_GetRankBase(&req, &base), c.result == 1 ? 1 : 0) << c.what;
        if (c.countsRead == 1) {
            EXPECT_EQ(got[399], 399 % 7) << c.what << ": the last count";
        }
        if (c.bordersRead == 1) {
            EXPECT_EQ(gotBorders[31].kind, 1);
            EXPECT_EQ(gotBorders[31].value, 3100);
            // The record with id 101 comes out zeroed, so its kind reads 0, while the getter still
            // gives 1.
            EXPECT_EQ(gotBorders[4].kind, c.badId != 0 ? 0 : 1) << c.what;
            EXPECT_EQ(base, 4321);
        }
    }
}

// The record as a reply of 400 counts and 32 borders leaves it.
TEST_F(WeeklySector, AWholeAnswerIsRead)
{
    WeeklySectorReq req;
    WeeklySectorStatus_Prepare(&req, 1203, 0, 399, 0);
    // This poll takes the handle from step 0 to step 1. The record is filled after it, and the
    // next poll then finds Status 1.
    EXPECT_EQ(WeeklySectorStatus_Poll(&req), 0);
    WeeklySectorRecord& r = WeeklySectorReq::Shared();
    for (int i = 0; i < WEEKLY_SECTORS; ++i) {
        const int32_t v = i * 3;
        memcpy(r.Block + 4 * i, &v, 4);
    }
    r.Length = 4 * WEEKLY_SECTORS;
    const WeeklySectorBorder b[WEEKLY_BORDERS] = {{1, 1, 99999}, {2, 5, 0}};
    memcpy(r.Border, b, sizeof b);
    r.BorderLength = int32_t(sizeof b);
    r.ReplyCode = 1;
    r.ValueA = 55;
    r.Status = 1;
    EXPECT_EQ(WeeklySectorStatus_Poll(&req), 1);
    int32_t counts[WEEKLY_SECTORS] = {}, base = 0;
    WeeklySectorBorder got[WEEKLY_BORDERS] = {};
    ASSERT_EQ(WeeklySectorStatus_GetCounts(&req, counts), 1);
    EXPECT_EQ(counts[399], 1197);
    ASSERT_EQ(WeeklySectorStatus_GetBorders(&req, got), 1);
    EXPECT_EQ(got[0].value, 99999) << "the top of the range is a power";
    ASSERT_EQ(WeeklySectorStatus_GetRankBase(&req, &base), 1);
    EXPECT_EQ(base, 55);
    // A border block of 3 records leaves the rest zero.
    r.BorderLength = 36;
    // Filled with 0xFF so that a zero can only come from the call. The getter reads the record
    // anew: 36 / 12 = 3 records, so index 3 is the first one past the block.
    memset(got, 0xFF, sizeof got);
    ASSERT_EQ(WeeklySectorStatus_GetBorders(&req, got), 1);
    EXPECT_EQ(got[3].kind, 0);
}

TEST_F(WeeklySector, UnansweredStaysOpenAndResetSendsNothing)
{
    WeeklySectorReq idle;
    WeeklySectorStatus_Reset(&idle);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(WeeklySectorStatus_Poll(&idle), 0);
        Frame();
    }
    WeeklySectorReq req;
    WeeklySectorStatus_Prepare(&req, 1203, 0, 399, 0);
    EXPECT_EQ(RunPoll(req, 50), 0) << "no answer: still open";
    // Only step 0 queues a request, so polling for up to 50 frames still sends just one.
    EXPECT_EQ(RequestsOf(64).size(), 1u) << "one request, none for the idle handle";
    int32_t counts[WEEKLY_SECTORS];
    EXPECT_EQ(WeeklySectorStatus_GetCounts(&req, counts), 0);
}

TEST_F(WeeklySector, TooWideFailsAtOnce)
{
    WeeklySectorReq req;
    // Both ends count: 0 to 400 is 401 sectors, one over the limit. Prepare ends the handle at
    // once, so the poll has nothing to send.
    WeeklySectorStatus_Prepare(&req, 1203, 0, 400, 0);
    EXPECT_EQ(WeeklySectorStatus_Poll(&req), -1) << "401 sectors";
    EXPECT_TRUE(RequestsOf(64).empty());
}

} // namespace

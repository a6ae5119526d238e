// spchallengedist_test.cpp -- the special challenge's score distribution: the request's fields, how the
// answer sets the graph's mode, sectors and buckets, and the rank a total would have now
#include "screens/notices/spchallengedist.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "netcmd/cardtrans.h"
#include "screens/notices/spchallengeinfo.h"

namespace {

// A finished transaction whose answer holds the counts given (bytes: 4 a count) and the borders.
void Answer(CUpdateSpecialSectorStatus* t, const std::vector<int32_t>& counts, const int32_t borders[6] = nullptr)
{
    t->m_iStep = 100;
    t->m_iResult = 1;
    t->m_Body.Length = int32_t(counts.size() * 4);
    memcpy(t->m_Body.Block, counts.data(), counts.size() * 4);
    if (borders != nullptr) {
        memcpy(t->m_Body.Summary, borders, sizeof t->m_Body.Summary);
    }
}

TEST(SpChallengeDist, TheRequestCarriesTheMoneyPercentsAndTheOwnSectorWithinTheTable)
{
    TSPCHALLENGE_INFO info;
    info.Vol = 12;
    info.Money[0] = {10, 500, 800};
    info.Money[1] = {0, 1, 1}; // no percent: left out
    info.Money[4] = {50, 100, 100};
    uint8_t list[32] = {};
    ASSERT_EQ(SpChallengeDist_PercentList(info, list), 2);
    EXPECT_EQ(list[0], 10);
    EXPECT_EQ(list[1], 50);
    for (int i = 0; i < 32; ++i) {
        info.Money[i] = {i + 1, 1, 1};
    }
    EXPECT_EQ(SpChallengeDist_PercentList(info, list), 32);
    info.Money[0] = {10, 500, 800};
    struct Case {
        int32_t score, sector;
    };
    for (const Case c : {Case{262, 10}, Case{6000, 199}, Case{-30, 0}}) {
        SCOPED_TRACE(c.score);
        CUpdateSpecialSectorStatus t;
        SpChallengeDist_Request(&t, info, c.score);
        // The wire numbers challenges from 100 and sectors from 1.
        EXPECT_EQ(t.m_Body.Challenge, 112);
        EXPECT_EQ(t.m_Body.First, 1);
        EXPECT_EQ(t.m_Body.Last, 200);
        EXPECT_EQ(t.m_Body.OwnSector, c.sector + 1);
        EXPECT_EQ(t.m_Body.OwnPoints, c.score);
        EXPECT_EQ(t.m_Body.OwnLength, 32);
        EXPECT_EQ(t.m_Body.Own[0], 10);
        EXPECT_EQ(t.m_Body.Own[31], 32);
    }
}

TEST(SpChallengeDist, TheAnswerSetsTheModeTheSectorsAndTheBuckets)
{
    struct Case {
        const char* name;
        int32_t result;
        std::vector<int32_t> counts; // sector i's count; the rest 0 up to 200
        int32_t bytes;               // the answer's length (-1: the 200 counts)
        int32_t mode, lastSector;
    };
    std::vector<int32_t> only1(200, 0), none(200, 0), only0(200, 0);
    only1[1] = 5;
    only0[0] = 9;
    const Case cases[] = {
        {"failed", -1, only1, -1, 1, 0},       {"fewer than 200 counts", 1, only1, 796, 1, 0},
        {"all 0", 1, none, -1, 2, 0},          {"only sector 0", 1, only0, -1, 2, 0},
        {"only sector 1", 1, only1, -1, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUpdateSpecialSectorStatus t;
        Answer(&t, c.counts);
        t.m_iResult = c.result;
        if (c.bytes >= 0) {
            t.m_Body.Length = c.bytes;
        }
        TSPCHALLENGE_DIST d;
        d.player.score = 30;
        d.ReadAnswer(t);
        EXPECT_EQ(d.mode, c.mode);
        EXPECT_EQ(d.lastSector, c.lastSector);
        if (c.mode != 4) {
            EXPECT_FLOAT_EQ(d.player.position, 50.0f) << "kept";
            EXPECT_FLOAT_EQ(d.upper.position, 80.0f);
            EXPECT_FLOAT_EQ(d.lower.position, 20.0f);
        } else {
            EXPECT_EQ(d.lastBucket, 0) << "no buckets below two sectors";
            EXPECT_EQ(d.bucketWidth, 1);
            EXPECT_FLOAT_EQ(d.player.position, 100.0f);
        }
    }
    // Sectors 0-150 one player each: 4 sectors a bucket, buckets 0-37, the last of sectors 148-150.
    std::vector<int32_t> counts(200, 0);
    for (int i = 0; i <= 150; ++i) {
        counts[i] = 1;
    }
    const int32_t borders[6] = {0, 7, 2000, 0, 999, 5000};
    CUpdateSpecialSectorStatus t;
    Answer(&t, counts, borders);
    TSPCHALLENGE_DIST d;
    TSPCHALLENGE_DIST::Entry after;
    d.player.score = 1000;
    after.score = 1250;
    d.ReadAnswer(t, &after);
    ASSERT_EQ(d.mode, 4);
    EXPECT_EQ(d.lastSector, 150);
    EXPECT_EQ(d.bucketWidth, 4);
    EXPECT_EQ(d.lastBucket, 37);
    EXPECT_EQ(d.buckets[37], 3);
    EXPECT_EQ(d.buckets[36], 4);
    EXPECT_EQ(d.buckets[38], 0);
    EXPECT_EQ(d.maxBucket, 4);
    EXPECT_EQ(d.player.sector, 40);
    EXPECT_FLOAT_EQ(d.player.position, 4000.0f / 150.0f);
    EXPECT_EQ(after.sector, 50);
    EXPECT_FLOAT_EQ(after.position, 5000.0f / 150.0f);
    EXPECT_EQ(d.upper.sector, 80);
    EXPECT_FLOAT_EQ(d.lower.position, 100.0f) << "clamped";
    EXPECT_EQ(d.upper.number, 200) << "kind 0";
    EXPECT_EQ(d.lower.number, -100);
    EXPECT_EQ(d.upper.score, 2000) << "the score kept for the estimate";
}

TEST(SpChallengeDist, TheRankEstimateWithTheTopHundredAndTopOneClamps)
{
    TSPCHALLENGE_DIST d;
    d.mode = 4;
    d.lastSector = 20;
    d.sectors[10] = 48;
    d.sectors[20] = 30;
    // Upper: the top 100 at 400; lower: a percentage border.
    d.upper = {16, 0.0f, 100, 1, 400};
    d.lower = {4, 0.0f, 50, 2, 100};
    // 262: 1 + 30 above + 48 x (250 - 262 + 24) / 24 = 55, below the top 100 -> 101.
    EXPECT_EQ(d.EstimateRank(262), 101);
    // 400: 1 + 30 = 31 within the top 100.
    EXPECT_EQ(d.EstimateRank(400), 31);
    // A rank-1 border at 520 and the top 100 at 300.
    d.upper = {20, 0.0f, 1, 1, 520};
    d.lower = {12, 0.0f, 100, 1, 300};
    EXPECT_EQ(d.EstimateRank(520), 1);
    EXPECT_EQ(d.EstimateRank(530), 1);
    // In the highest sector: lo 500, hi the border 520: 1 + 30 x (520 - 505) / 20 = 23.
    EXPECT_EQ(d.EstimateRank(505), 23);
    // 1 + 30 x 1 / 20 = 1 -> 2 below the border.
    EXPECT_EQ(d.EstimateRank(519), 2);
    // Without a rank-1 border a total of 5000 falls in sector 199, whose share turns negative.
    d.upper = {0, 0.0f, 999, 2, 0};
    d.lower = {0, 0.0f, 999, 2, 0};
    d.lastSector = 199;
    d.sectors[199] = 24;
    EXPECT_EQ(d.EstimateRank(5000), 0);
    d.mode = 2;
    EXPECT_EQ(d.EstimateRank(300), -1) << "no distribution";
}

} // namespace

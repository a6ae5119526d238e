// playerevents_test.cpp -- event games, default items, operation data, rank order
#include "player/playerdata.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include "testing/testing.h"

namespace {

class PlayerEvents : public testing::Test {
protected:
    std::unique_ptr<CPlayerData> m_p = std::make_unique<CPlayerData>();
};

// Takes AddDefaultItems through its cases in turn: all added, all owned, game list full, lists
// reset. State carries over from step to step, so the order matters.
TEST_F(PlayerEvents, DefaultItemsAndTheirLimits)
{
    EXPECT_EQ(m_p->AddDefaultItems(), 7000);
    const uint16_t expect[6] = {1000, 4001, 2000, 5000, 6000, 7000};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(m_p->m_TitleLists.GameItems[i], expect[i]);
        EXPECT_EQ(m_p->m_TitleLists.Items[i], expect[i]);
    }
    const TitleLists before = m_p->m_TitleLists;
    EXPECT_EQ(m_p->AddDefaultItems(), 1) << "all owned: the last membership test";
    EXPECT_EQ(memcmp(&before, &m_p->m_TitleLists, sizeof(before)), 0);

    m_p->m_ICCardData.m_ICChrData.Sex = 1;
    // With Sex 1 the ids 1001 and 4006 are new, so they do reach AddPossessedPart, which refuses
    // at 199.
    m_p->m_TitleLists.GameItemNum = 199;
    m_p->m_TitleLists.ItemPossessNum = 6;
    m_p->AddDefaultItems();
    EXPECT_EQ(m_p->m_TitleLists.ItemPossessNum, 6) << "199 items of this game: none is added anywhere";
    m_p->m_ICCardData.m_ICDiffItem.DiffItemNum = 3;
    EXPECT_EQ(m_p->ResetItemsAndAddDefaults(), 7000);
    EXPECT_EQ(m_p->m_TitleLists.Items[0], 1001);
    EXPECT_EQ(m_p->m_TitleLists.Items[1], 4006);
    EXPECT_EQ(m_p->m_ICCardData.m_ICDiffItem.DiffItemNum, 0);
}

TEST_F(PlayerEvents, ContinuesRanksAndTop10)
{
    m_p->UseEventContinue();
    EXPECT_EQ(m_p->m_iEventContinue, 0);
    EXPECT_EQ(m_p->IsEventContinueEmpty(), 1);
    // Starting from 0: first 3, then 13 held to 4.
    m_p->AddEventContinue(3);
    m_p->AddEventContinue(10);
    EXPECT_EQ(m_p->m_iEventContinue, 4);

    auto other = std::make_unique<CPlayerData>();
    m_p->m_ICCardData.m_PlayerStatus.RankV3 = 10;
    other->m_ICCardData.m_PlayerStatus.RankV3 = 10;
    m_p->m_ICCardData.m_PlayerStatus.Exp = 500;
    other->m_ICCardData.m_PlayerStatus.Exp = 500;
    EXPECT_EQ(m_p->CompareRank(other.get()), 2);
    // The low 32 bits are 0 here, so a comparison cut to 32 bits would put this below 500.
    m_p->m_ICCardData.m_PlayerStatus.Exp = 0x100000000ull;
    EXPECT_EQ(m_p->CompareRank(other.get()), 1) << "64-bit experience";
    m_p->m_ICCardData.m_PlayerStatus.RankV3 = 9;
    EXPECT_EQ(m_p->CompareRank(other.get()), 0) << "a lower rank whatever the experience";

    m_p->m_iNationalRank = -1;
    EXPECT_EQ(m_p->IsTop10(), -1);
    m_p->m_iNationalRank = 9;
    EXPECT_EQ(m_p->IsTop10(), 1);
    // The national rank is still 9; the CPU test comes before it.
    m_p->m_iPlayerType = PLAYERTYPE_CPU;
    EXPECT_EQ(m_p->IsTop10(), 0);
}

TEST_F(PlayerEvents, EventGamesCountByStageAndOpponent)
{
    // Set up before the calls, since it has to catch the range messages they write.
    wztest::StderrCapture err;
    m_p->AddEventGameResult(2, 4, 1, 0, 0, 0, 0, 0);
    // Opponent type 0 shifts outcome 2 from byte 3 to byte 6.
    m_p->AddEventGameResult(0, 4, 2, 0, 0, 0, 0, 0);
    EXPECT_EQ(m_p->m_aEventPosCount[4][0], 2);
    EXPECT_EQ(m_p->m_aEventPosCount[4][1], 1) << "a win against a human";
    EXPECT_EQ(m_p->m_aEventPosCount[4][6], 1) << "a draw against another opponent";
    EXPECT_EQ(m_p->m_ServData.m_Event[1].VsWin, 1);
    m_p->AddEventGameResult(2, 13, 1, 0, 0, 0, 0, 0);
    EXPECT_TRUE(err.Contains("This value is out of range!! 13, 0, 12")) << "the stage is range-tested";
    // Both values are out of range: outcome 5 is replaced by 0, and stage -1 leaves the position
    // counters alone.
    m_p->AddEventGameResult(2, -1, 5, 0, 0, 0, 0, 0);
    EXPECT_TRUE(err.Contains("This value is out of range!! 5, 0, 2"));
}

TEST_F(PlayerEvents, OperationData)
{
    // Three records of three words; the zero words behind them serve only the call with 240 bytes,
    // which is 20 records.
    const int32_t reply[60] = {10, 20, 30, 11, 21, 31, 12, 22, 32};
    m_p->BuildEntriesFromReply(reply, 240); // more than seven entries' worth is cut
    EXPECT_EQ(m_p->m_OperationData.Count, 7);
    m_p->BuildEntriesFromReply(reply, 36);
    EXPECT_EQ(m_p->m_OperationData.Count, 3);
    // 21 is the second word of the second record, whose first word is 11.
    const int32_t* found = m_p->FindEntryType1(21);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found[1], 11);
    // BuildEntriesFromReply writes only type 1, so type 3 is set by hand on the first and third
    // entries.
    m_p->m_OperationData.Entries[0][0] = 3;
    m_p->m_OperationData.Entries[2][0] = 3;
    int32_t body[12] = {};
    m_p->CollectType3Ids(body);
    EXPECT_EQ(body[3], 8);
    EXPECT_EQ(body[4], 10);
    EXPECT_EQ(body[5], 12);
}

// The tournament commit's position entries: positions with games only, at most the ten that the
// record's 72 bytes hold.
TEST_F(PlayerEvents, PositionEntriesStopAtTen)
{
    memset(m_p->m_aEventPosCount, 0, sizeof(m_p->m_aEventPosCount));
    m_p->m_aEventPosCount[2][0] = 1;
    m_p->m_aEventPosCount[2][1] = 7;
    m_p->m_aEventPosCount[2][6] = 9;
    uint8_t out[72];
    memset(out, 0xEE, sizeof(out));
    ASSERT_EQ(m_p->EventCountersOut(out, sizeof(out)), 7);
    // The eighth byte still has the fill value, which shows that an entry ends after seven.
    const uint8_t entry[8] = {2, 7, 0, 0, 0, 0, 9, 0xEE};
    EXPECT_EQ(memcmp(out, entry, sizeof(entry)), 0) << "the position, then its six counters";

    // Twelve stages have games but the buffer holds ten entries, so 11 and 12 are left out.
    for (int pos = 0; pos < 13; ++pos) {
        m_p->m_aEventPosCount[pos][0] = uint8_t(pos == 5 ? 0 : 1); // position 5 played no game
        m_p->m_aEventPosCount[pos][1] = uint8_t(100 + pos);
    }
    memset(out, 0xEE, sizeof(out));
    ASSERT_EQ(m_p->EventCountersOut(out, sizeof(out)), 70);
    const uint8_t firsts[10] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(out[7 * i], firsts[i]) << "entry " << i;
        EXPECT_EQ(out[7 * i + 1], 100 + firsts[i]);
    }
    EXPECT_EQ(out[70], 0xEE) << "nothing past the tenth entry";
    // One byte short of an entry, and no part of one is written.
    EXPECT_EQ(m_p->EventCountersOut(out, 6), 0) << "no room for one entry";
}

} // namespace

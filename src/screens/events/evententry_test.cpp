// evententry_test.cpp -- whether this cabinet has what an event and its result prizes need: the
// special genre, the costume data version, the delivered item table's version (a costume
// catalogue and an item table written for the test)
#include "game/events/eventdata.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "displays/chara/costume_testing.h"
#include "displays/widgets/itemmgr_testing.h"
#include "game/cgame.h"
#include "game/events/events_testing.h"
#include "game/game_testing.h"
#include "screens/entry/entryservices.h"
#include "testing/testing.h"

namespace {

class EventContent : public ::testing::Test {
protected:
    EventContent()
    {
        m_pEvent = &eventtest::MakeList(1)[0];
        m_game->m_EventData.Setup(&m_game->m_MyPlayerData.m_ServData.m_Event[1]);
        m_costumes.Delivered(costumetest::Const(7) + costumetest::Guard());
        m_costumes.Create();
    }
    ~EventContent() override { eventtest::DropList(); }
    CEventData& E() { return m_game->m_EventData; }
    wztest::ScopedSysRoot m_root; // the catalogues' files are written under it, made first
    costumetest::Files m_costumes;
    itemtest::Files m_items;
    gametest::ScopedGame m_game;
    CEventParam* m_pEvent;
};

TEST_F(EventContent, TheEventNeedsItsGenreAndCostumeVersions)
{
    EXPECT_EQ(E().CheckContentVersions(), 1) << "nothing required";
    m_pEvent->m_Conf.cosver = 7;
    EXPECT_EQ(E().CheckContentVersions(), 1);
    m_pEvent->m_Conf.cosver = 8;
    EXPECT_EQ(E().CheckContentVersions(), 0) << "costume data 7 below 8";
    m_pEvent->m_Conf.cosver = 0;
    m_pEvent->m_Conf.spgver = 5;
    EXPECT_EQ(E().CheckContentVersions(), 0) << "no special genre running";
    E().m_pEvent = nullptr;
    EXPECT_EQ(E().CheckContentVersions(), 0) << "no event";
}

TEST_F(EventContent, ResultPrizesOfCostumePartsNeedTheCostumeVersion)
{
    EventConf& c = m_pEvent->m_Conf;
    c.resultItemTbl[0][0] = 12; // a table item for ranks 1-3
    c.resultItemTbl[0][2] = 1;
    c.resultItemTbl[0][3] = 3;
    EXPECT_EQ(CEventData::CheckResultPrizes(100, 0), 1);
    c.cosver = 9;
    EXPECT_EQ(CEventData::CheckResultPrizes(100, 0), 0) << "the free slots count as costume parts";
    EXPECT_EQ(CEventData::CheckResultPrizes(555, 0), 0) << "no such event";
}

// The event and its table-item prizes need the delivered item table at their version: the
// shipped table does not count, a missing delivered one fails.
TEST_F(EventContent, TheEventAndItsTableItemPrizesNeedTheDeliveredItemTable)
{
    EventConf& c = m_pEvent->m_Conf;
    const int32_t rows[2][4] = {{12, 1, 1, 3}, {10, 7, 1, 3}}; // two table items for ranks 1-3
    for (int32_t r = 0; r < 2; ++r) {
        for (int32_t k = 0; k < 4; ++k) {
            c.resultItemTbl[r][k] = rows[r][k];
        }
    }
    c.itemver = 5;
    m_items.Shipped(itemtest::Version(9));
    struct Case {
        int32_t delivered; // -1: none delivered
        int32_t passes;
    };
    for (const Case& k : {Case{-1, 0}, Case{4, 0}, Case{5, 1}, Case{6, 1}}) {
        if (k.delivered >= 0) {
            m_items.Delivered(itemtest::Version(k.delivered));
        }
        EXPECT_EQ(E().CheckContentVersions(), k.passes) << "delivered table " << k.delivered;
        EXPECT_EQ(CEventData::CheckResultPrizes(100, 0), k.passes) << "delivered table " << k.delivered;
    }
    c.itemver = 0;
    m_items.Delivered("");
    EXPECT_EQ(E().CheckContentVersions(), 1) << "no version required";
}

} // namespace

namespace {

// The notices hand an event's final result over; the item get then reads the prizes it earned.
TEST_F(EventContent, AnAcceptedResultLeavesItsPrizesForTheItemGet)
{
    EventConf& c = m_pEvent->m_Conf;
    const int32_t rows[2][8] = {{3, 11, 1, 10, 4, 21, 1, 10}, {5, 12, 5, 5, 5, 22, 5, 5}};
    for (int32_t r = 0; r < 2; ++r) {
        for (int32_t k = 0; k < 8; ++k) {
            c.resultItemTbl[r][k] = rows[r][k];
        }
    }
    snprintf(c.resultItemText[1][0], 256, "fifth place");
    ItemPrize p;
    EXPECT_EQ(EventData_AcceptResult(&E(), 555, 4), 0) << "no such event";
    ASSERT_EQ(EventData_AcceptResult(&E(), 100, 4), 1) << "stored ranking 4: rank 5";
    ASSERT_EQ(EventData_GetResultPrize(&E(), 1, &p), 1);
    EXPECT_EQ(p.kind, 5);
    EXPECT_EQ(p.id, 12);
    EXPECT_STREQ(p.comment, "fifth place");
    ASSERT_EQ(EventData_GetResultPrize(&E(), 0, &p), 1);
    EXPECT_EQ(p.id, 11);
    // Rank 2 earns row 0 only: the second slot of the rank-5 result does not stay behind.
    ASSERT_EQ(EventData_AcceptResult(&E(), 100, 1), 1);
    ASSERT_EQ(EventData_GetResultPrize(&E(), 1, &p), 1);
    EXPECT_EQ(p.kind, 0);
    EXPECT_EQ(p.id, 0);
    EXPECT_EQ(EventData_GetResultPrize(&E(), 10, &p), 0);
    EXPECT_EQ(EventData_GetResultPrize(nullptr, 0, &p), 0);
}

} // namespace

// playerexchange_test.cpp -- item and title lists, request bodies, the server-state reset, the
// mobile property
#include "game/player/playerdata.h"

#include <gtest/gtest.h>
#include <memory>

#include "testing/testing.h"

namespace {

// Checks how CPlayerData takes in titles and items, builds request bodies from them, and keeps its
// server-state words and customisation data. Each test gets a fresh CPlayerData from the fixture
// and runs its calls in sequence, so later expectations rest on the ids, counts and states that
// earlier lines left. Some steps write counts or arrays directly to reach a limit without going
// through the add calls. The title services are set outside the player object, so the test that
// sets them also removes them.
class Exchange : public testing::Test {
protected:
    std::unique_ptr<CPlayerData> m_p = std::make_unique<CPlayerData>();
    TitleLists& L() { return m_p->m_TitleLists; }
};

TEST_F(Exchange, TitlesKeepOneSortedIdPerGroup)
{
    // Added in descending order so that the sorting shows: 51 goes in first, yet 21 ends up at
    // index 0.
    m_p->AddOwnedTitleNoCheck(51);
    m_p->AddOwnedTitleNoCheck(21);
    EXPECT_EQ(L().Titles[0], 21);
    EXPECT_EQ(m_p->AddTitle(23, 0), 1);
    EXPECT_EQ(L().TitlePossessNum, 2);
    EXPECT_EQ(L().Titles[0], 23) << "23 replaces 21, the list stays sorted";
    EXPECT_EQ(L().Titles[1], 51);
    EXPECT_EQ(m_p->AddTitle(51, 0), 2) << "an owned id answers its position";
    EXPECT_EQ(m_p->AddGameTitle(21), 1);
    EXPECT_EQ(L().GameTitles[0], 23) << "the game list keeps the higher id";
    EXPECT_EQ(m_p->AddTitle(0, 1), 0);

    m_p->AddTitle(77, 1);
    EXPECT_EQ(m_p->m_ICCardData.m_ICDiffItem.DiffTitleNum, 1) << "the card takes it";
    EXPECT_EQ(m_p->HasTitle(77), 1);

    // Raising the count alone reaches the limit without adding 1499 groups. The list no longer
    // matches its count afterwards, so this has to stay the last step.
    L().TitlePossessNum = 1499;
    EXPECT_EQ(m_p->AddOwnedTitleNoCheck(9990), 0) << "1499 owned titles refuse a new group";
}

TEST_F(Exchange, ItemsBodiesAndTheReset)
{
    EXPECT_EQ(m_p->ObtainItem(5), 1);
    EXPECT_EQ(m_p->ObtainItem(5), 0) << "owned";
    EXPECT_EQ(L().GameItemNum, 1);
    EXPECT_EQ(L().ItemPossessNum, 1);
    // Item 5 was just refused by ObtainItem as owned, but receiving it is still accepted and flags
    // it as new.
    EXPECT_EQ(m_p->ReceiveItem(5), 1);
    EXPECT_EQ(L().ItemNew[0], 1);
    EXPECT_EQ(m_p->ObtainItemIfCardAccepts(6), 1);
    EXPECT_EQ(m_p->m_ICCardData.m_ICDiffItem.DiffItemNum, 1);

    // Ten card titles and 95 game titles make 105 ids, five over the limit, so the body holds 100
    // ids of two bytes. Ids[10] being 2000 shows that the card's titles come first.
    for (int i = 0; i < 10; ++i) {
        m_p->m_ICCardData.m_ICDiffItem.DiffTitle[i] = uint16_t(1000 + 10 * i);
    }
    m_p->m_ICCardData.m_ICDiffItem.DiffTitleNum = 10;
    for (int i = 0; i < 95; ++i) {
        L().GameTitles[i] = uint16_t(2000 + 10 * i);
    }
    L().GameTitleNum = 95;
    CPlayerData::IdBody body;
    m_p->FillTitleBody(&body);
    EXPECT_EQ(body.Length, 200) << "at most 100 titles";
    EXPECT_EQ(body.Ids[10], 2000);
    for (int i = 0; i < 200; ++i) {
        L().GameItems[i] = uint16_t(i);
    }
    L().GameItemNum = 200;
    m_p->m_ICCardData.m_ICDiffItem.DiffItemNum = 200; // a hostile card: taken as 14
    m_p->FillItemBody(&body, 0);
    // 14 card ids and 200 game ids at two bytes each make 428.
    EXPECT_EQ(body.Length, 2 * 214);
    L().RecvItemNum = 199;
    m_p->FillItemBody(&body, 1);
    EXPECT_EQ(body.Length, 2 * 199);

    m_p->m_ServData.m_State[SERV_APPDATA] = 2;
    m_p->m_ServData.m_State[SERV_EVENT] = 2;
    wztest::StderrCapture err;
    m_p->ResetStoreState();
    EXPECT_EQ(m_p->m_ServData.m_State[SERV_APPDATA], 0);
    EXPECT_EQ(m_p->m_ServData.m_State[SERV_EVENT], 2);
    EXPECT_EQ(L().GameItemNum, 200) << "the lists stay";
    m_p->m_iNationalRank = 4;
    m_p->SetStoreNone();
    EXPECT_TRUE(err.Contains("Server Stat : SetStore None"));
    EXPECT_EQ(m_p->m_iNationalRank, -1);
    EXPECT_EQ(m_p->m_aGenreRank2[7], -1);
    EXPECT_EQ(L().GameItemNum, 0);
    EXPECT_EQ(L().ItemPossessNum, 0);
}

TEST_F(Exchange, MobilePropertyAndTheSpecialPlayersWords)
{
    m_p->m_ICCardData.m_PlayerStatus.Customize.TableMark = 7;
    CPlayerData::MobileAnswer a = {};
    a.MobileId = 0x44;
    a.TableCore = 1;
    a.TableFrame = 2;
    a.BoardWallPaper = 3;
    a.BoardFrame = 4;
    a.TeamId = 9;
    strcpy(a.TeamName, "TEAM");
    a.TeamQueSize = 3;
    a.TeamQuestion = "why";
    a.Voice[5] = 66;
    wztest::StderrCapture err;
    m_p->ApplyMobileProperty(a);
    // A reference into the live card, so the checks after the second ApplyMobileProperty read the
    // new values through it.
    const SCUSTOMIZEDATA& c = m_p->m_ICCardData.m_PlayerStatus.Customize;
    EXPECT_EQ(c.TableMark, 7) << "kept";
    EXPECT_EQ(c.TableCore, 1);
    EXPECT_EQ(c.BoardWallPaper, 3);
    EXPECT_EQ(c.TeamId, 9u);
    EXPECT_STREQ(c.TeamName, "TEAM");
    EXPECT_EQ(c.UseMobile, 1);
    EXPECT_EQ(m_p->m_iMobileUser, 1);
    EXPECT_EQ(m_p->m_TeamQuestion.TeamQueSize, 3);
    EXPECT_EQ(m_p->m_ServData.m_Custom.Voice[5], 66u);
    EXPECT_EQ(memcmp(m_p->m_CustomBackup, &c, 48), 0);

    // The same answer is applied again with only the special player id changed, so the different
    // values, such as frame 31 instead of 2, come from that id.
    m_p->m_ICCardData.m_PlayerStatus.SpPlayerId = 1;
    m_p->ApplyMobileProperty(a);
    EXPECT_EQ(c.TableFrame, 31);
    EXPECT_EQ(c.BoardFrame, 195);
    EXPECT_EQ(c.TableCore, 262);
    EXPECT_EQ(c.BoardWallPaper, 690);
    EXPECT_EQ(memcmp(m_p->m_CustomBackup, &c, 48), 0) << "the backup is taken again";
    EXPECT_TRUE(err.Contains("Accesscode  : ********"));
}

} // namespace

namespace {

// Splits the test's titles: 21 and 41 count as known, 6001 and 7000 do not and are purged.
int32_t KnownBelow5000(int32_t id) { return id < 5000 ? 1 : 0; }
int32_t Challenge(uint32_t* id, uint32_t* type)
{
    *id = 12;
    *type = 3;
    return 1;
}

TEST_F(Exchange, MarksListsStatesAndTheChallenge)
{
    const PlayerTitleServices services = {KnownBelow5000, Challenge};
    PlayerData_SetTitleServices(&services);
    for (uint16_t id : {21, 6001, 41, 7000}) {
        m_p->AddOwnedTitleNoCheck(id);
    }
    m_p->PurgeUnlistedTitles();
    EXPECT_EQ(L().TitlePossessNum, 2);
    EXPECT_EQ(L().Titles[1], 41);

    m_p->SetTitleNewMark(2, 3, 1);
    // Eight marks share an element, so bit 2 of element 1 is mark 1 * 8 + 2 = 10.
    EXPECT_EQ(m_p->m_ServData.m_AppData.TitleNewBits2[1], 1 << 2) << "bit 10";
    EXPECT_EQ(m_p->IsTitleNewMark(2, 3, 1), 1);
    m_p->ClearTitleNewMark(2, 3, 1);
    EXPECT_EQ(m_p->IsTitleNewMark(2, 3, 1), 0);
    // Nine ids go into eight slots, so 1000 is pushed out and 1001 moves to the front.
    for (uint16_t id = 1000; id < 1009; ++id) {
        m_p->AddOtherTitle(id);
    }
    m_p->AddOtherTitle(500); // not an other title
    EXPECT_EQ(m_p->m_ServData.m_AppData.TitleNewList[0], 1001) << "the oldest left";
    EXPECT_EQ(m_p->m_ServData.m_AppData.TitleNewList[7], 1008);
    EXPECT_EQ(m_p->IsOtherTitleNew(1000), 0);

    // The expected answers follow the word from none (0) through held (2), and it ends as changed
    // (3).
    EXPECT_EQ(m_p->MarkPresent(SERV_APPDATA), 0);
    EXPECT_EQ(m_p->MarkChanged(SERV_APPDATA), 2);
    EXPECT_EQ(m_p->m_ServData.m_State[SERV_APPDATA], 3);
    m_p->m_ServData.m_State[SERV_WEEKLY] = 1;
    m_p->DropLoad(SERV_WEEKLY);
    EXPECT_EQ(m_p->m_ServData.m_State[SERV_WEEKLY], 0);

    m_p->SyncSpChallenge();
    EXPECT_EQ(m_p->m_ServData.m_SpChallenge.Id, 12u);
    EXPECT_EQ(m_p->m_ServData.m_SpChallenge.Type, 3u);
    EXPECT_EQ(m_p->m_ServData.m_State[SERV_SPCHALLENGE], 3);
    // The registration does not belong to the fixture and points at functions of this test, so it
    // must not reach the tests that run later.
    PlayerData_SetTitleServices(nullptr);

    m_p->m_ICCardData.m_PlayerStatus.Customize.TableMark = 9;
    CPlayerData::MobileAnswer a = {};
    a.MobileId = 5;
    a.TableCore = 44;
    strcpy(a.TeamName, "NAME");
    m_p->SaveMobileBackup(a);
    // Changed after the backup was taken: the restore brings back core 44 and the name but must
    // leave this 10, not return to 9.
    m_p->m_ICCardData.m_PlayerStatus.Customize.TableMark = 10;
    m_p->RestoreCustomBlock();
    EXPECT_EQ(m_p->m_ICCardData.m_PlayerStatus.Customize.TableCore, 44);
    EXPECT_EQ(m_p->m_ICCardData.m_PlayerStatus.Customize.TableMark, 10) << "kept";
    EXPECT_STREQ(m_p->m_ICCardData.m_PlayerStatus.Customize.TeamName, "NAME");
}

} // namespace

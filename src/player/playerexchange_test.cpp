// playerexchange_test.cpp -- item and title lists, request bodies, the server-state reset, the
// mobile property
#include "player/playerdata.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include "app/misc/calendar.h"
#include "app/sysinfo.h"
#include "player/player_testing.h"
#include "testing/testing.h"

namespace {

class Exchange : public testing::Test {
protected:
    std::unique_ptr<CPlayerData> m_p = std::make_unique<CPlayerData>();
    TitleLists& L() { return m_p->m_TitleLists; }
};

// A group is an id without its last digit, so 21 and 23 compete while 51 stands alone. 23 takes
// the place of 21 in the owned list, and a later 21 does not displace it in the game list.
TEST_F(Exchange, TitlesKeepOneSortedIdPerGroup)
{
    m_p->AddOwnedTitleNoCheck(51);
    m_p->AddOwnedTitleNoCheck(21);
    EXPECT_EQ(L().Titles[0], 21);
    EXPECT_EQ(m_p->AddTitle(23, 0), 1);
    EXPECT_EQ(L().TitlePossessNum, 2);
    EXPECT_EQ(L().Titles[0], 23) << "23 replaces 21, the list stays sorted";
    EXPECT_EQ(L().Titles[1], 51);
    // Positions count from 1: 51 stands second, at index 1.
    EXPECT_EQ(m_p->AddTitle(51, 0), 2) << "an owned id answers its position";
    EXPECT_EQ(m_p->AddGameTitle(21), 1);
    EXPECT_EQ(L().GameTitles[0], 23) << "the game list keeps the higher id";
    EXPECT_EQ(m_p->AddTitle(0, 1), 0);

    // With checkCard 1 the title reaches the card's difference as well as the owned list.
    m_p->AddTitle(77, 1);
    EXPECT_EQ(m_p->m_ICCardData.m_ICDiffItem.DiffTitleNum, 1) << "the card takes it";
    EXPECT_EQ(m_p->HasTitle(77), 1);

    // The count is set by hand. 9990 shares its group with no title added here, so it would need a
    // place of its own.
    L().TitlePossessNum = 1499;
    EXPECT_EQ(m_p->AddOwnedTitleNoCheck(9990), 0) << "1499 owned titles refuse a new group";
}

TEST_F(Exchange, ItemsBodiesAndTheReset)
{
    EXPECT_EQ(m_p->ObtainItem(5), 1);
    EXPECT_EQ(m_p->ObtainItem(5), 0) << "owned";
    EXPECT_EQ(L().GameItemNum, 1);
    EXPECT_EQ(L().ItemPossessNum, 1);
    // Item 5 is owned at index 0, and receiving it sets that entry's new flag.
    EXPECT_EQ(m_p->ReceiveItem(5), 1);
    EXPECT_EQ(L().ItemNew[0], 1);
    EXPECT_EQ(m_p->ObtainItemIfCardAccepts(6), 1);
    EXPECT_EQ(m_p->m_ICCardData.m_ICDiffItem.DiffItemNum, 1);

    // Ten card titles and 95 of the game make 105; the body takes 100, so the last five game
    // titles fall out and Ids[10] is the game's first.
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
    // 200 game items behind the 14 taken from the card make 214, still below the cap of 250.
    for (int i = 0; i < 200; ++i) {
        L().GameItems[i] = uint16_t(i);
    }
    L().GameItemNum = 200;
    m_p->m_ICCardData.m_ICDiffItem.DiffItemNum = 200; // a hostile card: taken as 14
    m_p->FillItemBody(&body, 0);
    EXPECT_EQ(body.Length, 2 * 214);
    // The other lists are still full, so a length of 199 ids shows that the second argument
    // switches to the received list alone.
    L().RecvItemNum = 199;
    m_p->FillItemBody(&body, 1);
    EXPECT_EQ(body.Length, 2 * 199);

    // Both states start at 2; app data is among those reset, the event state is not.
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

// Applies the same answer twice, first for an ordinary player and then with SpPlayerId 1. c refers
// to the player's live block, so it shows the second result without being fetched again.
TEST_F(Exchange, MobilePropertyAndTheSpecialPlayersWords)
{
    // Set before the call, because the block is cleared there and this field has to come through.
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
    // The first 48 bytes of the live block equal the backup, so it was taken after the fields were
    // set.
    EXPECT_EQ(memcmp(m_p->m_CustomBackup, &c, 48), 0);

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

// Stands for the title table: 21 and 41 are known, 6001 and 7000 are not.
int32_t KnownBelow5000(int32_t id) { return id < 5000 ? 1 : 0; }
int32_t Challenge(uint32_t* id, uint32_t* type)
{
    *id = 12;
    *type = 3;
    return 1;
}

TEST_F(Exchange, MarksListsStatesAndTheChallenge)
{
    // A local table whose address PlayerData_SetTitleServices keeps, so the test sets null again
    // before the table goes out of scope.
    const PlayerTitleServices services = {KnownBelow5000, Challenge};
    PlayerData_SetTitleServices(&services);
    for (uint16_t id : {21, 6001, 41, 7000}) {
        m_p->AddOwnedTitleNoCheck(id);
    }
    m_p->PurgeUnlistedTitles();
    EXPECT_EQ(L().TitlePossessNum, 2);
    EXPECT_EQ(L().Titles[1], 41);

    // Genre 3, level 1 is 3 * 3 + 1 = 10, which is bit 2 of byte 1.
    m_p->SetTitleNewMark(2, 3, 1);
    EXPECT_EQ(m_p->m_ServData.m_AppData.TitleNewBits2[1], 1 << 2) << "bit 10";
    EXPECT_EQ(m_p->IsTitleNewMark(2, 3, 1), 1);
    m_p->ClearTitleNewMark(2, 3, 1);
    EXPECT_EQ(m_p->IsTitleNewMark(2, 3, 1), 0);
    // Nine ids for eight places: 1008 pushes out 1000 and the others move down one.
    for (uint16_t id = 1000; id < 1009; ++id) {
        m_p->AddOtherTitle(id);
    }
    m_p->AddOtherTitle(500); // not an other title
    EXPECT_EQ(m_p->m_ServData.m_AppData.TitleNewList[0], 1001) << "the oldest left";
    EXPECT_EQ(m_p->m_ServData.m_AppData.TitleNewList[7], 1008);
    EXPECT_EQ(m_p->IsOtherTitleNew(1000), 0);

    // Both calls answer the state before them: 0 becomes 2, then 2 becomes 3.
    EXPECT_EQ(m_p->MarkPresent(SERV_APPDATA), 0);
    EXPECT_EQ(m_p->MarkChanged(SERV_APPDATA), 2);
    EXPECT_EQ(m_p->m_ServData.m_State[SERV_APPDATA], 3);
    m_p->m_ServData.m_State[SERV_WEEKLY] = 1;
    m_p->DropLoad(SERV_WEEKLY);
    EXPECT_EQ(m_p->m_ServData.m_State[SERV_WEEKLY], 0);

    // The player's record is empty, so it takes 12 and 3 from Challenge and is marked changed.
    m_p->SyncSpChallenge();
    EXPECT_EQ(m_p->m_ServData.m_SpChallenge.Id, 12u);
    EXPECT_EQ(m_p->m_ServData.m_SpChallenge.Type, 3u);
    EXPECT_EQ(m_p->m_ServData.m_State[SERV_SPCHALLENGE], 3);
    PlayerData_SetTitleServices(nullptr);

    // The mark is 9 when saved and 10 when restored, which tells a kept mark from a restored one.
    m_p->m_ICCardData.m_PlayerStatus.Customize.TableMark = 9;
    CPlayerData::MobileAnswer a = {};
    a.MobileId = 5;
    a.TableCore = 44;
    strcpy(a.TeamName, "NAME");
    m_p->SaveMobileBackup(a);
    m_p->m_ICCardData.m_PlayerStatus.Customize.TableMark = 10;
    m_p->RestoreCustomBlock();
    EXPECT_EQ(m_p->m_ICCardData.m_PlayerStatus.Customize.TableCore, 44);
    EXPECT_EQ(m_p->m_ICCardData.m_PlayerStatus.Customize.TableMark, 10) << "kept";
    EXPECT_STREQ(m_p->m_ICCardData.m_PlayerStatus.Customize.TeamName, "NAME");
}

// The request bodies a commit sends, filled from the player and its shop.
class Bodies : public Exchange {
protected:
    // SysInfo has to exist first: the region is written to it, and the body methods read it back
    // as prefecture 13.
    void SetUp() override
    {
        SysInfo_Create();
        SysInfo_SetRegion0("13");
        m_p->Clear();
    }
    // Both service tables are global and would carry over into later tests.
    void TearDown() override
    {
        PlayerData_SetTitleServices(nullptr);
        CardChr_SetServices(nullptr);
        SysInfo_Destroy();
    }
};

TEST_F(Bodies, RankingEntriesFromCardAndPair)
{
    CICCardData& c = m_p->m_ICCardData;
    c.m_PlayerStatus.UserId = 0x1234;
    strcpy(c.m_PlayerStatus.Name, "ABCDEFGHIJKLMNO");
    m_p->SetShopInfo(13, 0x77, "SHOP");
    m_p->m_iPairId = 41;
    c.m_ICChrData.Sex = 1;
    c.m_ICChrData.CharaType = 3;
    c.m_PlayerStatus.Exp = (int64_t(2) << 32) | 5;
    c.m_PlayerStatus.Power = 900;
    c.m_PlayerStatus.League = 7;
    c.m_PlayerStatus.RankV3 = 42;
    // Four results, of which two count for the rate: 2 * 10000 / 4 = 5000.
    for (int code : {3, 0, 2, 1}) {
        c.m_PlayData.AddResult(code, 0);
    }

    UserRankEntryBody u;
    // Filled with 0x55, so that a field FillUserRankEntry leaves out fails its check.
    memset(&u, 0x55, sizeof(u));
    m_p->FillUserRankEntry(&u);
    EXPECT_STREQ(u.Name, "ABCDEFGHIJKLMNO");
    EXPECT_STREQ(u.ShopName, "SHOP");
    EXPECT_EQ(u.PlaceId, 0x77);
    EXPECT_EQ(u.Region, 13);
    EXPECT_EQ(u.PrefRegion, WzMisc::GetPrefRegion(13));
    EXPECT_EQ(u.CharaNo, 1 * 5 + 3) << "first character byte x 5 + second";
    EXPECT_EQ(u.Exp[0], 5u);
    EXPECT_EQ(u.Exp[1], 2u);
    EXPECT_EQ(u.Power, 900u);
    EXPECT_EQ(u.League, 7);
    EXPECT_EQ(u.Rank, 42);
    EXPECT_EQ(u.RecentRate, 5000) << "two of four games in the top two";
    EXPECT_EQ(u.Zero, 0);

    auto partner = std::make_unique<CPlayerData>();
    partner->Clear();
    partner->m_ICCardData.m_PlayerStatus.UserId = 0x9999;
    ServDoublesData& d = m_p->m_ServData.m_DoublesData;
    d.PairRank = 3;
    d.PairRankLv = 4;
    d.Win = 1;
    d.Lose = 2;
    // The first row is 10000 / 3 = 3333. The last row's sum is 4294967296, which would be 0 in 32
    // bits; 4000000000 * 10000 divided by it is 9313, rounded down.
    struct Row {
        const CPlayerData* partner;
        uint32_t win, lose, partnerId;
        int32_t rate;
    } rows[] = {
        {partner.get(), 1, 2, 0x9999, 3333},
        {nullptr, 0, 0, 0, 0},                       // no games: 0, not a division by zero
        {nullptr, 4000000000u, 294967296u, 0, 9313}, // the sum passes 32 bits
    };
    for (const Row& r : rows) {
        d.Win = r.win;
        d.Lose = r.lose;
        PairRankEntryBody b;
        memset(&b, 0x55, sizeof(b));
        m_p->FillRankEntry(&b, r.partner);
        EXPECT_EQ(b.UserId, 0x1234u);
        EXPECT_EQ(b.PartnerUserId, r.partnerId);
        EXPECT_EQ(b.PairId, 41);
        EXPECT_STREQ(b.ShopName, "SHOP");
        EXPECT_EQ(b.PlaceId, 0x77);
        EXPECT_EQ(b.Region, 13);
        EXPECT_EQ(b.PairRank, 3);
        EXPECT_EQ(b.PairRankLv, 4);
        EXPECT_EQ(b.WinRate, r.rate) << r.win << "/" << r.lose;
    }
}

// A costume manager that knows entry ids 11-14 and keeps what the card asked of it.
struct FakeCostumes {
    // -1 in applied or strict means that the call did not happen.
    int32_t check = 0, applied = -1, strict = -1, values[11] = {};
    bool found = true;
};
// Global, because the callbacks below are lambdas without captures.
FakeCostumes g_costumes;
const CardChrServices kCostumes = {
    nullptr,
    [](CICCardChrData* r, int32_t id, int32_t keep) {
        g_costumes.applied = id;
        // 200 or 201 makes the keep argument visible in the record.
        r->Costume[0] = uint8_t(keep ? 200 : 201);
        return 7;
    },
    [](CICCardChrData* r, const int32_t v[11]) {
        memcpy(g_costumes.values, v, sizeof(g_costumes.values));
        r->Costume[0] = uint8_t(v[0]);
        // Colour values travel as 4000 plus the colour: 4005 is stored as 5.
        r->CostumeColor = uint8_t((v[1] - 4000) % 256);
        r->HeadColor = uint8_t((v[3] - 4000) % 256);
        r->HandColor = uint8_t((v[5] - 4000) % 256);
        r->ColorA = uint8_t((v[6] - 4000) % 256);
        r->ColorB = uint8_t((v[7] - 4000) % 256);
        r->GlassColor = uint8_t((v[9] - 4000) % 256);
        r->Accessory = uint16_t(v[10]);
    },
    [](CICCardChrData*, const void*, int32_t strict) {
        g_costumes.strict = strict;
        return g_costumes.check;
    },
    [](const CICCardChrData*, int32_t ids[4]) {
        const int32_t known[4] = {11, 12, 13, 0};
        memcpy(ids, known, sizeof(known));
        return g_costumes.found ? 1 : 0;
    },
};

TEST_F(Bodies, CustomisationValuesBothWays)
{
    g_costumes = FakeCostumes();
    CardChr_SetServices(&kCostumes);
    CICCardChrData& chr = m_p->m_ICCardData.m_ICChrData;
    const int32_t values[11] = {11, 4005, 12, 4006, 13, 4007, 4008, 4009, 7000, 4010, 2003};
    EXPECT_EQ(chr.SetCustomData(nullptr, &m_p->m_TitleLists, 1), 0);
    EXPECT_EQ(chr.SetCustomData(values, nullptr, 1), 0);
    EXPECT_EQ(g_costumes.strict, -1) << "nothing asked without values or possessions";

    // A non-zero check is handed back and no default costume is applied; 0 leads to the default
    // further down.
    g_costumes.check = 3; // the record fits: the check's answer is the result
    EXPECT_EQ(chr.SetCustomData(values, &m_p->m_TitleLists, 1), 3);
    EXPECT_EQ(g_costumes.strict, 0) << "the inverse of the check flag";
    EXPECT_EQ(g_costumes.applied, -1);
    int32_t out[11];
    memset(out, 0x55, sizeof(out));
    chr.ToCustomData(out);
    EXPECT_EQ(memcmp(out, values, sizeof(out)), 0) << "ids from the manager, colours + 4000, no glasses 7000";

    // With Sex 1 the default asked for is 1001, and the 7 that the manager answers becomes the
    // result.
    g_costumes.check = 0; // refused: the sex's default costume
    chr.Sex = 1;
    EXPECT_EQ(chr.SetCustomData(values, &m_p->m_TitleLists, 0), 7);
    EXPECT_EQ(g_costumes.strict, 1);
    EXPECT_EQ(g_costumes.applied, 1001);
    EXPECT_EQ(chr.Costume[0], 200) << "applied keeping sex and character type";
    chr.Sex = 0;
    chr.SetCustomData(values, &m_p->m_TitleLists, 0);
    EXPECT_EQ(g_costumes.applied, 1000);

    g_costumes.found = false;
    memset(out, 0x55, sizeof(out));
    chr.ToCustomData(out);
    EXPECT_EQ(out[0], 0x55555555) << "a part without a table entry leaves out alone";
}

TEST_F(Bodies, CustomBodyAndTheMobileAnswer)
{
    g_costumes = FakeCostumes();
    CardChr_SetServices(&kCostumes);
    // Static, so that the lambda can read it without a capture and still convert to a function
    // pointer.
    static int32_t unknown = 0;
    // The challenge callback may be null here because the test does not call SyncSpChallenge.
    static const PlayerTitleServices titles = {[](int32_t id) { return id == unknown ? 0 : 1; }, nullptr};
    PlayerData_SetTitleServices(&titles);

    CustomDataBody b;
    m_p->FillCustomBody(&b);
    EXPECT_EQ(b.Length, 44) << "no title equipped";
    EXPECT_EQ(b.Values[0], 11);
    // 123 / 10 is group 12, and its four bytes raise Length from 44 to 48.
    m_p->m_ICCardData.Title_NowTitle = 123;
    m_p->FillCustomBody(&b);
    EXPECT_EQ(b.Length, 48);
    EXPECT_EQ(b.TitleGroup, 12);
    unknown = 123;
    m_p->FillCustomBody(&b);
    EXPECT_EQ(b.Length, 44) << "a title the manager does not know";

    // Group 12 with 121 and 125 owned and known: the lowest is left equipped.
    unknown = 0;
    m_p->AddOwnedTitleNoCheck(121);
    m_p->AddOwnedTitleNoCheck(95);
    // Appended by hand, because adding 125 the usual way would not leave 121 beside it: the list
    // keeps one id per group. It now reads 95, 121, 125.
    m_p->m_TitleLists.Titles[m_p->m_TitleLists.TitlePossessNum++] = 125;
    m_p->m_iMobileUser = 1;
    MobileCustomAnswer a = {};
    a.Success = 1;
    const int32_t values[11] = {11, 4001, 12, 4002, 13, 4003, 4004, 4005, 14, 4006, 2001};
    memcpy(a.Values, values, sizeof(values));
    a.TitleGroup = 12;
    g_costumes.check = 1;
    // 95 is owned but belongs to group 9, so a change to 121 can only come from the answer.
    m_p->m_ICCardData.Title_NowTitle = 95;
    m_p->SetMobileCustomData(a);
    EXPECT_EQ(m_p->m_ICCardData.Title_NowTitle, 121);
    EXPECT_EQ(g_costumes.strict, 1) << "a mobile user is checked strictly";
    EXPECT_EQ(m_p->m_ICCardData.m_ICChrData.Accessory, 2001);

    // A failed answer's values are not stored and the title stays.
    a.Success = 0;
    // Values that would show if they were applied: another accessory, and group 9, of which 95 is
    // owned and known.
    a.Values[10] = 2999;
    a.TitleGroup = 9;
    m_p->SetMobileCustomData(a);
    EXPECT_EQ(m_p->m_ICCardData.m_ICChrData.Accessory, 2001);
    EXPECT_EQ(m_p->m_ICCardData.Title_NowTitle, 121);
}

// Character records by who: the seats in four-player and doubles games, else only the rival.
class ChrRecords : public playertest::PlayerTest {};

TEST_F(ChrRecords, GetAndSetByGameType)
{
    // The accessory number tells which player a record came from: 1 own, 2 rival, 3 and 4 the
    // seats.
    auto own = Player(), rival = Player(), seat1 = Player(), seat3 = Player();
    own->m_ICCardData.m_ICChrData.Accessory = 1;
    rival->m_ICCardData.m_ICChrData.Accessory = 2;
    seat1->m_ICCardData.m_ICChrData.Accessory = 3;
    seat3->m_ICCardData.m_ICChrData.Accessory = 4;
    CICCardChrData out{};
    EXPECT_EQ(ICCardChrData_Get(0, &out), 0) << "no game";
    W().my = own.get();
    W().rival = rival.get();
    W().seats[1] = seat1.get();
    W().seats[3] = seat3.get();
    // In types 4, 6 and 7 the seats are asked, so who 1 is seat1 with accessory 3. In types 0 and
    // 3 who 1 is the rival with 2, and in type 0 positions 2 and 3 find nobody. Seat 2 is empty
    // and answers 0.
    struct Row {
        int32_t gameType, who, result, accessory;
    } rows[] = {
        {0, 0, 1, 1}, {0, 1, 1, 2}, {0, 2, 0, 0}, {0, 3, 0, 0}, {3, 1, 1, 2}, {5, -1, 0, 0},
        {4, 1, 1, 3}, {4, 2, 0, 0}, {4, 3, 1, 4}, {6, 1, 1, 3}, {7, 3, 1, 4}, {7, 4, 0, 0},
    };
    for (const Row& r : rows) {
        W().gameType = r.gameType;
        // Emptied for each row, so a failed call shows 0 and not the accessory of the row before.
        out = CICCardChrData{};
        EXPECT_EQ(ICCardChrData_Get(r.who, &out), r.result) << r.gameType << " " << r.who;
        EXPECT_EQ(out.Accessory, r.accessory) << r.gameType << " " << r.who;
    }

    // With game type 0 Get does not reach seat 3, but Set does.
    W().gameType = 0;
    CICCardChrData in{};
    in.Accessory = 77;
    in.Sex = 1;
    EXPECT_EQ(ICCardChrData_Set(3, &in), 1) << "positions 1-3 whatever the game";
    EXPECT_EQ(seat3->m_ICCardData.m_ICChrData.Accessory, 77);
    EXPECT_EQ(seat3->m_ICCardData.m_ICChrData.Sex, 1);
    EXPECT_EQ(ICCardChrData_Set(0, &in), 1);
    EXPECT_EQ(own->m_ICCardData.m_ICChrData.Accessory, 77);
    EXPECT_EQ(ICCardChrData_Set(2, &in), 0) << "no player at position 2";
    EXPECT_EQ(ICCardChrData_Set(4, &in), 0);
    EXPECT_EQ(rival->m_ICCardData.m_ICChrData.Accessory, 2);
}

} // namespace

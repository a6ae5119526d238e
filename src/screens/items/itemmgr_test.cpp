// itemmgr_test.cpp -- the item manager: which catalogue copy is read, lookups and their bounds,
// versions, the package delivery pass with the real cp and tar; what seats show, equipping, the
// deadline at 07:00 and the milestones given once
#include "displays/widgets/itemmgr.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "app/links.h"
#include "app/sysinfo.h"
#include "displays/widgets/itemmgr_testing.h"
#include "game/game.h"
#include "host/runner.h"
#include "player/playerdata.h"
#include "screens/gameover/gameover.h"
#include "screens/gameover/internal/continuesave.h"
#include "system/downloadsub.h"
#include "system/transfer.h"
#include "testing/heldbytes.h"
#include "testing/screenkit.h"

namespace {

using itemtest::Item;
using itemtest::Version;

// Shared set-up for the catalogue tests: a cabinet at its result sequence with a card holder, and
// the clock at noon Japan time on 31 December 2026. The deadline tests count their clock steps
// from that noon. No manager exists until a test calls Make or files.Create, so a test can first
// write a delivered copy or look at the files alone.
class ItemCatalogue : public testing::Test {
protected:
    ItemCatalogue() : env(wztest::JapanMicro(2026, 12, 31, 12, 0, 0), MODE_GAME)
    {
        wztest::GameState state;
        state.sequence = GAMESEQ_RESULT;
        env.UseGame(state);
        me = Game_GetMyPlayerData();
        // The milestone test depends on this card flag and later sets it back to 0 to see what a
        // player without a card gets.
        Game_SetICCardUser(1);
    }
    // Writes the shipped table, then creates the manager from the files as they stand. A delivered
    // copy has to be written before this call to take part in the choice between the two.
    CItemMgr* Make(const std::string& shipped)
    {
        files.Shipped(shipped);
        return files.Create(env.Controller());
    }
    SCUSTOMIZEDATA& Custom() { return me->m_ICCardData.m_PlayerStatus.Customize; }
    // ItemStatus packs one bit per item index, lowest bit first: n = 10 reads byte 1, bit 2. The
    // type plays no part in the position, so the milestone items use distinct indices across their
    // types.
    bool Bit(int32_t n) const { return (me->m_ICCardData.m_PlayerStatus.ItemStatus[n / 8] >> (n % 8) & 1) != 0; }
    // Index of what a seat shows for one type, -1 when it shows nothing. The call fills one record
    // per type, so the array needs room for ITEMMGR_TYPES records even though one is read. With p
    // left null the result follows the record in me, which the tests change directly.
    int32_t Shown(int32_t type, CPlayerData* p = nullptr)
    {
        CItemData out[ITEMMGR_TYPES];
        ItemMgr_GetEquipItem(out, p);
        return out[type].index;
    }
    // Declared ahead of files, so it is built first and destroyed last; the files helper never
    // outlives the environment it works in.
    wztest::ScreenEnv env;
    itemtest::Files files;
    CPlayerData* me = nullptr;
};

TEST_F(ItemCatalogue, TheDeliveredCopyCountsWhenItsVersionIsNotLower)
{
    // The C++ escape leaves a backslash and an n in the file itself, so the line break expected
    // below must come from the catalogue reader.
    files.Delivered(Version(3) + Item(0, 1, "comment=a\\nb\n"));
    // Which copy was chosen is written to stderr during creation, so capturing starts before Make.
    // Reading the captured text ends the capture, hence a fresh one for the second round.
    testing::internal::CaptureStderr();
    CItemMgr* m = Make(Version(3) + Item(0, 1) + Item(0, 2) + Item(2, 5));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[CItemMgr]ITEMINI_FILE"), std::string::npos) << log;
    CItemData d;
    ASSERT_TRUE(ItemMgr_GetItem(&d, 0, 1));
    EXPECT_STREQ(d.comment, "a\nb") << "escapes decoded";
    EXPECT_FALSE(ItemMgr_GetItem(&d, 0, 2)) << "the delivered copy decides which entries exist";
    EXPECT_EQ(m->GetMaxIndex(2), 5) << "a type the delivered copy lacks keeps its highest index";
    EXPECT_FALSE(ItemMgr_GetItem(&d, 2, 5));

    // Now 2 stands against 3, so the shipped copy is read and entry 2 of type 0, hidden a moment
    // ago, is found again.
    files.Delivered(Version(2) + Item(0, 1));
    testing::internal::CaptureStderr();
    Make(Version(3) + Item(0, 1) + Item(0, 2));
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[CItemMgr]ITEMINI_DEFAULT_FILE"), std::string::npos) << log;
    EXPECT_TRUE(ItemMgr_GetItem(&d, 0, 2));
}

TEST_F(ItemCatalogue, LookupsStayInsideTheTypesAndTheirHighestIndex)
{
    const std::string longName(80, 'x');
    // The sections are out of index order and two headings are near misses: 1024 is one past the
    // highest index, and Type00 has a digit too many.
    Make(Version(1) + Item(2, 5) + "[Type2-0001]\nname=" + longName + "\nimage=wp1\ndeadline=20270101\n" +
         "[Type0-1024]\nname=beyond\n[Type00-0001]\nname=odd\n");
    CItemData d;
    // With entries 1 and 5 in type 2, index 7 lies above the highest and 3 falls in the gap
    // between. Type 5 is one past the last type. Type 0 has no valid entry, so even indices inside
    // its range fail.
    const struct {
        int32_t type, index;
        bool found;
    } kCases[] = {{2, 7, false},  {2, 3, false},  {2, 5, true},  {5, 0, false},
                  {-1, 0, false}, {2, -1, false}, {0, 1, false}, {0, 1023, false}};
    for (const auto& c : kCases) {
        EXPECT_EQ(ItemMgr_GetItem(&d, c.type, c.index), c.found) << c.type << "," << c.index;
    }
    // An empty type also answers 0, as does a missing manager below, so a highest index of 0 does
    // not prove that entry 0 exists.
    EXPECT_EQ(ItemMgr_GetMaxIndex(0), 0) << "Type0-1024 and Type00-0001 are no entries";
    ASSERT_TRUE(ItemMgr_GetItem(&d, 2, 1));
    // The name field has 64 bytes: 63 of the 80 characters fit, plus the terminator.
    EXPECT_EQ(std::string(d.name), longName.substr(0, 63));
    EXPECT_STREQ(d.image, "wp1");
    EXPECT_EQ(d.deadline, 20270101);
    EXPECT_EQ(d.index, 1);
    EXPECT_EQ(d.type, 2);

    delete_ItemMgr();
    EXPECT_FALSE(ItemMgr_GetItem(&d, 2, 5)) << "no manager";
    EXPECT_EQ(ItemMgr_GetMaxIndex(2), 0);
}

TEST_F(ItemCatalogue, ACatalogueOfAFewEntriesHoldsTheirsAlone)
{
    // The lowest and the highest index of every type: the room for all 1024 a type is 3 MiB.
    std::string table = Version(1);
    for (int32_t type = 0; type < ITEMMGR_TYPES; type++) {
        table += Item(type, 0) + Item(type, ITEMMGR_ENTRIES - 1);
    }
    files.Shipped(table);
    // Measured after the table file is written and just before creation, so the difference covers
    // the manager and not the text built above. Make would do both steps at once and leave no
    // place for this reading.
    const size_t before = WzHeldBytes();
    files.Create(env.Controller());
    const size_t held = WzHeldBytes() - before;
    // 256 KiB is a twelfth of the 3 MiB for full room, yet far more than ten records need, so the
    // limit tells the two ways of storing apart without fixing an exact size.
    EXPECT_LT(held, size_t(256 * 1024)) << held << " bytes for ten entries";
    CItemData d;
    for (int32_t type = 0; type < ITEMMGR_TYPES; type++) {
        EXPECT_TRUE(ItemMgr_GetItem(&d, type, ITEMMGR_ENTRIES - 1)) << type;
        EXPECT_EQ(d.index, ITEMMGR_ENTRIES - 1);
        EXPECT_FALSE(ItemMgr_GetItem(&d, type, 512)) << type;
    }
}

// No manager is made here: the version calls work from the files. For GetTableVersion, 0 prefers
// the delivered copy and 1 asks for the shipped one.
TEST_F(ItemCatalogue, VersionsOfTheCopiesAndTheirErrorCodes)
{
    EXPECT_TRUE(ItemMgr_CheckTableVersion(0)) << "nothing opened";
    EXPECT_FALSE(ItemMgr_CheckTableVersion(1)) << "no delivered catalogue";
    EXPECT_EQ(ItemMgr_GetTableVersion(1), -1) << "no shipped copy";
    files.Shipped(Version(4));
    EXPECT_EQ(ItemMgr_GetTableVersion(0), 4) << "no delivered copy: the shipped one";
    files.Delivered(Version(6));
    EXPECT_EQ(ItemMgr_GetTableVersion(0), 6);
    EXPECT_EQ(ItemMgr_GetTableVersion(1), 4);
    EXPECT_TRUE(ItemMgr_CheckTableVersion(6));
    EXPECT_FALSE(ItemMgr_CheckTableVersion(7));
}

// The delivery pass with the real cp and tar: a package held is skipped, one in the fdc folder is
// copied and unpacked, the pass ends at 0; a missing one is asked for (no delivery control here:
// the error line) and ends the pass; a package reaching outside the table folder is refused.
TEST_F(ItemCatalogue, TheDeliveryPassCopiesUnpacksAndStopsAtTheFirstGap)
{
    const std::string work = SysRoot_Path("/work");
    SysRoot_MakeDirs("/work/");
    wztest::WriteFile(work + "/item_0005.dds", "picture");
    // The -C option stores the member under its bare name, so it unpacks directly into the table
    // folder.
    ASSERT_EQ(Cmd_Run({"tar", "cf", SysRoot_Path("/home/disk1/share/fdc/item_0005.tar"), "-C", work, "item_0005.dds"}),
              0);
    // Package 7 really is available in the fdc folder. Its absence from the log therefore shows
    // that the pass stopped, not that there was nothing to copy.
    ASSERT_EQ(Cmd_Run({"tar", "cf", SysRoot_Path("/home/disk1/share/fdc/item_0007.tar"), "-C", work, "item_0005.dds"}),
              0);
    // The content is no archive; the file's presence under this name is enough for the package to
    // count as held.
    wztest::WriteFile(SysRoot_Path("/home/disk1/share/table/item_0003.tar"), "held");
    wztest::WriteFile(SysRoot_Path("/home/disk1/share/table/item_delivery35.ini"), "3 5 0 7\n");
    testing::internal::CaptureStderr();
    ItemMgr_CheckAndRequest();
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[ItemMgr_CheckAndRequest]have 3"), std::string::npos) << log;
    EXPECT_EQ(wztest::ReadFile(SysRoot_Path("/home/disk1/share/table/item_0005.dds")), "picture") << "unpacked";
    EXPECT_NE(log.find("Read item_delivery.ini END"), std::string::npos);
    EXPECT_EQ(log.find("item_0007"), std::string::npos) << "7 lies after the 0";

    // Package 3 is now neither held nor in the fdc folder, while 7 could still be copied, so a
    // pass that went on after the request would show up in the log.
    std::remove(SysRoot_Path("/home/disk1/share/table/item_0003.tar").c_str());
    wztest::WriteFile(SysRoot_Path("/home/disk1/share/table/item_delivery35.ini"), "3 7\n");
    testing::internal::CaptureStderr();
    ItemMgr_CheckAndRequest();
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[ItemMgr_CheckAndRequest]nothing 3 request error"), std::string::npos) << log;
    EXPECT_EQ(log.find("item_0007"), std::string::npos) << "one request a pass";

    // A member path leaving the table folder: refused before unpacking.
    SysRoot_MakeDirs("/work/sub/");
    wztest::WriteFile(work + "/sub/evil.txt", "x");
    // The transform puts ../ before the member name. Unpacked in the table folder, the file would
    // land one level up in share, which is where the last check looks.
    ASSERT_EQ(Cmd_Run({"tar", "cf", SysRoot_Path("/home/disk1/share/fdc/item_0009.tar"), "-C", work + "/sub",
                       "--transform", "s,^,../,", "evil.txt"}),
              0);
    wztest::WriteFile(SysRoot_Path("/home/disk1/share/table/item_delivery35.ini"), "9\n");
    testing::internal::CaptureStderr();
    ItemMgr_CheckAndRequest();
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("package 9 refused"), std::string::npos) << log;
    EXPECT_NE(access(SysRoot_Path("/home/disk1/share/evil.txt").c_str(), F_OK), 0);
}

// A package is asked for only by the LIVE cabinet, with no transfer pending and a package number.
TEST_F(ItemCatalogue, OnlyTheLiveCabinetWithNoTransferPendingAsksForAPackage)
{
    // Judges a request by its log line, since that is written once the conditions let the call
    // through.
    auto Asked = [](int32_t n) {
        testing::internal::CaptureStderr();
        ItemMgr_RequestPackage(n);
        return testing::internal::GetCapturedStderr().find("[ItemMgr_RequestPackage]") != std::string::npos;
    };
    SysInfo_Get()->machineRole = MACHINE_ROLE_DAREDAZUV;
    EXPECT_FALSE(Asked(3)) << "a player terminal";
    SysInfo_Get()->machineRole = MACHINE_ROLE_LIVE;
    EXPECT_TRUE(Asked(3));
    EXPECT_FALSE(Asked(0));
    TransferTask_Create(env.Controller());
    ASSERT_EQ(Transfer_QueueDownload("/home/disk1/share/fdc/item_0003.tar", "/home/disk1/share/fdc"), 1);
    // Checked first so that the refusal below has one cause: the same role and package number were
    // accepted before the transfer was queued.
    ASSERT_GT(Transfer_GetPending(), 0);
    EXPECT_FALSE(Asked(3)) << "a transfer pending";
}

// National champion, top ten, ranker, genre champion: the table frame's variants.
TEST_F(ItemCatalogue, TheTableFrameFollowsTheRankingStanding)
{
    std::string s = Version(1);
    for (int32_t i : {0, 5, 100, 125, 151, 156, 250, 252, 300}) {
        s += Item(0, i);
    }
    Make(s);
    // Ranks count from 0, and -1 means unranked. Frame 5 shows how they combine: 156 for national
    // 0, 125 for national 60 with genre rank 0, and plain 5 when either of those two stands alone.
    // Frame 250 at national 1 gives -1 although 250 itself is in the catalogue, while frame 1000,
    // which is not, falls back to 0.
    const struct {
        int32_t national, genre0, frame, shown;
    } kCases[] = {
        {0, -1, 5, 156}, {0, -1, 250, 252}, {0, -1, 100, 151}, {10, -1, 299, 0},  {-1, 0, 5, 5},
        {60, 0, 5, 125}, {1, -1, 250, -1},  {60, -1, 5, 5},    {-1, -1, 1000, 0}, {0, -1, 0, 151},
    };
    for (const auto& c : kCases) {
        me->m_iNationalRank = c.national;
        me->m_aGenreRank[0] = c.genre0;
        Custom().TableFrame = uint16_t(c.frame);
        EXPECT_EQ(Shown(0), c.shown) << c.national << " " << c.genre0 << " " << c.frame;
    }
}

TEST_F(ItemCatalogue, WallpaperOfOtherSeatsCpuPartsAndEquipping)
{
    std::string s = Version(1) + Item(1, 119) + Item(3, 2);
    for (int32_t i : {0, 522}) {
        s += Item(4, i);
    }
    Make(s);
    me->m_iPlayerType = PLAYERTYPE_MINE;
    EXPECT_EQ(Shown(4), 0) << "the own card holder without a wallpaper";
    me->m_iPlayerType = PLAYERTYPE_HUMAN;
    EXPECT_EQ(Shown(4), 522) << "another seat";
    me->m_iPlayerType = PLAYERTYPE_CPU;
    // Core 2 is in the catalogue, so the -1 that follows comes from the seat being a CPU; the same
    // value shows as 2 once the seat is the player's own again.
    Custom().TableCore = 2;
    EXPECT_EQ(Shown(3), -1) << "a CPU shows entry [3][0], absent here";
    EXPECT_EQ(Shown(4), 522);
    me->m_iPlayerType = PLAYERTYPE_MINE;
    EXPECT_EQ(Shown(3), 2);

    // The mark and core columns carry over from row to row: 119 set by the second row must survive
    // the next two. Type 0 index 5 is absent and changes nothing, whereas type 3 index 9 is stored
    // although the catalogue has no such entry.
    const struct {
        int32_t type, index;
        uint16_t mark, core;
        int32_t changed;
    } kEquip[] = {{1, 120, 0, 2, 0}, {1, 119, 119, 2, 1}, {0, 5, 119, 2, 0}, {3, 9, 119, 9, 1}};
    for (const auto& c : kEquip) {
        // Cleared for each row so that the flag speaks for this one call.
        me->m_iAnswerBoxChanged = 0;
        ItemMgr_EquipItem(c.type, c.index);
        EXPECT_EQ(Custom().TableMark, c.mark) << c.type << "," << c.index;
        EXPECT_EQ(Custom().TableCore, c.core);
        EXPECT_EQ(me->m_iAnswerBoxChanged, c.changed);
    }
}

// The deadline is the last valid game day; the game day changes at 07:00 Japan time.
TEST_F(ItemCatalogue, ExpiredEquipmentFallsBackAtSevenInTheMorning)
{
    // Entry 0 of type 2 is what the expired board frame falls back to. The two deadlines are one
    // day apart, so a single morning separates an expired item from a valid one.
    Make(Version(1) + Item(2, 0) + Item(2, 4, "deadline=20261231\n") + Item(3, 6, "deadline=20270101\n"));
    Custom().BoardFrame = 4;
    Custom().TableCore = 6;
    Custom().TableMark = 0xFFFF; // beyond the catalogue: no deadline, no read outside it
    // The clock advances in microseconds: noon plus 18 hours 59 minutes is one minute before the
    // game day changes.
    env.Clock().Advance(int64_t(18 * 3600 + 59 * 60) * 1000000); // 2027-01-01 06:59
    ItemMgr_CheckDeadLine();
    EXPECT_EQ(Custom().BoardFrame, 4) << "still the game day of the 31st";
    env.Clock().Advance(int64_t(60) * 1000000);
    ItemMgr_CheckDeadLine();
    EXPECT_EQ(Custom().BoardFrame, 0);
    EXPECT_EQ(Custom().TableCore, 6) << "valid on its deadline day";
    EXPECT_EQ(Custom().TableMark, 0xFFFF);
    EXPECT_EQ(me->m_iAnswerBoxChanged, 1);
}

// The continued play starts with the deadline check: equipment that expired during the play is
// not carried into the next one.
TEST_F(ItemCatalogue, AContinuedPlayStartsWithoutExpiredEquipment)
{
    Make(Version(1) + Item(2, 0) + Item(2, 4, "deadline=20261231\n"));
    Custom().BoardFrame = 4;
    env.Clock().Advance(int64_t(19 * 3600) * 1000000); // 2027-01-01 07:00
    // The deadline check is not called directly here; the frame can fall back only through the
    // start of the continued play.
    gameover::ContinueSave_StartPlay(gameover::SAVE_GAMEOVER, 0);
    EXPECT_EQ(Custom().BoardFrame, 0);
    EXPECT_EQ(Continue_IsContinued(), 1);
}

TEST_F(ItemCatalogue, MilestonesAreGivenOnceByTheirBits)
{
    std::string s = Version(1);
    // Indices 1 to 4 go to types 1 to 4.
    for (int32_t i = 1; i <= 4; ++i) {
        s += Item(i % 5, i, "get=2\nget_type=4\n");
    }
    s += Item(0, 7, "get=2\nget_type=4\n") + Item(1, 8, "get=1\nget_type=4\n");
    Make(s);
    me->m_ICCardData.m_PlayerStatus.RankV3 = 35;
    me->m_ICCardData.m_StoreFight.CpuLevel = 30;
    CItemData out[ITEMMGR_LIST];
    ItemMgr_GetItemList(out);
    EXPECT_EQ(out[0].index, 1);
    EXPECT_EQ(out[1].index, 2);
    EXPECT_EQ(out[2].index, 3);
    EXPECT_EQ(out[3].index, -1) << "4 waits for RankV3 40; CpuLevel 30 counts as 0; 8 is for the information";
    EXPECT_TRUE(Bit(1) && Bit(2) && Bit(3));
    EXPECT_FALSE(Bit(4));
    // Player values are unchanged between the two calls, so the bits set by the first are what
    // keeps the list empty.
    CItemData again[ITEMMGR_LIST];
    ItemMgr_GetItemList(again);
    EXPECT_EQ(again[0].index, -1) << "nothing new";

    // Without a card only index 7 can be given; at a doubles result nothing.
    Game_SetICCardUser(0);
    // Clears the bits of items 1 to 7, which makes 1 to 3 due again by rank. That they stay out of
    // the list is then due to the missing card. CpuLevel 28, unlike 30, earns item 7.
    me->m_ICCardData.m_PlayerStatus.ItemStatus[0] = 0;
    me->m_ICCardData.m_StoreFight.CpuLevel = 28;
    CItemData nocard[ITEMMGR_LIST];
    ItemMgr_GetItemList(nocard);
    EXPECT_EQ(nocard[0].index, 7);
    EXPECT_EQ(nocard[1].index, -1);
    EXPECT_TRUE(Bit(7));
}

} // namespace

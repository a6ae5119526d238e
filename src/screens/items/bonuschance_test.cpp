// bonuschance_test.cpp -- the bonus lottery: which copy of its files is read and when, the section
// runs and their caps, the thresholds; the draws' columns and eligibility with a seeded generator;
// the result ring, the grants and the prize names as bytes
#include "screens/items/bonuschance.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "displays/chara/costume.h"
#include "displays/chara/costume_testing.h"
#include "displays/widgets/itemmgr_testing.h"
#include "game/game.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "testing/screenkit.h"

namespace {

// Every test writes its INI text under these two names, as a shipped or a delivered copy.
constexpr const char* kMain = "zinger_chance35.ini";
constexpr const char* kBorder = "zinger_chance_border35.ini";

// The lines must bring their own newlines, since sections are joined by plain concatenation and
// the next header has to start a line.
std::string Sec(const std::string& name, const std::string& lines) { return "[" + name + "]\n" + lines; }
std::string Good() { return Sec("EndCheck", "flag=1\n"); }
// The extra keys land in the same section as the version, so each must end in a newline.
std::string Const(int32_t v, const std::string& more = "")
{
    return Sec("Const", "version=" + std::to_string(v) + "\n" + more);
}
// A first-lottery choice: its list name and the five weights.
std::string First(int32_t i, const std::string& list, int32_t normal, int32_t super, int32_t present)
{
    char name[32];
    std::snprintf(name, sizeof name, "FirstLottery-%04d", i);
    // Each weight is written to both the normal and the first-play key, so a draw has the same
    // odds whichever of the pair it reads.
    return Sec(name, "second_lottery=" + list + "\nnormal_param=" + std::to_string(normal) +
                         "\nfirstplay_normal_param=" + std::to_string(normal) +
                         "\nsuper_param=" + std::to_string(super) + "\nfirstplay_super_param=" + std::to_string(super) +
                         "\npresent_chance=" + std::to_string(present) + "\n");
}
// A prize entry of list L with one weight for every column.
std::string Entry(const std::string& list, int32_t i, int32_t type, int32_t id, int32_t rare, int32_t w,
                  int32_t rank = 0)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s-%04d", list.c_str(), i);
    const std::string ws = std::to_string(w);
    // One weight fills all five columns, n1 to d1, so a test controls an entry's odds without
    // knowing which column a draw uses. No amount is written here; money and VIP amounts come from
    // the MoneyList rows.
    return Sec(name, "type=" + std::to_string(type) + "\nid=" + std::to_string(id) + "\nrank=" + std::to_string(rank) +
                         "\nrare=" + std::to_string(rare) + "\nn1=" + ws + "\nn2=" + ws + "\ns1=" + ws + "\ns2=" + ws +
                         "\nd1=" + ws + "\n");
}
// The offsets make an amount tell its origin: with base 1000, 1003 is rank-n3, 1013 is rank-p3 and
// 1021 is vip-1.
std::string MoneyRow(int32_t i, int32_t base)
{
    char name[32];
    std::snprintf(name, sizeof name, "MoneyList-%04d", i);
    std::string lines;
    for (int32_t k = 0; k < 5; ++k) {
        lines += "rank-n" + std::to_string(k) + "=" + std::to_string(base + k) + "\n";
        lines += "rank-p" + std::to_string(k) + "=" + std::to_string(base + 10 + k) + "\n";
        lines += "vip-" + std::to_string(k) + "=" + std::to_string(base + 20 + k) + "\n";
    }
    return Sec(name, lines);
}
// Sections are numbered in the order given and not sorted, so a test can hand in thresholds out of
// order.
std::string Conditions(std::initializer_list<int32_t> money)
{
    std::string s;
    int32_t i = 0;
    for (int32_t m : money) {
        char name[32];
        std::snprintf(name, sizeof name, "Condition-%04d", i++);
        s += Sec(name, "money=" + std::to_string(m) + "\n");
    }
    return s;
}

// Each test gets a new fixture with its own game state, files and seed; the lottery object exists
// only after Make.
class BonusLottery : public testing::Test {
protected:
    BonusLottery()
    {
        // The game state is set before the player is looked up, so the pointer belongs to the
        // state under test.
        env.UseGame(wztest::GameState{});
        me = Game_GetMyPlayerData();
        // A fixed seed repeats the same draws in every run.
        jbSetRandomSeed(0x1234567);
    }
    // The destructor body runs before the members are destroyed, so the lottery goes while the
    // environment and the files still exist.
    ~BonusLottery() override { BonusChance_DeleteParam(); }
    // Builds the lottery anew from the files as they stand now. A pointer from an earlier call is
    // dead afterwards, so tests that call this twice assign the result again.
    CBonusChanceParam* Make()
    {
        BonusChance_DeleteParam();
        BonusChance_CreateParam();
        return BonusChance_GetParam();
    }
    // Members are built in this order and destroyed in reverse, so the environment outlives the
    // files.
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    itemtest::Files files;
    CPlayerData* me = nullptr;
};

TEST_F(BonusLottery, TheDeliveredCopyIsReadWhenGoodAndTablesChangeOnlyWithTheVersion)
{
    // The two copies differ in version, number of choices and list contents, so the values read
    // show which copy was used and that the two were not mixed.
    files.ShippedLottery(kMain, Good() + Const(7) + First(0, "A", 1, 0, 0) + Entry("A", 0, 7, 0, 2, 1));
    files.DeliveredLottery(kMain, Good() + Const(9, "dbls_1st=1\ndbls_equip=50\n") + First(0, "A", 1, 0, 0) +
                                      First(1, "B", 1, 0, 0) + Entry("B", 0, 6, 0, 4, 1));
    // The thresholds are deliberately out of order; the loaded list has to be ascending.
    files.ShippedLottery(kBorder, Good() + Const(3, "border=10\n") + Conditions({300, 100, 200}));
    // This copy has the higher version, 4 against 3, so only its flag can explain the fallback.
    files.DeliveredLottery(kBorder, Sec("EndCheck", "flag=0\n") + Const(4, "border=99\n") + Conditions({5}));
    CBonusChanceParam* p = Make();
    EXPECT_EQ(p->m_iMainVersion, 9) << "first boot reads whatever the version";
    EXPECT_EQ(p->m_iFirstCount, 2);
    EXPECT_EQ(p->m_iDbls1st, 1);
    EXPECT_EQ(p->m_iDblsEquip, 50);
    EXPECT_EQ(p->m_Lists[0].count, 0) << "list A is not in the delivered copy";
    ASSERT_EQ(p->m_Lists[1].count, 1);
    EXPECT_EQ(p->m_Lists[1].entries[0].id, 3) << "VIP: id = rare - 1";
    EXPECT_EQ(p->m_iBorderVersion, 3) << "a delivered border file whose flag is 0 falls back";
    EXPECT_EQ(p->m_iBorder, 10);
    ASSERT_EQ(p->m_ConditionList.count, 3);
    EXPECT_EQ(p->m_ConditionList.money[0], 100);
    EXPECT_EQ(p->m_ConditionList.money[1], 200);
    EXPECT_EQ(p->m_ConditionList.money[2], 300);
    // The answer is the index of the first threshold strictly above the money: exactly 100 already
    // gives 1, and from 300 on there is none, so -1.
    const struct {
        int32_t money, next;
    } kFind[] = {{99, 0}, {100, 1}, {199, 1}, {200, 2}, {299, 2}, {300, -1}, {5000, -1}};
    for (const auto& c : kFind) {
        EXPECT_EQ(BonusChanceConditionList_FindNext(&p->m_ConditionList, c.money), c.next) << c.money;
    }

    // Same version, other contents: nothing changes; the reload empties the ring.
    files.DeliveredLottery(kMain, Good() + Const(9) + First(0, "A", 1, 0, 0));
    // The positions are set by hand, with no results queued, so that the reset to 0 can be seen.
    p->m_pResultRing->write = 5;
    p->m_pResultRing->read = 2;
    EXPECT_EQ(p->Reload(), 0);
    // The file now holds one choice, so a count of 2 proves the tables were not read again.
    EXPECT_EQ(p->m_iFirstCount, 2);
    EXPECT_EQ(p->m_pResultRing->write, 0);
    EXPECT_EQ(p->m_pResultRing->read, 0);
    // Only the version differs from the previous copy, and that alone lets the single choice in.
    files.DeliveredLottery(kMain, Good() + Const(10) + First(0, "A", 1, 0, 0));
    p->Reload();
    EXPECT_EQ(p->m_iFirstCount, 1);
    EXPECT_EQ(p->m_iMainVersion, 10);
}

TEST_F(BonusLottery, RunsStopAtOtherNamesAndCapsAndAnEntryOfAnUnknownPrizeTypeIsKept)
{
    std::string rows = MoneyRow(100, 9000); // before the first of the run: not part of it
    // Seventeen rows are offered to a table of 16. Row i starts at i * 100, so row 15 starts at
    // 1500 and the row starting at 1600 has no place.
    for (int32_t i = 0; i < 17; ++i) {
        rows += MoneyRow(i, i * 100);
    }
    // The third choice follows a foreign section, so the count stays at 2 although the cap of 32
    // is far off.
    std::string main = Good() + Const(1) + rows + First(0, "A", 1, 0, 0) + First(1, "A", 1, 0, 0) +
                       Sec("Other", "x=1\n") + First(2, "A", 1, 0, 0);
    // The money entry carries an id of 55 and a rank of 40 that loading must replace. The item
    // after type 9 shows that an unknown type does not end the list.
    main += Entry("A", 0, 7, 55, 3, 1, 40) + Entry("A", 1, 9, 1, 1, 1) + Entry("A", 2, 4, 12, 1, 1);
    files.ShippedLottery(kMain, main);
    CBonusChanceParam* p = Make();
    EXPECT_EQ(p->m_Money[0][0], 0) << "row 0 is MoneyList-0000, not the section before it";
    EXPECT_EQ(p->m_Money[15][0], 1500);
    // A row is stored as three groups of five: rank-n at 0-4, rank-p at 5-9 and vip at 10-14.
    // Hence 1500 + 10 at index 5 and 1500 + 24 at index 14.
    EXPECT_EQ(p->m_Money[15][5], 1510) << "rank-p0";
    EXPECT_EQ(p->m_Money[15][14], 1524) << "vip-4";
    EXPECT_EQ(p->m_iFirstCount, 2) << "another name ends the run";
    ASSERT_EQ(p->m_Lists[0].count, 3) << "the entry of type 9 is kept";
    ASSERT_EQ(p->m_Lists[1].count, 3) << "two choices naming one list get two copies";
    const BonusChanceEntry& money = p->m_Lists[0].entries[0];
    EXPECT_EQ(money.id, 2) << "rare 3: level 2";
    EXPECT_EQ(money.rank, 0) << "money has no rank";
    const BonusChanceEntry& unknown = p->m_Lists[0].entries[1];
    EXPECT_EQ(unknown.type, 9);
    EXPECT_EQ(unknown.id, 1) << "read as written";
    EXPECT_EQ(p->m_Lists[0].entries[2].type, 4);
    // No border file at all: the default thresholds.
    EXPECT_EQ(p->m_iBorder, 0);
    ASSERT_EQ(p->m_ConditionList.count, 5);
    EXPECT_EQ(p->m_ConditionList.money[4], 2000000);
}

TEST_F(BonusLottery, ANormalDrawNeverGivesVipASuperDrawNeverMoneyAndWeightZeroIsNeverPicked)
{
    // Normal and super draws share one choice and one list, so the prize type alone separates
    // them. The weight-0 entries have rare 5, which makes a wrong pick recognisable.
    files.ShippedLottery(kMain, Good() + Const(1) + MoneyRow(0, 100) + MoneyRow(1, 1000) + First(0, "A", 1, 1, 0) +
                                    Entry("A", 0, 7, 0, 4, 5) + Entry("A", 1, 6, 0, 2, 5) + Entry("A", 2, 7, 0, 5, 0) +
                                    Entry("A", 3, 6, 0, 5, 0));
    CBonusChanceParam* p = Make();
    // League picks the money row, here the one based at 1000. The level is rare - 1: money of rare
    // 4 gives 1000 + 3, VIP of rare 2 gives 1000 + 20 + 1.
    me->m_ICCardData.m_PlayerStatus.League = 1;
    for (int32_t i = 0; i < 200; ++i) {
        BonusChanceEntry normal{}, super{};
        p->Draw(&normal, 0);
        p->Draw(&super, 1);
        ASSERT_EQ(normal.type, 7);
        ASSERT_EQ(normal.rare, 4) << "the weight-0 money entry is never drawn";
        ASSERT_EQ(normal.amount, 1003) << "League 1, level 3, rank-n";
        ASSERT_EQ(super.type, 6);
        ASSERT_EQ(super.rare, 2);
        ASSERT_EQ(super.amount, 1021) << "vip-1";
    }
    // The row and level stay the same and only the column group changes: 1000 + 10 + 3.
    me->m_ICCardData.m_PlayerStatus.RankV3 = 40;
    BonusChanceEntry pro{};
    p->Draw(&pro, 0);
    EXPECT_EQ(pro.amount, 1013) << "from RankV3 40: rank-p";

    // Levels are bounded to 0-4; a League beyond the 16 rows gives no amount.
    const struct {
        int32_t id, amount;
    } kLevels[] = {{-3, 1010}, {0, 1010}, {4, 1014}, {9, 1014}};
    for (const auto& c : kLevels) {
        // The entry is built by hand, so its id goes in as the level unchecked. RankV3 is still
        // 40, so -3 becomes level 0 with 1010, and 9 becomes level 4 with 1014.
        BonusChanceEntry e{7, c.id, 0, 0, 0, 0, 0, 0, 0, 0};
        p->GetAmount(&e);
        EXPECT_EQ(e.amount, c.amount) << c.id;
    }
    // The rows run from 0 to 15, so 16 is the first League without one.
    me->m_ICCardData.m_PlayerStatus.League = 16;
    BonusChanceEntry far{7, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    p->GetAmount(&far);
    EXPECT_EQ(far.amount, 0);
}

TEST_F(BonusLottery, WithoutAChoiceOrEligibleEntryTheMoneyPresetStands)
{
    // No file was written, so there are no choices and the draw can only return its preset.
    CBonusChanceParam* p = Make();
    BonusChanceEntry e{};
    p->Draw(&e, 0);
    EXPECT_EQ(e.type, 7);
    EXPECT_EQ(e.id, 1);
    EXPECT_EQ(e.amount, 100) << "no first-lottery choice: no amount look-up";
    EXPECT_EQ(e.rare, 3);

    // A super chance on a list of money only: nothing eligible, the preset with its amount.
    files.ShippedLottery(kMain,
                         Good() + Const(2) + MoneyRow(0, 100) + First(0, "A", 1, 1, 0) + Entry("A", 0, 7, 0, 5, 9));
    // The earlier object is gone; this one reads the file just written.
    p = Make();
    BonusChanceEntry s{};
    p->Draw(&s, 1);
    EXPECT_EQ(s.type, 7);
    // The list's only entry has rare 5, so rare 3 shows that the preset was returned.
    EXPECT_EQ(s.rare, 3);
    // Here a choice exists, so the preset's 100 is replaced by the table value: base 100 plus
    // level 1.
    EXPECT_EQ(s.amount, 101) << "level 1 of row 0";
}

// The pick draws r from 1 to the sum S of all weights, negative ones included, and walks the
// candidates: with weights 3, -5 and 4, S is 2 and the first covers every r.
TEST_F(BonusLottery, NegativeWeightsTakePartAsTheyAreAndWithWeights3Minus5And4TheFirstIsAlwaysPicked)
{
    BonusChanceCandidateList three{};
    // Each index equals its position here; the draw answers with the position.
    BonusChanceCandidateList_Add(&three, 3, 0);
    BonusChanceCandidateList_Add(&three, -5, 1);
    BonusChanceCandidateList_Add(&three, 4, 2);
    // Weights -2, 1 and 2: S 1, r 1; the walk passes -2 (r 3) and 1 (r 2) and picks the last.
    BonusChanceCandidateList late{};
    BonusChanceCandidateList_Add(&late, -2, 0);
    BonusChanceCandidateList_Add(&late, 1, 1);
    BonusChanceCandidateList_Add(&late, 2, 2);
    for (int32_t i = 0; i < 200; ++i) {
        ASSERT_EQ(BonusChanceCandidateList_Draw(&three), 0);
        ASSERT_EQ(BonusChanceCandidateList_Draw(&late), 2);
    }
}

// The sum runs in 64 bits: three weights of 2^31 - 1 with a negative one do not wrap it.
TEST_F(BonusLottery, TheWeightedPickSumsWithoutWrapping)
{
    // The true sum is 6442450936. Wrapped to 32 bits it would be 2147483640, and every pick would
    // then end at position 2, so seeing positions 3 and 4 proves the wide sum.
    BonusChanceCandidateList list{};
    BonusChanceCandidateList_Add(&list, -5, 0);
    BonusChanceCandidateList_Add(&list, 0, 1);
    BonusChanceCandidateList_Add(&list, 0x7FFFFFFF, 2);
    BonusChanceCandidateList_Add(&list, 0x7FFFFFFF, 3);
    BonusChanceCandidateList_Add(&list, 0x7FFFFFFF, 4);
    int32_t seen[5] = {};
    for (int32_t i = 0; i < 300; ++i) {
        const int32_t at = BonusChanceCandidateList_Draw(&list);
        // The weight of -5 raises r by 5 and the weight of 0 leaves it alone, so neither of the
        // first two can be picked.
        ASSERT_GE(at, 2);
        ASSERT_LE(at, 4);
        seen[at] += 1;
    }
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
    EXPECT_GT(seen[4], 0);
    // A sum of -1 leaves no r to draw from 1 upwards, so nothing is picked.
    BonusChanceCandidateList only{};
    BonusChanceCandidateList_Add(&only, -1, 0);
    EXPECT_EQ(BonusChanceCandidateList_Draw(&only), -1);
    // A position outside the list is handed back and removes nothing; the count of 4 below
    // accounts for the one valid removal.
    EXPECT_EQ(BonusChanceCandidateList_Remove(&list, -2), -2);
    EXPECT_EQ(BonusChanceCandidateList_Remove(&list, 1), 1);
    EXPECT_EQ(list.count, 4);
    EXPECT_EQ(list.index[1], 2) << "later candidates move down";
}

TEST_F(BonusLottery, ThePairPresentComesOnlyThroughDbls1stAndAWornPartNeedsAWholeWeight)
{
    // Items are the parts here: owned by their bit, existing in the item catalogue.
    files.Shipped(itemtest::Version(1) + itemtest::Item(4, 12) + itemtest::Item(4, 13));
    files.Create(env.Controller());
    // dbls_1st=1 names the choice at index 1, whose list is P. List A holds only money and would
    // give no part.
    files.ShippedLottery(kMain, Good() + Const(1, "dbls_1st=1\ndbls_equip=50\n") + First(0, "A", 1, 0, 5) +
                                    First(1, "P", 1, 0, 5) + Entry("A", 0, 7, 0, 1, 1) + Entry("P", 0, 4, 12, 1, 1) +
                                    Entry("P", 1, 5, 900, 1, 1));
    CBonusChanceParam* p = Make();
    // The partner has part 900 only, so item 12 of list P is not a shared part.
    ChrCosPartBlock partner{};
    partner.count = 1;
    partner.ids[0] = 900; // an accessory without catalogue: found in the list, never valid
    partner.current[0] = 900;
    int32_t reached = 0;
    for (int32_t i = 0; i < 100; ++i) {
        BonusChanceEntry out{};
        // The answers are added up, so a single present in 100 tries would make the total
        // non-zero.
        reached += p->DrawPairPresent(&out, &partner);
        EXPECT_NE(out.type, 5) << "no present of a part that does not exist";
    }
    EXPECT_EQ(reached, 0);

    // dbls_1st naming a choice whose present_chance is 0: never.
    files.ShippedLottery(kMain, Good() + Const(2, "dbls_1st=1\ndbls_equip=100\n") + First(0, "A", 1, 0, 5) +
                                    First(1, "P", 1, 0, 0) + Entry("P", 0, 4, 12, 1, 1));
    // The partner block is unchanged; the new file sets the present weight of choice 1 to 0 and
    // raises dbls_equip to 100.
    p = Make();
    for (int32_t i = 0; i < 50; ++i) {
        BonusChanceEntry out{};
        EXPECT_EQ(p->DrawPairPresent(&out, &partner), 0);
    }

    // A pair list on a locked block changes nothing in it.
    ChrCosPartBlock own{};
    // The count of 2 and the id 7 are marks that a rebuild of the list would overwrite.
    own.locked = 1;
    own.count = 2;
    own.ids[0] = 7;
    p->BuildPairList(&own);
    EXPECT_EQ(own.count, 2);
    EXPECT_EQ(own.ids[0], 7);
}

TEST_F(BonusLottery, AnOwnedOrMissingItemIsNeverDrawnAndARankAboveTheCardsWaits)
{
    // Item 15 is left out of the catalogue on purpose, while the lottery list below offers it.
    files.Shipped(itemtest::Version(1) + itemtest::Item(4, 12) + itemtest::Item(4, 13) + itemtest::Item(4, 14));
    files.Create(env.Controller());
    // All four entries weigh 5, so only eligibility can keep three of them from turning up in 100
    // draws.
    files.ShippedLottery(kMain, Good() + Const(1) + MoneyRow(0, 100) + First(0, "A", 1, 1, 0) +
                                    Entry("A", 0, 4, 12, 1, 5) + Entry("A", 1, 4, 13, 1, 5, 30) +
                                    Entry("A", 2, 4, 15, 1, 5) + Entry("A", 3, 4, 14, 1, 5));
    CBonusChanceParam* p = Make();
    // Possession is one bit per item id: 14 is bit 6 of byte 1.
    me->m_ICCardData.m_PlayerStatus.ItemStatus[14 / 8] |= 1 << (14 % 8); // owns 14
    // One below the rank of 30 that the entry for item 13 asks for.
    me->m_ICCardData.m_PlayerStatus.RankV3 = 29;
    for (int32_t i = 0; i < 100; ++i) {
        BonusChanceEntry e{};
        p->Draw(&e, 0);
        ASSERT_EQ(e.type, 4);
        ASSERT_EQ(e.id, 12) << "13 needs RankV3 30, 15 is not in the catalogue, 14 is owned";
        // The money table is loaded, yet an item prize takes no amount from it.
        ASSERT_EQ(e.amount, 0);
    }
}

TEST_F(BonusLottery, TheRingQueuesAndGrantsAndItsReadsStayInside)
{
    CBonusChanceParam* p = Make();
    BonusChanceResultRing& ring = *p->m_pResultRing;
    EXPECT_EQ(ring.GetPrevious(), nullptr) << "no result taken yet";
    // The prizes below are money of 10 each, and their grants show as a rise in Exp.
    const uint64_t exp0 = me->m_ICCardData.m_PlayerStatus.Exp;
    // One more result than the ring holds; the last has to be refused.
    for (int32_t i = 0; i < 33; ++i) {
        BonusChanceResult r{};
        r.entry = {7, 1, 10, 3, 0, 0, 0, 0, 0, 0};
        r.threshold = 200 * (i + 1);
        EXPECT_EQ(ring.Add(&r, 1), i < 32 ? 1 : 0) << i;
    }
    // The write position counts results and is not wrapped at 32; the slot is its remainder by 32.
    EXPECT_EQ(ring.write, 32);
    EXPECT_EQ(me->m_ICCardData.m_PlayerStatus.Exp - exp0, 330u) << "the 33rd prize is granted too";
    EXPECT_EQ(ring.GetAt(-1), &ring.slots[0]);
    // Position 32 is not below write, so it falls back to slot 0 just as -1 does.
    EXPECT_EQ(ring.GetAt(32), &ring.slots[0]);
    EXPECT_EQ(ring.GetAt(31)->threshold, 6400);
    // Moving read up to write leaves nothing waiting, so the full ring accepts a result again.
    ring.read = 32;
    BonusChanceResult again{};
    // The earlier thresholds are multiples of 200, so 1 identifies the new result in the reused
    // slot.
    again.threshold = 1;
    EXPECT_EQ(ring.Add(&again, 0), 1);
    EXPECT_EQ(ring.slots[0].threshold, 1) << "result 32 lives in slot 0";
    // With read at 32 the last result taken is number 31; the new one in slot 0 has not been taken
    // yet.
    EXPECT_EQ(ring.GetPrevious(), &ring.slots[31]);

    // Grants by type: an item's bit, VIP days.
    BonusChanceResult item{};
    item.entry = {4, 21, 0, 1, 0, 0, 0, 0, 0, 0};
    BonusChance_GrantResult(&item);
    // Item 21 is bit 5 of byte 2. The shift binds tighter than the mask, so the bit is moved down
    // before it is tested.
    EXPECT_EQ(me->m_ICCardData.m_PlayerStatus.ItemStatus[2] >> 5 & 1, 1);
    BonusChanceResult vip{};
    vip.entry = {6, 1, 7, 2, 0, 0, 0, 0, 0, 0};
    BonusChance_GrantResult(&vip);
    const PlayData& pd = me->m_ICCardData.m_PlayData;
    // Both the first and the last day count, so 7 days end 6 days after the start.
    EXPECT_EQ(pd.VipLimit - pd.VipStart + 1, 7);
}

// A costume-part prize is granted as a part of its own kind of the catalogue: a costume, a head
// part, glasses or a hand part each enter the possessed parts; an id of another kind does not.
TEST_F(BonusLottery, ACostumePartPrizeIsGrantedAsAPartOfItsOwnKind)
{
    costumetest::Files costumes;
    // One part of each kind, with ids that do not overlap, so an id paired with the wrong type can
    // be told apart.
    costumes.Shipped(costumetest::Const(1) + costumetest::Part("Costume-0000", 1100, 0, 1, 0, 0) +
                     costumetest::Part("Head-0000", 5100, 0, 1, 0, 0) +
                     costumetest::Part("Glass-0000", 7100, 0, 1, 0, 0) +
                     costumetest::Part("Hand-0000", 6100, 0, 1, 0, 0) + costumetest::Guard());
    costumes.Create();
    // The ids of another kind first: a part granted once stays possessed.
    const int32_t cases[][3] = {{1, 7100, 0}, {2, 6100, 0}, {3, 5100, 0}, {0, 1100, 1},
                                {1, 5100, 1}, {2, 7100, 1}, {3, 6100, 1}}; // type, id, granted
    for (const auto& c : cases) {
        BonusChanceResult r{};
        r.entry.type = c[0];
        r.entry.id = c[1];
        BonusChance_GrantResult(&r);
        // Possession is looked up by id, so a part granted by one case would still be there for
        // the later ones.
        EXPECT_EQ(ChrCosMgr_IsPartPossessed(0, c[1]), c[2]) << "type " << c[0] << " id " << c[1];
    }
}

TEST_F(BonusLottery, PrizeNamesAreShiftJisBytes)
{
    BonusChanceResult money{};
    money.entry = {7, 1, 2500, 3, 0, 0, 0, 0, 0, 0};
    BonusChanceResult vip{};
    vip.entry = {6, 1, 7, 3, 0, 0, 0, 0, 0, 0};
    BonusChanceResult part{};
    part.entry = {0, 424242, 0, 3, 0, 0, 0, 0, 0, 0};
    // The name function expects a buffer of 128 bytes.
    char name[128];
    BonusChance_GetPrizeName(name, &money);
    // The bytes are escaped so that the source file's encoding cannot change them. A hex escape
    // swallows every hex digit after it, so the space before 2500 also ends the escape.
    EXPECT_STREQ(name, "\x8F\xDC\x8B\xE0 2500\x82\x66");
    BonusChance_GetPrizeName(name, &vip);
    EXPECT_STREQ(name, "\x82\x75\x82\x68\x82\x6F 7\x93\xFA");
    BonusChance_GetPrizeName(name, &part);
    // The buffer still held the VIP name, so an empty string shows that it was cleared for the
    // unknown part.
    EXPECT_STREQ(name, "") << "not in the catalogue";
}

} // namespace

// costumepossess_test.cpp -- granting parts (order, play log, new marks), the new-mark bit table,
// costume sets, the marks a character wears, the obtainable counts and the part-list blocks
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "displays/chara/charaflow.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/costume.h"
#include "displays/chara/costume_testing.h"
#include "game/game.h"
#include "game/playlog.h"
#include "player/playerdata.h"
#include "testing/screenkit.h"

namespace {

using costumetest::Part;
using costumetest::Section;

// Gives each test a small catalogue, the local player's data in me and seat records. The chrscene
// manager and the part list are reached through free functions rather than fixture members, so
// SetUp and TearDown have to reset them by hand.
class CostumePossess : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The newflag_id values sit on the edges of each kind's range: 255 is the last costume id
        // with a bit and 256 gets none, 511 is the top accessory tested, 191 the top head and
        // glass. Heads 5005 and 5006 share the same keys, so table order decides between them.
        // Changing an entry here shifts numbers expected in several tests.
        m_files.Delivered(
            costumetest::Const(1) + Part("Costume-0000", 1000, 0, 0, 0, 0, "newflag_id=0\npair_id=1\n") +
            Part("Costume-0001", 1001, 1, 0, 0, 0, "newflag_id=1\npair_id=1\n") +
            Part("Costume-0002", 1005, 0, 5, 1, 0, "newflag_id=255\nfix_color=1\n") +
            Part("Costume-0003", 1006, 0, 6, 0, 0, "newflag_id=256\nget_genre=9\n") +
            Part("Costume-0004", 1007, 0, 7, 0, 0, "ranker=1\n") +
            Section("Accessory-0000", "id=2000\nsex=-1\nnewflag_id=0\n") +
            Section("Accessory-0001", "id=2001\nsex=1\nnewflag_id=511\n") +
            Section("Accessory-0002", "id=2002\nsex=0\n") + Part("Head-0000", 5000, -1, 0, 0, 0, "pair_id=7\n") +
            Part("Head-0001", 5005, 0, 5, 1, 0, "newflag_id=191\n") + Part("Head-0002", 5006, 0, 5, 1, 0) +
            Part("Hand-0000", 6000, -1, 0, 0, 0) + Part("Hand-0001", 6005, -1, 5, 1, 0, "newflag_id=3\n") +
            Part("Glass-0000", 7000, -1, 0, 0, 0, "newflag_id=191\n") + costumetest::Guard());
        m_files.Create();
        m_env.UseGame();
        me = Game_GetMyPlayerData();
        ChrMgr_Create(m_env.Controller()); // the seats' records
        ChrCosPartList_Destroy();
        PlayLog().Begin(1, 0, 0);
    }
    void TearDown() override
    {
        ChrMgr_ClearAll();
        ChrCosPartList_Destroy();
    }
    // Bits run from the lowest bit of each byte: n = 257 reads byte 32, bit 1.
    int32_t Bit(int32_t n) const { return (me->m_ServData.m_AppData.ItemNewFlag[n / 8] >> (n % 8)) & 1; }
    int32_t LoggedParts() const
    {
        int32_t n = 0;
        for (const char* p = PlayLog().Text(); (p = strstr(p, "61\n")) != nullptr; p += 3) {
            n += p == PlayLog().Text() || p[-1] == '\n' ? 1 : 0;
        }
        return n;
    }

    wztest::ScreenEnv m_env;
    costumetest::Files m_files;
    CPlayerData* me = nullptr;
};

TEST_F(CostumePossess, GrantingInOrder)
{
    EXPECT_EQ(ChrCosMgr_SetItemPossess(0, 1000), 1);
    EXPECT_EQ(ChrCosMgr_SetItemPossess(0, 1000), 0) << "already possessed";
    EXPECT_EQ(LoggedParts(), 2) << "the play log comes before the possession check";
    EXPECT_EQ(Bit(1), 1);
    EXPECT_EQ(ChrCosMgr_IsPartPossessed(0, 1000), 1);
    EXPECT_EQ(me->m_TitleLists.GameItemNum, 1);

    const struct {
        int32_t kind, id, granted, bit; // bit -1: none set
    } cases[] = {
        {2, 4031, 1, 288}, {2, 4032, 1, -1}, {2, 5000, 0, -1},  {2, 3999, 0, -1},   {2, 4000, 1, 257}, {2, 4999, 1, -1},
        {3, 5000, 1, 801}, {3, 1000, 0, -1}, {1, 2001, 1, 800}, {5, 7000, 1, 1376}, {6, 9000, 0, -1},  {0, 1999, 0, -1},
    };
    // The cases share one player and run in order, so each grant stays in force for the next.
    // Colours are accepted from 4000 to 4999, but only 4000 to 4031 have a bit; 4032 is granted
    // without touching the table.
    for (const auto& c : cases) {
        uint8_t before[175];
        memcpy(before, me->m_ServData.m_AppData.ItemNewFlag, sizeof(before));
        EXPECT_EQ(ChrCosMgr_SetItemPossess(c.kind, c.id), c.granted) << c.kind << "/" << c.id;
        if (c.bit >= 0) {
            EXPECT_EQ(Bit(c.bit), 1) << c.id;
        } else {
            // Comparing all 175 bytes shows that no other bit was set by mistake, which a check of
            // one bit could not.
            EXPECT_EQ(memcmp(before, me->m_ServData.m_AppData.ItemNewFlag, sizeof(before)), 0) << c.id;
        }
    }
    // Two entries come from the calls for 1000 and one from accessory 2001. The unknown costume
    // 1999 adds none, nor do the colours, heads and glasses.
    EXPECT_EQ(LoggedParts(), 3) << "costumes and accessories only";

    // 199 parts obtained in this play: no more, neither possessed.
    me->m_TitleLists.GameItemNum = 199;
    // A full list for this play blocks the grant altogether, so the part is missing from the
    // possessed list too.
    EXPECT_EQ(ChrCosMgr_SetItemPossess(3, 5005), 0);
    EXPECT_EQ(ChrCosMgr_IsPartPossessed(0, 5005), 0);
    // 1499 possessed: obtained in this play but not added to the possessed list.
    me->m_TitleLists.GameItemNum = 0;
    me->m_TitleLists.ItemPossessNum = 1499;
    // A full possessed list does not fail the grant: the call returns 1 and the part goes into the
    // list of this play alone.
    EXPECT_EQ(ChrCosMgr_SetItemPossess(3, 5005), 1);
    EXPECT_EQ(me->m_TitleLists.ItemPossessNum, 1499);
    EXPECT_EQ(me->m_TitleLists.GameItems[0], 5005);
}

TEST_F(CostumePossess, NewMarkBits)
{
    const struct {
        int32_t kind, id, bit;
    } cases[] = {
        {0, 1000, 1},   {0, 1005, 256},  {0, 1006, -1},  {2, 4000, 257}, {2, 4031, 288},
        {2, 4032, -1},  {1, 2000, 289},  {1, 2001, 800}, {3, 5000, 801}, {3, 5005, 992},
        {4, 6005, 996}, {5, 7000, 1376}, {0, 1999, -1},  {6, 1000, -1},  {-1, 1000, -1},
    };
    // Each kind has its own base: costumes 1, colours 257, accessories 289, heads 801, hands 993,
    // glasses 1185. Costume 1005 has newflag_id 255, giving 1 + 255 = 256; hand 6005 gives 993 + 3
    // = 996. Unknown ids and kinds outside 0 to 5 give -1.
    for (const auto& c : cases) {
        EXPECT_EQ(ChrCosMgr_GetNewFlagBit(c.kind, c.id), c.bit) << c.kind << "/" << c.id;
    }
    EXPECT_EQ(ChrCosMgr_SetNewFlag(0, 1005, 3), 1);
    EXPECT_EQ(Bit(256), 1);
    EXPECT_EQ(ChrCosMgr_IsNewFlag(0, 1005), 0) << "set but not possessed";
    me->AddPossessedPart(1005);
    EXPECT_EQ(ChrCosMgr_IsNewFlag(0, 1005), 1);
    // The value 3 set the mark above and 2 clears it here, so the lowest bit of the argument
    // decides, not whether it is zero.
    EXPECT_EQ(ChrCosMgr_SetNewFlag(0, 1005, 2), 1);
    EXPECT_EQ(ChrCosMgr_IsNewFlag(0, 1005), 0);
    // Costume 1006 has no bit because its newflag_id is 256, so the setter reports 0.
    EXPECT_EQ(ChrCosMgr_SetNewFlag(0, 1006, 1), 0);
}

TEST_F(CostumePossess, CostumeSetsAndTheMarksOfACharacter)
{
    ChrCosMgr_PossessCostumeSet(1005);
    EXPECT_EQ(ChrCosMgr_IsPartPossessed(0, 1005), 1);
    EXPECT_EQ(ChrCosMgr_IsPartPossessed(0, 5005), 1) << "the first head of the costume";
    EXPECT_EQ(ChrCosMgr_IsPartPossessed(0, 5006), 0);
    EXPECT_EQ(ChrCosMgr_IsPartPossessed(0, 6005), 1);
    ChrCosMgr_PossessCostumeSet(1999);
    // The three are costume 1005, head 5005 and hand 6005. The unknown costume 1999 added nothing.
    EXPECT_EQ(me->m_TitleLists.GameItemNum, 3);

    // Wearing 1005 (fixed colour), head 5005, hand 6005 and colours 3, 4, 5 clears their marks.
    CICCardChrData r{};
    // Pairs of record byte and value. Bytes 3 and 4 pick the costume, 8 and 10 the head, 18 and 19
    // the hand; 6, 13, 21, 12 and 17 hold the colours 3 to 7.
    const uint8_t keys[][2] = {{3, 5}, {4, 1},  {8, 5},  {10, 1}, {18, 5}, {19, 1},
                               {6, 3}, {13, 4}, {21, 5}, {12, 6}, {17, 7}};
    for (const auto& k : keys) {
        reinterpret_cast<uint8_t*>(&r)[k[0]] = k[1];
    }
    r.Accessory = 2000;
    // With every bit set beforehand, a 0 afterwards can only come from the clearing call.
    memset(me->m_ServData.m_AppData.ItemNewFlag, 0xFF, 175);
    ChrCosMgr_ClearNewFlagsOfChrData(&r);
    const struct {
        // Colour n has bit 257 + n. Bit 260, colour 3, stays set because costume 1005 has a fixed
        // colour, while colours 4 to 7 lose theirs. Bit 1185 belongs to a glass newflag_id of 0,
        // which the worn glass 7000 does not have.
        int32_t bit, value;
    } bits[] = {{256, 0}, {260, 1}, {261, 0}, {262, 0}, {263, 0}, {264, 0}, {992, 0}, {996, 0}, {289, 0}, {1185, 1}};
    for (const auto& b : bits) {
        EXPECT_EQ(Bit(b.bit), b.value) << b.bit;
    }
}

TEST_F(CostumePossess, ObtainableCounts)
{
    // Male: 1000, 1005 (1006 is genre 9, 1007 a ranker variant), accessory 2002.
    EXPECT_EQ(ChrCosMgr_CountObtainable(), 3);
    EXPECT_EQ(ChrCosMgr_CountObtainablePossessed(), 0);
    for (int32_t id : {1000, 1006, 1007, 2002, 2000, 5000}) {
        me->AddPossessedPart(id);
    }
    // Only 1000 and 2002 count. The genre 9 costume, the ranker variant, accessory 2000 and the
    // head are possessed but not obtainable.
    EXPECT_EQ(ChrCosMgr_CountObtainablePossessed(), 2);
    me->m_iMobileUser = 1;
    EXPECT_EQ(ChrCosMgr_IsMobileMode(), 1);
}

TEST_F(CostumePossess, PartListBlocks)
{
    // A female seat 0: the male costume of pair 1 shows as the female one; a male accessory becomes 0;
    // a head without a pair of her sex (5005) and a colour become 0.
    CICCardChrData female{};
    female.Sex = 1;
    ChrMgr_SetCustomData(0, &female);
    uint16_t source[64] = {1000, 2002, 2000, 5005, 5000, 4001, 1001};
    ChrCosPartList_SetFromList(0, source);
    const CChrCosPartList* list = ChrCosPartList_GetInstance();
    // Ids that cannot be converted become 0 in place, so later ids keep their positions and the
    // count stays 7. Costume 1000 becomes 1001 through pair_id 1, and 5000 stays because its sex
    // is -1.
    const uint16_t converted[7] = {1001, 0, 2000, 0, 5000, 0, 1001};
    EXPECT_EQ(list->blocks[0].count, 7);
    EXPECT_EQ(memcmp(list->blocks[0].ids, converted, sizeof(converted)), 0);
    EXPECT_EQ(ChrCosPartList_Contains(0, 1001), 1);
    EXPECT_EQ(ChrCosPartList_Contains(0, 1000), 0);
    uint16_t same[64] = {1001, 0, 2000, 0, 5000, 0, 1001};
    EXPECT_EQ(ChrCosPartList_Equals(0, same), 1);
    // A difference in the last slot, far beyond the count of 7, still makes the lists unequal.
    same[63] = 1;
    EXPECT_EQ(ChrCosPartList_Equals(0, same), 0);

    const uint16_t empty[64] = {0, 1000};
    ChrCosPartList_SetFromList(0, empty);
    EXPECT_EQ(list->blocks[0].count, 0) << "a first id of 0";

    // A locked block ignores clear, add and set-list, but takes the current parts of a seat.
    ChrCosPartList_Add(1, 1000);
    ChrCosPartList_SetLocked(1, 1);
    ChrCosPartList_Clear(1);
    ChrCosPartList_Add(1, 1005);
    ChrCosPartList_SetFromList(1, source);
    EXPECT_EQ(list->blocks[1].count, 1);
    EXPECT_EQ(list->blocks[1].ids[0], 1000);
    CICCardChrData seat2{};
    seat2.Sex = 0;
    seat2.Accessory = 2001;
    ChrMgr_SetCustomData(2, &seat2);
    ChrCosPartList_SetCurrentFromSeat(1, 2);
    // Seat 2 is male and its zeroed keys select costume 1000, yet 1001 is stored: the current
    // parts go through the pair conversion as well.
    const uint16_t current[6] = {1001, 2001, 0, 5000, 0, 0}; // hand 6000 has no pair: 0
    EXPECT_EQ(memcmp(list->blocks[1].current, current, sizeof(current)), 0);
    // The block's ids hold just 1000, so this match comes from the current parts.
    EXPECT_EQ(ChrCosPartList_Contains(1, 2001), 1);
    // The block is empty at this point, after the list with a first id of 0, so 64 adds fill it
    // and the next one is dropped.
    for (int32_t i = 0; i < 64; i++) {
        ChrCosPartList_SetLocked(0, 0);
        ChrCosPartList_Add(0, 1000 + i);
    }
    ChrCosPartList_Add(0, 1);
    EXPECT_EQ(list->blocks[0].count, 64) << "64 at most";
}

} // namespace

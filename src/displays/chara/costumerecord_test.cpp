// costumerecord_test.cpp -- character records against a small catalogue: dressing, head matching,
// the possession check, conversions, resets and clamps, varied colours of default-dressed players
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "displays/chara/costume.h"
#include "displays/chara/costume_testing.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "testing/screenkit.h"

namespace {

using costumetest::Part;

// Gives the tests the record as raw bytes, so expectations can name a byte offset instead of a
// field: B(r)[6] is the costume colour, which the struct calls CostumeColor.
uint8_t* B(CICCardChrData& r) { return reinterpret_cast<uint8_t*>(&r); }

CICCardChrData Default(int32_t i)
{
    // Nothing is filled in here, so the bytes that the tests compare have to come from
    // ChrCosMgr_GetDefaultChrData itself.
    CICCardChrData r;
    ChrCosMgr_GetDefaultChrData(i, &r);
    return r;
}

// A possessed list as the player data keeps it: a count, then the ids.
struct List {
    // List{5005} becomes the three words 1, 0, 5005: the count, a word the vector has zeroed, then
    // the ids from word 2 on.
    explicit List(std::initializer_list<uint16_t> ids) : words(2 + ids.size())
    {
        words[0] = uint16_t(ids.size());
        std::copy(ids.begin(), ids.end(), words.begin() + 2);
    }
    std::vector<uint16_t> words;
    // The pointer is good for as long as the List lives. A temporary List inside a call expression
    // lasts until that whole expression is done, which is enough for the checks below.
    const void* get() const { return words.data(); }
};

class CostumeRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        // After the section name come the id, the sex (0 male, 1 female, -1 for both) and three
        // key values. Costume 1005 has the keys 5, 1, 0, which a dressed record holds in bytes 3,
        // 4 and 5. Costume 1999 and accessory 2999 are not in the catalogue, and the tests use
        // them as unknown ids.
        m_files.Delivered(
            costumetest::Const(1) + Part("Costume-0000", 1000, 0, 0, 0, 0, "default_color=1\npair_id=1\n") +
            Part("Costume-0001", 1001, 1, 0, 0, 0, "default_color=6\npair_id=1\n") +
            Part("Costume-0002", 1005, 0, 5, 1, 0, "default_color=3\npair_id=5\n") +
            Part("Costume-0003", 1006, 1, 5, 1, 0, "default_color=4\npair_id=5\n") +
            Part("Head-0000", 5000, -1, 0, 0, 0) + Part("Head-0001", 5005, 0, 5, 1, 0, "default_color=8\n") +
            Part("Head-0002", 5006, 0, 5, 1, 0, "default_color=10\n") +
            Part("Head-0003", 5007, 1, 5, 1, 0, "default_color=9\nfix_color=1\n") +
            Part("Hand-0000", 6000, -1, 0, 0, 0) + Part("Hand-0001", 6005, 0, 5, 1, 0, "default_color=11\n") +
            Part("Glass-0000", 7000, -1, 0, 0, 0) + costumetest::Section("Accessory-0000", "id=2000\nsex=-1\n") +
            costumetest::Guard());
        m_files.Create();
    }
    // Declared before m_files, so it is constructed first and destroyed last.
    wztest::ScreenEnv m_env;
    costumetest::Files m_files;
};

TEST_F(CostumeRecord, DressingStartsFromADefaultRecord)
{
    const struct {
        const char* what;
        uint8_t sex, type;
        // With keep set, the record's own sex and type survive. With 0 both are replaced: 1001 on
        // a male of type 2 gives sex 1, type 1.
        int32_t costume, keep;
        // bytes 0 1 9, costume 3 4 5 6, head 8 10 11 13, hand 18 19 20 21
        uint8_t expect[15];
    } cases[] = {
        {"1005 starts male", 1, 3, 1005, 0, {0, 1, 1, 5, 1, 0, 3, 5, 1, 0, 8, 5, 1, 0, 11}},
        {"the sex's own head, no female hand", 1, 3, 1005, 1, {1, 3, 3, 5, 1, 0, 3, 5, 1, 0, 9, 0, 0, 0, 1}},
        {"1001 starts female", 0, 2, 1001, 0, {1, 1, 1, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"an unknown costume keeps the start", 0, 4, 1999, 1, {0, 4, 4, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1}},
    };
    // expect[i] belongs to byte kBytes[i], so the two arrays have to stay in the same order. Byte
    // 9 repeats the type held in byte 1.
    static constexpr int kBytes[15] = {0, 1, 9, 3, 4, 5, 6, 8, 10, 11, 13, 18, 19, 20, 21};
    for (const auto& c : cases) {
        CICCardChrData r{};
        // The 0x55 filling shows that dressing writes the checked bytes itself, since a byte left
        // alone would still read 0x55.
        memset(&r, 0x55, sizeof(r));
        r.Sex = c.sex;
        r.CharaType = c.type;
        ChrCosMgr_ApplyCostume(&r, c.costume, c.keep);
        for (int i = 0; i < 15; i++) {
            EXPECT_EQ(B(r)[kBytes[i]], c.expect[i]) << c.what << ": byte " << kBytes[i];
        }
        EXPECT_EQ(r.Accessory, 2000) << c.what;
    }
    // The record asks for female, yet without the catalogue ApplyCostume returns 0 and leaves the
    // male default 0. The 28 compared bytes include the accessory id in bytes 26 and 27.
    ChrCosMgr_Destroy();
    CICCardChrData r{};
    r.Sex = 1;
    EXPECT_EQ(ChrCosMgr_ApplyCostume(&r, 1005, 0), 0);
    const CICCardChrData d0 = Default(0);
    EXPECT_EQ(memcmp(&r, &d0, 28), 0) << "without the catalogue only the start record";
}

// Heads 5005 and 5006 share sex and keys. The match considers the first one, so owning just 5006
// still resets the head. A head with a free colour takes the costume's colour (3 for 1005, not the
// head's own 8), while 5007 has a fixed colour and keeps its 9.
TEST_F(CostumeRecord, TheHeadFollowsTheCostumeWhenPossessed)
{
    const struct {
        const char* what;
        uint8_t sex;
        int32_t costume;
        List list;
        uint8_t head8, head13;
    } cases[] = {
        {"only the first head counts", 0, 1005, List{5006}, 0, 0},
        {"possessed: the costume's colour", 0, 1005, List{5005}, 5, 3},
        {"a fixed colour stays", 1, 1006, List{5007}, 5, 9},
        {"the plain costume's head not possessed: reset", 0, 1999, List{5005}, 0, 0},
    };
    for (const auto& c : cases) {
        CICCardChrData r{};
        r.Sex = c.sex;
        ChrCosMgr_ApplyCostume(&r, c.costume, 1);
        // 0x77 is expected in none of the cases, so byte 13 shows that the match wrote the head
        // colour, including the 0 of a reset.
        B(r)[13] = 0x77;
        ChrCosMgr_MatchHeadToCostume(&r, c.list.get());
        EXPECT_EQ(B(r)[8], c.head8) << c.what;
        EXPECT_EQ(B(r)[13], c.head13) << c.what;
    }
    // The owned variant reads the own player's list; without a game the head is reset.
    CICCardChrData r{};
    ChrCosMgr_ApplyCostume(&r, 1005, 0);
    ChrCosMgr_MatchHeadToCostumeOwned(&r);
    EXPECT_EQ(B(r)[8], 0);
    m_env.UseGame();
    Game_GetMyPlayerData()->AddPossessedPart(5005);
    // The call before reset the head, so the record is dressed again. Dressing alone already puts
    // 5 in byte 8; the check shows that the match does not reset it once 5005 is possessed.
    ChrCosMgr_ApplyCostume(&r, 1005, 0);
    ChrCosMgr_MatchHeadToCostumeOwned(&r);
    EXPECT_EQ(B(r)[8], 5);
}

TEST_F(CostumeRecord, ThePossessionCheck)
{
    // A colour byte is looked up as id 4000 plus its value. Colour 3 therefore needs 4003, which
    // is not in this list, and the case fails.
    const List all{1000, 5000, 6000, 7000, 2000, 4000, 4001, 4002};
    const struct {
        const char* what;
        int at;
        uint8_t value;
        List list;
        int32_t ok;
    } cases[] = {
        {"everything possessed", 0, 0, all, 1},
        {"colour A not possessed", 12, 3, all, 0},
        {"colour B not possessed", 17, 3, all, 0},
        {"the costume colour", 6, 3, all, 0},
        {"the face-part colour is not tested", 25, 9, all, 1},
        {"an unknown head", 8, 9, all, 0},
        {"a part missing from the list", 0, 0, List{1000, 5000, 6000, 2000, 4000, 4001}, 0},
    };
    for (const auto& c : cases) {
        CICCardChrData r = Default(0);
        // Offset 0 means that nothing is changed: the sex byte is written back as it was.
        B(r)[c.at] = c.at == 0 ? B(r)[0] : c.value;
        EXPECT_EQ(ChrCosMgr_CheckChrDataPossessed(&r, c.list.get(), 0), c.ok) << c.what;
    }
    CICCardChrData r = Default(0);
    r.Accessory = 2999;
    EXPECT_EQ(ChrCosMgr_CheckChrDataPossessed(&r, all.get(), 0), 0) << "an unknown accessory";
    // A missing record passes the check.
    EXPECT_EQ(ChrCosMgr_CheckChrDataPossessed(nullptr, all.get(), 0), 1);
    r = Default(1);
    // The female default wears costume 1001 in colour 6, hence 1001 and 4006 in this list.
    EXPECT_EQ(ChrCosMgr_CheckChrDataPossessed(&r, List{1001, 5000, 6000, 7000, 2000, 4000, 4001, 4006}.get(), 0), 1)
        << "the female default with its colours";
}

TEST_F(CostumeRecord, ConversionsAndComparisons)
{
    CICCardChrData r = Default(0);
    // The order is costume and its colour, head and colour, hand and colour, colours A and B,
    // glass and its colour, accessory. Id 4003 thus ends as 3 in byte 6, and 4006 as 6 in byte 12.
    const ChrCosPartIdSet set = {{1005, 4003, 5005, 4004, 6005, 4005, 4006, 4007, 7000, 4008, 2999}};
    ChrCosMgr_SetChrDataFromPartIds(&r, &set);
    const struct {
        int at;
        uint8_t value;
    } bytes[] = {{3, 5},  {4, 1},  {6, 3},  {8, 5},  {10, 1}, {13, 4}, {18, 5},
                 {19, 1}, {21, 5}, {12, 6}, {17, 7}, {25, 8}, {0, 0},  {1, 1}};
    for (const auto& b : bytes) {
        EXPECT_EQ(B(r)[b.at], b.value) << "byte " << b.at;
    }
    EXPECT_EQ(r.Accessory, 2000) << "an unknown accessory is not taken";

    int32_t costume = -1, head = -1, hand = -1;
    EXPECT_EQ(ChrCosMgr_GetChrDataPartIds(&r, &costume, &head, &hand), 1);
    EXPECT_EQ(costume, 1005);
    EXPECT_EQ(head, 5005);
    EXPECT_EQ(hand, 6005);
    const struct {
        int32_t sex, costume;
    } unmatched[] = {{0, 1000}, {1, 1001}};
    for (const auto& u : unmatched) {
        CICCardChrData x{};
        x.Sex = uint8_t(u.sex);
        // No costume has 44 as its first key. The lookup then returns 0 and hands out the plain
        // costume of the record's sex. The head and hand outputs may be null.
        B(x)[3] = 44;
        EXPECT_EQ(ChrCosMgr_GetChrDataPartIds(&x, &costume, nullptr, nullptr), 0);
        EXPECT_EQ(costume, u.costume);
    }

    // Costumes 1000 and 1001 share pair id 1, but a pair also needs equal costume colours.
    CICCardChrData a = Default(0), b = Default(1);
    EXPECT_EQ(ChrCosMgr_IsSameCostumePair(&a, &b), 0) << "colours 1 and 6";
    b.CostumeColor = 1;
    EXPECT_EQ(ChrCosMgr_IsSameCostumePair(&a, &b), 1);
    // Changing byte 3 alone gives the keys 5, 0, 0, which no costume in the catalogue has.
    B(b)[3] = 5;
    EXPECT_EQ(ChrCosMgr_IsSameCostumePair(&a, &b), 0);

    const struct {
        int32_t costume, head, hand, glass;
    } parts[] = {{0, 0, 0, 0}, {2, 1, 1, -1}, {3, 3, -1, -1}, {-1, -1, -1, -1}, {4, -1, -1, -1}};
    // Costume index 2 is the male 1005, so its head is index 1 (5005) and its hand index 1. Index
    // 3 is the female 1006: heads 1 and 2 are male, so it gets head 3, and the male hand 6005 does
    // not fit. Indexes -1 and 4 lie just outside the table.
    for (const auto& p : parts) {
        EXPECT_EQ(ChrCosMgr_GetHeadIndexOfCostume(p.costume), p.head) << p.costume;
        EXPECT_EQ(ChrCosMgr_GetHandIndexOfCostume(p.costume), p.hand) << p.costume;
        EXPECT_EQ(ChrCosMgr_GetGlassIndexOfCostume(p.costume), p.glass) << p.costume;
    }
}

TEST_F(CostumeRecord, ResetsAndClamps)
{
    CICCardChrData r;
    memset(&r, 0x40, sizeof(r));
    r.Sex = 1;
    ChrCosMgr_ResetCostume(&r);
    ChrCosMgr_ResetHand(&r);
    ChrCosMgr_ResetGlass(&r);
    ChrCosMgr_ResetAccessory(&r);
    ChrCosMgr_ResetColourB(&r);
    ChrCosMgr_ResetHead(&r);
    // The 0x40 left in bytes 1, 9 and 12 shows that the resets leave the type and colour A alone.
    // Bytes 6 and 17 get the female colour 6, the hand colour in byte 21 gets 1.
    const uint8_t expect[26] = {1, 0x40, 0, 0, 0, 0, 6, 0, 0, 0x40, 0, 0, 0x40, 0, 0, 0, 0, 6, 0, 0, 0, 1, 0, 0, 0, 0};
    EXPECT_EQ(memcmp(&r, expect, 26), 0);
    EXPECT_EQ(r.Accessory, 2000);

    const struct {
        // Values above 31 fall back to the sex's colour, 1 for male and 6 for female; 31 itself is
        // still kept.
        uint8_t sex, value, fixed;
    } clamps[] = {{0, 32, 1}, {1, 32, 6}, {0, 31, 31}, {1, 255, 6}};
    for (const auto& c : clamps) {
        CICCardChrData x{};
        x.Sex = c.sex;
        for (int at : {6, 12, 13, 17, 21, 25}) {
            B(x)[at] = c.value;
        }
        ChrCosMgr_FixColours(&x);
        for (int at : {6, 12, 13, 17, 25}) {
            EXPECT_EQ(B(x)[at], c.fixed) << int(c.value) << " at " << at;
        }
        EXPECT_EQ(B(x)[21], c.value) << "the hand colour is not clamped";
    }
    EXPECT_EQ(ChrCosMgr_FixColours(nullptr), nullptr);
}

// The first default-dressed player of a sex keeps the colour, and later ones of the same sex take
// 2, 7, 9 in turn. Two males and two females therefore end as 1, 6, 2, 2. Record 4 does not count
// as default dress and keeps its 1. A different accessory does not stop a player from counting.
TEST_F(CostumeRecord, DefaultDressedPlayersGetDistinctColours)
{
    m_env.UseGame();
    CPlayerData* players[4] = {Game_GetMyPlayerData(), Game_GetPlayerDataByPos2(1), Game_GetPlayerDataByPos2(2),
                               Game_GetPlayerDataByPos2(3)};
    const struct {
        int32_t records[4];
        uint16_t accessories[4];
        uint8_t colours[4];
    } cases[] = {
        {{0, 0, 0, 0}, {2000, 2001, 2000, 2002}, {1, 2, 7, 9}},
        {{0, 1, 1, 0}, {2000, 2000, 2000, 2000}, {1, 6, 2, 2}},
        {{0, 1, 4, 4}, {2000, 2000, 2000, 2000}, {1, 6, 1, 1}},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 4; i++) {
            players[i]->m_ICCardData.m_ICChrData = Default(c.records[i]);
            players[i]->m_ICCardData.m_ICChrData.Accessory = c.accessories[i];
        }
        ChrCosMgr_VaryDefaultColours();
        for (int i = 0; i < 4; i++) {
            const CICCardChrData& r = players[i]->m_ICCardData.m_ICChrData;
            EXPECT_EQ(r.CostumeColor, c.colours[i]) << "player " << i;
            // A varied colour goes into ColorA and ColorB too. For players at 1 or 6 the field is
            // compared with itself, so nothing is demanded of it.
            EXPECT_EQ(r.ColorA, c.colours[i] == 6 || c.colours[i] == 1 ? r.ColorA : c.colours[i]) << "player " << i;
            EXPECT_EQ(r.ColorB, c.colours[i] == 6 || c.colours[i] == 1 ? r.ColorB : c.colours[i]) << "player " << i;
            EXPECT_EQ(r.Accessory, c.accessories[i]) << "the own accessory back";
        }
    }
}

} // namespace

namespace {

// The card image's customisation through the catalogue's services: a fitting record is kept, one
// with parts outside the catalogue or not possessed becomes the default record of its sex.
TEST_F(CostumeRecord, TheCardsCustomisationFallsBackToItsSexsDefault)
{
    CardChr_SetServices(ChrCosMgr_GetCardServices());
    TitleLists owned{};
    for (uint16_t id : {1000, 1001, 5000, 6000, 7000, 2000, 4000, 4001, 4006}) {
        // The count doubles as the next free index while the list is filled.
        owned.Items[owned.ItemPossessNum++] = id;
    }
    const struct {
        const char* what;
        uint8_t sex, type;
        // Eleven ids in the order of ChrCosPartIdSet: parts alternating with their colours, the
        // accessory last.
        int32_t values[11];
        int32_t expectDefault; // -1: the values' record is kept
    } cases[] = {
        {"fits", 0, 1, {1000, 4001, 5000, 4000, 6000, 4001, 4001, 4001, 7000, 4000, 2000}, -1},
        {"a costume outside the catalogue",
         1,
         3,
         {1999, 4006, 5000, 4000, 6000, 4001, 4006, 4006, 7000, 4000, 2000},
         1},
        {"a colour not possessed", 0, 2, {1000, 4009, 5000, 4000, 6000, 4001, 4001, 4001, 7000, 4000, 2000}, 0},
    };
    for (const auto& c : cases) {
        CICCardChrData r = Default(4);
        r.Sex = c.sex;
        r.CharaType = c.type;
        // The type is held in bytes 1 and 9, so both are set, as in the expected record below.
        B(r)[9] = c.type;
        r.SetCustomData(c.values, &owned, 1);
        if (c.expectDefault < 0) {
            CICCardChrData fit = Default(0);
            EXPECT_EQ(memcmp(&r, &fit, 28), 0) << c.what;
            continue;
        }
        CICCardChrData d = Default(c.expectDefault);
        B(d)[1] = c.type;
        B(d)[9] = c.type;
        EXPECT_EQ(memcmp(&r, &d, 28), 0) << c.what << ": the sex's default with the sex and type kept";
    }
    // The services are set outside the fixture's own members, so they are taken back here and do
    // not reach later tests.
    CardChr_SetServices(nullptr);
}

} // namespace

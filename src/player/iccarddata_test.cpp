// iccarddata_test.cpp -- the card image: fresh values, reset, version rule, older cards
#include "player/iccarddata.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "gameparam/gameparam.h"

namespace {

// Pins down the card image both by field name and by the raw bytes behind the names, so a field
// that moves fails even when its value is right. One test reads a fresh card's defaults at fixed
// offsets, one soils a card and compares its reset with a fresh card, and one runs the version
// queries and UpdateVersion over a table. The OldCard fixture keeps a zeroed 1.89 image in a byte
// vector and lends its own rank thresholds to g_pGameParam; its tests write old offsets into the
// vector, convert, and read the result by field name.
const uint8_t* Bytes(const CICCardData& c) { return reinterpret_cast<const uint8_t*>(&c); }
// Puts the word together low byte first and needs no alignment: the bytes 8A 22 read as 0x228A.
uint16_t At16(const CICCardData& c, int off) { return uint16_t(Bytes(c)[off] | (Bytes(c)[off + 1] << 8)); }
uint32_t At32(const CICCardData& c, int off) { return uint32_t(At16(c, off)) | (uint32_t(At16(c, off + 2)) << 16); }

// A fresh card read through its stored bytes (image offsets as the card layout gives them).
TEST(CardImage, FreshImageAsStored)
{
    CICCardData c;
    EXPECT_EQ(c.IsValid(), 1);
    // The two version words come first; IsValid wants this 2.8 together with a Possible of 1.
    EXPECT_EQ(At16(c, 0), 2);
    EXPECT_EQ(At16(c, 2), 8);
    const uint8_t tovi[] = {0x82, 0x73, 0x82, 0x6E, 0x82, 0x75, 0x82, 0x68, 0}; // "ＴＯＶＩ"
    // The ninth byte compared is the terminator, so the name must also end after its four two-byte
    // characters.
    EXPECT_EQ(memcmp(Bytes(c) + 4 + 102, tovi, sizeof(tovi)), 0);
    EXPECT_EQ(At16(c, 4 + 90), 26) << "AreaId";
    EXPECT_EQ(Bytes(c)[4 + 99], 1) << "Possible";
    EXPECT_EQ(Bytes(c)[4 + 127], 9) << "StrongGenre";
    EXPECT_EQ(Bytes(c)[4 + 128], 9) << "WeakGenre";
    EXPECT_EQ(At32(c, 168 + 44), 0xFFFFFFFFu) << "LastRanking";
    // The 40 words fill bytes 254 to 333; the next two bytes are padding, as the reset test lists
    // them.
    for (int w = 0; w < 40; ++w) {
        ASSERT_EQ(At16(c, 168 + 86 + 2 * w), 0xFFFF) << "history and attribute codes 7, word " << w;
    }
    EXPECT_EQ(Bytes(c)[398], 9) << "Matching group";
    EXPECT_EQ(At16(c, 400), 0x228A);
    EXPECT_EQ(At16(c, 402), 0x1451);
    EXPECT_EQ(At32(c, 508), 0xFFFFFFFFu) << "Training_QuizID";
    EXPECT_EQ(At32(c, 512), 0xFFFFFFFFu) << "Training_QuizSeed";
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(At16(c, 516 + 24 * i + 22), 0xFFFF) << "store-fight history " << i;
    }
    EXPECT_EQ(At16(c, 516 + 212), 0xFFFF) << "VsCpuHistory";
    // Default character record 0 at 466.
    const uint8_t chr[28] = {0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1,           0,
                             0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 2000 & 0xFF, 2000 >> 8};
    // The record covers bytes 466 to 493 and ends in 2000 stored low byte first, 0xD0 then 0x07.
    EXPECT_EQ(memcmp(Bytes(c) + 466, chr, sizeof(chr)), 0);
    // Everything else of these records is zero: the status and play records' other bytes,
    // the error log, event flags, rest data.
    for (int off : {4 + 0, 4 + 16, 4 + 28, 4 + 121, 4 + 122, 4 + 126, 168 + 48, 336, 404, 448, 494, 732, 979}) {
        EXPECT_EQ(Bytes(c)[off], 0) << off;
    }
}

TEST(CardImage, ResetKeepsStartLeagueAndTheSpareMatchingBit)
{
    CICCardData used;
    // Soils everything after the two version words, so a field Reset leaves out keeps 0x5A and
    // shows up in the comparison. The minor version is still the constructor's 8; only the major
    // is changed below.
    memset(reinterpret_cast<uint8_t*>(&used) + 4, 0x5A, IC_CARD_IMAGE_SIZE - 4);
    used.MajorVer = 1;
    used.m_PlayerStatus.StartLeague = 7;
    used.m_Matching.History[0] = 0xFFFF;
    used.m_Matching.History[1] = 0x8000;
    used.Reset();

    // The expected card is a fresh one with the values Reset keeps put in by hand: StartLeague 7
    // and the top bit of History[1], which turns 0x1451 into 0x9451. The same bit of History[0] is
    // not kept, so 0xFFFF has to come back as 0x228A.
    CICCardData fresh;
    fresh.m_PlayerStatus.StartLeague = 7;
    fresh.m_Matching.History[1] = 0x1451 | 0x8000;
    EXPECT_EQ(used.m_Matching.History[0], 0x228A) << "wrap mark cleared";
    // The padding bytes carry no data; compare field bytes only.
    std::vector<int> padding = {334, 335, 465, 506, 507, 516 + 205, 730, 731, 978, 979, 404 + 3};
    for (int off = 0; off < IC_CARD_IMAGE_SIZE; ++off) {
        if (std::find(padding.begin(), padding.end(), off) == padding.end()) {
            ASSERT_EQ(Bytes(used)[off], Bytes(fresh)[off]) << "byte " << off;
        }
    }
}

TEST(CardImage, VersionRule)
{
    // By these rows only 2.8 with Possible 1 is valid, and only 2.7 with Possible 1 is updated.
    // IsVersion06x takes 0.61 and 0.62 but not 0.60; IsNewerThan061 is strict, 0 for 0.61 and 1
    // for 0.62.
    struct Case {
        uint16_t major, minor;
        uint8_t possible;
        int valid, updated, v189, v06x, v061, newer061;
    } cases[] = {
        {2, 8, 1, 1, 0, 0, 0, 0, 1},  {2, 8, 0, 0, 0, 0, 0, 0, 1},  {2, 7, 1, 0, 1, 0, 0, 0, 1},
        {2, 7, 0, 0, 0, 0, 0, 0, 1},  {2, 6, 1, 0, 0, 0, 0, 0, 1},  {1, 89, 1, 0, 0, 1, 0, 0, 1},
        {0, 61, 1, 0, 0, 0, 1, 1, 0}, {0, 62, 1, 0, 0, 0, 1, 0, 1}, {0, 60, 1, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        CICCardData c;
        c.MajorVer = k.major;
        c.MinorVer = k.minor;
        c.m_PlayerStatus.Possible = k.possible;
        // Copied ahead of the queries, so the byte comparisons below also catch a query that
        // changes the card.
        const CICCardData before = c;
        EXPECT_EQ(c.IsValid(), k.valid) << k.major << "." << k.minor << " possible " << int(k.possible);
        EXPECT_EQ(c.IsVersion189(), k.v189);
        EXPECT_EQ(c.IsVersion06x(), k.v06x);
        EXPECT_EQ(c.IsVersion061(), k.v061);
        EXPECT_EQ(c.IsNewerThan061(), k.newer061);
        // Has to come after the IsValid check: it raises a 2.7 card to 2.8, which turns that
        // answer from 0 to 1.
        EXPECT_EQ(c.UpdateVersion(), k.updated) << k.major << "." << k.minor;
        if (k.updated) {
            EXPECT_EQ(c.MinorVer, 8);
            EXPECT_EQ(c.IsValid(), 1);
            EXPECT_EQ(memcmp(Bytes(c) + 4, Bytes(before) + 4, IC_CARD_IMAGE_SIZE - 4), 0) << "nothing else changes";
        } else {
            EXPECT_EQ(memcmp(&c, &before, sizeof(c)), 0);
        }
    }
}

// Each test fills in only the old fields it looks at. Row r of the thresholds is 1000 x (r + 1),
// so an Exp tells the row it came from: 9000 is row 8.
class OldCard : public testing::Test {
protected:
    void SetUp() override
    {
        for (int r = 0; r < 50; ++r) {
            m_params.RankUpExp_Tbl[r] = 1000 * (r + 1);
        }
        g_pGameParam = &m_params;
        m_old.assign(IC_CARD_IMAGE_SIZE, 0);
        Put16(0, 1);
        Put16(2, 89);
    }
    // m_params dies with the fixture, so the global must not go on pointing at it.
    void TearDown() override { g_pGameParam = nullptr; }
    void Put16(int off, uint16_t v)
    {
        m_old[off] = uint8_t(v);
        m_old[off + 1] = uint8_t(v >> 8);
    }
    GameParam m_params;
    std::vector<uint8_t> m_old;
};

// Ranks up to 9 stay, 10, 15 and 19 give 10, and 20 and 25 give 12. Exp becomes the threshold in
// row rank - 1, so rank 12 reads row 11, 12000; rank 0 has no row before it and gets 0.
TEST_F(OldCard, RankOf189CardFoldsIntoTheNewRanks)
{
    struct Case {
        uint8_t oldRank;
        uint8_t rank;
        uint64_t exp;
    } cases[] = {{0, 0, 0},       {9, 9, 9000},    {10, 10, 10000}, {15, 10, 10000},
                 {19, 10, 10000}, {20, 12, 12000}, {25, 12, 12000}};
    for (const Case& k : cases) {
        m_old[276] = k.oldRank;
        CICCardData c;
        ASSERT_EQ(c.ConvertFrom189(m_old.data()), 1);
        EXPECT_EQ(c.m_PlayerStatus.RankV3, k.rank) << int(k.oldRank);
        EXPECT_EQ(c.m_PlayerStatus.Exp, k.exp) << "threshold of rank " << int(k.rank) - 1;
    }
    // Old rank 15 becomes 10, which reads row 9. Widening the negative int to 64 bits gives 2^64 -
    // 5, not 0xFFFFFFFB.
    m_params.RankUpExp_Tbl[9] = -5;
    m_old[276] = 15;
    CICCardData c;
    c.ConvertFrom189(m_old.data());
    EXPECT_EQ(c.m_PlayerStatus.Exp, 0xFFFFFFFFFFFFFFFBull) << "sign-extended";
}

TEST_F(OldCard, FieldsCarriedFrom189)
{
    Put16(78, 123);
    memcpy(&m_old[252], "OLDNAME", 8);
    Put16(88, 1980);
    m_old[268] = 4;
    m_old[269] = 30;
    m_old[271] = 7;
    m_old[616] = 1;
    m_old[617] = 3;
    // Three different counts, so a mix-up shows; each one is expected in two fields, the plain
    // count and its All total.
    Put16(866, 11);
    Put16(868, 12);
    Put16(870, 13);
    // The rising pattern makes a shifted copy of the eight 24-byte entries fail as well as a
    // missing one.
    for (int i = 0; i < 192; ++i) {
        m_old[668 + i] = uint8_t(i);
    }
    for (int i = 0; i < 4; ++i) {
        m_old[286 + i] = 0xFF; // bits 0-31 set; only the listed ones come over
    }
    CICCardData c;
    c.m_PlayerStatus.StartLeague = 3;
    ASSERT_EQ(c.ConvertFrom189(m_old.data()), 1);
    const PlayerStatus& s = c.m_PlayerStatus;
    EXPECT_EQ(c.IsValid(), 1);
    EXPECT_EQ(s.Rest, 123);
    EXPECT_STREQ(s.Name, "OLDNAME");
    EXPECT_EQ(s.Birth_Year, 1980);
    EXPECT_EQ(s.Birth_Month, 4);
    EXPECT_EQ(s.Birth_Day, 30);
    EXPECT_EQ(s.League, 1);
    EXPECT_EQ(s.StartLeague, 1);
    // 0x73 has bits 0, 1, 4, 5 and 6, which in the second byte are items 8, 9, 12, 13 and 14.
    // Items 0-7, 10, 11, 15 and 25-31 were set in the old card and must be dropped.
    const uint8_t bits[4] = {0x00, 0x73, 0xFF, 0x01}; // 8, 9, 12, 13, 14, 16-23, 24
    EXPECT_EQ(memcmp(s.ItemStatus, bits, 4), 0);
    EXPECT_EQ(s.ItemStatus[4], 0);
    EXPECT_EQ(c.m_ICChrData.Sex, 1);
    EXPECT_EQ(c.m_ICChrData.CharaType, 3);
    EXPECT_EQ(c.m_ICChrData.HeadType, 3);
    EXPECT_EQ(c.m_ICChrData.CostumeColor, 6) << "the sex's default record";
    const StoreFight& f = c.m_StoreFight;
    EXPECT_EQ(f.WinNum, 11);
    EXPECT_EQ(f.AllWinNum, 11);
    EXPECT_EQ(f.LoseNum, 12);
    EXPECT_EQ(f.AllLoseNum, 12);
    EXPECT_EQ(f.DrawNum, 13);
    EXPECT_EQ(f.AllDrawNum, 13);
    EXPECT_EQ(memcmp(f.Entries, &m_old[668], 192), 0);
    EXPECT_EQ(f.VsCpuHistory, 0xFFFF);

    // The other side of the border: 7 gave League 1 and overwrote StartLeague 3 with 1, while 6
    // gives League 0 and leaves StartLeague alone.
    m_old[271] = 6;
    CICCardData low;
    low.m_PlayerStatus.StartLeague = 3;
    low.ConvertFrom189(m_old.data());
    EXPECT_EQ(low.m_PlayerStatus.League, 0);
    EXPECT_EQ(low.m_PlayerStatus.StartLeague, 3) << "kept by the reset";
}

TEST_F(OldCard, ConversionInPlaceAndRefusals)
{
    Put16(78, 77);
    CICCardData c;
    memcpy(&c, m_old.data(), IC_CARD_IMAGE_SIZE);
    // Source and target are the same bytes, so the conversion must have read the old fields before
    // it resets the card, or the 77 would be lost.
    ASSERT_EQ(c.ConvertFrom189(&c), 1) << "the card read into the image itself";
    EXPECT_EQ(c.m_PlayerStatus.Rest, 77);

    CICCardData untouched;
    untouched.m_PlayerStatus.Rest = 5;
    const CICCardData before = untouched;
    // A 1.88 card fits neither conversion, and a refusal must leave the target as it was, its Rest
    // of 5 included.
    Put16(2, 88);
    EXPECT_EQ(untouched.ConvertFrom189(m_old.data()), 0);
    EXPECT_EQ(untouched.ConvertFromVer0(m_old.data()), 0) << "major 1";
    EXPECT_EQ(memcmp(&untouched, &before, sizeof(before)), 0);

    // Filled with 0xEE so that a field wrongly taken over would show: AreaId must still be the
    // default 26. The minor word stays 0xEEEE, so major 0 alone is enough to be accepted.
    std::vector<uint8_t> v0(IC_CARD_IMAGE_SIZE, 0xEE);
    v0[0] = v0[1] = 0;
    v0[8] = 0x34;
    v0[9] = 0x12;
    CICCardData d;
    ASSERT_EQ(d.ConvertFromVer0(v0.data()), 1);
    EXPECT_EQ(d.m_PlayerStatus.Rest, 0x1234);
    EXPECT_EQ(d.IsValid(), 1);
    EXPECT_EQ(d.m_PlayerStatus.AreaId, 26);
}

} // namespace

// chrnames_test.cpp -- avatar part file names from a record (all twelve kinds, the family prefixes,
// the byte 9 rule, the face table), the costume screens' pictures and models, the costume folders
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "displays/chara/charaflow.h"
#include "displays/chara/chrnames.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/costume_testing.h"
#include "framework/task/pntask.h"
#include "testing/testing.h"

namespace {

// Starts from an all-zero record and pokes single bytes by offset, the same raw view
// ChrMgr_GetAvatarPartName reads. Bytes not listed stay 0, and the offsets are not range-checked,
// so each must lie inside CICCardChrData.
CICCardChrData Record(std::initializer_list<std::pair<int, uint8_t>> bytes)
{
    CICCardChrData r{};
    for (const auto& [at, v] : bytes) {
        reinterpret_cast<uint8_t*>(&r)[at] = v;
    }
    return r;
}

// The "-" put in first makes a call that writes nothing fail: it would return 0 while strlen gives
// 1.
std::string Name(int32_t kind, const CICCardChrData& r)
{
    char out[256] = "-";
    const int32_t n = ChrMgr_GetAvatarPartName(out, kind, &r);
    EXPECT_EQ(n, int32_t(strlen(out))) << kind;
    return out;
}

TEST(ChrNames, EveryKindOfARecord)
{
    // Bytes 0, 2 and 7 stay 0, so every stem begins with "zpm". Byte 9 is 9, above 6, and shows up
    // as "_01" in the head models; byte 14 is 13, which the face table turns into model 01. Byte
    // 15 is left out, hence the letter 'a' in the face names.
    const CICCardChrData r =
        Record({{1, 2},   {3, 3},   {4, 1},  {5, 2},   {6, 5},  {8, 4},  {9, 9},   {10, 2}, {11, 7}, {12, 12},
                {13, 13}, {14, 13}, {16, 3}, {17, 17}, {18, 6}, {20, 1}, {21, 21}, {22, 8}, {23, 1}, {25, 25}});
    const char* const expected[CHR_FILE_KINDS] = {
        "zpm03b_v002_body/zpm03b_v002_body.lno",     "zpm03b_v002_body/zpm03b_v002_c05_body.ddmz",
        "zpm04c_v007_at/zpm04c_v007_at_01.lno",      "zpm04c_v007_at/zpm04c_v007_c12_c13_at.ddmz",
        "zpm04c_v007_at/zpm04c_v007_at2_01.lno",     "zpm04c_v007_at/zpm04c_v007_c12_c13_at2.ddmz",
        "zpm01a_v003_kao_02/zpm01a_v003_kao_02.lno", "zpm01a_v003_kao_02/zpm01a_v003_c17_kao_02.ddmz",
        "zpm06a_v001_te/zpm06a_v001_te.lno",         "zpm06a_v001_te/zpm06a_v001_c21_te.ddmz",
        "zpm08b_v000_meg/zpm08b_v000_meg_02.lno",    "zpm08b_v000_meg/zpm08b_v000_c25_meg.ddmz",
    };
    for (int32_t k = 0; k < CHR_FILE_KINDS; k++) {
        EXPECT_EQ(Name(k, r), expected[k]) << k;
    }
    // Eight bytes are enough here because a rejected kind returns before anything is written; 12
    // is the first kind past the table.
    char out[8] = "-";
    EXPECT_EQ(ChrMgr_GetAvatarPartName(out, 12, &r), 0);
    EXPECT_STREQ(out, "-");
    EXPECT_EQ(ChrMgr_GetAvatarPartName(out, 0, nullptr), 0);
}

TEST(ChrNames, PrefixesNumbersAndTheFaceTable)
{
    // Each case sets just the bytes that matter to its kind. A ranker byte of 4 gives "zz" and
    // number 03 and hides the type byte, here 9. Byte 9 keeps 6 as "_06" but turns 7 into "_01".
    // Face index 47 is the table's last entry, while 200 falls back to model 0.
    const struct {
        CICCardChrData r;
        int32_t kind;
        const char* name;
    } cases[] = {
        {Record({{0, 1}, {3, 3}, {4, 1}, {5, 2}, {6, 5}}), 1, "zpw03b_v002_body/zpw03b_v002_c05_body.ddmz"},
        {Record({{2, 1}, {3, 7}}), 0, "zzm00a_v000_body/zzm00a_v000_body.lno"}, // ranker 1: number 0
        {Record({{7, 4}, {8, 9}, {9, 1}}), 2, "zzm03a_v000_at/zzm03a_v000_at_01.lno"},
        {Record({{0, 1}, {7, 4}, {9, 6}}), 2, "zzw03a_v000_at/zzw03a_v000_at_06.lno"},
        {Record({{0, 7}, {9, 7}}), 4, "zpm00a_v000_at/zpm00a_v000_at2_01.lno"}, // any sex but 1 is male
        {Record({{1, 3}, {14, 11}}), 6, "zpm11a_v000_kao_03/zpm11a_v000_kao_03.lno"},
        {Record({{14, 12}}), 6, "zpm00a_v000_kao_00/zpm00a_v000_kao_00.lno"},
        {Record({{14, 35}}), 6, "zpm23a_v000_kao_00/zpm23a_v000_kao_00.lno"},
        {Record({{14, 47}}), 6, "zpm11a_v000_kao_00/zpm11a_v000_kao_00.lno"},
        {Record({{14, 200}}), 6, "zpm00a_v000_kao_00/zpm00a_v000_kao_00.lno"},     // past the table
        {Record({{2, 5}, {22, 3}}), 10, "zpm03a_v000_meg/zpm03a_v000_meg_00.lno"}, // no ranker family
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Name(c.kind, c.r), c.name);
    }
}

class ChrTableNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        using costumetest::Part;
        using costumetest::Section;
        // The numbers after a Part's name are id, sex, type, version and variation: glass 7003
        // with 0, 4, 2, 5 becomes "zpm04c_v005". Costume 1005 has type 3, but its ranker 2 wins
        // and gives number 01.
        m_files.Delivered(costumetest::Const(1) + Part("Costume-0000", 1005, 1, 3, 0, 1, "ranker=2\n") +
                          Section("Accessory-0000", "id=2002\nabefilename=hat01\nget_col=3\n") +
                          Part("Head-0000", 5001, 1, 0, 0, 0, "ranker=3\n") + Part("Head-0001", 5002, 0, 2, 1, 0) +
                          Part("Hand-0000", 6001, 1, 2, 0, 0) + Part("Hand-0001", 6002, 1, 0, 0, 0) +
                          Part("Glass-0000", 7003, 0, 4, 2, 5) + costumetest::Guard());
        m_files.Create();
    }
    // Runs before the fixture's members are destroyed, so the task system and the files still
    // exist while the manager is cleared.
    void TearDown() override { ChrMgr_ClearAll(); }
    wztest::ScopedSysRoot m_root;
    costumetest::Files m_files;
    PnTaskSystem m_tasks;
};

TEST_F(ChrTableNames, PicturesAndModelsOfTableEntries)
{
    // A result of -2 can't be mistaken for a real one in this table: the real ones are a length,
    // the kind itself or the index -1.
    const struct {
        int32_t kind, id, set;
        int32_t result; // -2: the name's length
        const char* name;
    } pictures[] = {
        {0, 1005, 0, -2, "zzw01a_v001_body/cs_zzw01a_v001_body.dds"},
        {0, 1005, 1, -2, "zzw01a_v001_body/cs_zzw01a_v001_set.dds"},
        {1, 2002, 0, -2, "hat01/cs_hat01_c03.dds"},
        {3, 5002, 0, -2, "zpm02b_v000_at/cs_zpm02b_v000_at.dds"},
        {3, 5001, 0, -2, "zzw02a_v000_at/cs_zzw02a_v000_at.dds"}, // neutral keys: seat 0's sex (no manager: female)
        {4, 6001, 0, -2, "zpw02a_v000_te/cs_zpw02a_v000_te.dds"},
        {5, 7003, 0, -2, "zpm04c_v005_meg/cs_zpm04c_v005_meg.dds"},
        {2, 1005, 0, 2, "0"},
        {6, 1005, 0, 6, "0"},
        {0, 1999, 0, -1, "0"},
    };
    for (const auto& c : pictures) {
        char out[256] = {};
        // The 'x' filling proves that a name brings its own terminator; the last byte stays 0 so
        // the buffer can be read as a string in any case.
        memset(out, 'x', sizeof(out) - 1);
        const int32_t r = ChrMgr_GetPartTextureName(out, c.kind, c.id, c.set);
        if (c.result == -2) {
            EXPECT_STREQ(out, c.name) << c.kind << "/" << c.id;
            EXPECT_EQ(r, int32_t(strlen(c.name)));
        } else {
            EXPECT_EQ(r, c.result) << c.kind << "/" << c.id;
            EXPECT_EQ(out[0], '0');
        }
    }
    // A male seat 0 turns the neutral hand male.
    ChrMgr_Create(new PnTask(&m_tasks));
    const CICCardChrData male = Record({{0, 0}, {1, 1}});
    ChrMgr_SetCustomData(0, &male);
    char out[256];
    // Hand 6002 has sex 1 of its own, but its type, version and variation are all 0, so the
    // picture name takes the sex of seat 0's record instead, now male.
    ChrMgr_GetPartTextureName(out, 4, 6002, 0);
    EXPECT_STREQ(out, "zpm00a_v000_te/cs_zpm00a_v000_te.dds");

    // Model kinds are numbered differently from picture kinds: accessory is 0 and costume 1 here.
    // Kind 5 is past the last one and returns itself.
    const struct {
        int32_t kind, id, result;
        const char* name;
    } models[] = {
        {0, 2002, -2, "hat01/hat01_c03.ddm"},
        {1, 1005, -2, "zzw01a_v001_body/zzw01a_v001_body.ddm"},
        {2, 5002, -2, "zpm02b_v000_at/zpm02b_v000_at.ddm"},
        {3, 6001, -2, "zpw02a_v000_te/zpw02a_v000_te.ddm"},
        {4, 7003, -2, "zpm04c_v005_meg/zpm04c_v005_meg.ddm"},
        {5, 7003, 5, ""},
        {2, 5999, -1, ""},
    };
    for (const auto& c : models) {
        // The "-" shows that the failing cases really empty the buffer.
        char name[256] = "-";
        const int32_t r = ChrMgr_GetPartModelName(name, c.kind, c.id);
        EXPECT_STREQ(name, c.name) << c.kind;
        EXPECT_EQ(r, c.result == -2 ? int32_t(strlen(c.name)) : c.result) << c.kind;
    }
}

TEST_F(ChrTableNames, DeliveredFolderBeforeShipped)
{
    // The same name exists in both folders, so the answer depends on the search order alone; the
    // other two lookups cover a file in one folder and in none.
    wztest::WriteFile(SysRoot_Path("/home/disk1/share/costume/both.lno"), "d");
    wztest::WriteFile(SysRoot_Path("/data/costume/both.lno"), "s");
    wztest::WriteFile(SysRoot_Path("/data/costume/shipped.lno"), "s");
    EXPECT_STREQ(ChrMgr_ResolveCostumeMount("both.lno"), "deli_chr+");
    EXPECT_STREQ(ChrMgr_ResolveCostumeMount("shipped.lno"), "chara+");
    EXPECT_EQ(ChrMgr_ResolveCostumeMount("none.lno"), nullptr);
    EXPECT_EQ(ChrMgr_ResolveCostumeMount(nullptr), nullptr);
}

} // namespace

// costumedata_test.cpp -- the costume catalogue from its files: delivered before shipped, the end
// guard, section runs, capacities, reloads, hostile files, every lookup family and the defaults
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "displays/chara/costume.h"
#include "displays/chara/costume_testing.h"
#include "testing/testing.h"

namespace {

using costumetest::Const;
using costumetest::Guard;
using costumetest::Part;
using costumetest::Section;

// Builds n sections numbered from Costume-0000 without a gap, since a run that misses its first
// number loads nothing. Ids count up from first and the sex alternates 0, 1, so Costumes(2, 1998)
// gives ids 1998 and 1999.
std::string Costumes(int32_t n, int32_t first = 1000)
{
    std::string t;
    for (int32_t i = 0; i < n; i++) {
        char name[32];
        snprintf(name, sizeof(name), "Costume-%04d", i);
        t += Part(name, first + i, i % 2, i, 0, 0);
    }
    return t;
}

// The members are built in this order and destroyed in reverse, so the temporary root is in place
// before the costume files are handled and outlives them.
class CostumeData : public ::testing::Test {
protected:
    wztest::ScopedSysRoot m_root;
    costumetest::Files m_files;
};

TEST_F(CostumeData, DeliveredBeforeShippedAndTheGuard)
{
    // Const(n) carries the version, so the version expected in a row tells which of the two files
    // was taken. The costume count differs as well, 2 against 1, which rules out the version of
    // one file joined to the tables of the other.
    const struct {
        const char* what;
        std::string delivered, shipped;
        int32_t version, costumes;
    } cases[] = {
        {"delivered wins", Const(5) + Costumes(2) + Guard(), Const(4) + Costumes(1) + Guard(), 5, 2},
        {"a cut delivered file falls back", Const(5) + Costumes(2), Const(4) + Costumes(1) + Guard(), 4, 1},
        {"EndCheck31 alone", Const(6) + Costumes(3) + Section("EndCheck31", "flag=2\n"), "", 6, 3},
        {"a zero flag", Const(6) + Costumes(3) + Section("EndCheck", "flag=0\n"), "", 0, 0},
        {"no file", "", "", 0, 0},
    };
    // The rows run one after another in the same fixture, so each Create has to replace what the
    // row before left behind. The zero flag row expects 0 and 0 right after a row that loaded
    // version 6 with three costumes.
    for (const auto& c : cases) {
        m_files.Delivered(c.delivered);
        m_files.Shipped(c.shipped);
        m_files.Create();
        ASSERT_NE(ChrCosMgr_Get(), nullptr) << c.what << ": the catalogue exists even empty";
        EXPECT_EQ(ChrCosMgr_Get()->m_iVersion, c.version) << c.what;
        EXPECT_EQ(ChrCosMgr_GetCostumeCount(), c.costumes) << c.what;
    }
}

TEST_F(CostumeData, ConstReleaseModeAndDeliveryText)
{
    // The rows show a case-sensitive prefix match: the text has to begin with the whole word
    // "release". A suffix such as "_2" does no harm, while a capital letter or a word cut short
    // counts as not released.
    const struct {
        const char* mobile;
        int32_t release;
    } cases[] = {{"release", 1}, {"release_2", 1}, {"Release", 0}, {"relea", 0}, {"", 0}};
    for (const auto& c : cases) {
        m_files.Delivered(Const(1, 42, c.mobile) + Guard());
        m_files.Create();
        EXPECT_EQ(ChrCosMgr_IsReleaseMode(), c.release) << c.mobile;
    }
    // The delivery version 42 is given as a number and comes back as text padded to four digits.
    EXPECT_STREQ(ChrCosMgr_GetDeliverVerText(), "0042");
    ChrCosMgr_Destroy();
    // Without a catalogue the release mode falls back to 0, whereas the text keeps its last value,
    // so the two do not share a lifetime.
    EXPECT_EQ(ChrCosMgr_IsReleaseMode(), 0);
    EXPECT_STREQ(ChrCosMgr_GetDeliverVerText(), "0042") << "kept without a catalogue";
}

TEST_F(CostumeData, SectionRunsAndCapacities)
{
    // In the first row Costume-0002 stands behind a head section and is therefore not counted,
    // though its number follows on. In the last row the ids are 1998 and 1999, and 1999 belongs to
    // no kind, so one costume is left.
    const struct {
        const char* what;
        std::string body;
        int32_t costumes, heads;
    } cases[] = {
        {"a run ends at the first other prefix",
         Part("Costume-0000", 1000, 0, 1, 0, 0) + Part("Costume-0001", 1001, 1, 2, 0, 0) +
             Part("Head-0000", 5000, 0, 0, 0, 0) + Part("Costume-0002", 1002, 0, 3, 0, 0),
         2, 1},
        {"no first section", Part("Costume-0001", 1001, 1, 2, 0, 0), 0, 0},
        {"a first section in lower case fails the prefix", Part("costume-0000", 1000, 0, 1, 0, 0), 0, 0},
        {"300 sections", Costumes(300), 256, 0},
        {"ids outside the kind are skipped", Costumes(2, 1998), 1, 0},
    };
    for (const auto& c : cases) {
        m_files.Delivered(Const(1) + c.body + Guard());
        m_files.Create();
        EXPECT_EQ(ChrCosMgr_GetCostumeCount(), c.costumes) << c.what;
        EXPECT_EQ(ChrCosMgr_GetHeadCount(), c.heads) << c.what;
    }
    // Every table's cap: 192 heads, hands and face parts, 512 accessories, 1024 files, 2048 outputs.
    std::string t = Const(1);
    // Each run is longer than its table, for example 2100 outputs for 2048 places, so every count
    // below has to stop at the cap. Three of the prefixes begin with "Accessory"; their different
    // caps would show up a run counted into the wrong table.
    const struct {
        const char* prefix;
        int32_t first, n;
    } runs[] = {{"AccessoryOutput", 1, 2100}, {"Accessory", 2000, 600}, {"AccessoryFile", 1, 1100},
                {"Head", 5000, 200},          {"Hand", 6000, 200},      {"Glass", 7000, 200}};
    for (const auto& r : runs) {
        // The section number starts at 0 for every prefix while the id starts at the first id of
        // the run, which keeps the part ids inside their own kind.
        for (int32_t i = 0; i < r.n; i++) {
            char name[40];
            snprintf(name, sizeof(name), "%s-%04d", r.prefix, i);
            t += Section(name, "id=" + std::to_string(r.first + i) + "\n");
        }
    }
    m_files.Delivered(t + Guard());
    m_files.Create();
    const CChrCosMgr* m = ChrCosMgr_Get();
    EXPECT_EQ(m->m_iOutputCount, 2048);
    EXPECT_EQ(ChrCosMgr_GetAccessoryCount(), 512);
    EXPECT_EQ(ChrCosMgr_GetAccessoryFileCount(), 1024);
    EXPECT_EQ(ChrCosMgr_GetHeadCount(), 192);
    EXPECT_EQ(ChrCosMgr_GetHandCount(), 192);
    EXPECT_EQ(ChrCosMgr_GetGlassCount(), 192);
}

TEST_F(CostumeData, EntryKeysOutputsAndHostileValues)
{
    // A hundred characters are longer than both text fields that take this value, so each has to
    // cut it and still end in a zero.
    const std::string longName(100, 'n');
    m_files.Delivered(Const(1) +
                      Section("Costume-0000", "id=1005\nsex=-1\ntype=3\nversion=1\nvariation=2\nranker=4\n"
                                              "default_color=300\nfix_color=1\nnewflag_id=7\nget_genre=9\nunknown=5\n"
                                              "get_titlelevel=513\nname=" +
                                                  longName + "\n") +
                      Section("AccessoryOutput-0000", "id=40\nn0=1\nc0=2\nn1=3\nc1=4\nn2=5\nc2=6\nmom=7\nflag=8\n") +
                      Section("Accessory-0000", "id=2001\nm0_id=40\nm1_id=99\nrst0_id=40\nget_col=259\n"
                                                "abefilename=" +
                                                    longName + "\n") +
                      Part("Head-0000", 5001, 1, 0, 0, 0) + Guard());
    m_files.Create();
    const CostumeEntry* c = ChrCosMgr_FindCostume(1005);
    // A fatal check, because the lines below read through the pointer.
    ASSERT_NE(c, nullptr);
    // The sex is held in one unsigned byte, so the -1 of the file, which stands for either sex,
    // reads back as 255.
    EXPECT_EQ(c->sex, 255);
    EXPECT_EQ(c->ranker, 4);
    EXPECT_EQ(c->default_color, 300 & 0xFF);
    // 513 is 2 * 256 + 1, so the byte keeps 1. Values too large for their field lose the high
    // bits; they are neither clamped nor is the section refused.
    EXPECT_EQ(c->get_titlelevel, 1);
    EXPECT_EQ(c->pair_id, -1) << "the default of pair_id";
    EXPECT_EQ(strlen(c->name), 31u) << "names are cut to the field";
    EXPECT_EQ(ChrCosMgr_FindHead(5001)->pair_id, -1);
    const AccessoryEntry* a = ChrCosMgr_FindAccessory(2001);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(strlen(a->abefilename), 63u);
    ASSERT_NE(a->outputs[0], nullptr);
    EXPECT_EQ(a->outputs[0]->items[2].colour, 6);
    // The section gives the pairs 0 to 2 and no n3, so the fourth item keeps its zero.
    EXPECT_EQ(a->outputs[0]->items[3].file, 0);
    EXPECT_EQ(a->outputs[0]->flag, 8);
    EXPECT_EQ(a->outputs[1], nullptr) << "m1 names no output";
    // m0_id and rst0_id both name output 40 and resolve to the same pointer: accessories refer to
    // the entries of the output table and hold no copies of them.
    EXPECT_EQ(a->rst0, a->outputs[0]);
    // 259 is 256 + 3, so again only the low byte is left.
    EXPECT_EQ(a->get_col, 3);
    EXPECT_EQ(ChrCosMgr_FindAccessoryOutput(40), a->rst0);
}

// A changed version reloads and clears the pictures' roots; a changed but refused file returns 1
// and clears them too, its tables staying.
TEST_F(CostumeData, ReloadWithAChangedButRefusedFileReturnsOneAndClearsThePictureRoots)
{
    m_files.Delivered(Const(3) + Costumes(2) + Guard());
    m_files.Create();
    // The pointer is fetched once and used across all the reloads below, so the table of roots has
    // to stay at the same address when the catalogue is reloaded.
    const char** roots = ChrCosMgr_GetImageRootTable();
    // Only a marker: whether the slot still holds it after a reload tells if the roots were
    // cleared.
    roots[5] = "chara+";
    EXPECT_EQ(ChrCosMgr_Reload(), 0) << "same version";
    EXPECT_STREQ(roots[5], "chara+");

    m_files.Delivered(Const(4) + Costumes(5)); // cut short: no guard
    EXPECT_EQ(ChrCosMgr_Reload(), 1) << "changed, though refused";
    EXPECT_EQ(roots[5], nullptr) << "the roots are cleared even if the new file is refused";
    EXPECT_EQ(ChrCosMgr_GetCostumeCount(), 2) << "the old tables stay";
    EXPECT_EQ(ChrCosMgr_GetFileVersion(), 4);
    // Set again so that a clear by the second call can be seen. A refused file does not change the
    // version held, so the next reload finds the same difference, 4 against 3, and clears once
    // more.
    roots[5] = "chara+";
    EXPECT_EQ(ChrCosMgr_Reload(), 1) << "the version held is still 3";
    EXPECT_EQ(roots[5], nullptr);

    m_files.Delivered(Const(4) + Costumes(5) + Guard());
    EXPECT_EQ(ChrCosMgr_Reload(), 1);
    EXPECT_EQ(roots[5], nullptr);
    EXPECT_EQ(ChrCosMgr_GetCostumeCount(), 5);
    EXPECT_EQ(ChrCosMgr_Reload(), 0) << "now held";

    m_files.Delivered("");
    m_files.Shipped(Const(9) + Guard());
    // The tables in memory still hold version 4 here, so this number comes from the files and not
    // from the catalogue.
    EXPECT_EQ(ChrCosMgr_GetFileVersion(), 9) << "the shipped file when the delivered one lacks the key";
    const struct {
        int32_t required, at_least;
    } cases[] = {{0, 1}, {9, 1}, {10, 0}};
    // The comparison includes the version itself: with 9 in the file a required 9 is met and 10 is
    // not.
    for (const auto& c : cases) {
        EXPECT_EQ(ChrCosMgr_IsFileVersionAtLeast(c.required), c.at_least) << c.required;
    }
    m_files.Shipped("");
    // -1 stands for no version in either file, which is below any requirement from 0 upwards.
    EXPECT_EQ(ChrCosMgr_GetFileVersion(), -1);
    EXPECT_EQ(ChrCosMgr_IsFileVersionAtLeast(1), 0);
}

TEST_F(CostumeData, PartKinds)
{
    // Kinds 0 to 5 are costume, accessory, colour, head, hand and face part, and 6 means none. The
    // rows sit on the edges: the last number of a range, such as 1999 or 7999, is already outside,
    // so costumes end at 1998.
    const struct {
        int32_t id, kind;
    } cases[] = {{999, 6},  {1000, 0}, {1998, 0}, {1999, 6}, {2000, 1}, {3999, 6}, {4031, 2},
                 {4999, 6}, {5000, 3}, {6998, 4}, {7000, 5}, {7998, 5}, {7999, 6}, {-1, 6}};
    for (const auto& c : cases) {
        EXPECT_EQ(ChrCosMgr_GetPartKind(c.id), c.kind) << c.id;
    }
}

TEST_F(CostumeData, LookupFamilies)
{
    // Nothing has been created yet in this test. Counts and indices then answer -1 and pointers
    // are null, so a caller can tell a missing catalogue from an empty one, whose count is 0.
    EXPECT_EQ(ChrCosMgr_GetCostumeCount(), -1) << "no catalogue";
    EXPECT_EQ(ChrCosMgr_GetHeadIndex(5000), -1);
    EXPECT_EQ(ChrCosMgr_FindGlass(7000), nullptr);
    EXPECT_EQ(ChrCosMgr_GetCostumeTable(nullptr), nullptr);
    EXPECT_EQ(ChrCosMgr_GetCostumeIndexOfChrData(nullptr), -1);

    // Costumes 1000 (male, pair 1), 1001 (female, pair 1), 1002 (either, no pair), 1000 again.
    m_files.Delivered(Const(1) + Part("Costume-0000", 1000, 0, 1, 2, 3, "ranker=0\npair_id=1\n") +
                      Part("Costume-0001", 1001, 1, 1, 2, 3, "pair_id=1\n") + Part("Costume-0002", 1002, -1, 4, 0, 0) +
                      Part("Costume-0003", 1000, 1, 9, 9, 9) +
                      Part("Head-0000", 5000, -1, 0, 0, 0, "ranker=2\npair_id=3\n") +
                      Part("Head-0001", 5001, 1, 0, 0, 0, "pair_id=3\n") + Part("Glass-0000", 7000, 0, 5, 6, 7) +
                      Part("Hand-0000", 6000, 0, 1, 1, 1) + Guard());
    m_files.Create();
    // Costume-0003 carries id 1000 a second time. It takes a place in the table, hence the count
    // of 4 below, but a lookup by id stops at the first match, so it is reached by index only.
    EXPECT_EQ(ChrCosMgr_GetCostumeIndex(1000), 0) << "the first of two";
    EXPECT_EQ(ChrCosMgr_FindCostume(1000), ChrCosMgr_GetCostumeByIndex(0));
    int32_t n = 0;
    EXPECT_EQ(ChrCosMgr_GetCostumeTable(&n), ChrCosMgr_GetCostumeByIndex(0));
    EXPECT_EQ(n, 4);

    // Asked for sex 1, costume 0 does not fit and its pair is index 1; asked for 255 it fits and
    // is its own answer. Costume 2 suits both sexes yet gives -1, because without a pair_id there
    // is no pair to look for.
    const struct {
        int32_t index, sex, forSex, pair;
    } costumes[] = {
        {0, 0, 1, 0},  {0, 1, 0, 1},  {0, 255, 1, 0}, {1, 1, 1, 1},  {1, 0, 0, 0},
        {2, 0, 1, -1}, {2, 1, 1, -1}, {-1, 0, 0, -1}, {4, 0, 0, -1}, // index == count
    };
    for (const auto& c : costumes) {
        EXPECT_EQ(ChrCosMgr_IsCostumeForSex(c.index, c.sex), c.forSex) << c.index << "/" << c.sex;
        EXPECT_EQ(ChrCosMgr_GetCostumePairIndex(c.index, c.sex), c.pair) << c.index << "/" << c.sex;
    }
    // The order of the two does not matter. Costume 2 is no pair even with itself: two missing
    // pair ids are equal, both -1, but do not count as a match.
    const struct {
        int32_t a, b, pair;
    } pairs[] = {{0, 1, 1}, {1, 0, 1}, {0, 2, 0}, {2, 2, 0}, {0, 4, 0}, {-1, 0, 0}};
    for (const auto& c : pairs) {
        EXPECT_EQ(ChrCosMgr_IsCostumePair(c.a, c.b), c.pair) << c.a << "/" << c.b;
    }
    // Asking with -1 accepts an entry of one sex too, here head 1, which is for sex 1 only.
    EXPECT_EQ(ChrCosMgr_IsHeadForSex(1, -1), 1);
    EXPECT_EQ(ChrCosMgr_IsHeadForSex(0, 0), 1) << "an entry of either sex";
    EXPECT_EQ(ChrCosMgr_GetHeadPairIndex(1, 0), 0);
    EXPECT_EQ(ChrCosMgr_IsHeadPair(0, 1), 1);

    // Record keys: costume bytes 3, 4, 5, 2 with the sex; head 8, 10, 11, 7; glasses 22, 23, 24.
    CICCardChrData r{};
    ChrCosMgr_SetChrDataCostume(1, &r);
    // The bytes are read directly because the record has a fixed layout; a key stored at another
    // offset would fail here even if the setter and the lookup agreed with each other.
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&r);
    EXPECT_EQ(b[3], 1);
    EXPECT_EQ(b[4], 2);
    EXPECT_EQ(b[5], 3);
    // Costumes 0 and 1 have the same keys 1, 2, 3, so only the sex in the record decides between
    // them. It has to be set before the lookup.
    r.Sex = 1;
    EXPECT_EQ(ChrCosMgr_GetCostumeIndexOfChrData(&r), 1);
    r.Sex = 0;
    EXPECT_EQ(ChrCosMgr_GetCostumeIndexOfChrData(&r), 0);
    ChrCosMgr_SetChrDataHead(0, &r);
    EXPECT_EQ(b[7], 2) << "the head's ranker";
    EXPECT_EQ(ChrCosMgr_GetHeadIndexOfChrData(&r), 0);
    ChrCosMgr_SetChrDataGlass(0, &r);
    EXPECT_EQ(b[22], 5);
    EXPECT_EQ(b[23], 6);
    EXPECT_EQ(b[24], 7);
    EXPECT_EQ(ChrCosMgr_GetGlassIndexOfChrData(&r), 0);
    // No hand has been written, so its keys are all zero, and the one hand in the table has 1, 1,
    // 1.
    EXPECT_EQ(ChrCosMgr_GetHandIndexOfChrData(&r), -1);
    ChrCosMgr_SetChrDataHand(-1, &r);
    EXPECT_EQ(b[18], 0) << "a negative index changes nothing";
}

TEST_F(CostumeData, DefaultRecords)
{
    // The last two bytes are the accessory id, low byte first: 7 * 256 + 208 = 2000. No catalogue
    // is created in this test, so the default records do not depend on the costume files.
    const struct {
        int32_t index;
        uint8_t bytes[28];
    } cases[] = {
        {0, {0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 208, 7}},
        {1, {1, 1, 0, 0, 0, 0, 6, 0, 0, 1, 0, 0, 6, 0, 0, 0, 0, 6, 0, 0, 0, 1, 0, 0, 0, 0, 208, 7}},
        {4, {0, 1, 0, 10, 0, 0, 1, 0, 0, 1, 0, 0, 13, 0, 0, 0, 0, 13, 0, 0, 0, 1, 10, 0, 0, 13, 208, 7}},
        {8, {1, 2, 0, 10, 0, 0, 10, 0, 0, 2, 0, 0, 13, 0, 0, 0, 0, 1, 0, 0, 0, 1, 10, 0, 0, 13, 208, 7}},
    };
    for (const auto& c : cases) {
        uint8_t out[28];
        // The fill value occurs in none of the expected records, so a byte that the call leaves
        // unwritten fails the comparison.
        memset(out, 0xEE, sizeof(out));
        ChrCosMgr_GetDefaultChrData(c.index, out);
        EXPECT_EQ(memcmp(out, c.bytes, 28), 0) << c.index;
    }
    uint8_t out[28];
    memset(out, 0xEE, sizeof(out));
    ChrCosMgr_GetDefaultChrData(9, out);
    EXPECT_EQ(out[0], 0xEE) << "index 9 writes nothing";
    CICCardChrData r;
    ChrCosMgr_GetDefaultChrData(0, &r);
    EXPECT_EQ(r.Accessory, 2000);
}

TEST_F(CostumeData, ObtainText)
{
    m_files.Delivered(Const(1) + Part("Costume-0000", 1005, 0, 0, 0, 0) + Part("Costume-0001", 1006, 0, 0, 0, 0) +
                      Section("Accessory-0000", "id=2000\nname=帽子\n") + Guard());
    m_files.Create();
    // Written after Create and still found below, so these texts are not loaded together with the
    // tables.
    wztest::WriteFile(SysRoot_Path(CHRCOS_OBTAIN_INI),
                      Section("COST-1005", "a=1\nb=2\nc=3\n") + Section("COST-1006", "a=1\nb=2\nc=3\nd=4\n"));
    const struct {
        int32_t id;
        const char* text;
    } cases[] = {
        {1005, "コスチューム\n「P1005」を獲得しました。"}, // three keys: the built-in text
        {1006, "1\n2\n3\n4"},
        {2000, "小道具\n「帽子」を獲得しました。"},
        {1007, "-"}, // not in the table
        {4001, "-"}, // a colour
    };
    for (const auto& c : cases) {
        // The dash shows whether the buffer was touched: an id without an entry and a colour leave
        // it as it was, while 2000 has no section of its own and gets the built-in text with the
        // name from the table.
        char buf[128] = "-";
        ChrCosMgr_GetObtainText(c.id, buf, int32_t(sizeof(buf)));
        EXPECT_STREQ(buf, c.text) << c.id;
    }
}

} // namespace

// rankingfile_test.cpp -- the ranking files as tables: kinds, node names and KIND words, section
// and record counts, text and rate limits, the value rules, the record readers' fields and
// clamps, damaged files (refused with their message, nothing of them left behind), and the
// display manager's pro and pair files
#include "screens/ranking/rankingfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/sysinfo.h"
#include "screens/ranking/ranking_testing.h"
#include "tools/devdata/rankingdata.h"

namespace {

using namespace ranking;
using wzdev::RankingNode;
using wzdev::RankingSection;
using wzdev::RankingValue;
using wzdev::RankNum;
using wzdev::RankText;

// Builds the 21 values of one store record, read by position: 0 name, 1 place, 2 shop, 3 gold, 4
// rate, 5 power, 6 grade, 20 previous position. Gold comes in as a string, so a test can pass a
// number wider than 32 bits, such as 12345678901.
std::vector<RankingValue> ShopValues(const std::string& name, int32_t rank, const std::string& gold, int32_t power,
                                     int32_t last)
{
    std::vector<RankingValue> v = {RankText(name),   RankText("place"), RankText("shop"), {gold, false},
                                   RankText("87.5"), RankNum(power),    RankNum(rank)};
    // Seven values are set above, so this adds thirteen zeros at 7 to 19. The previous position
    // then lands at index 20; a shorter fill would move it and leave the record one value short,
    // which the store reader refuses.
    while (v.size() < 20) {
        v.push_back(RankNum(0));
    }
    v.push_back(RankNum(last));
    return v;
}

RankingSection ShopList(int32_t n)
{
    RankingSection s{"RANKDATA", {}};
    // Record i gets i as its previous position, so the first record carries 0, which means none.
    // Grade 10 is below 40, so these records show the gold of 100 and not the power of 5.
    for (int32_t i = 0; i < n; ++i) {
        s.entries.push_back({"PLDATA", "twrank", ShopValues("P" + std::to_string(i), 10, "100", 5, i)});
    }
    return s;
}

// The seven-value record that the genre, event and challenge kinds share: name, place, previous
// position, a score, grade, power, rate. The 120 at index 3 is read by kind: best points for
// genre, the floor for events, challenge points for challenge.
std::vector<RankingValue> SevenValues(const std::string& name, int32_t rank = 20)
{
    return {RankText(name), RankText("place"), RankNum(3),       RankNum(120),
            RankNum(rank),  RankNum(777),      RankText("50.25")};
}

// Node name and kind word are parameters because the readers check both; a list with the right
// records under the wrong word, such as "evrank" in a genre section, must be refused.
RankingSection SevenList(const char* node, const char* kind, int32_t n)
{
    RankingSection s{node, {}};
    for (int32_t i = 0; i < n; ++i) {
        s.entries.push_back({"PLDATA", kind, SevenValues("P" + std::to_string(i))});
    }
    return s;
}

// The file's text parsed into a table of the kind; the debug log's lines kept.
struct Parsed {
    int32_t ok;
    std::string log;
};
Parsed Parse(RankingTable* t, int32_t kind, const std::string& text)
{
    // The capture has to stand before the parse, since the refusal messages are written during
    // SetRanking_Data, and the text is copied out before the capture goes out of scope.
    wztest::LogCapture log(3);
    // SetRanking_Data takes no kind argument and reads it from the table, so it must be set first.
    // One table can therefore be parsed again as another kind.
    t->kind = kind;
    const int32_t ok = t->SetRanking_Data(text.c_str());
    return {ok, log.Text()};
}

TEST(RankingValues, RateShopAndIconFrames)
{
    // The fraction is read as a whole number, not scaled: "87.5" is 87 × 100 + 5 = 8705 and
    // "12.345" is 1200 + 345 = 1545. In "1.2.3" the second point restarts the fraction, giving 100
    // + 3 = 103. "99999999" would be 9999999900, beyond 32 bits, so the result stops at
    // 2147483647.
    const struct {
        const char* text;
        int32_t rate;
    } rates[] = {{"", 0},          {"87.5", 8705}, {"87.50", 8750}, {"9.09", 909},  {"100.00", 10000},
                 {"12.345", 1545}, {"7", 700},     {".5", 5},       {"1.2.3", 103}, {"99999999", 2147483647}};
    for (const auto& r : rates) {
        EXPECT_EQ(KingRank_ParseRate(r.text), r.rate) << r.text;
        EXPECT_EQ(Ranking_ParseRate(r.text), r.rate) << r.text;
    }
    const struct {
        const char* text;
        const char* line1;
        const char* line2;
    } shops[] = {{"X#Y#Z", "X", "Z"}, {"#Y", "", "Y"}, {"ABC", "ABC", ""}};
    for (const auto& s : shops) {
        char a[128], b[128];
        Ranking_SplitShop(s.text, a, b);
        EXPECT_STREQ(a, s.line1);
        EXPECT_STREQ(b, s.line2);
    }
    // (character, colour) -> face, eye: c = character - 1 (1-10, else 0), k = colour - 4000 (else 1).
    const struct {
        // Face is c + 10 × (k - 1): character 4, colour 4017 gives 3 + 160. Eyes take 30 frames
        // per character, but character 4 gives 270, after the others, and later characters move
        // down one block: character 5, colour 4002 gives 3 × 30 + 1 = 91, not 121. The rows (0,
        // 4000) and (11, 4031) lie just outside both ranges and fall back to frame 0.
        int32_t character, colour, face, eye;
    } icons[] = {{4, 4017, 3 + 160, 270},  {1, 4001, 0, 0}, {3, 4030, 2 + 290, 89}, {5, 4002, 4 + 10, 91},
                 {10, 4030, 9 + 290, 269}, {0, 4000, 0, 0}, {11, 4031, 0, 0}};
    for (const auto& i : icons) {
        EXPECT_EQ(Ranking_FaceFrame(i.character, i.colour), i.face) << i.character << " " << i.colour;
        EXPECT_EQ(Ranking_EyeFrame(i.character, i.colour), i.eye) << i.character << " " << i.colour;
    }
}

TEST(RankingTable, FileNamesOfTheKinds)
{
    char name[128];
    // Only the store kind uses the place id: "00A1" loses its leading zeros and becomes "A1". Its
    // name is the same for result and interim, so both loads open one file.
    RankingKind_FileName(RANKING_SHOP, 1, "00A1", name, sizeof(name));
    EXPECT_STREQ(name, "latestrank_sA1.txt");
    RankingKind_FileName(RANKING_SHOP, 0, "00A1", name, sizeof(name));
    EXPECT_STREQ(name, "latestrank_sA1.txt");
    // An id of nothing but zeros is stripped to an empty text, and the name simply ends after the
    // "s".
    RankingKind_FileName(RANKING_SHOP, 0, "000", name, sizeof(name));
    EXPECT_STREQ(name, "latestrank_s.txt");
    RankingKind_FileName(RANKING_CHALLENGE, 0, "1", name, sizeof(name));
    EXPECT_STREQ(name, "latestgenrerank_sp.txt");
    RankingKind_FileName(RANKING_EVENT, 1, "1", name, sizeof(name));
    EXPECT_STREQ(name, "latesteventresult.txt");
}

TEST(RankingTable, ResetAsConstructed)
{
    RankingTable t;
    // The date is packed into one number for the comparison: 2010 × 10000 + 7 × 100 + 1 =
    // 20100701. Later tests use the year 2010 as the sign that no date was read.
    EXPECT_EQ(t.year * 10000 + t.month * 100 + t.day, 20100701);
    EXPECT_EQ(t.id, -1);
    EXPECT_EQ(t.records[7].m_iPos, 7);
    // After a reset the previous position equals the index, unlike the other numbers, which are
    // -1. Code that looks for -1 to find an unused record must not look at this field.
    EXPECT_EQ(t.records[7].m_iLastPos, 7);
    EXPECT_EQ(t.records[7].m_iPower, -1);
    EXPECT_STREQ(t.records[99].m_szShop, "---");
    const std::string explanation = t.explanation;
    // Two line breaks with none at the end means the explanation is exactly three lines.
    EXPECT_EQ(std::count(explanation.begin(), explanation.end(), '\n'), 2);
    EXPECT_NE(explanation.back(), '\n');
    // There are three textures, 0 to 2, so 3 is the first index past the array and must give null,
    // not a read beyond it.
    EXPECT_EQ(t.GetTexture(3), nullptr);
}

// Each row: a file of a kind and what must come of it.
struct FileCase {
    // Becomes the suffix of the test's name through the name function at the end of the suite, so
    // it must be unique and hold only letters, digits or underscores, as gtest requires.
    const char* name;
    int32_t kind;
    std::vector<RankingSection> sections;
    int32_t ok;
    const char* message; // in the debug log ("" none asked)
};

class RankingFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(RankingFiles, AcceptOrRefuseWithTheMessage)
{
    const FileCase& c = GetParam();
    RankingTable t;
    const Parsed p = Parse(&t, c.kind, wzdev::RankingFileText(c.sections));
    EXPECT_EQ(p.ok, c.ok);
    // Searching for an empty text succeeds at position 0, so rows with "" pass whatever was
    // logged; they check only the result.
    EXPECT_NE(p.log.find(c.message), std::string::npos) << p.log;
}

RankingSection Dates() { return wzdev::RankingDates({{2026, 11, 30}}); }
RankingSection Event(int32_t n) { return SevenList("RANKDATA_EVENT", "evrank", n); }
// Two values where year, month and day are needed. The two helpers after it keep three values and
// spoil one thing each, the kind word or the node name, so each reaches a different check.
RankingSection ShortDate() { return {"DATEDATA", {{"DATE", "date", {RankNum(2026), RankNum(11)}}}}; }
RankingSection WrongDateKind() { return {"DATEDATA", {{"DATE", "day", {RankNum(1), RankNum(2), RankNum(3)}}}}; }
RankingSection WrongDateName() { return {"DATEDATA", {{"DAY", "date", {RankNum(1), RankNum(2), RankNum(3)}}}}; }
RankingSection ShortId() { return {"ID", {{"ID", "id", {}}}}; }
// The first record is whole and the second has six values instead of seven, so the record count is
// fine and the refusal comes from the check on the single record.
RankingSection ShortEntry()
{
    RankingSection s = Event(2);
    s.entries[1].values.pop_back();
    return s;
}
// The name field is 128 bytes with its terminator, so 127 bytes is the longest name that fits and
// 128 is the first refused.
RankingSection NamedOver(int32_t bytes)
{
    RankingSection s = ShopList(1);
    s.entries[0].values[0] = RankText(std::string(size_t(bytes), 'n'));
    return s;
}

// Limits are tested from both sides: 50 and 51 store records, 10 and 11 genre records, names of
// 127 and 128 bytes. A genre file is date, list and the seven empty sections A to G, nine in all.
// Each refused row spoils one thing, so its message shows which check stopped it. In
// "eventIdSlotSkipped" the second of three sections is not named ID, and the file is still
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RankingFiles,
    ::testing::Values(
        FileCase{"shop", RANKING_SHOP, {Dates(), ShopList(50)}, 1, ""},
        FileCase{"shop51", RANKING_SHOP, {Dates(), ShopList(51)}, 0, "SHOP_RANKING : RANKING DATA CNT > 50 [51]"},
        FileCase{"shopNone", RANKING_SHOP, {Dates(), ShopList(0)}, 0, "SHOP_RANKING : NONPLAYER RANKING DATA"},
        FileCase{"name127", RANKING_SHOP, {Dates(), NamedOver(127)}, 1, ""},
        FileCase{"name128", RANKING_SHOP, {Dates(), NamedOver(128)}, 0, "SHOP_RANKING : name string over"},
        FileCase{
            "oneChildTooMany", RANKING_SHOP, {Dates(), ShopList(1), Dates()}, 0, "SHOP_RANKING : childsize error [3]"},
        FileCase{"genre10",
                 RANKING_GENRE,
                 {Dates(),
                  SevenList("RANKDATA_GENRE_SPORTS", "gnrank", 10),
                  {"A", {}},
                  {"B", {}},
                  {"C", {}},
                  {"D", {}},
                  {"E", {}},
                  {"F", {}},
                  {"G", {}}},
                 1,
                 ""},
        FileCase{"genre11",
                 RANKING_GENRE,
                 {Dates(),
                  SevenList("RANKDATA_GENRE_HOBBY", "gnrank", 11),
                  {"A", {}},
                  {"B", {}},
                  {"C", {}},
                  {"D", {}},
                  {"E", {}},
                  {"F", {}},
                  {"G", {}}},
                 0,
                 "GENRE RANKING : GENRERANKING DATA CNT != 10 [11]"},
        FileCase{"genreNotGnrank",
                 RANKING_GENRE,
                 {Dates(),
                  SevenList("RANKDATA_GENRE_HOBBY", "evrank", 1),
                  {"A", {}},
                  {"B", {}},
                  {"C", {}},
                  {"D", {}},
                  {"E", {}},
                  {"F", {}},
                  {"G", {}}},
                 0,
                 "GENRE RANKING : not gnrank"},
        FileCase{"eventIdSlotSkipped", RANKING_EVENT, {Dates(), {"OTHER", {}}, Event(3)}, 1, ""},
        FileCase{"event51",
                 RANKING_EVENT,
                 {Dates(), wzdev::RankingId(70), Event(51)},
                 0,
                 "GENRE EVENT RANKING : GENRERANKINGSP_DATA_CNT >= 50 [51]"},
        FileCase{"shortDate",
                 RANKING_EVENT,
                 {ShortDate(), wzdev::RankingId(70), Event(3)},
                 0,
                 "EVENT_RANKING : pDateInfo broke"},
        FileCase{
            "wrongDateKind", RANKING_SP_GENRE, {WrongDateKind(), Event(3)}, 0, "SP_GENRE_RANKING : illegal string"},
        FileCase{
            "wrongDateName", RANKING_SP_GENRE, {WrongDateName(), Event(3)}, 0, "SP_GENRE_RANKING : illegal symbol"},
        FileCase{"shortId", RANKING_EVENT, {Dates(), ShortId(), Event(3)}, 0, "EVENT_RANKING : pDateInfo broke2"},
        FileCase{"twoIds",
                 RANKING_CHALLENGE,
                 {Dates(),
                  {"ID", {{"ID", "id", {RankNum(1)}}, {"ID", "id", {RankNum(2)}}}},
                  SevenList("RANKDATA_SPECIAL_GENRE", "gnrank", 1)},
                 0,
                 "CHALLENGE_RANKING : childsize error_2_id [2]"},
        FileCase{"shortRecord",
                 RANKING_EVENT,
                 {Dates(), wzdev::RankingId(70), ShortEntry()},
                 0,
                 "GENRE EVENT RANKING : Child Size ERROR"},
        FileCase{"challengeNotGnrank",
                 RANKING_CHALLENGE,
                 {Dates(), wzdev::RankingId(103), SevenList("RANKDATA_SPECIAL_GENRE", "twrank", 1)},
                 0,
                 "CHALLENGE_RANKING : not twrank & gnrank"}),
    [](const ::testing::TestParamInfo<FileCase>& i) { return std::string(i.param.name); });

TEST(RankingTable, SyntaxErrorsAndValueLeaves)
{
    RankingTable t;
    EXPECT_EQ(Parse(&t, RANKING_SHOP, "RANKING { DATEDATA { \"open").ok, 0);
    // A bare value stands where a section is expected. The text parses, so the refusal comes from
    // the table's walk over the sections and not from the syntax.
    Parsed p = Parse(&t, RANKING_SHOP, "RANKING { \"x\", RANKDATA { } }");
    EXPECT_EQ(p.ok, 0);
    EXPECT_NE(p.log.find("SHOP_RANKING : illegal datatype"), std::string::npos) << p.log;
    p = Parse(&t, RANKING_SHOP, "\"only a value\"");
    EXPECT_NE(p.log.find("SHOP_RANKING : pRankInfo broke"), std::string::npos) << p.log;
    // The same unclosed text as the first parse, now for its message; there only the result was
    // checked.
    p = Parse(&t, RANKING_SHOP, "RANKING { DATEDATA { \"open");
    EXPECT_NE(p.log.find("SHOP_RANKING : data broke"), std::string::npos) << p.log;
}

TEST(RankingTable, RecordFieldsByKind)
{
    RankingTable t;
    // Store: gold from child 3's text below grade 40, the power of child 5 from 40 up.
    RankingSection shop{"RANKDATA",
                        {{"PLDATA", "twrank", ShopValues("A", 39, "12345678901", 5, 3)},
                         {"PLDATA", "twrank", ShopValues("B", 40, "12345678901", 654321, 20000)}}};
    // Data comes before the date here on purpose: the load succeeds, but the date keeps its reset
    // value, so a file has to put DATEDATA first for its date to count.
    ASSERT_EQ(Parse(&t, RANKING_SHOP, wzdev::RankingFileText({shop, Dates()})).ok, 1);
    // 12345678901 does not fit 32 bits, which is why m_iPower is 64 bits wide. Both records carry
    // the same gold, and only the grade, 39 or 40, decides which value is taken.
    EXPECT_EQ(t.records[0].m_iPower, 12345678901LL);
    EXPECT_EQ(t.records[0].m_iGetPtRate, 8705);
    EXPECT_EQ(t.records[1].m_iPower, 654321);
    // The reader stores 20000 as it stands; it is Clamp that brings it down to 10000. A caller
    // that skips Clamp sees the raw number.
    EXPECT_EQ(t.records[1].m_iLastPos, 20000);
    EXPECT_STREQ(t.records[1].m_szShop, "shop");
    // The date after the data node is never read.
    EXPECT_EQ(t.year, 2010);
    t.Clamp();
    EXPECT_EQ(t.records[1].m_iLastPos, 10000);

    // Challenge: points, power only from grade 40, no shop.
    RankingSection challenge{"RANKDATA_SPECIAL_GENRE",
                             {{"PLDATA", "gnrank", SevenValues("C", 12)}, {"PLDATA", "gnrank", SevenValues("D", 45)}}};
    RankingTable c;
    ASSERT_EQ(Parse(&c, RANKING_CHALLENGE, wzdev::RankingFileText({Dates(), wzdev::RankingId(107), challenge})).ok, 1);
    EXPECT_EQ(c.id, 107);
    EXPECT_EQ(c.year * 10000 + c.month * 100 + c.day, 20261130);
    // The file holds 777 for this record too, but grade 12 is below 40, so the field keeps the -1
    // of the reset.
    EXPECT_EQ(c.records[0].m_iPower, -1);
    EXPECT_EQ(c.records[0].m_iPoint, 120);
    EXPECT_EQ(c.records[1].m_iPower, 777);
    EXPECT_STREQ(c.records[0].m_szShop, "---");

    // Genre: corrections with their lines; event: previous position out of range and grade above 50.
    RankingSection genre{"RANKDATA_GENRE_SCIENCE",
                         {{"PLDATA",
                           "gnrank",
                           {RankText("G"), RankText("p"), RankNum(1001), RankNum(100000), RankNum(51), RankNum(1000000),
                            RankText("101")}}}};
    // Date and list plus seven empty sections make the nine a genre file must have; their names
    // match no genre list.
    std::vector<RankingSection> nine = {Dates(), genre};
    for (const char* n : {"A", "B", "C", "D", "E", "F", "G"}) {
        nine.push_back({n, {}});
    }
    RankingTable g;
    const Parsed p = Parse(&g, RANKING_GENRE, wzdev::RankingFileText(nine));
    ASSERT_EQ(p.ok, 1);
    // Bad values are corrected without refusing the file, in two ways. A previous position of 1001
    // and a grade of 51 are replaced, by -1 (none) and 0; best points, power and rate are cut to
    // their highest value, so "101", read as 10100, becomes 10000.
    EXPECT_EQ(g.records[0].m_iLastPos, -1);
    EXPECT_EQ(g.records[0].m_iMaxPt, 99999);
    EXPECT_EQ(g.records[0].m_iRank, 0);
    EXPECT_EQ(g.records[0].m_iPower, 999999);
    EXPECT_EQ(g.records[0].m_iGetPtRate, 10000);
    for (const char* line : {"GENRE RANKING : illegal rank", "GENRE RANKING : illegal m_iMaxPt",
                             "GENRE RANKING : illegal m_iPower", "GENRE RANKING : illegal m_iGetPtRate"}) {
        EXPECT_NE(p.log.find(line), std::string::npos) << line;
    }
}

// A load that fails part-way leaves the table as reset: the next load starts clean.
TEST(RankingTable, LoadRefusedPartWayLeavesNothingBehind)
{
    ranktest::Drives drives;
    // The place id must be set before the file name is built, because the store name contains it.
    // The checks below are EXPECTs, which carry on after a failure, so SysInfo_Destroy at the end
    // is still reached.
    SysInfo_Create();
    SysInfo_SetPlaceId("0012");
    char file[128];
    RankingKind_FileName(RANKING_SHOP, 1, SysInfo_GetPlaceId(), file, sizeof(file));
    RankingSection list = ShopList(3);
    list.entries[2].values.resize(20); // 20 values: refused
    drives.Delivered(file, wzdev::RankingFileText({Dates(), list}));
    RankingTable t;
    wztest::StderrCapture err;
    EXPECT_EQ(t.Load(RANKING_SHOP, 0, 1), 0);
    EXPECT_NE(err.Text().find("[RankingDspMgr] RANKING_FILENAME : latestrank_s12.txt"), std::string::npos);
    EXPECT_NE(err.Text().find("[RankingDspMgr] SetRanking_Data Faild"), std::string::npos);
    // The date and two good records come before the refused third, yet none of them remain: "P0"
    // is back to "---" and 2026 to 2010. Callers can show the table after a failed load without
    // stale or half-read rows.
    EXPECT_STREQ(t.records[0].m_szName, "---");
    EXPECT_EQ(t.records[1].m_iLastPos, 1);
    EXPECT_EQ(t.year, 2010);

    drives.Delivered(file, wzdev::RankingFileText({Dates(), ShopList(2)}));
    // Loaded as interim this time, although the file was named as a result: the store kind has one
    // name for both.
    EXPECT_EQ(t.Load(RANKING_SHOP, 0, 0), 1);
    EXPECT_STREQ(t.records[1].m_szName, "P1");
    EXPECT_STREQ(t.title, t.explanation);
    EXPECT_EQ(t.Load(RANKING_SHOP, 1, 0), 0); // no shipped copy
    EXPECT_NE(err.Text().find("[RankingDspMgr] CheckError Faild"), std::string::npos);
    SysInfo_Destroy();
}

// ---- the display manager's files ----

std::vector<RankingValue> ProValues(const std::string& name, int32_t power)
{
    std::vector<RankingValue> v(21, RankNum(0));
    v[0] = RankText(name);
    v[1] = RankText("area");
    v[2] = RankText("X#Y#Z");
    v[3] = RankNum(power);
    v[4] = RankText("87.5");
    v[7] = RankNum(4);
    v[14] = RankNum(4003);
    v[15] = RankNum(4009);
    return v;
}
// firstPower sets the power of the first entry alone, because that entry decides whether a list
// counts as having data; the others have 50.
RankingSection ProList(int32_t n, int32_t firstPower = 100)
{
    RankingSection s{"WEEKLY", {}};
    for (int32_t i = 0; i < n; ++i) {
        s.entries.push_back({"PLDATA", "wkrank", ProValues("W" + std::to_string(i), i == 0 ? firstPower : 50)});
    }
    return s;
}
// One pair record of 19 values: 0 previous position, 3 to 6 the first player's name, character,
// face and eye colour, 8 to 11 the same for the second, 13 emblem, 16 shop text, 17 place, 18
// rate. The 2 and 5 at 14 and 15 come out as grade 25.
std::vector<RankingValue> PairValues(int32_t i)
{
    std::vector<RankingValue> v(19, RankNum(0));
    v[0] = RankNum(i + 2);
    v[3] = RankText("first");
    v[4] = RankNum(2);
    v[5] = RankNum(4002);
    v[6] = RankNum(4003);
    v[8] = RankText("second");
    v[9] = RankNum(7);
    v[10] = RankNum(4001);
    v[11] = RankNum(4001);
    v[13] = RankNum(3);
    v[14] = RankNum(2);
    v[15] = RankNum(5);
    v[16] = RankText("S1#S2");
    v[17] = RankText("pl");
    v[18] = RankText("50.5");
    return v;
}
RankingSection PairList(int32_t n)
{
    RankingSection s{"PAIR", {}};
    for (int32_t i = 0; i < n; ++i) {
        s.entries.push_back({"PLDATA", "prrank", PairValues(i)});
    }
    return s;
}

std::string ProFile(std::vector<RankingSection> lists)
{
    // Three dates fill m_ProDate and the ID follows them; the lists must come after both, since
    // they fill the tables in file order.
    std::vector<RankingSection> s = {wzdev::RankingDates({{2026, 12, 1}, {2026, 12, 7}, {2026, 12, 8}}),
                                     wzdev::RankingId(4321)};
    s.insert(s.end(), lists.begin(), lists.end());
    return wzdev::RankingFileText(s);
}

TEST(RankingDspMgrFiles, ProAndPairTables)
{
    ranktest::Drives drives;
    RankingSection first = ProList(11);
    first.entries[10].values.pop_back(); // the eleventh is never read
    drives.Delivered("latestweeklyrankresult.txt",
                     ProFile({first, ProList(0), ProList(2, 0), ProList(1), ProList(1), ProList(1)}));
    RankingSection pairs = PairList(51);
    // The pair table takes the first 50 records and never reaches this one with its wrong kind
    // word, so the file loads. The store and event kinds differ: they refuse a file with 51
    // records.
    pairs.entries[50].kind = "wkrank";
    drives.Delivered("latestpairrank.txt", wzdev::RankingFileText({wzdev::RankingDates({{2026, 12, 2}}), pairs}));
    // The tables come to about 66 KB, so the manager is made on the heap and not on the test's
    // stack.
    auto mgr = std::make_unique<RankingDspMgr>();
    mgr->LoadAll();
    EXPECT_EQ(mgr->m_iProLoaded, 1);
    EXPECT_EQ(mgr->m_iProId, 4321);
    EXPECT_EQ(mgr->m_ProDate[2].day, 8);
    // List 1 has no entries, and list 2 has two but its first has power 0; both count as without
    // data, while the file as a whole still loads.
    const int32_t hasData[6] = {1, 0, 0, 1, 1, 1};
    for (int32_t t = 0; t < 6; ++t) {
        EXPECT_EQ(mgr->m_iProHasData[t], hasData[t]) << t;
    }
    const ProRankEntry& w = mgr->m_Pro[0][9];
    EXPECT_EQ(w.position, 10);
    EXPECT_EQ(w.rate, 8705);
    EXPECT_STREQ(w.shop1, "X");
    EXPECT_STREQ(w.shop2, "Z");
    // Character 4 again gives eye frame 270, here with colour 4009, while its face follows colour
    // 4003: 3 + 10 × 2 = 23.
    EXPECT_EQ(w.eyeFrame, 270);
    EXPECT_EQ(w.faceFrame, 3 + 20);
    // An empty list leaves its table at the reset text, which here is a row of bars and not the
    // "---" of RankingTable.
    EXPECT_STREQ(mgr->m_Pro[1][0].name, "――――");
    EXPECT_EQ(mgr->m_iPairLoaded, 1);
    EXPECT_EQ(mgr->m_iPairHasData, 1);
    const PairRankEntry& p = mgr->m_Pair[49];
    EXPECT_EQ(p.position, 50);
    EXPECT_EQ(p.grade, 25);
    // Record 49 carries 49 + 2 = 51 as its previous position, while its own position is index + 1
    // = 50.
    EXPECT_EQ(p.lastPosition, 51);
    EXPECT_EQ(p.emblem, 3);
    EXPECT_EQ(p.rate, 5005);
    // Character 2 with eye colour 4003 gives 30 + 2 = 32. The face colour of the same player is
    // 4002, so mixing up the two values would give 31.
    EXPECT_EQ(p.eyeFrame1, 32);
    EXPECT_EQ(p.faceFrame2, 6);
    EXPECT_STREQ(p.shop2, "S2");
}

TEST(RankingDspMgrFiles, TheTwoFilesStandApartAndABrokenOneCountsAsAbsent)
{
    ranktest::Drives drives;
    RankingSection broken = ProList(3);
    // A name one byte too long in the third entry of the first list, so two entries are already
    // stored when the file is refused.
    broken.entries[2].values[0] = RankText(std::string(128, 'x'));
    drives.Delivered("latestweeklyrankresult.txt",
                     ProFile({broken, ProList(1), ProList(1), ProList(1), ProList(1), ProList(1)}));
    RankingSection wrong = wzdev::RankingDates({{2026, 12, 2}});
    wrong.entries[0].kind = "day";
    drives.Delivered("latestpairrank.txt", wzdev::RankingFileText({wrong, PairList(2)}));
    wztest::LogCapture log(3);
    auto mgr = std::make_unique<RankingDspMgr>();
    mgr->LoadAll();
    EXPECT_NE(log.Text().find("PRO_RANKING_RESULT : name string over"), std::string::npos);
    EXPECT_NE(log.Text().find("PAIR_RANKING : illegal string"), std::string::npos);
    EXPECT_EQ(mgr->m_iProLoaded, 0);
    for (int32_t t = 0; t < RANKING_PRO_TABLES; ++t) {
        // Also 0 for the first table, although its first entry was read with power 100. Displays
        // must go by these flags and not by the entries, which a refused file can leave partly
        // filled, unlike RankingTable::Load.
        EXPECT_EQ(mgr->m_iProHasData[t], 0) << t;
    }
    // The entries before the broken third one keep what they read; the third stays as reset.
    EXPECT_STREQ(mgr->m_Pro[0][0].name, "W0");
    // The two 2s have different causes: entry 1 was read and holds index + 1, while entry 2 would
    // hold 3 had it been read.
    EXPECT_EQ(mgr->m_Pro[0][1].position, 2);
    EXPECT_EQ(mgr->m_Pro[0][2].position, 2) << "reset position is the index";
    EXPECT_EQ(mgr->m_iPairLoaded, 0);
    EXPECT_EQ(mgr->m_iPairHasData, 0);

    // A good pair file loads beside the broken pro file.
    drives.Delivered("latestpairrank.txt", wzdev::RankingFileText({wzdev::RankingDates({{2026, 12, 2}}), PairList(2)}));
    // LoadAll can be called again on the same manager. It resets first and reads both files anew,
    // so the pro file, still the broken one, fails again without stopping the pair file.
    mgr->LoadAll();
    EXPECT_EQ(mgr->m_iProLoaded, 0);
    EXPECT_EQ(mgr->m_iPairLoaded, 1);
    EXPECT_EQ(mgr->m_PairDate.month, 12);
}

TEST(RankingDspMgrFiles, TheIdSlotAndASeventhList)
{
    ranktest::Drives drives;
    // First other section not named ID: passed over, not a list.
    std::vector<RankingSection> s = {wzdev::RankingDates({{2026, 12, 1}, {2026, 12, 7}, {2026, 12, 8}}),
                                     {"NOTID", {{"PLDATA", "wkrank", ProValues("skip", 9)}}}};
    for (int32_t i = 0; i < 6; ++i) {
        s.push_back(ProList(1));
    }
    drives.Delivered("latestweeklyrankresult.txt", wzdev::RankingFileText(s));
    auto mgr = std::make_unique<RankingDspMgr>();
    mgr->LoadAll();
    EXPECT_EQ(mgr->m_iProLoaded, 1);
    // The passed-over section gives no id, so m_iProId stays 0, and its entry "skip" does not
    // appear in the first table.
    EXPECT_EQ(mgr->m_iProId, 0);
    EXPECT_STREQ(mgr->m_Pro[0][0].name, "W0");

    // No dates: the ID and seven lists; six tables, the seventh is not read.
    std::vector<RankingSection> seven = {wzdev::RankingId(9)};
    for (int32_t i = 0; i < 7; ++i) {
        // Powers run from 100 to 106, one per list, so the number shows which list a table came
        // from.
        seven.push_back(ProList(1, 100 + i));
    }
    drives.Delivered("latestweeklyrankresult.txt", wzdev::RankingFileText(seven));
    mgr->LoadAll();
    EXPECT_EQ(mgr->m_iProLoaded, 1);
    // 105 is the sixth list. With m_iProLoaded at 1, this shows that a surplus seventh list
    // neither overwrites the last table nor makes the load fail.
    EXPECT_EQ(mgr->m_Pro[5][0].power, 105);
}

} // namespace

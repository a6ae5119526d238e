// nicknamemgr_test.cpp -- the title files as a catalogue: where each id is looked up, the copy
// chosen by version, the version text, the title board, bad files, and the neutral answers
// without a manager
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/titles/titles_testing.h"
#include "player/playerdata.h"
#include "resource/inifile.h"
#include "screens/items/nicknamemgr.h"

namespace {

using titletest::Const;
using titletest::Title;

bool Contains(const std::string& log, const char* text) { return log.find(text) != std::string::npos; }

// Every test gets its own root and file set. The root is declared first, so it is built before the
// files and destroyed after them. Files are written before Create, because the manager takes its
// contents from what lies on disk at that moment.
class TitleFiles : public testing::Test {
protected:
    wztest::ScopedSysRoot m_root;
    titletest::Files m_files;
    // The "name" of the section that defines the id, "-" when none does.
    static std::string NameOf(int32_t id)
    {
        // Keeps two misses apart: no section at all gives "-", while a section without a "name"
        // key gives an empty text.
        CIniSection* s = NickNameMgr_FindSection(id);
        return s != nullptr ? s->GetString("name", "") : "-";
    }
};

TEST_F(TitleFiles, EveryServiceIsNeutralWithoutAManager)
{
    CPlayerData p;
    p.Clear();
    // The outputs start at 7 so that the zero sum below proves they were written: left untouched
    // they would add up to 28.
    int32_t column = 7, row = 7, level = 7, board = 7;
    EXPECT_EQ(NickNameMgr_FindBoardCell(42, &column, &row, &level, &board), 0);
    EXPECT_EQ(column + row + level + board, 0);
    EXPECT_EQ(NickNameMgr_FindSection(42), nullptr);
    EXPECT_STREQ(NickNameMgr_GetName(42), "");
    EXPECT_STREQ(NickNameMgr_GetVersionText(), "000000000000");
    EXPECT_EQ(NickNameMgr_GetTitleValue(42, &p), -1);
    EXPECT_EQ(NickNameMgr_GetGrade(42, &p), -1);
    EXPECT_EQ(NickNameMgr_GetTitleCount(&p), 0);
    EXPECT_EQ(NickNameMgr_GetGenreLevel(&p, 0), 0);
    EXPECT_EQ(NickNameMgr_IsTitleValid(42), 0);
    // Version 0 means that none is needed, so it holds even without a manager, while version 1
    // already fails.
    EXPECT_EQ(NickNameMgr_IsEtc3VersionAtLeast(0), 1);
    EXPECT_EQ(NickNameMgr_IsEtc3VersionAtLeast(1), 0);
    EXPECT_EQ(NickNameMgr_CheckNewTitles(&p), 2);
    EXPECT_EQ(NickNameMgr_GetGotList(), nullptr);
    EXPECT_EQ(NickNameMgr_Delete(), 0);
    TitleAwardArea area;
    // Filled with a non-zero pattern first, so the zeros checked below can only come from the init
    // call, which works without a manager.
    memset(&area, 0x55, sizeof area);
    NickNameMgr_InitAwardArea(&area);
    EXPECT_EQ(area.cells[0].next, 0);
    EXPECT_EQ(area.rowCount, 0);
}

TEST_F(TitleFiles, EachIdRangeHasItsFileAndSection)
{
    m_files.Write(titletest::kMain,
                  Const(1) + Title(42, "name=main42\n") + Title(9500, "name=nm9500\n") + Title(-1, "name=negative\n"));
    m_files.Write(titletest::kEtc1Shipped, Const(1) + Title(1000, "name=hk1000\n"));
    // Id 2085 has a section here and is still expected as "-", so the lookup refuses the id
    // itself. Id 2500 stands in this file and in an etc3 file with different names, which shows
    // that its range is tied to etc2.
    m_files.Write(titletest::kEtc2Shipped, Const(1) + Title(2085, "name=excluded\n") + Title(2500, "name=etc2\n"));
    // etc3 file 4 alone is loaded: the lookup skips the absent files before it.
    m_files.Write(titletest::Etc3Shipped(4), Const(1) + Title(3000, "name=etc3_4\n") + Title(2500, "name=later\n"));
    m_files.Create();
    // clang-format off
    const struct { int32_t id; const char* name; } cases[] = {
        {42, "main42"}, {1000, "hk1000"}, {9500, "nm9500"}, {2085, "-"}, {2500, "etc2"}, {3000, "etc3_4"},
        {10000, "-"}, {43, "-"}, {1001, "-"}, {-1, "negative"},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(NameOf(c.id), c.name) << c.id;
    }
    EXPECT_EQ(NickNameMgr_IsKnownTitle(2085), 0);
    EXPECT_EQ(NickNameMgr_Create(nullptr), 0) << "one manager at a time";
}

// Day texts: the level's threshold through one checked "%d"; anything else to convert is refused.
TEST_F(TitleFiles, DayTextsPrintTheirLevelsThresholdThroughOneCheckedNumber)
{
    m_files.Write(titletest::kMain, Const(1));
    // The tens of a day id pick the section and the last digit picks the threshold key: 23 reads
    // day02 and val3, giving 7, while 20 reads val0, which is absent and counts as 0. A "%%" is a
    // literal percent sign and does not count as a conversion, so "%d%% more" passes the check.
    m_files.Write(titletest::kOneDay, Const(1) +
                                          titletest::Section("day02", "name=%d wins\nyokoku=%d%% more\nval3=7\n") +
                                          titletest::Section("day03", "name=%s\nyokoku=%d and %d\n") +
                                          titletest::Section("day04", "name=plain\nyokoku=%x%d\n"));
    m_files.Write(titletest::kNew, Const(1) + titletest::Section("day04", "name=new %d\n"));
    m_files.Create();
    // clang-format off
    const struct { int32_t id; int32_t name; const char* nameText; int32_t notice; const char* noticeText; } cases[] = {
        {23, 1, "7 wins", 1, "7% more"},  // val3
        {20, 1, "0 wins", 1, "0% more"},  // no val0: 0
        {33, 0, "", 0, ""},               // %s, two %d
        {41, 1, "new 0", 0, ""},          // the new file's section first, without yokoku
        {95, 0, "", 0, ""},               // kind 9 has no section
        {-3, 0, "", 0, ""},
    };
    // clang-format on
    testing::internal::CaptureStderr();
    for (const auto& c : cases) {
        // Both buffers start as "x", so a refused or missing text must be seen to empty the buffer
        // and not merely to return 0.
        char name[64] = "x", notice[256] = "x";
        EXPECT_EQ(NickNameMgr_GetDayTitleName(c.id, name), c.name) << c.id;
        EXPECT_STREQ(name, c.nameText) << c.id;
        EXPECT_EQ(NickNameMgr_GetDayNoticeText(c.id, notice), c.notice) << c.id;
        EXPECT_STREQ(notice, c.noticeText) << c.id;
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Contains(log, "NickName day03 name refused")) << log;
    EXPECT_TRUE(Contains(log, "< %d and %d >")) << "the text logged as it stands";
}

TEST_F(TitleFiles, TheNewFileHidesTheMainFilesSectionAndItsBoardCell)
{
    // A boardno is a board and a cell, both counted from 1, and the level comes from the last
    // digit of the id. Cells run three to a row, so cell 24 is index 23, which is row 7 and column
    // 2. Id 42 has a cell here and another in the new file, and only the latter may count.
    m_files.Write(titletest::kMain, Const(3) + Title(42, "name=old\nboardno=1 1\n") + Title(459, "boardno=2 24\n") +
                                        Title(451, "boardno=5 1\n") + Title(452, "boardno=1 25\n"));
    m_files.Write(titletest::kNew, Const(4) + Title(42, "name=new\nboardno=3 4\n"));
    testing::internal::CaptureStderr();
    m_files.Create();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(NameOf(42), "new");
    int32_t column = -1, row = -1, level = -1, board = -1;
    ASSERT_EQ(NickNameMgr_FindBoardCell(42, &column, &row, &level, &board), 1);
    // The four zero-based results are packed into one number, so that a single comparison checks
    // them all: board 3 becomes 2, cell 4 is row 1 and column 0, and level 2 becomes 1, giving
    // 2101.
    EXPECT_EQ(board * 1000 + row * 100 + column * 10 + level, 2000 + 100 + 0 + 1) << "board 3, cell 4, level 2";
    // Board 2, cell 24, level 9 of the id.
    ASSERT_EQ(NickNameMgr_FindBoardCell(459, &column, &row, &level, &board), 1);
    EXPECT_EQ(board * 1000 + row * 100 + column * 10 + level, 1000 + 700 + 20 + 8);
    // The reverse lookup takes the board counted from 1, whereas the cell lookup above reported
    // the same board as 1, counted from 0. Column, row and level are zero-based in both.
    EXPECT_EQ(NickNameMgr_GetBoardTitle(2, 2, 7, 8), 459);
    // Board 5 and cell 25 stand nowhere: logged and left out.
    EXPECT_EQ(NickNameMgr_FindBoardCell(451, &column, &row, &level, nullptr), 0);
    // The outputs still held 2, 7 and 8 from id 459, so a miss has to clear them.
    EXPECT_EQ(column + row + level, 0);
    // Each output may be null when the caller only asks whether the id has a cell.
    EXPECT_EQ(NickNameMgr_FindBoardCell(452, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(Contains(log, "NickName boardno out of range < 451 >"));
    EXPECT_TRUE(Contains(log, "NickName boardno out of range < 452 >"));
    EXPECT_EQ(NickNameMgr_GetBoardTitle(4, 0, 0, 0), 0);
    EXPECT_EQ(NickNameMgr_GetBoardTitle(2, 3, 7, 8), 0);
}

TEST_F(TitleFiles, Etc1AndEtc2TakeTheHigherCopyTiesToTheDeliveredOne)
{
    // clang-format off
    const struct { int32_t shipped, delivered; const char* used; } cases[] = {
        {5, 5, "delivered"}, {6, 5, "shipped"}, {4, 5, "delivered"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Both copies define the same id under different names, so the name found tells which copy
        // was loaded.
        m_files.Write(titletest::kEtc1Shipped, Const(c.shipped) + Title(1500, "name=shipped\n"));
        m_files.Write(titletest::kEtc1Delivered, Const(c.delivered) + Title(1500, "name=delivered\n"));
        m_files.Write(titletest::kEtc2Shipped, Const(c.shipped) + Title(2500, "name=shipped\n"));
        m_files.Write(titletest::kEtc2Delivered, Const(c.delivered) + Title(2500, "name=delivered\n"));
        // Create runs again in each pass with no Delete between. The cases hold only if it
        // replaces the previous manager, since a second NickNameMgr_Create is refused while one
        // exists.
        m_files.Create();
        EXPECT_EQ(NameOf(1500), c.used) << c.shipped << " " << c.delivered;
        EXPECT_EQ(NameOf(2500), c.used) << c.shipped << " " << c.delivered;
    }
}

TEST_F(TitleFiles, Etc3TakesTheHighestOfThreeCopiesTiesToTheDeliveredOrEventOne)
{
    // clang-format off
    const struct { int32_t s, d, e; const char* used; } cases[] = {
        {5, 3, 4, "shipped"},   // S above both
        {5, 3, 5, "event"},     // S above D, E not below S
        {3, 3, 2, "delivered"}, // D not below S, above E
        {3, 4, 4, "event"},     // E not below D
        {3, 4, 0, "delivered"}, // no event copy
    };
    // clang-format on
    for (const auto& c : cases) {
        m_files.Write(titletest::Etc3Shipped(2), Const(c.s) + Title(4000, "name=shipped\n"));
        m_files.Write(titletest::Etc3Delivered(2), Const(c.d) + Title(4000, "name=delivered\n"));
        if (c.e > 0) {
            m_files.Write(titletest::Etc3Event(2), Const(c.e) + Title(4000, "name=event\n"));
        } else {
            // Files stay on disk between passes. The pass before wrote an event copy of version 4,
            // which would tie with the delivered 4 and win, so it has to go before the case
            // without one.
            std::remove(SysRoot_Path(titletest::Etc3Event(2)).c_str());
        }
        m_files.Create();
        EXPECT_EQ(NameOf(4000), c.used) << c.s << " " << c.d << " " << c.e;
    }
    // The last pass loaded the delivered copy of version 4, so 4 is the highest version that still
    // passes.
    EXPECT_EQ(NickNameMgr_IsEtc3VersionAtLeast(4), 1);
    EXPECT_EQ(NickNameMgr_IsEtc3VersionAtLeast(5), 0);
}

TEST_F(TitleFiles, TheVersionTextJoinsFourDigitsOfThreeFiles)
{
    // Each version is cut or padded to four digits, in the order new, etc2, etc3: 12345 keeps its
    // last four as 2345, 7 becomes 0007 and 30 becomes 0030.
    m_files.Write(titletest::kNew, Const(12345));
    m_files.Write(titletest::kEtc2Delivered, Const(7));
    m_files.Write(titletest::Etc3Shipped(0), Const(30));
    m_files.Create();
    EXPECT_STREQ(NickNameMgr_GetVersionText(), "234500070030");
    m_files.Delete();
    EXPECT_STREQ(NickNameMgr_GetVersionText(), "234500070030") << "the text outlives the manager";
}

TEST_F(TitleFiles, BadFilesAreLoggedAndTheRestLoads)
{
    // No main file, a delivered etc2 without a version (it loses to the shipped copy), a section
    // without an id and a bad id in the walk.
    m_files.Write(titletest::kEtc2Delivered, Title(2500, "name=noversion\n"));
    m_files.Write(titletest::kEtc2Shipped, Const(1) + Title(2500, "name=versioned\n") + "[HM02600]\nname=noid\n");
    m_files.Write(titletest::kNew, Const(1) + Title(42, "name=new42\n") + "[NM00050]\nid=abc\nboardno=1 1\n");
    testing::internal::CaptureStderr();
    m_files.Create();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Contains(log, "NickName init error from file."));
    EXPECT_TRUE(Contains(log, "NickName getver error from file."));
    EXPECT_TRUE(Contains(log, "NickName_etc1 init error from file."));
    EXPECT_TRUE(Contains(log, "NickName_1day init error from file."));
    EXPECT_EQ(NameOf(2500), "versioned");
    EXPECT_EQ(NameOf(42), "new42");
    // The walk sees the file's sections in order: Const and the one without an id read as none.
    std::string walked;
    // The range goes past both ends on purpose: -1 and the indices after the last section must
    // give null, just like the sections that do not count as titles.
    for (int32_t i = -1; i < 6; ++i) {
        CIniSection* s = NickNameMgr_GetEtc2Section(i);
        walked += s != nullptr ? std::string(s->GetString("name", "")) + " " : "";
    }
    EXPECT_EQ(walked, "versioned ");
    EXPECT_EQ(NickNameMgr_GetMainSection(0), nullptr);
}

TEST_F(TitleFiles, DeleteKillsTheTaskAndTheNextCreateReadsAfresh)
{
    m_files.Write(titletest::kMain, Const(1) + Title(42, "name=first\n"));
    m_files.Create();
    EXPECT_EQ(NickNameMgr_Exists(), 1);
    EXPECT_EQ(NickNameMgr_Delete(), 1);
    EXPECT_EQ(NickNameMgr_Exists(), 0);
    EXPECT_EQ(NameOf(42), "-") << "neutral between games";
    // The file changes while no manager exists, so "second" can only come from a new read, not
    // from sections kept from the first manager.
    m_files.Write(titletest::kMain, Const(2) + Title(42, "name=second\n"));
    m_files.Create();
    EXPECT_EQ(NameOf(42), "second");
}

} // namespace

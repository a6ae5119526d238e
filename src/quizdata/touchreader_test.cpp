// touchreader_test.cpp -- the touch-area archive from our writer: groups and rectangles as
// written, damaged files that keep the old groups, and groups that fail to read
#include "quizdata/touchreader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "quizdata/touch_testing.h"
#include "testing/testing.h"

namespace {

using touchtest::Group;

// Builds touch-area archives in memory, writes them under a temporary root and loads them through
// the real reader. The tests cover values that must come back unchanged, files refused as a whole
// and single groups that are left out. One archive object lives through a test, so a refused load
// can be checked against the groups loaded before it, and the teardown releases whatever it holds
// at the end.
class TouchReaderTest : public ::testing::Test {
protected:
    void TearDown() override { TouchAreaArchive_Release(&m_archive); }
    // The archive is opened as a system path, under the test's own root.
    std::string Write(const std::vector<uint8_t>& bytes)
    {
        std::ofstream(m_root.Host("/touchpanel.tpc"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // The path handed back is the one inside the test's root; the stream above wrote to its
        // place on the host.
        return "/touchpanel.tpc";
    }
    static std::vector<Group> TwoGroups()
    {
        // The negative id and coordinates show that the unsigned words of the file come back with
        // their sign.
        return {{"title", {{"start", 7, 70, 10, 20, 110, 60}, {"ランキング", -1, 0, -5, -6, 1023, 767}}},
                {"menu", {{"back", 2, 0, 0, 0, 9, 9}}}};
    }

    wztest::ScopedSysRoot m_root;
    TouchAreaArchive m_archive;
};

TEST_F(TouchReaderTest, GroupsAndRectanglesReadAsWritten)
{
    ASSERT_EQ(TouchAreaArchive_Load(&m_archive, Write(touchtest::Build(TwoGroups())).c_str()), 1);
    ASSERT_EQ(m_archive.groupCount, 2);
    const TouchAreaGroup* title = TouchAreaArchive_FindGroup(&m_archive, "title");
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(title->rectCount, 2);
    const TouchAreaRect& a = title->rects[0];
    EXPECT_STREQ(a.name.GetText(), "start");
    EXPECT_EQ(a.id, 7);
    EXPECT_EQ(a.extra, 70);
    EXPECT_EQ(a.left, 10);
    EXPECT_EQ(a.top, 20);
    EXPECT_EQ(a.right, 110);
    EXPECT_EQ(a.bottom, 60);
    const TouchAreaRect& b = title->rects[1];
    EXPECT_STREQ(b.name.GetText(), "ランキング"); // Shift-JIS bytes, unscrambled
    EXPECT_EQ(b.id, -1);
    EXPECT_EQ(b.top, -6);
    EXPECT_EQ(b.bottom, 767);
    EXPECT_EQ(TouchAreaArchive_FindGroup(&m_archive, "menu")->rects[0].right, 9);
    // Group names are matched with regard to case.
    EXPECT_EQ(TouchAreaArchive_FindGroup(&m_archive, "Menu"), nullptr);
}

TEST_F(TouchReaderTest, ADamagedOrMisCountedFileKeepsThePreviousGroups)
{
    ASSERT_EQ(TouchAreaArchive_Load(&m_archive, Write(touchtest::Build(TwoGroups())).c_str()), 1);
    std::vector<uint8_t> damaged = touchtest::Build({{"other", {}}});
    // Flipped after the checksum was stored, so the file no longer agrees with it.
    damaged.back() ^= 1;
    // Holds no groups at all, so it falls under the minimum of 1.
    std::vector<uint8_t> none = touchtest::Build({});
    std::vector<uint8_t> many = touchtest::Build({{"x", {}}});
    // The word at 16 is the group count, and 1280 is one above the limit of 1279. The checksum is
    // then renewed so that the count alone causes the refusal.
    touchtest::Put32(many, 16, 1280);
    touchtest::FixChecksum(many);
    for (const auto* bytes : {&damaged, &none, &many}) {
        EXPECT_EQ(TouchAreaArchive_Load(&m_archive, Write(*bytes).c_str()), 0);
        EXPECT_EQ(m_archive.groupCount, 2);
        EXPECT_NE(TouchAreaArchive_FindGroup(&m_archive, "title"), nullptr);
    }
    EXPECT_EQ(TouchAreaArchive_Load(&m_archive, "/missing.tpc"), 0);
    EXPECT_EQ(m_archive.groupCount, 2);
}

TEST_F(TouchReaderTest, GroupsThatFailToReadAreLeftOut)
{
    std::vector<Group> groups = TwoGroups();
    Group tooMany{"big", {{"a", 1, 0, 0, 0, 1, 1}}};
    // Claims 1001 rectangles, more than the reader accepts, while just one is stored.
    tooMany.countOverride = 1001;
    Group blob{"blob", {}};
    blob.sizeWord = 16; // a blob entry, no record
    Group cut{"cut", {{"a", 1, 0, 0, 0, 1, 1}, {"b", 2, 0, 2, 2, 3, 3}}};
    cut.countOverride = 3; // the third rectangle runs past the end of the file
    // Placed between the two good groups, so "menu" has to load after a failure.
    groups.insert(groups.begin() + 1, tooMany);
    groups.push_back(blob);
    // Has to be the last entry: with another record behind it, the missing third rectangle would
    // be read from that record's bytes.
    groups.push_back(cut);
    ASSERT_EQ(TouchAreaArchive_Load(&m_archive, Write(touchtest::Build(groups)).c_str()), 1);
    EXPECT_EQ(m_archive.groupCount, 2);
    for (const char* name : {"big", "blob", "cut"}) {
        EXPECT_EQ(TouchAreaArchive_FindGroup(&m_archive, name), nullptr) << name;
    }
    EXPECT_NE(TouchAreaArchive_FindGroup(&m_archive, "menu"), nullptr) << "groups after a failed one still load";
}

} // namespace

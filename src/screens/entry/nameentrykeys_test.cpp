// nameentrykeys_test.cpp -- the keyboard file: pages, change tables, kanji groups and digits as
// read, missing and short values, "　" keys, values over their buffers, groups over the scroll
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "screens/entry/nameentrykeys.h"
#include "testing/paths_testing.h"
#include "testing/testing.h"

namespace {

class Keyboard : public testing::Test {
protected:
    // The file's text as the source writes it (Shift-JIS in the program).
    int32_t Load(const std::string& text)
    {
        wztest::WriteFile(root.Host("/nameentry.ini"), text);
        return NameEntryKeyboard_Load(&k, "/nameentry.ini");
    }
    std::string Char(const char* value, int32_t i)
    {
        char c[3];
        NameEntryKeyboard_Char(value, i, c);
        return c;
    }
    std::string Repeat(const char* c, int n)
    {
        std::string s;
        for (int i = 0; i < n; ++i) {
            s += c;
        }
        return s;
    }
    wztest::ScopedSysRoot root;
    NameEntryKeyboard k{};
};

TEST_F(Keyboard, AMissingFileLeavesEveryKeyDisabledButTheSpaceKeyOfPageFour)
{
    testing::internal::CaptureStderr();
    std::memset(&k, 0x41, sizeof k);
    EXPECT_EQ(NameEntryKeyboard_Load(&k, "/none.ini"), 0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("が開けませんでした"), std::string::npos) << log;
    for (int32_t page = 0; page < NAMEENTRY_PAGES; ++page) {
        for (int32_t key = 0; key < NAMEENTRY_KEYS; ++key) {
            EXPECT_EQ(NameEntryKeyboard_KeyEnabled(k, page, key), page == 4 && key == 10 ? 1 : 0) << page << " " << key;
        }
    }
    EXPECT_EQ(NameEntryKeyboard_KanjiRows(k, 0), 0);
    EXPECT_STREQ(k.number, "");
}

TEST_F(Keyboard, PagesChangeTablesAndDigitsByCharacterShortValuesAndSpacesDisabled)
{
    testing::internal::CaptureStderr();
    ASSERT_EQ(Load("[Const]\nversion=7\n[moji]\nkey_0=あい　う\nkey_4=ＡＢ\nsub_0=がぃ　\n"
                   "number=０１２３４５６７８９\n"),
              1);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[CV2Nameentry]version is 7."), std::string::npos) << log;
    const int32_t expect[6] = {1, 1, 0, 1, 0, 0}; // "　" and past the end: off
    for (int32_t key = 0; key < 6; ++key) {
        EXPECT_EQ(NameEntryKeyboard_KeyEnabled(k, 0, key), expect[key]) << key;
    }
    EXPECT_EQ(Char(k.pages[0], 3), "う") << "key 3: column 0, row 3";
    EXPECT_EQ(NameEntryKeyboard_KeyEnabled(k, 1, 0), 0) << "no key_1";
    EXPECT_EQ(NameEntryKeyboard_KeyEnabled(k, 4, 10), 1) << "past the end, yet on";
    EXPECT_EQ(NameEntryKeyboard_KeyEnabled(k, 5, 0), 0);
    EXPECT_EQ(NameEntryKeyboard_KeyEnabled(k, 0, 60), 0);
    char c[3];
    EXPECT_EQ(NameEntryKeyboard_Change(k, 0, 0, c), 1);
    EXPECT_STREQ(c, "が");
    EXPECT_EQ(NameEntryKeyboard_Change(k, 0, 2, c), 0) << "\"　\": no variant";
    EXPECT_EQ(NameEntryKeyboard_Change(k, 0, 3, c), 0) << "past the end";
    EXPECT_EQ(NameEntryKeyboard_Change(k, 6, 0, c), 0);
    EXPECT_EQ(Char(k.number, 9), "９");
}

// 49 characters: four full rows and no scroll; 50: five rows, one position to scroll; more rows
// than the 64 positions hold are cut to 67 (logged), the rest of the group stays in its buffer.
TEST_F(Keyboard, KanjiRowsAndTheScrollLimit)
{
    testing::internal::CaptureStderr();
    ASSERT_EQ(Load("[moji]\nkanji_00=" + Repeat("亜", 49) + "\nkanji_01=" + Repeat("亜", 50) +
                   "\nkanji_59=" + Repeat("亜", 10 * 80) + "\n"),
              1);
    EXPECT_EQ(NameEntryKeyboard_KanjiRows(k, 0), 4);
    EXPECT_EQ(NameEntryKeyboard_KanjiRows(k, 1), 5);
    EXPECT_EQ(NameEntryKeyboard_KanjiRows(k, 59), 67);
    EXPECT_EQ(NameEntryKeyboard_KanjiRows(k, 60), 0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("kanji_59: 80 rows, 67 kept"), std::string::npos) << log;
    EXPECT_EQ(std::strlen(k.kanji[59]), 1600u);
}

// Values longer than their buffers are cut inside them (terminated); a last line without its end
// is read as well.
TEST_F(Keyboard, LongValuesAreCutToTheirBuffers)
{
    ASSERT_EQ(Load("[moji]\nkey_0=" + Repeat("あ", 400) + "\nkanji_00=" + Repeat("亜", 1500) +
                   "\nnumber=" + Repeat("０", 30)),
              1);
    EXPECT_LT(std::strlen(k.pages[0]), size_t(NAMEENTRY_PAGE_BYTES));
    EXPECT_GE(std::strlen(k.pages[0]), size_t(NAMEENTRY_PAGE_BYTES - 2));
    EXPECT_EQ(NameEntryKeyboard_KeyEnabled(k, 0, 59), 1);
    EXPECT_LT(std::strlen(k.kanji[0]), size_t(NAMEENTRY_KANJI_BYTES));
    EXPECT_EQ(NameEntryKeyboard_KanjiRows(k, 0), 67);
    EXPECT_LT(std::strlen(k.number), size_t(NAMEENTRY_NUMBER_BYTES));
    EXPECT_EQ(Char(k.number, 9), "０");
}

// The development data's keyboard (written by the build from tools/devdata): the kana pages with
// their change keys, a kanji group that scrolls, the digits.
TEST(DevKeyboard, TheBuildsFileGivesKanaChangesKanjiAndDigits)
{
    const std::string path = wztest::BuildPath("data/nameentry/nameentry.ini");
    if (!wztest::FileExists(path)) {
        GTEST_SKIP() << "no development data: " << path;
    }
    wztest::ScopedSysRoot root;
    wztest::WriteFile(root.Host("/nameentry.ini"), wztest::ReadFile(path));
    NameEntryKeyboard k{};
    testing::internal::CaptureStderr();
    ASSERT_EQ(NameEntryKeyboard_Load(&k, "/nameentry.ini"), 1);
    testing::internal::GetCapturedStderr();
    char c[3];
    const struct {
        int32_t page, key;
        const char* ch;
    } kKeys[] = {{0, 0, "あ"}, {0, 5, "か"}, {0, 47, "ん"}, {1, 0, "ア"}, {2, 5, "龍"}, {3, 0, "Ａ"}, {4, 0, "０"}};
    for (const auto& e : kKeys) {
        NameEntryKeyboard_Char(k.pages[e.page], e.key, c);
        EXPECT_STREQ(c, e.ch) << e.page << " " << e.key;
        EXPECT_EQ(NameEntryKeyboard_KeyEnabled(k, e.page, e.key), 1);
    }
    EXPECT_EQ(NameEntryKeyboard_KeyEnabled(k, 0, 36), 0) << "between や and ゆ";
    const struct {
        int32_t table, key;
        const char* ch;
    } kChanges[] = {{0, 5, "が"}, {1, 2, "ヴ"}, {2, 25, "ぱ"}, {4, 17, "っ"}, {5, 5, "ヵ"}};
    for (const auto& e : kChanges) {
        EXPECT_EQ(NameEntryKeyboard_Change(k, e.table, e.key, c), 1) << e.table << " " << e.key;
        EXPECT_STREQ(c, e.ch);
    }
    EXPECT_EQ(NameEntryKeyboard_Change(k, 0, 0, c), 0) << "あ has no voiced form";
    EXPECT_EQ(NameEntryKeyboard_KanjiRows(k, 0), 2);
    EXPECT_EQ(NameEntryKeyboard_KanjiRows(k, 5), 6);
    NameEntryKeyboard_Char(k.number, 9, c);
    EXPECT_STREQ(c, "９");
}

} // namespace

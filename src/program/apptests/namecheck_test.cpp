// namecheck_test.cpp -- prohibited words with Shift-JIS list fixtures, question text rules
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "app/misc/namecheck.h"
#include "host/sysroot.h"
#include "quizdata/quizmgr.h"
#include "testing/testing.h"

namespace {

size_t Occurrences(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) {
        n++;
    }
    return n;
}

// A system root for the delivered list and a working directory two levels below a folder that
// holds the shipped list at data/nameentry.
class ProhibitLists : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(getcwd(m_oldCwd, sizeof m_oldCwd), nullptr);
        const std::string run = m_dir / "run/bin";
        wztest::WriteFile(run + "/.keep", "");
        ASSERT_EQ(chdir(run.c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(chdir(m_oldCwd), 0); }

    void WriteDelivered(const std::string& words)
    {
        wztest::WriteFile(SysRoot_Path("/home/disk1//share/conf//prohibit21.txt"), words);
    }
    void WriteShipped(const std::string& words) { wztest::WriteFile(m_dir / "data/nameentry/prohibit21.txt", words); }

    wztest::ScopedSysRoot m_root;
    wztest::TempDir m_dir;
    char m_oldCwd[PATH_MAX];
};

TEST_F(ProhibitLists, NamesAreComparedInTheirNormalForm)
{
    // Shift-JIS words as the list holds them: katakana, large kana, upper case, no symbols.
    WriteShipped("バカ\r\nＡＢＣ\tヤユヨ  アーホ\n");
    struct Case {
        const char* name;
        int32_t want;
    } cases[] = {
        {"", 1},         {"　　", 1},   {"ばか", 1}, // hiragana
        {"バ・カ", 1},                               // a symbol between the characters
        {"バ　カ", 1},                               // an ideographic space between them
        {"ｂａｂｃ", 1},                             // lower case
        {"ゃゅょ", 1},                               // small kana
        {"あーほ", 1},                               // a kept symbol matches in the first search
        {"あほ", 0},     {"タロウ", 0}, {"ＡＢ", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WzMisc::CheckProhibitedWord(c.name), c.want) << c.name;
    }
    // Longer than a name can be: refused without a search.
    EXPECT_EQ(WzMisc::CheckProhibitedWord(std::string(64, 'A').c_str()), 1);
}

TEST_F(ProhibitLists, TheDeliveredListComesFirst)
{
    WriteDelivered("バカ");
    WriteShipped("タロウ");
    testing::internal::CaptureStderr();
    EXPECT_EQ(WzMisc::CheckProhibitedWord("たろう"), 0);
    EXPECT_EQ(WzMisc::CheckProhibitedWord("ばか"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("share/"), std::string::npos);
}

TEST_F(ProhibitLists, AnOverLongListWordIsSkippedWhole)
{
    // Split after 511 bytes, this word would leave "バカ" as a word of its own.
    std::string longWord;
    for (int i = 0; i < 255; i++) {
        longWord += "Ａ";
    }
    WriteShipped(longWord + "バカ タロウ");
    EXPECT_EQ(WzMisc::CheckProhibitedWord("ばか"), 0);
    EXPECT_EQ(WzMisc::CheckProhibitedWord("たろう"), 1); // the words after it still count
}

TEST_F(ProhibitLists, WithoutListsOnlyEmptyNamesAreRefused)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(WzMisc::CheckProhibitedWord("ばか"), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Occurrences(err, "share/禁止用語ファイルが開けませんでした。"), 2u) << err;
    EXPECT_EQ(Occurrences(err, "data/禁止用語ファイルが開けませんでした。"), 2u) << err;
    EXPECT_EQ(WzMisc::CheckProhibitedWord("　"), 1);
}

int32_t g_queryCommand, g_queryA;
int32_t KanjiRuleOn(int32_t command, int32_t a, int32_t)
{
    g_queryCommand = command;
    g_queryA = a;
    return 3;
}

TEST(QuestionText, ControlCodesExtensionsAndTheKanjiRatio)
{
    struct Case {
        const char* text;
        int32_t plain, withRule;
    } cases[] = {
        {"", 1, 1},
        {"普通の問題文です", 1, 1},      // 4 kanji of 8
        {"日本一高い山は？\nabc", 1, 1}, // half width converted, line feed dropped
        {"ああああああああ漢字", 1, 0},  // 2 kanji of 10
        {"あいうえお\x1F", 0, 0},        // a control code
        {"あ\xF0\x40い", 0, 0},          // extension area F0
        {"あ\xF5\x40い", 0, 0},          // extension area F4-F9
        {"あ\xFA\x40い漢字", 1, 1},      // extension kanji counts as kanji
    };
    for (const Case& c : cases) {
        QuizMgr_SetSubQuery(nullptr);
        EXPECT_EQ(WzMisc::CheckQuestionText(c.text), c.plain) << c.text;
        QuizMgr_SetSubQuery(KanjiRuleOn);
        EXPECT_EQ(WzMisc::CheckQuestionText(c.text), c.withRule) << c.text;
    }
    QuizMgr_SetSubQuery(nullptr);
    EXPECT_EQ(g_queryCommand, 13);
    EXPECT_EQ(g_queryA, 1);
}

TEST(QuestionText, ChoiceQuestionsAreTrimmedToTheirMiddle)
{
    std::string kanji72;
    for (int i = 0; i < 36; i++) {
        kanji72 += "漢";
    }
    const std::string head = "次のうち、";
    const std::string tail = "を選びなさい。";
    struct Case {
        std::string text;
        int32_t want;
        std::string middle;
    } cases[] = {
        {head + tail, 1, ""},                                // exactly 24 bytes
        {head + "選びなさい。x", 0, head + "選びなさい。x"}, // 23 bytes
        {head + "正しいもの" + tail, 1, "正しいもの"},
        {head + "\n正しい\nもの" + tail, 1, "正しいもの"},
        {head + kanji72 + tail, 1, kanji72},
        {head + kanji72 + "a" + tail, 0, head + kanji72 + "a" + tail}, // middle of 73 bytes
        {"どれ？\nA", 0, "どれ？\nA"},                                 // line feeds kept
    };
    for (const Case& c : cases) {
        char dst[256];
        EXPECT_EQ(WzMisc::TrimSelectQuestion(c.text.c_str(), dst, sizeof dst), c.want) << c.text;
        EXPECT_EQ(std::string(dst), c.middle) << c.text;
        EXPECT_EQ(WzMisc::TrimSelectQuestion(c.text.c_str(), nullptr, 0), c.want);
    }
    char small[6];
    WzMisc::TrimSelectQuestion("あいうえお", small, sizeof small);
    EXPECT_STREQ(small, "あい");
}

TEST(QuestionText, OrderingQuestions)
{
    struct Case {
        const char* text;
        int32_t want;
    } cases[] = {
        {"次の国を北から順に並べ替えなさい", 1},
        {"次の国を\n北から順に並べ替えなさい", 1},
        {"次の国を、北から順に並べ替えなさい", 0},
        {"次の国を北から順をに並べ替えなさい", 0},
        {"これらを北から順に並べ替えなさい", 0},
        {"次の国を北から順に並べなさい", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(WzMisc::IsSortQuestion(c.text), c.want) << c.text;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Occurrences(err, "NG:"), c.want ? 0u : 1u) << c.text;
    }
}

} // namespace

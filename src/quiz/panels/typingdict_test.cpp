// typingdict_test.cpp -- the typing dictionary's files and lookups, the basic-kana test and the
// candidate builder (seeds, exclusions, wrong texts, duplicates, key stability, the record form);
// glibc's iconv gives the Shift-JIS bytes of the texts the tests name
#include "quiz/panels/typingdict.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/misc/random.h"
#include "quiz/panels/panels_testing.h"
#include "quizdata/question.h"

namespace {

using paneltest::PanelEnv;

// iconv moves the pointers and counts down outLeft, so the final resize cuts off what was not
// written. The const_cast only suits its signature; the input is not changed.
std::string Sjis(const std::u8string& text)
{
    const std::string utf8(reinterpret_cast<const char*>(text.data()), text.size());
    iconv_t cd = iconv_open("CP932", "UTF-8");
    std::string out(utf8.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size(), outLeft = out.size();
    char* o = &out[0];
    iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

// Three output bytes for each input byte cover even a one-byte half-width kana, which takes three
// in UTF-8.
std::string Utf8Chars(const std::string& sjis)
{
    iconv_t cd = iconv_open("UTF-8", "CP932");
    std::string out(sjis.size() * 3 + 4, '\0');
    char* in = const_cast<char*>(sjis.data());
    size_t inLeft = sjis.size(), outLeft = out.size();
    char* o = &out[0];
    iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

// The zero third byte ends the string, so an empty key gives an empty string.
std::string Key(const TypingKeys& k, int32_t key, int32_t p)
{
    return TypingDict_At(k.row[key][p], k.column[key][p]).c;
}

class TypingDictTest : public ::testing::Test {
protected:
    // Converts the texts and builds the keys. At most 3 wrongs and 20 alternatives may be passed,
    // as the input's arrays are filled without a check.
    TypingKeys Build(const std::u8string& answerUtf8, uint64_t seed, bool panel = true,
                     const std::vector<std::u8string>& wrongs = {}, const std::vector<std::u8string>& alts = {})
    {
        m_texts.clear();
        m_texts.push_back(Sjis(answerUtf8));
        for (const auto& w : wrongs) {
            m_texts.push_back(Sjis(w));
        }
        for (const auto& a : alts) {
            m_texts.push_back(Sjis(a));
        }
        // The pointers are taken only once all texts are in m_texts; a later push_back could move
        // the strings and leave them dangling. The answer is at index 0, then the wrongs, then the
        // alternatives.
        TypingCandidateInput in;
        in.answer = m_texts[0].c_str();
        in.panelForm = panel;
        for (size_t i = 0; i < wrongs.size(); i++) {
            in.wrongs[in.wrongCount++] = m_texts[1 + i].c_str();
        }
        for (size_t i = 0; i < alts.size(); i++) {
            in.alternatives[in.alternativeCount++] = m_texts[1 + wrongs.size() + i].c_str();
        }
        TypingKeys k;
        TypingDict_BuildKeys(in, seed, &k);
        return k;
    }
    PanelEnv m_env;
    std::vector<std::string> m_texts;
};

TEST_F(TypingDictTest, FileRules)
{
    const std::string dict = m_env.QuizExt("rules.txt"), dup = m_env.QuizExt("dup.txt");
    std::vector<std::string> rows = {Sjis(u8"あいう"), "x", Sjis(u8"かき")};
    // A last row without a final line break is kept; a one-byte token is an empty row.
    wztest::WriteFile(dict, QuizPack::TypingDictText(rows, false));
    wztest::WriteFile(dup, QuizPack::TypingDictText({Sjis(u8"あい")}, false));
    ASSERT_EQ(TypingDict_LoadFiles(dict.c_str(), dup.c_str()), 1);
    // Points at the one static table, so the same pointer shows the result of the later loads.
    const TypingDictTables* t = TypingDict_Get();
    EXPECT_EQ(t->dictRows, 3);
    EXPECT_EQ(t->count[0], 3);
    EXPECT_EQ(t->count[1], 0) << "a one-byte token adds an empty row";
    EXPECT_EQ(t->count[2], 2) << "the last row, without its line break";
    EXPECT_EQ(std::string(t->dict[2][1].c), Sjis(u8"き"));
    EXPECT_EQ(t->dupRows, 1);

    // At most 10 rows of 256 characters and 24 characters a duplicate row.
    std::string longRow;
    // 300 characters are 600 bytes, more than the 512 a dictionary row keeps.
    for (int32_t i = 0; i < 300; i++) {
        longRow += Sjis(i % 2 ? u8"あ" : u8"い");
    }
    wztest::WriteFile(dict, QuizPack::TypingDictText(std::vector<std::string>(12, longRow)));
    wztest::WriteFile(dup, QuizPack::TypingDictText({longRow}));
    ASSERT_EQ(TypingDict_LoadFiles(dict.c_str(), dup.c_str()), 1);
    EXPECT_EQ(t->dictRows, 10);
    // Also shows that the surplus is dropped: were it read as the next token, every second row,
    // row 9 among them, would hold the 44 characters left over.
    EXPECT_EQ(t->count[9], 256);
    // Column 23 is the last of the 24, so the row was filled to its end.
    EXPECT_EQ(t->dup[0][23].c[0] != 0, true);

    EXPECT_EQ(TypingDict_LoadFiles(dict.c_str(), (dup + ".none").c_str()), 0);
    EXPECT_EQ(t->loaded, 0) << "a missing duplicate file: read again at the next use";
    EXPECT_EQ(t->dictRows, 10) << "the dictionary serves this use";
}

TEST_F(TypingDictTest, LookupsAndTheBasicKanaTest)
{
    // The development dictionary's first row begins with the basic kana.
    const std::string a = Sjis(u8"あいう");
    // 99 is a value no lookup here returns, so it shows whether the column was written.
    int32_t column = 99;
    EXPECT_EQ(TypingDict_FindChar(a.c_str(), 1, &column), 0);
    EXPECT_EQ(column, 1);
    column = 99;
    EXPECT_EQ(TypingDict_FindChar(a.c_str(), 3, &column), -1);
    EXPECT_EQ(column, 99) << "past the text: the column stays";
    const std::string x = Sjis(u8"！");
    EXPECT_EQ(TypingDict_FindChar(x.c_str(), 0, &column), -1);
    EXPECT_EQ(column, 0) << "not in the dictionary: column 0";
    const std::string kanji = Sjis(u8"日本");
    EXPECT_EQ(TypingDict_FindChar(kanji.c_str(), 0, &column), 2);

    // "日" is two bytes and passes on length alone when singles are accepted. "日本" is four, so it
    // goes to the dictionary and fails, lying in row 2.
    const struct {
        const char8_t* answer;
        int32_t acceptSingle;
        bool want;
    } cases[] = {
        {u8"あいう", 0, true}, {u8"日本", 0, false}, {u8"日", 1, true}, {u8"日", 0, false}, {u8"日本", 1, false}};
    for (const auto& c : cases) {
        CQuizQuestion q;
        q.SetChoiceCount(2);
        // The wrong choice comes first and begins with a kana, so taking the first choice without
        // looking at its flags would fail the "日本" cases.
        q.GetChoice(0)->SetText(Sjis(u8"いいえ").c_str());
        q.GetChoice(0)->m_uFlags = 0x10000;
        q.GetChoice(1)->SetText(Sjis(c.answer).c_str());
        q.GetChoice(1)->m_uFlags = 0x10001;
        EXPECT_EQ(Quiz_IsBasicKanaAnswer(&q, c.acceptSingle), c.want)
            << reinterpret_cast<const char*>(c.answer) << " " << c.acceptSingle;
        // The only correct choice moves to group 2, so there is no answer to test, even with
        // single characters accepted.
        q.GetChoice(1)->m_uFlags = 0x20001;
        EXPECT_FALSE(Quiz_IsBasicKanaAnswer(&q, 1)) << "no correct choice in group 1";
    }
}

TEST_F(TypingDictTest, EqualSeedsGiveEqualKeysAndLeaveTheGeneratorAlone)
{
    jbSetRandomSeed(0xABCDEF);
    const TypingKeys a = Build(u8"とうきょう", 777);
    // Setting a seed returns the one before it, which is how the state left by the build is read.
    const uint64_t after = jbSetRandomSeed(0xABCDEF);
    EXPECT_EQ(after, uint64_t(0xABCDEF)) << "the build restores the generator";
    const TypingKeys b = Build(u8"とうきょう", 777);
    // Comparing raw bytes works because the build zeroes the whole struct first and it holds
    // nothing but int32_t values.
    EXPECT_EQ(memcmp(&a, &b, sizeof a), 0);
    const TypingKeys c = Build(u8"とうきょう", 778);
    EXPECT_NE(memcmp(&a, &c, sizeof a), 0);
    EXPECT_EQ(a.n, 5);
    for (int32_t p = 0; p < a.n; p++) {
        // Each character is two bytes, so position p starts at byte 2p.
        EXPECT_EQ(Key(a, a.correct[p], p), Sjis(u8"とうきょう").substr(2 * size_t(p), 2)) << p;
    }
}

TEST_F(TypingDictTest, FixedPositionsKeepEveryPositionsSeed)
{
    // "！" is not in the dictionary: position 0 is fixed and position 1 shuffles with seed + 838861.
    for (uint64_t seed : {1ull, 99ull, 123456789ull}) {
        const TypingKeys k = Build(u8"！あ", seed);
        EXPECT_EQ(k.row[0][0], -1) << "fixed";
        int32_t perm[4];
        // Repeats the shuffle of position 1: the step is multiplied by the position, not by the
        // number of positions with keys. The empty keys of position 0 cause no swap afterwards, so
        // the shuffled order is final.
        WzMisc::RandomIndexTableSeed(perm, 4, seed + 838861);
        int32_t want = -1;
        for (int32_t s = 0; s < 4; s++) {
            want = perm[s] == 0 ? s : want;
        }
        EXPECT_EQ(k.correct[1], want) << seed;
    }
    const std::string t21(21, 'a');
    EXPECT_EQ(TypingDict_Positions(t21.c_str()), 10);
    EXPECT_EQ(TypingDict_Positions("abc"), 1);
    // Eleven characters, one more than the panel takes.
    EXPECT_EQ(TypingDict_Positions(Sjis(u8"あいうえおかきくけこさ").c_str()), 10);
}

TEST_F(TypingDictTest, CandidateRules)
{
    const std::string excluded = Sjis(u8"ぁぃぅぇぉっゃゅょゎをんァィゥェォッャュョヮヲンー，．・）］」』】｝〉〕");
    // 36 characters of two bytes. A conversion that stopped early would shorten the list and let
    // the loop below check less.
    ASSERT_EQ(excluded.size(), 72u);
    // These two collect over all seeds, since a character that may be offered need not appear for
    // a given one. The first also shows that the excluded characters are in the dictionary, so
    // their absence at position 0 comes from the rule.
    bool laterOffersExcluded = false;
    bool recordOffersLater = false;
    for (uint64_t seed = 1; seed <= 150; seed++) {
        const TypingKeys k = Build(u8"あいじ", seed);
        for (int32_t key = 0; key < 4; key++) {
            const std::string c0 = Key(k, key, 0);
            for (size_t e = 0; e < excluded.size(); e += 2) {
                EXPECT_NE(c0, excluded.substr(e, 2)) << "seed " << seed;
                laterOffersExcluded = laterOffersExcluded || Key(k, key, 1) == excluded.substr(e, 2);
            }
            // The panel form never offers a later character of the answer as a wrong key.
            EXPECT_NE(c0, Sjis(u8"い")) << seed;
            EXPECT_NE(c0, Sjis(u8"じ")) << seed;
            // "ぢ" and "じ" stand in one duplicate row: never beside each other.
            EXPECT_NE(Key(k, key, 2), Sjis(u8"ぢ")) << seed;
        }
        // A character offered at two positions stays on its key.
        for (int32_t p = 1; p < k.n; p++) {
            for (int32_t i = 0; i < 4; i++) {
                for (int32_t j = 0; j < 4; j++) {
                    if (Key(k, i, p - 1) == Key(k, j, p)) {
                        EXPECT_EQ(i, j) << "seed " << seed << " position " << p;
                    }
                }
            }
        }
        // Same answer and seed without the panel form, so only the rule about later characters
        // differs.
        const TypingKeys r = Build(u8"あいじ", seed, false);
        for (int32_t key = 0; key < 4; key++) {
            recordOffersLater = recordOffersLater || Key(r, key, 0) == Sjis(u8"い");
        }
    }
    EXPECT_TRUE(laterOffersExcluded) << "later positions may offer them";
    EXPECT_TRUE(recordOffersLater) << "the record form may offer a later character";
}

TEST_F(TypingDictTest, WrongTextsAndAlternativesShapeTheKeys)
{
    for (uint64_t seed = 1; seed <= 20; seed++) {
        // "かに" is a wrong text: its characters are offered where they pass; "ぬ" is beside
        // the answer's "い" only as an alternative, so it is never a wrong key there.
        const TypingKeys k = Build(u8"あい", seed, true, {u8"かに"}, {u8"さぬ"});
        std::vector<std::string> keys0, keys1;
        for (int32_t key = 0; key < 4; key++) {
            keys0.push_back(Key(k, key, 0));
            keys1.push_back(Key(k, key, 1));
        }
        // Key 1 tries the wrong text's character before any draw, so "か" is there for every seed,
        // wherever the shuffle puts it.
        EXPECT_NE(std::find(keys0.begin(), keys0.end(), Sjis(u8"か")), keys0.end()) << seed;
        EXPECT_NE(std::find(keys1.begin(), keys1.end(), Sjis(u8"に")), keys1.end()) << seed;
        EXPECT_EQ(std::find(keys1.begin(), keys1.end(), Sjis(u8"ぬ")), keys1.end()) << seed;
        EXPECT_EQ(std::find(keys0.begin(), keys0.end(), Sjis(u8"さ")), keys0.end()) << seed;
    }
    // A wrong text that fails the test at a position gives way to a draw from the answer's row.
    const TypingKeys k = Build(u8"あい", 5, true, {u8"ぁ"});
    for (int32_t key = 0; key < 4; key++) {
        EXPECT_NE(Key(k, key, 0), Sjis(u8"ぁ"));
        EXPECT_EQ(k.row[key][0], 0);
    }
}

TEST_F(TypingDictTest, ASmallRowEndsTheBuild)
{
    // Row 0 holds two characters: two wrong keys must come from elsewhere, or stay empty.
    const std::string dict = m_env.QuizExt("small.txt"), dup = m_env.QuizExt("smalldup.txt");
    // Next to the answer "あ", row 0 has only "い" to offer. "か" and "き" share a duplicate row, so
    // strictly only one of them could join.
    wztest::WriteFile(dict, QuizPack::TypingDictText({Sjis(u8"あい"), Sjis(u8"かきく")}));
    wztest::WriteFile(dup, QuizPack::TypingDictText({Sjis(u8"かき")}));
    ASSERT_EQ(TypingDict_LoadFiles(dict.c_str(), dup.c_str()), 1);
    const TypingKeys k = Build(u8"あ", 3);
    std::vector<std::string> keys;
    for (int32_t key = 0; key < 4; key++) {
        keys.push_back(Key(k, key, 0));
    }
    std::sort(keys.begin(), keys.end());
    // Keys 2 and 3 each use up 512 draws before row 0 is given up. Key 2 then takes "か"; by the
    // time key 3 reaches "き" more than 1001 proposals have been tested, the duplicate checks are
    // off and it passes. The sort puts equal keys side by side, which unique needs.
    EXPECT_EQ(std::unique(keys.begin(), keys.end()), keys.end()) << "four different keys";
    EXPECT_EQ(Key(k, k.correct[0], 0), Sjis(u8"あ"));
}

TEST_F(TypingDictTest, TheRecordFormAndItsLog)
{
    // Twelve characters, so the record must stop at ten.
    const std::string answer = Sjis(u8"あいうえおかきくけこさし");
    const std::string wrong = Sjis(u8"か");
    const char* answers[1] = {answer.c_str()};
    const char* wrongs[1] = {wrong.c_str()};
    TypingCandidateRecord r;
    wztest::LogCapture log(3);
    TypingDict_BuildRecord(&r, 42, 1, answers, 1, wrongs);
    EXPECT_EQ(r.count, 10);
    for (int32_t p = 0; p < 10; p++) {
        // The answer's character has to sit at the index that correct names, whatever the shuffle
        // did.
        EXPECT_EQ(std::string(r.candidates[p][r.correct[p]].c), answer.substr(2 * size_t(p), 2)) << p;
    }
    EXPECT_EQ(std::string(r.candidates[0][0].c).size(), 2u);
    EXPECT_EQ(Utf8Chars(r.candidates[0][r.correct[0]].c), reinterpret_cast<const char*>(u8"あ"));
}

} // namespace

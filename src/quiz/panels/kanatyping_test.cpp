// kanatyping_test.cpp -- the eight-key kana board: the key record (a repeated character on one
// key, the decoys' alphabet, "ー", small kana apart, exclusions, a bounded draw, the seed) and the
// panel (keys pressed by touch after their delays, PASS, judging untyped positions, eight
// positions, keys outside 0-7)
#include "quiz/panels/kanatyping.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "app/misc/text.h"
#include "graphicscore/jbrandom.h"
#include "quiz/panels/panels_testing.h"

namespace {

using paneltest::PanelEnv;

// The lists of the board, as the system gives them.
const char kKatakanaList[] =
    "アイウエオカキクケコガギグゲゴサシスセソザジズゼゾタチツテトダヂヅデドナニヌネノハヒフヘホバビブベボパ"
    "ピプペポマミムメモヤユヨラリルレロワヲンヴァィゥェォッャュョヮー";
const char kHiraganaList[] =
    "あいうえおかきくけこがぎぐげごさしすせそざじずぜぞたちつてとだぢづでどなにぬねのはひふへほばびぶべぼぱ"
    "ぴぷぺぽまみむめもやゆよらりるれろわをんぁぃぅぇぉっゃゅょゎ";

// A candidate record of the answer's characters at key 0 of each position, no other candidates.
TypingCandidateRecord Answer(const std::string& text)
{
    TypingCandidateRecord r = {};
    r.count = int32_t(text.size() / 2);
    for (int32_t i = 0; i < r.count; i++) {
        memcpy(r.candidates[i][0].c, text.data() + 2 * i, 2);
    }
    return r;
}

std::string Key(const TypingKeyRecord& r, int32_t k) { return std::string(r.chars[k], strnlen(r.chars[k], 3)); }

TEST(TypingKeyRecord, ARepeatedCharacterSharesAKeyAndEveryAnswerCharacterStandsOnOne)
{
    TypingKeyRecord r;
    const TypingCandidateRecord c = Answer("ここ");
    TypingKey_BuildRecord(7, &c, &r, 0, nullptr);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.keyOf[0], r.keyOf[1]);
    EXPECT_EQ(Key(r, r.keyOf[0]), "こ");
    std::set<std::string> keys;
    for (int32_t k = 0; k < KANA_KEYS; k++) {
        keys.insert(Key(r, k));
    }
    EXPECT_EQ(keys.size(), 8u) << "eight different characters";
    TypingKeyRecord again;
    TypingKey_BuildRecord(7, &c, &again, 0, nullptr);
    EXPECT_EQ(memcmp(&r, &again, sizeof r), 0) << "the same seed, the same board";
}

TEST(TypingKeyRecord, DecoysComeFromTheFirstCharactersListWithTheLongVowelOnlyAmongKatakana)
{
    const struct {
        const char* answer;
        const char* list;
        bool longVowelSeen;
    } cases[] = {{"カキ", kKatakanaList, true}, {"かき", kHiraganaList, false}};
    for (const auto& c : cases) {
        bool longVowel = false;
        for (uint64_t seed = 1; seed <= 200; seed++) {
            TypingKeyRecord r;
            const TypingCandidateRecord cand = Answer(c.answer);
            TypingKey_BuildRecord(seed, &cand, &r, 0, nullptr);
            for (int32_t k = 0; k < KANA_KEYS; k++) {
                const std::string s = Key(r, k);
                ASSERT_GE(WzMisc::FindWideChar(s.c_str(), c.list), 0) << c.answer << " " << seed;
                longVowel = longVowel || s == "ー";
            }
        }
        EXPECT_EQ(longVowel, c.longVowelSeen) << c.answer;
    }
}

TEST(TypingKeyRecord, AKanaAndItsSmallFormNeverStandTogetherAndExclusionsStayOff)
{
    const struct {
        const char* answer;
        const char* never;
    } cases[] = {{"あ", "ぁ"}, {"ぁ", "あ"}, {"ツ", "ッ"}};
    for (const auto& c : cases) {
        for (uint64_t seed = 1; seed <= 300; seed++) {
            TypingKeyRecord r;
            const TypingCandidateRecord cand = Answer(c.answer);
            const char* excluded[1] = {"かきく"};
            TypingKey_BuildRecord(seed, &cand, &r, 1, excluded);
            for (int32_t k = 0; k < KANA_KEYS; k++) {
                ASSERT_NE(Key(r, k), c.never) << c.answer << " " << seed;
                ASSERT_EQ(WzMisc::FindWideChar(Key(r, k).c_str(), "かきく"), -1) << "excluded";
            }
        }
    }
}

TEST(TypingKeyRecord, TheDecoyDrawEndsWhenNothingIsLeftAndTheGeneratorIsKept)
{
    // Every hiragana excluded but the answer's: no decoy can be found.
    TypingKeyRecord r;
    const TypingCandidateRecord c = Answer("あ");
    const std::string all = kHiraganaList;
    const std::string others = all.substr(2);
    const char* excluded[1] = {others.c_str()};
    const uint64_t before = jbSetRandomSeed(99);
    TypingKey_BuildRecord(5, &c, &r, 1, excluded);
    EXPECT_EQ(jbSetRandomSeed(99), 99u) << "the synchronised generator as it was";
    jbSetRandomSeed(before);
    int32_t filled = 0;
    for (int32_t k = 0; k < KANA_KEYS; k++) {
        filled += Key(r, k).empty() ? 0 : 1;
    }
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(Key(r, r.keyOf[0]), "あ");
}

class KanaPanelTest : public ::testing::Test {
protected:
    CAnswerPanelTyping* Make(const std::string& answer)
    {
        auto* p = new CAnswerPanelTyping(m_env.Mode());
        const TypingCandidateRecord c = Answer(answer);
        p->BuildKeyRecord(11, &c, "", "");
        p->Command(ANSCMD_OPEN, 0, 0);
        p->Command(ANSCMD_INPUT_ON, 0, 0);
        return p;
    }
    // Key k's place on the board (0-7), PASS for -1.
    void Tap(int32_t k)
    {
        m_env.Touch(k < 0 ? 840.0f : 225.0f + 150.0f * float(k % 4), k < 0 ? 565.0f : 520.0f + 90.0f * float(k / 4));
        m_env.Step();
        m_env.Untouch();
        m_env.Step();
    }
    PanelEnv m_env;
};

TEST_F(KanaPanelTest, KeysTypeTheAnswerAfterTheirDelaysAndTheBoardDecides)
{
    auto* p = Make("ここ");
    const int32_t k = p->m_iAnswerKey[0];
    Tap(k);
    EXPECT_EQ(p->m_iTypedNum, 0) << "the key's start delay has not run";
    m_env.Step(20);
    Tap(k);
    Tap(k);
    EXPECT_EQ(p->m_iTypedNum, 2);
    EXPECT_EQ(p->m_bDecided, 1) << "every position typed";
    EXPECT_EQ(p->Judge(), JUDGE_CORRECT);
    EXPECT_EQ(p->GetSelect(), k | k << 3);
    char text[20];
    p->GetInputText(text);
    EXPECT_STREQ(text, "ここ");
}

// A pressed key plays its pressed clip once and stays on the board, back on its standing frame
// once the glow is over; so does the PASS button.
TEST_F(KanaPanelTest, APressedKeyStaysOnTheBoard)
{
    CSprite_SetStandInClipLength(5);
    auto* p = Make("あいう");
    m_env.Step(20);
    const int32_t k = p->m_iAnswerKey[0];
    Tap(k);
    CSprite* key = p->m_Group.GetSprite(1 + k);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetClip(), 4);
    m_env.Step(20);
    EXPECT_EQ(key->IsVisible(), 1);
    EXPECT_EQ(key->GetClip(), 0) << "the glow over";
    Tap(KANA_PASS);
    m_env.Step(20);
    EXPECT_EQ(p->m_Group.GetSprite(9)->IsVisible(), 1);
    CSprite_SetStandInClipLength(0);
}

TEST_F(KanaPanelTest, UntypedPositionsAreNeverCorrectAndPassIsFive)
{
    auto* p = Make("あいう");
    m_env.Step(20);
    Tap(p->m_iAnswerKey[0]);
    // Positions 1 and 2 untyped count as key 0: put the answer's keys there to catch it.
    p->m_iAnswerKey[1] = p->m_iAnswerKey[2] = 0;
    p->Command(ANSCMD_INPUT_OFF, 0, 0);
    EXPECT_EQ(p->Judge(), JUDGE_WRONG);
    p->Command(ANSCMD_INPUT_ON, 0, 0);
    Tap(KANA_PASS);
    EXPECT_EQ(p->m_bPassed, 1);
    EXPECT_EQ(p->Judge(), JUDGE_PASSED);
    EXPECT_EQ(p->GetSelect(), -1);
    p->Select(12345);
    EXPECT_EQ(p->m_bDecided, 1) << "Select only decides";
}

TEST_F(KanaPanelTest, EightPositionsTypeWithoutOverrunAndOtherKeysAreIgnored)
{
    auto* p = Make("あいうえおかきく");
    m_env.Step(20);
    EXPECT_EQ(p->m_iAnswerNum, 8);
    for (int32_t bad : {8, 9, -2, 1000}) {
        p->PressKey(bad);
    }
    EXPECT_EQ(p->m_iTypedNum, 0);
    for (int32_t i = 0; i < 8; i++) {
        p->PressKey(p->m_iAnswerKey[i]);
    }
    p->PressKey(0);
    EXPECT_EQ(p->m_iTypedNum, 8);
    m_env.Step();
    EXPECT_EQ(p->Judge(), JUDGE_CORRECT);
}

// The board as it draws: each key's character (scale 1.5, priority 4994) once the key has come in
// (its delay 6, 9, 12 or 15 frames by its column), the answer row's fixed texts black either side of
// its boxes (32 pixels a position, the row shifted 14 pixels for each byte the left text is longer)
// once the third column has come in, a typed character (scale 1.25) over its box.
TEST_F(KanaPanelTest, TheBoardPrintsEachKeyAndTheRowOnceTheyHaveComeIn)
{
    auto* p = new CAnswerPanelTyping(m_env.Mode());
    const TypingCandidateRecord c = Answer("あいう");
    p->BuildKeyRecord(11, &c, "ひだり", "み");
    p->Command(ANSCMD_OPEN, 0, 0);
    p->Command(ANSCMD_INPUT_ON, 0, 0);
    wztest::TextRecorder& texts = m_env.Screen().Texts();
    const auto frame = [&]() {
        texts.Clear();
        m_env.Step();
        return texts.Prints();
    };
    // The board without its layout stands on its touch group's key places, the row above them.
    const auto keyX = [](int32_t k) { return 225 + 150 * (k % 4); };
    std::vector<int32_t> keysShown;
    for (int32_t f = 1; f <= 16; f++) {
        int32_t keys = 0;
        bool row = false;
        for (const FontPrintCall& print : frame()) {
            if (print.sx == 1.5f) {
                EXPECT_EQ(print.priority, 4994);
                EXPECT_EQ(print.hAlign, 1);
                EXPECT_TRUE(print.x == keyX(0) || print.x == keyX(1) || print.x == keyX(2) || print.x == keyX(3));
                keys++;
            } else if (print.text == "ひだり" || print.text == "み") {
                row = true;
            }
        }
        keysShown.push_back(keys);
        EXPECT_EQ(row, f >= 12) << "frame " << f;
    }
    // Keys 0 and 4 from their sixth frame, 1 and 5 from the ninth, and so on.
    const std::vector<int32_t> want = {0, 0, 0, 0, 0, 2, 2, 2, 4, 4, 4, 6, 6, 6, 8, 8};
    EXPECT_EQ(keysShown, want);
    p->PressKey(p->m_iAnswerKey[0]);
    const int32_t dx = 14 * (6 - 2) / 2;
    const int32_t h = 32 * 3;
    bool left = false, right = false, typed = false;
    for (const FontPrintCall& print : frame()) {
        if (print.text == "ひだり") {
            left = true;
            EXPECT_EQ(print.x, 512 - 4 - h + dx);
            EXPECT_EQ(print.hAlign, 2);
            EXPECT_EQ(print.a, 1.0f);
            EXPECT_EQ(print.r + print.g + print.b, 0.0f) << "black";
        } else if (print.text == "み" && print.sx == 1.0f) {
            right = true;
            EXPECT_EQ(print.x, 512 + 4 + h + dx);
            EXPECT_EQ(print.hAlign, 0);
        } else if (print.text == "あ" && print.sx == 1.25f) {
            typed = true;
            EXPECT_EQ(print.x, 512 + dx);
            EXPECT_EQ(print.y, 400 + 2);
            EXPECT_EQ(print.priority, 4994);
        }
    }
    EXPECT_TRUE(left && right && typed);
    // Closed: the keys leave the last column first and nothing is printed any more.
    p->Command(ANSCMD_CLOSE, 0, 0);
    EXPECT_TRUE(frame().empty());
}

} // namespace

// anaume_test.cpp -- the fill-in-the-blank display: seeded words of both blanks, choices and
// judging, the answer text, the CPU's pick, touches and what it draws
#include <gtest/gtest.h>

#include <cstring>

#include "graphicscore/jbrandom.h"
#include "quiz/submgr/anaume.h"
#include "quiz/submgr/internal/submgr_testing.h"
#include "quizdata/packfile.h"
#include "quizdata/question.h"
#include "tools/quizpack/quizpackwriter.h"

namespace {

using subtest::SubEnv;

using subtest::Lcg;
using subtest::Shuffle;

// Button places: elements 2-4 (blank A) and 6-8 (blank B) of the places item.
const subtest::Places kPlaces = {{0, 0}, {0, 0},     {200, 500}, {512, 500}, {824, 500},
                                 {0, 0}, {200, 620}, {512, 620}, {824, 620}};
// Maps a button to its index in kPlaces. The places item has entries that belong to no button, so
// the step is not constant: button 2 is element 4, but button 3 is element 6, at (200, 620).
constexpr int32_t kPlaceOf[6] = {2, 3, 4, 6, 7, 8};

// The two blanks get wrong lists of different lengths, four and three, so the seed test notices
// when one blank is shuffled with the other's length.
const std::vector<std::string> kWrongA = {"w0", "w1", "w2", "w3"};
const std::vector<std::string> kWrongB = {"v0", "v1", "v2"};

class Anaume : public ::testing::Test {
protected:
    // Row 73 must be in the bank before a test body makes a CAnaumeQuestion, because the
    // constructor already builds the sprite group from it. TheDivideDrawsItBehind reads sprites
    // straight after construction.
    void SetUp() override
    {
        wzbank::Drive d;
        subtest::AddRowGroup(&d, 73, {{"question_anaume/PXA/Wzv3_Quiz_Anaume_Pos_Button", kPlaces}});
        env.UseBanks(d);
    }
    // The question as a quiz archive carries it: written by the pack writer, read back.
    void Load(CQuizQuestion* q, const QuizPack::Question& written)
    {
        // The question goes through a real file: the writer takes the host path, the reader the
        // path within the test root. A failing ASSERT leaves just this helper, so the calling test
        // runs on with an unfilled question.
        QuizPack::PackWriter w;
        w.AddQuestion(written);
        ASSERT_TRUE(w.Write(env.Env().Root().Host("/pack.dat")));
        CPackFile f;
        ASSERT_EQ(f.OpenRead("/pack.dat"), 1);
        ASSERT_EQ(f.ReadQuestion(0, q), 1);
    }
    // BlankList takes row, column, the correct word, then the wrong words. The defaults therefore
    // put blank A at row 1, column 4 and blank B at row 0, column 9.
    void LoadSample(CQuizQuestion* q, const std::string& listA = QuizPack::BlankList(1, 4, "RIGHT", kWrongA),
                    const std::string& listB = QuizPack::BlankList(0, 9, "TRUE", kWrongB))
    {
        Load(q, QuizPack::BlankQuestion("HEADING", "THE SENTENCE", listA, listB));
    }
    // The button carrying a blank's correct word.
    static int32_t CorrectButton(const CAnaumeQuestion& a, int32_t blank)
    {
        // Scans the blank's three slots, 0-2 or 3-5, even with two words per blank. Callers use
        // the result at once as an index or in a shift, so they need words already set by
        // SetQuestion; -1 means no slot is marked correct.
        for (int32_t i = 3 * blank; i < 3 * blank + 3; i++) {
            if (a.m_aCorrect[i]) {
                return i;
            }
        }
        return -1;
    }
    SubEnv env;
};

TEST_F(Anaume, TheSeedPlacesTheWordsAndTheGeneratorIsRestored)
{
    CQuizQuestion q;
    LoadSample(&q);
    for (int32_t seed : {5, 1234, -77}) {
        CAnaumeQuestion a;
        // The shared generator gets a known state before SetQuestion. If SetQuestion left its own
        // seed behind or used up a draw, the next jbRandomInt would differ from the first draw of
        // an Lcg started at the same value.
        jbSetRandomSeed(0xABCDEF);
        a.SetQuestion(&q, seed);
        Lcg after{0xABCDEF};
        EXPECT_EQ(jbRandomInt(1000), after.Int(1000)) << "the shared stream goes on as before";
        const std::vector<std::string>* wrongs[2] = {&kWrongA, &kWrongB};
        const char* corrects[2] = {"RIGHT", "TRUE"};
        for (int32_t blank = 0; blank < 2; blank++) {
            // Each blank uses two seeds of its own, one for the button order and one for the wrong
            // words. Seed 5 gives 5 and 6 for blank A, 7 and 8 for blank B.
            const std::vector<int32_t> order = Shuffle(3, seed + 2 * blank);
            const std::vector<int32_t> wrong = Shuffle(int32_t(wrongs[blank]->size()), seed + 2 * blank + 1);
            for (int32_t i = 0; i < 3; i++) {
                // Entry 0 of the order stands for the correct word, 1 and 2 for the first two
                // shuffled wrong words. With order {2, 0, 1}, button 0 shows wrong[1], button 1
                // the correct word and button 2 wrong[0].
                const int32_t k = order[size_t(i)];
                const std::string expected = k == 0 ? corrects[blank] : (*wrongs[blank])[size_t(wrong[size_t(k - 1)])];
                EXPECT_EQ(a.m_aWords[3 * blank + i].GetText(), expected) << seed << " " << blank << " " << i;
                EXPECT_EQ(a.m_aCorrect[3 * blank + i], k == 0 ? 1 : 0);
            }
        }
        // The position is stored as column, then row, the reverse of the list's order: the
        // sample's (1, 4) is read back as 4 and 1.
        EXPECT_FLOAT_EQ(a.m_aBlankPos[0][0], 4.0f) << "column";
        EXPECT_FLOAT_EQ(a.m_aBlankPos[0][1], 1.0f) << "row";
        EXPECT_FLOAT_EQ(a.m_aBlankPos[1][0], 9.0f);
        // The shared stream has moved on by one draw since the first object was filled, so equal
        // buttons show that the placement depends on the seed alone.
        CAnaumeQuestion again;
        again.SetQuestion(&q, seed);
        EXPECT_EQ(CorrectButton(again, 0), CorrectButton(a, 0)) << "the same buttons on every cabinet";
        EXPECT_EQ(CorrectButton(again, 1), CorrectButton(a, 1));
    }
}

TEST_F(Anaume, ChoosingJudgingAndTheCorrectMask)
{
    CQuizQuestion q;
    LoadSample(&q);
    CAnaumeQuestion a;
    a.SetQuestion(&q, 99);
    a.Open();
    const int32_t rightA = CorrectButton(a, 0), rightB = CorrectButton(a, 1);
    // Picks a button of blank A that is not the correct one: button 0, or button 1 when 0 holds
    // the correct word.
    const int32_t wrongA = rightA == 0 ? 1 : 0;
    // Cleared after Open so that the list compared below holds just what the first Select plays.
    env.Env().Sounds().Clear();
    a.Select(rightA, 1);
    EXPECT_EQ(a.Judge(), 4) << "one blank, even with its correct word";
    EXPECT_EQ(subtest::Played(env.Env()), std::vector<std::string>{"se/19_Sentaku_Touch.adx"});
    EXPECT_EQ(a.Button(rightA)->GetClip(), 3);
    EXPECT_EQ(a.Button(rightA)->GetNextClip(), 4);
    a.Select(wrongA, 1);
    EXPECT_EQ(a.m_aState[rightA], 0) << "the blank's other word is released";
    EXPECT_EQ(a.Button(rightA)->GetClip(), 2);
    EXPECT_EQ(a.m_aBlankChosen[0], 1) << "the blank stays chosen";
    a.Select(rightB, 1);
    EXPECT_EQ(a.IsBothSelected(), 1);
    EXPECT_EQ(a.Judge(), 2);
    a.Select(rightA, 1);
    EXPECT_EQ(a.Judge(), 1);
    EXPECT_EQ(a.GetSelectionMask(), (1 << (5 - rightA)) | (1 << (5 - rightB)));
    EXPECT_EQ(a.IsCorrectMask(a.GetSelectionMask()), 1);
    // Releasing frees the button but leaves m_aBlankChosen set. Judge then finds both blanks
    // chosen and no chosen wrong word, hence 1 and not 4.
    a.Select(rightA, 0);
    EXPECT_EQ(a.Judge(), 1) << "released, yet the blank counts as chosen";
    // Masks from elsewhere: exactly the two correct buttons.
    const int32_t correct = (1 << (5 - rightA)) | (1 << (5 - rightB));
    // Runs through every combination of the six button bits, including none, one and more than
    // two. With rightA 1 and rightB 3, the single accepted mask is 16 + 4 = 20.
    for (int32_t mask = 0; mask < 64; mask++) {
        EXPECT_EQ(a.IsCorrectMask(mask), mask == correct ? 1 : 0) << mask;
    }
    // A bit above the six buttons also spoils the mask, even when both correct bits are set.
    EXPECT_EQ(a.IsCorrectMask(correct | 0x40), 0);
}

TEST_F(Anaume, TwoWordsPerBlankUseButtonsZeroOneThreeAndFour)
{
    // The override has to be set before the object is made: the word count is taken at
    // construction, as the check ahead of SetQuestion shows.
    env.Mgr()->m_iFormatOverride = 1;
    CQuizQuestion q;
    LoadSample(&q);
    CAnaumeQuestion a;
    ASSERT_EQ(a.m_iWordsPerBlank, 2);
    a.SetQuestion(&q, 7);
    EXPECT_STREQ(a.m_aWords[2].GetText(), "") << "no third button";
    EXPECT_STREQ(a.m_aWords[5].GetText(), "");
    EXPECT_EQ(a.m_aCorrect[0] + a.m_aCorrect[1], 1);
    EXPECT_EQ(a.m_aCorrect[3] + a.m_aCorrect[4], 1);
    a.Open();
    for (int32_t i = 0; i < 6; i++) {
        EXPECT_EQ(a.Button(i)->IsVisible(), i != 2 && i != 5) << i;
    }
    EXPECT_FLOAT_EQ(a.m_Group.GetSprite(12)->GetFrame(), 2.0f) << "the two-word layout";
    const int32_t mask = a.CpuPick(1);
    // Button 2 has bit 3 (8) and button 5 has bit 0 (1), together 0x09. Neither may appear when a
    // blank has two words.
    EXPECT_EQ(mask & 0x09, 0) << "bits of buttons 2 and 5";
    EXPECT_EQ(a.IsCorrectMask(mask), 1);
    a.Select(2, 1);
    EXPECT_EQ(a.m_aState[2], 0) << "no button 2";
    env.Env().Texts().Clear();
    a.Draw();
    // Words are told from the heading and sentence by their y, which is that of a button row, 500
    // or 620. Two words in each of two rows make 4.
    int32_t words = 0;
    for (const FontPrintCall& p : env.Env().Texts().Prints()) {
        words += p.y == 500 || p.y == 620;
    }
    EXPECT_EQ(words, 4);
}

TEST_F(Anaume, TheCpusWrongPairIsNeverCorrect)
{
    CQuizQuestion q;
    LoadSample(&q);
    CAnaumeQuestion a;
    a.SetQuestion(&q, 3);
    // The wrong pair is drawn, so a single pick could miss the correct pair by luck; forty picks
    // make a missing check likely to show. A pair with one correct word still counts as wrong.
    for (int32_t i = 0; i < 40; i++) {
        const int32_t mask = a.CpuPick(0);
        EXPECT_EQ(a.IsCorrectMask(mask), 0) << mask;
        // Buttons 0-2 have bits 5-3, which is 0x38, and buttons 3-5 have bits 2-0, which is 0x07.
        EXPECT_NE(mask & 0x38, 0) << "a word of A";
        EXPECT_NE(mask & 0x07, 0) << "a word of B";
    }
}

TEST_F(Anaume, TheAnswerTextPutsAFirst)
{
    CQuizQuestion q;
    LoadSample(&q);
    CAnaumeQuestion a;
    a.SetQuestion(&q, 11);
    const std::string wordA = a.m_aWords[1].GetText(), wordB = a.m_aWords[4].GetText();
    // Larger than the 1024 bytes the method may fill, so the cut at the end of this test comes
    // from the method's own limit and not from the buffer.
    char out[2048];
    EXPECT_EQ(a.GetAnswerText((1 << 4) | (1 << 1), out), 1);
    EXPECT_EQ(std::string(out), "Ａ: " + wordA + "\nＢ: " + wordB);
    a.GetAnswerText(1 << 4, out);
    EXPECT_EQ(std::string(out), wordA) << "a single word unchanged";
    a.GetAnswerText(0, out);
    EXPECT_STREQ(out, "");
    // Mask 3 holds buttons 4 and 5, both of blank B. The call still returns 1 and accepts a null
    // buffer.
    EXPECT_EQ(a.GetAnswerText(3, nullptr), 1);
    // A long word (longer than an archive keeps) is cut at 1023 bytes.
    const std::string longWord(1500, 'x');
    // Filled directly instead of through Load, because the archive would shorten the word before
    // the limit under test is reached.
    CQuizQuestion big;
    big.SetChoiceCount(2);
    big.GetChoice(0)->SetText(QuizPack::BlankList(0, 0, longWord, kWrongA).c_str());
    big.GetChoice(1)->SetText(QuizPack::BlankList(0, 0, "B", kWrongB).c_str());
    CAnaumeQuestion b;
    b.SetQuestion(&big, 11);
    // 0x38 takes all three buttons of blank A, so the long word is included wherever the seed
    // placed it.
    b.GetAnswerText(0x38, out);
    EXPECT_EQ(strlen(out), 1023u);
}

TEST_F(Anaume, ListsOutsideFiveToOneTwentySevenFieldsKeepTheBlank)
{
    CQuizQuestion q;
    LoadSample(&q);
    CAnaumeQuestion a;
    a.SetQuestion(&q, 21);
    std::string before[6];
    for (int32_t i = 0; i < 6; i++) {
        before[i] = a.m_aWords[i].GetText();
    }
    // A list has three leading fields (row, column, correct word) plus one per wrong word. 125
    // wrong words make 128 fields, one too many, and 124 make 127, the largest accepted size.
    const std::vector<std::string> many(125, "m");
    const struct {
        std::string list;
        bool kept;
    } cases[] = {
        {QuizPack::BlankList(0, 0, "C", {"only"}), true}, // 4 fields
        {QuizPack::BlankList(0, 0, "C", many), true},     // 128 fields
        {"", true},
        {QuizPack::BlankList(0, 0, "C", std::vector<std::string>(124, "m")), false}, // 127 fields
    };
    // One object goes through all cases, so a rejected list must leave the words of the call
    // before. The accepted list has to stay last: it replaces blank B, after which before[3] to
    // before[5] no longer apply.
    for (const auto& c : cases) {
        CQuizQuestion bad;
        LoadSample(&bad, QuizPack::BlankList(1, 4, "RIGHT", kWrongA), c.list);
        a.SetQuestion(&bad, 21);
        for (int32_t i = 0; i < 3; i++) {
            EXPECT_EQ(a.m_aWords[i].GetText(), before[i]) << "blank A set again the same way";
        }
        if (c.kept) {
            for (int32_t i = 3; i < 6; i++) {
                EXPECT_EQ(a.m_aWords[i].GetText(), before[i]) << c.list.size();
            }
        } else {
            EXPECT_EQ(a.m_aCorrect[3] + a.m_aCorrect[4] + a.m_aCorrect[5], 1);
        }
    }
    // A question of three choices only takes the texts.
    QuizPack::Question three = QuizPack::BlankQuestion("NEW", "", QuizPack::BlankList(0, 0, "X", {"y", "z"}),
                                                       QuizPack::BlankList(0, 0, "X", {"y", "z"}));
    // A third choice, itself a valid list, makes the count differ from two. The words are then
    // skipped although each list alone would be accepted.
    three.choices.push_back(three.choices[0]);
    CQuizQuestion q3;
    Load(&q3, three);
    CAnaumeQuestion fresh;
    fresh.SetQuestion(&q3, 1);
    EXPECT_STREQ(fresh.m_Heading.GetText(), "NEW");
    EXPECT_STREQ(fresh.m_Sentence.GetText(), "") << "empty: null";
    EXPECT_STREQ(fresh.m_aWords[0].GetText(), "") << "no words on a fresh object";
}

TEST_F(Anaume, TouchesHitThePresentButtonsThatAreNotExcluded)
{
    env.Env().UseDevices();
    CQuizQuestion q;
    LoadSample(&q);
    CAnaumeQuestion a;
    a.SetQuestion(&q, 8);
    a.Open();
    EXPECT_EQ(a.HitTest(), -1) << "not touched";
    for (int32_t i : {0, 4, 5}) {
        const auto& p = kPlaces[size_t(kPlaceOf[i])];
        env.Env().Touch(p.first + 100, p.second + 20);
        // A touch or release reaches HitTest after a step, so each change is followed by one.
        // Without the release, the next button would be tested with the previous touch still in
        // force.
        env.Step();
        EXPECT_EQ(a.HitTest(), i) << i;
        env.Env().Release();
        env.Step();
    }
    // Set directly, since Select just switches between free and chosen. The touch then goes to
    // element 7, the place of button 4.
    a.m_aState[4] = 2;
    env.Env().Touch(kPlaces[7].first, kPlaces[7].second);
    env.Step();
    EXPECT_EQ(a.HitTest(), -1) << "excluded from touch";
    env.Env().Release();
    env.Env().Touch(512, 400);
    env.Step();
    EXPECT_EQ(a.HitTest(), -1) << "between the buttons";
    env.Env().Release();
    env.Step();
}

TEST_F(Anaume, TheWordsTextsAndBlankFramesAreDrawnInPlace)
{
    CQuizQuestion q;
    LoadSample(&q);
    CAnaumeQuestion a;
    a.SetQuestion(&q, 4);
    a.Open();
    const int32_t right = CorrectButton(a, 0);
    a.Select(right, 1);
    a.Update();
    env.Env().Texts().Clear();
    a.Draw();
    std::vector<FontPrintCall> prints = env.Env().Texts().Prints();
    ASSERT_EQ(prints.size(), 8u) << "six words, the heading and the sentence";
    for (int32_t i = 0; i < 6; i++) {
        const FontPrintCall& p = prints[size_t(i)];
        EXPECT_EQ(p.text, a.m_aWords[i].GetText());
        EXPECT_EQ(p.x, int32_t(kPlaces[size_t(kPlaceOf[i])].first));
        EXPECT_EQ(p.y, int32_t(kPlaces[size_t(kPlaceOf[i])].second));
        // Yellow is full red and green without blue, so the blue part alone tells the chosen word
        // from the white ones.
        EXPECT_FLOAT_EQ(p.b, i == right ? 0.0f : 1.0f) << "the chosen word is yellow";
    }
    EXPECT_EQ(prints[6].text, "HEADING");
    EXPECT_EQ(prints[6].x, 504);
    EXPECT_EQ(prints[7].text, "THE SENTENCE");
    EXPECT_EQ(prints[7].y, 122);
    // Blank B: column 9, row 0 of the 12-column sentence.
    jbMatrix m;
    // The sprite keeps the matrix of its last placement after being hidden, so it can be read
    // after Draw. A column is 14 wide and the 12-column line is centred on 582: 126 + 582 - 84 =
    // 624.
    a.m_Group.GetSprite(1)->GetMatrix(&m);
    EXPECT_FLOAT_EQ(m.m[12], float(9 * 14 + 582 - 12 * 14 / 2));
    EXPECT_FLOAT_EQ(m.m[13], 102.0f);
    EXPECT_FLOAT_EQ(m.m[0], 0.88f);
    EXPECT_FALSE(a.m_Group.GetSprite(1)->IsVisible()) << "hidden again";
    // The result dims the unchosen words.
    a.ShowResult(0);
    EXPECT_FLOAT_EQ(a.Button(right)->GetRed(), 1.0f);
    EXPECT_FLOAT_EQ(a.Button(right == 0 ? 1 : 0)->GetRed(), 0.5f);
    env.Env().Texts().Clear();
    // Without the heading and the sentence, the six words remain. An unchosen word is now printed
    // with alpha 96 of 255, following the dimming that ShowResult set on its button.
    a.HideTexts();
    a.Draw();
    prints = env.Env().Texts().Prints();
    ASSERT_EQ(prints.size(), 6u);
    EXPECT_FLOAT_EQ(prints[size_t(right == 0 ? 1 : 0)].a, 96.0f / 255.0f);
    a.Close();
    EXPECT_EQ(a.Button(right)->GetClip(), 1);
    EXPECT_FALSE(a.m_Group.GetSprite(12)->IsVisible());
}

TEST_F(Anaume, TheDivideDrawsItBehind)
{
    // The quiz kind must be set before construction, where the priorities are assigned. Both
    // sprites move by the same 2040, to 2960 and 2958, so their order within the group is
    // unchanged.
    env.SetQuizKind(27);
    CAnaumeQuestion a;
    EXPECT_EQ(a.m_Group.GetSprite(0)->GetPriority(), 5000 - 2040);
    EXPECT_EQ(a.Button(0)->GetPriority(), 4998 - 2040);
}

} // namespace

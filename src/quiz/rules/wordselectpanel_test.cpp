// wordselectpanel_test.cpp -- the word-select panel: the sentence laid out line by line, the seeded
// correct blanks with the shared generator left alone, the touched word; the turn survival and count
// boards taking their slots from it, and one touch doing one thing
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/misc/random.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "panelwriter.h"
#include "quiz/modes4p/modes4p_testing.h"
#include "quiz/rules/tatouturn.h"
#include "quiz/rules/tsumikasane.h"
#include "quiz/rules/wordselectpanel.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"

namespace {

using modes4ptest::FourEnv;

// A choice carrying this flag is fixed text of the sentence, and a choice without it is a blank
// whose first field is the correct word. A flagged "|" ends the line and is not counted as a
// piece.
constexpr uint32_t kPiece = 0x30000;
constexpr uint8_t kWordFormat = 14;

// A sentence: "AB" [R0] | "CDE" [R1] [R2: two fields, skipped] [R3] | [R4]
QuizPack::Question Sentence()
{
    // The nine choices cover every case the layout has to tell apart: two text pieces, two line
    // ends, four usable blanks and one skipped blank. Words are therefore numbered 0 to 3 for R0,
    // R1, R3 and R4, and kBlanks follows that numbering, not the choice index.
    QuizPack::Question q;
    q.texts[0] = "SENTENCE";
    const struct {
        uint32_t flags;
        const char* text;
    } choices[] = {{kPiece, "AB"}, {0, "R0|W0a|W0b"},     {kPiece, "|"}, {kPiece, "CDE"},  {0, "R1|W1a|W1b"},
                   {0, "R2|X"},    {0, "R3|W3a|W3b|W3c"}, {kPiece, "|"}, {0, "R4|W4a|W4b"}};
    for (const auto& c : choices) {
        QuizPack::Choice ch;
        ch.flags = c.flags;
        ch.text = c.text;
        q.choices.push_back(ch);
    }
    return q;
}

// Per placed word: its correct word and its alternatives.
const std::vector<std::vector<std::string>> kBlanks = {
    {"R0", "W0a", "W0b"}, {"R1", "W1a", "W1b"}, {"R3", "W3a", "W3b", "W3c"}, {"R4", "W4a", "W4b"}};

// Each test gets a fresh environment whose pack holds the one sentence, already loaded into m_q.
class WordPanel : public testing::Test {
protected:
    void SetUp() override
    {
        g_pGameParam = new GameParam();
        m_env.Questions({Sentence()}, {kWordFormat});
        ASSERT_EQ(QuizMgr_LoadQuestion(1000000, &m_q, 0), 1);
    }
    void TearDown() override
    {
        // The global is cleared as well as deleted, so nothing run between two tests sees a
        // dangling pointer.
        delete g_pGameParam;
        g_pGameParam = nullptr;
    }
    // A touch held for one frame: what the callback sees in that frame.
    template <class F>
    void TouchAt(float x, float y, F check)
    {
        // The check has to run between the two steps, while the touch is still held. The release
        // gets a frame of its own, so the next TouchAt starts as a new press.
        m_env.Panels().Touch(x, y);
        m_env.Step();
        check();
        m_env.Panels().Untouch();
        m_env.Step();
    }
    FourEnv m_env{0, {1, 2, 3, 3}, 1};
    CQuizQuestion m_q;
};

TEST_F(WordPanel, LaysTheSentenceOutLineByLine)
{
    CWordSelectPanel p;
    p.SetQuestion(&m_q, 5, 4);
    ASSERT_EQ(p.m_iPieceNum, 2);
    ASSERT_EQ(p.m_iWordNum, 4) << "the two-field blank takes no word number";
    // Lines are 61 apart: 383, 444, 505. Both pieces start their line at x 218.
    const float pieces[2][2] = {{218, 383}, {218, 444}};
    // "AB": 2 x 14 x 0.82 = 22 on; a word 190 wide; a word starting a line moves 10 left.
    const float words[4][2] = {{240 + 95, 383}, {218 + 34 + 95, 444}, {218 + 34 + 190 + 95, 444}, {303, 505}};
    for (int32_t i = 0; i < 2; i++) {
        EXPECT_FLOAT_EQ(p.m_vPiecePos[i].x, pieces[i][0]) << "piece " << i;
        EXPECT_FLOAT_EQ(p.m_vPiecePos[i].y, pieces[i][1]) << "piece " << i;
    }
    EXPECT_STREQ(p.m_strPiece[1].GetText(), "CDE");
    for (int32_t i = 0; i < 4; i++) {
        EXPECT_FLOAT_EQ(p.m_vWordPos[i].x, words[i][0]) << "word " << i;
        EXPECT_FLOAT_EQ(p.m_vWordPos[i].y, words[i][1]) << "word " << i;
    }
}

TEST_F(WordPanel, SeededBlanksAreAlikeAndTheSharedStreamGoesOn)
{
    for (int32_t seed : {3, 77, -5}) {
        int32_t table[8];
        // The expected choice is worked out separately: word w is correct when entry w of the
        // seeded table is below count. A count of 0 makes all four words wrong and 8 makes them
        // all correct. The negative seed is widened with its sign before it becomes unsigned.
        WzMisc::RandomIndexTableSeed(table, 8, uint64_t(int64_t(seed)));
        for (int32_t count : {0, 4, 8}) {
            jbSetRandomSeed(0xABCDEF);
            CWordSelectPanel a, b;
            a.SetQuestion(&m_q, seed, count);
            // The first draw after this seed is noted, the seed is set again, and b is built
            // before drawing. Equal draws mean SetQuestion left the shared stream unmoved.
            jbSetRandomSeed(0xABCDEF);
            const uint32_t next = jbRandomInt(1000);
            jbSetRandomSeed(0xABCDEF);
            b.SetQuestion(&m_q, seed, count);
            EXPECT_EQ(jbRandomInt(1000), next) << "the panel leaves the generator where it was";
            for (int32_t w = 0; w < 4; w++) {
                const std::vector<std::string>& blank = kBlanks[size_t(w)];
                const std::string word = a.m_strWord[w].GetText();
                EXPECT_EQ(word, b.m_strWord[w].GetText());
                EXPECT_EQ(a.m_iWordCorrect[w], table[w] < count ? 1 : 0) << seed << " " << count << " " << w;
                if (a.m_iWordCorrect[w]) {
                    EXPECT_EQ(word, blank[0]);
                } else {
                    // The search starts after the first field, so a wrong slot has to show one of
                    // the blank's own alternatives.
                    EXPECT_NE(std::find(blank.begin() + 1, blank.end(), word), blank.end()) << word;
                }
            }
        }
    }
}

TEST_F(WordPanel, TouchedWordSkipsOpenedWordsAndTakesTheLowestOnOverlap)
{
    CWordSelectPanel p;
    p.SetQuestion(&m_q, 5, 4);
    const jbVector w1 = p.m_vWordPos[1];
    // Offsets on both sides of the touch box: 89 across hits and 90 misses, 19 below hits and 20
    // misses, 31 above hits and 32 misses. Word 2 lies 190 to the right, so the miss at +90 is
    // still 100 away from it.
    const struct {
        float dx, dy;
        int32_t word;
    } edges[] = {{0, 0, 1}, {89, 19, 1}, {-89, -31, 1}, {90, 0, -1}, {0, 20, -1}, {0, -32, -1}};
    for (const auto& e : edges) {
        TouchAt(w1.x + e.dx, w1.y + e.dy, [&] { EXPECT_EQ(p.GetTouchedWord(), e.word) << e.dx << " " << e.dy; });
    }
    EXPECT_EQ(p.GetTouchedWord(), -1) << "no touch";
    // Word 2 now overlaps word 1. The touch at +20 is nearer to word 2's centre, 10 against 20,
    // yet the lower number wins.
    p.m_vWordPos[2] = {w1.x + 30, w1.y, 0};
    TouchAt(w1.x + 20, w1.y, [&] { EXPECT_EQ(p.GetTouchedWord(), 1) << "overlap: the lower number"; });
    p.SetWordSelected(1, 1);
    p.OpenSelectedWords();
    EXPECT_EQ(p.m_iWordState[1], CWordSelectPanel::WORD_OPENED);
    TouchAt(w1.x + 20, w1.y, [&] { EXPECT_EQ(p.GetTouchedWord(), 2) << "an opened word is passed over"; });
    // Selecting also works on an opened word: it goes back to selected, and from there to normal.
    p.SetWordSelected(1, 1);
    EXPECT_EQ(p.m_iWordState[1], CWordSelectPanel::WORD_SELECTED);
    p.SetWordSelected(1, 0);
    EXPECT_EQ(p.m_iWordState[1], CWordSelectPanel::WORD_NORMAL);
}

TEST_F(WordPanel, BoardsTakeTheirSlotsFromThePanelAndOneTouchDoesOneThing)
{
    // The current index record has to name the word format before SetQuestion, which is when the
    // boards create their word panel.
    m_env.Panels().Mgr()->m_aCurIndex[8] = kWordFormat;
    auto* t = new CTatouTurnSystem(m_env.Mode());
    t->SetQuestion(&m_q, 41, 0);
    // The board was seeded with 41, so its next draw has to equal the first draw after seeding 41
    // again.
    const uint32_t after = jbRandomInt(100);
    jbSetRandomSeed(41);
    EXPECT_EQ(after, jbRandomInt(100)) << "after a word question the board leaves the stream at its seed";
    ASSERT_NE(t->m_pWordPanel, nullptr);
    ASSERT_EQ(t->m_iChoiceNum, 4);
    for (int32_t s = 0; s < 4; s++) {
        EXPECT_STREQ(t->m_Choice[s].m_szText, t->m_pWordPanel->m_strWord[s].GetText());
        EXPECT_EQ(t->m_Choice[s].m_iCorrect, t->m_pWordPanel->m_iWordCorrect[s]);
    }
    // Word 0 under the drop button: the touch drops and selects no word.
    t->m_pWordPanel->m_vWordPos[0] = {890, 650, 0};
    t->StartTouch();
    const int32_t own = Game_GetMyMemberNo();
    TouchAt(890, 650, [] {});
    EXPECT_EQ(t->GetSelectID(own), CTatouTurnSystem::DROP);
    EXPECT_EQ(t->m_pWordPanel->m_iWordState[0], 0);
    // The drop has already decided this turn, so the turn is reset and touching started again
    // before a word can be chosen.
    t->ResetTurn();
    t->StartTouch();
    const jbVector w2 = t->m_pWordPanel->m_vWordPos[2];
    TouchAt(w2.x, w2.y, [] {});
    EXPECT_EQ(t->GetSelectID(own), 2);
    EXPECT_EQ(t->m_pWordPanel->m_iWordState[2], CWordSelectPanel::WORD_SELECTED);
    EXPECT_EQ(t->m_Choice[2].m_iOpened, 1);

    auto* k = new CTsumikasaneSystem(m_env.Mode());
    k->SetQuestion(&m_q, 41, 0);
    ASSERT_NE(k->m_pWordPanel, nullptr);
    EXPECT_EQ(k->m_iChoiceNum, 4);
    // The sentence gives four slots, yet the count asked for lies between 5 and 8, so it cannot
    // come from the slots on the board.
    EXPECT_GE(k->m_iCorrectNum, 5) << "a word question's count is not held to its choices' correct bits";
    EXPECT_LE(k->m_iCorrectNum, 8);
    k->ShowButtons();
    const jbVector w3 = k->m_pWordPanel->m_vWordPos[3];
    TouchAt(w3.x, w3.y, [] {});
    // The selection is a bit mask here, not a slot number: word 3 gives 1 << 3 = 0x8. Deciding
    // later hands over that same mask.
    EXPECT_EQ(k->GetSelectMask(), 0x8);
    EXPECT_EQ(k->m_pWordPanel->m_iWordState[3], CWordSelectPanel::WORD_SELECTED);
    // Word 0 under the decide button: the touch decides and toggles no word.
    k->m_pWordPanel->m_vWordPos[0] = {890, 650, 0};
    TouchAt(890, 650, [] {});
    EXPECT_EQ(k->GetSelectID(own), 0x8);
    EXPECT_EQ(k->m_pWordPanel->m_iWordState[0], 0);
}

} // namespace

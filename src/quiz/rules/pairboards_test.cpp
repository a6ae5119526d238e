// pairboards_test.cpp -- the doubles answer boards: both halves from the seed whatever the
// generator held (and left as it was), two items a half, the shared wrong words of flag 0x80 and
// its unusable first list, judging and the answer text, the cursor outside the items, and the
// result marks closing once at 72 frames, frame by frame
#include "quiz/rules/pairboards.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "devices/touchpanel.h"
#include "graphicscore/jbrandom.h"
#include "quiz/panels/panels_testing.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "render/sprites/sprite.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/ruleboardsdata.h"

namespace {

// Wrong words start with W and right words with R, and the second letter names the list. A test
// can therefore tell from a word's first two characters whether it is right and which half it came
// from.
const std::vector<std::string> kWrongA = {"WA1", "WA2", "WA3", "WA4"};
const std::vector<std::string> kWrongB = {"WB1", "WB2", "WB3", "WB4"};

class PairBoardTest : public ::testing::Test {
protected:
    // The boards create their sprite groups while they are being constructed, so the layout banks
    // have to be in the environment before a test body declares its first board.
    void SetUp() override
    {
        wzbank::Drive banks;
        wzdev::AddRuleBoardBanks(&banks);
        wzdev::AddQuizScreenBanks(&banks);
        m_env.UseBanks(banks);
    }
    // Choice 0 carries the "|" list of half 0 and choice 1 that of half 1. The flags replace the
    // question's whole flag word, so a later call in the same test starts again from the flags it
    // is given.
    void Question(const std::string& a, const std::string& b, int32_t flags = 0)
    {
        m_q.m_iFlags = flags;
        m_q.SetText("Q");
        m_q.SetText1("A: __ B: __");
        m_q.SetChoiceCount(2);
        m_q.GetChoice(0)->SetText(a.c_str());
        m_q.GetChoice(1)->SetText(b.c_str());
    }
    void Plain(int32_t flags = 0)
    {
        // The two numbers of a list are the row and the column of its blank in the template: half
        // 0 stands at row 1, column 3 and half 1 at row 2, column 9. The own-half test further
        // down works out pixel positions from them.
        Question(QuizPack::BlankList(1, 3, "RA", kWrongA), QuizPack::BlankList(2, 9, "RB", kWrongB), flags);
    }
    paneltest::PanelEnv m_env;
    CQuizQuestion m_q;
};

std::string Text(const PnString& s) { return s.GetText(); }

TEST_F(PairBoardTest, BothBoardsFillTheSameHalvesWhateverTheGeneratorHeldAndLeaveItAsItWas)
{
    Plain();
    for (int32_t seed : {1, -77, 123456}) {
        CPairAnswerBoard a1, a2;
        CPairWordBoard w1, w2;
        jbSetRandomSeed(5);
        // The comma expression seeds with 5 and then takes the first draw as the reference. The
        // line after it seeds with 5 again, so the draw after both SetQuestion calls can equal the
        // reference only if the boards put the generator back.
        const uint32_t next = (jbSetRandomSeed(5), jbRandomInt(1000000));
        jbSetRandomSeed(5);
        a1.SetQuestion(&m_q, seed, 0);
        w1.SetQuestion(&m_q, seed, 0);
        EXPECT_EQ(jbRandomInt(1000000), next) << "the generator goes on as if nothing was drawn";
        // The second pair of boards starts from another generator state and from the other own
        // half. Neither may change which word lands in which place, because two cabinets showing
        // opposite halves must agree on the items.
        jbSetRandomSeed(987654321);
        a2.SetQuestion(&m_q, seed, 1);
        w2.SetQuestion(&m_q, seed, 1);
        for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
            EXPECT_EQ(Text(a1.m_Item[i].m_strText), Text(a2.m_Item[i].m_strText)) << seed << " item " << i;
            EXPECT_EQ(a1.m_Item[i].m_bCorrect, a2.m_Item[i].m_bCorrect) << seed << " item " << i;
            EXPECT_EQ(Text(w1.m_Word[i]), Text(w2.m_Word[i])) << seed << " item " << i;
            EXPECT_EQ(w1.m_aCorrect[i], w2.m_aCorrect[i]) << seed << " item " << i;
        }
        // One right word a half, the others from that half's list.
        for (int32_t h = 0; h < 2; h++) {
            int32_t right = 0;
            for (int32_t i = 0; i < w1.m_iPerHalf; i++) {
                // Half 1 starts at index 3 even when a half has two items, so the index is 3 * h +
                // i and not m_iPerHalf * h + i. With two items a half, the words stand at 0, 1, 3
                // and 4.
                const std::string word = Text(w1.m_Word[3 * h + i]);
                right += w1.m_aCorrect[3 * h + i];
                EXPECT_EQ(word[0], w1.m_aCorrect[3 * h + i] ? 'R' : 'W') << word;
                EXPECT_EQ(word[1], h == 0 ? 'A' : 'B') << word;
            }
            EXPECT_EQ(right, 1);
        }
    }
}

TEST_F(PairBoardTest, TwoItemsAHalfFillItemsZeroOneThreeAndFourOnly)
{
    Plain();
    // The board has its number of items a half as soon as it is constructed, so the level is set
    // before the declaration. Level 0 gives two items and level 1 gives three.
    QuizMgr_SetQuizLevel(0);
    CPairAnswerBoard board;
    ASSERT_EQ(board.m_iHalfNum, 2);
    board.SetQuestion(&m_q, 3, 0);
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        // The third place of either half, index 2 or 5, is the one with i % 3 == 2. With two items
        // a half it must be neither present nor hold a text.
        const bool used = i % 3 != 2;
        EXPECT_EQ(board.m_Item[i].m_bPresent, used ? 1 : 0) << i;
        EXPECT_EQ(board.m_Item[i].m_strText.GetText()[0] != 0, used) << i;
    }
    QuizMgr_SetQuizLevel(1);
    CPairAnswerBoard three;
    EXPECT_EQ(three.m_iHalfNum, 3);
    // The level is kept outside the board and outlives it, so it goes back to 0 for whatever runs
    // next.
    QuizMgr_SetQuizLevel(0);
}

TEST_F(PairBoardTest, JudgeAndAnswerTextFollowThePicks)
{
    Plain();
    CPairAnswerBoard board;
    board.SetQuestion(&m_q, 11, 0);
    // -1 stands for "not found". The loop files each present item under its half (i / 3: items 0-2
    // give 0, items 3-5 give 1), and the last match wins where a half has two wrong words.
    int32_t right[2] = {-1, -1}, wrong[2] = {-1, -1};
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        if (board.m_Item[i].m_bPresent) {
            int32_t* slot = board.m_Item[i].m_bCorrect ? &right[i / 3] : &wrong[i / 3];
            *slot = i;
        }
    }
    // These stop the test before a -1 could be handed to SelectItem as an item number.
    ASSERT_GE(right[0], 0);
    ASSERT_GE(right[1], 0);
    ASSERT_GE(wrong[1], 0);
    char text[PAIRBOARD_TEXT_MAX];
    // Judge answers 4 until both halves have a pick, then 1 for two right words and 2 when at
    // least one is wrong.
    EXPECT_EQ(board.Judge(), 4) << "nothing picked";
    board.SelectItem(right[0]);
    EXPECT_EQ(board.Judge(), 4) << "one pick";
    board.GetAnswerText(board.GetSelectMask(), text);
    EXPECT_STREQ(text, "RA");
    board.SelectItem(right[1]);
    EXPECT_EQ(board.IsPairDecided(), 1);
    EXPECT_EQ(board.Judge(), 1);
    // With one half in the mask the text is the bare word, as above. With both halves it becomes
    // two lines, each led by its label, and the labels are full-width letters rather than ASCII.
    board.GetAnswerText(board.GetSelectMask(), text);
    EXPECT_EQ(std::string(text), "Ａ: RA\nＢ: RB");
    board.ClearPicks();
    board.SelectItem(right[0]);
    board.SelectItem(wrong[1]);
    EXPECT_EQ(board.Judge(), 2);
    // The text follows the mask passed in and not the board's own picks: two items are still
    // picked here, yet mask 0 gives an empty string.
    board.GetAnswerText(0, text);
    EXPECT_STREQ(text, "");
    // The cursor of an item outside 0-5.
    for (int32_t item : {6, -1}) {
        float at[4];
        board.GetItemCursorPos(item, at);
        EXPECT_EQ(at[0], -100.0f);
        EXPECT_EQ(at[1], -100.0f);
        EXPECT_EQ(at[2], 0.0f);
        EXPECT_EQ(at[3], 1.0f);
    }
    board.SelectItem(6); // nothing
    EXPECT_EQ(board.Judge(), 2);
}

// The answer board takes a touch where it began, in the frame it began, as the panel's driver
// reports it: begun then (not yet held), held in the frames after (not begun); 128 pixels either
// side of an item and 32 above and below it, bounds inclusive.
TEST_F(PairBoardTest, TheAnswerBoardTakesATouchInTheFrameItBegins)
{
    Plain();
    CPairAnswerBoard board;
    board.SetQuestion(&m_q, 11, 0);
    int32_t item = -1;
    for (int32_t i = 0; i < PAIRBOARD_ITEMS && item < 0; i++) {
        // The loop condition ends the search at the first present item, since item is then no
        // longer negative.
        item = board.m_Item[i].m_bPresent ? i : -1;
    }
    ASSERT_GE(item, 0);
    const float x = board.m_Item[item].m_vPos[0], y = board.m_Item[item].m_vPos[1];
    CTouchState* s = TouchPanel_Get()->m_pStates[0];
    // The offsets are measured from the item's position. (128, 32) and (-128, -32) lie exactly on
    // the bounds and count as hits, while 129 across or 33 down is one pixel too far. The last
    // case is dead centre but merely held, so it must miss.
    const struct {
        float dx, dy;
        int32_t began, held, hit;
    } cases[] = {{0, 0, 1, 0, item}, {128, 32, 1, 0, item}, {-128, -32, 1, 0, item},
                 {129, 0, 1, 0, -1}, {0, 33, 1, 0, -1},     {0, 0, 0, 1, -1}};
    for (const auto& c : cases) {
        m_env.Touch(x + c.dx, y + c.dy);
        s->began = c.began;
        s->held = c.held;
        EXPECT_EQ(board.HitTest(), c.hit) << c.dx << "," << c.dy << " began " << c.began;
        m_env.Untouch();
    }
}

// The wrong words of a half (items of its state).
std::set<std::string> Wrongs(const CPairWordBoard& b, int32_t h)
{
    std::set<std::string> s;
    for (int32_t i = 0; i < b.m_iPerHalf; i++) {
        if (!b.m_aCorrect[3 * h + i]) {
            s.insert(b.m_Word[3 * h + i].GetText());
        }
    }
    return s;
}
std::set<std::string> Wrongs(const CPairAnswerBoard& b, int32_t h)
{
    std::set<std::string> s;
    for (int32_t i = 0; i < b.m_iHalfNum; i++) {
        if (!b.m_Item[3 * h + i].m_bCorrect) {
            s.insert(b.m_Item[3 * h + i].m_strText.GetText());
        }
    }
    return s;
}

TEST_F(PairBoardTest, FlagEightyOffersTheSameWrongWordsAndAnUnusableFirstListDrawsItsOwn)
{
    // The same wrong list under different right words: the shared positions give the same words.
    Question(QuizPack::BlankList(1, 3, "RA", kWrongB), QuizPack::BlankList(2, 9, "RB", kWrongB), 0x80);
    // Three items a half leave two wrong words in each, which is what the size check of 2 below
    // relies on.
    QuizMgr_SetQuizLevel(1);
    for (int32_t seed : {2, 5, 99, -4}) {
        CPairWordBoard w;
        w.SetQuestion(&m_q, seed, 0);
        EXPECT_EQ(Wrongs(w, 0), Wrongs(w, 1)) << seed;
        EXPECT_EQ(Wrongs(w, 1).size(), 2u) << seed;
        CPairAnswerBoard a;
        a.SetQuestion(&m_q, seed, 0);
        EXPECT_EQ(Wrongs(a, 0), Wrongs(a, 1)) << seed;
    }
    // Half 0's list unusable: half 1 still offers words of its own list, none empty.
    Question("1|2|3", QuizPack::BlankList(2, 9, "RB", kWrongB), 0x80);
    CPairWordBoard w;
    w.SetQuestion(&m_q, 7, 0);
    CPairAnswerBoard a;
    a.SetQuestion(&m_q, 7, 0);
    for (int32_t i = 3; i < 6; i++) {
        // The right word RB and the wrong words WB1 to WB4 all have B as their second character,
        // so this one check accepts any word of half 1's own list and nothing from another list.
        EXPECT_EQ(Text(w.m_Word[i])[1], 'B') << i;
        EXPECT_EQ(Text(a.m_Item[i].m_strText)[1], 'B') << i;
        EXPECT_EQ(Text(w.m_Word[i - 3]), "") << "half 0 keeps no words";
    }
    QuizMgr_SetQuizLevel(0);
}

TEST_F(PairBoardTest, ResultMarksCloseOnceAtSeventyTwoFramesAndAHalfWithoutPickShowsTimeOver)
{
    Plain();
    CPairAnswerBoard board;
    board.SetQuestion(&m_q, 11, 0);
    board.Open();
    int32_t right0 = -1;
    for (int32_t i = 0; i < 3; i++) {
        right0 = board.m_Item[i].m_bCorrect ? i : right0;
    }
    ASSERT_GE(right0, 0);
    // Half 0 gets its right word and half 1 gets nothing, so a single ShowResult call exercises
    // both the right mark and the time-over sign.
    board.SelectItem(right0);
    board.ShowResult();
    EXPECT_EQ(board.m_Mark[0].m_spr.IsVisible(), 1);
    EXPECT_EQ(board.m_sprTimeOver[1].IsVisible(), 1) << "half 1 without a pick";
    EXPECT_EQ(board.m_sprTimeOver[0].IsVisible(), 0);
    EXPECT_EQ(board.m_Item[right0].m_iState, 2) << "not a right pair: the pick fades";
    int32_t closedAt = -1, closings = 0;
    // The loop runs on past frame 72 to frame 100, so a mark that closed a second time would be
    // counted in closings.
    for (int32_t f = 1; f <= 100; f++) {
        m_env.Step();
        // The clip is read before Update so that the change to clip 1 is seen in the frame it
        // happens. Testing for clip 1 alone would count every later frame as another closing.
        const int32_t before = board.m_Mark[0].m_spr.GetClip();
        board.Update();
        if (board.m_Mark[0].m_spr.GetClip() == 1 && before != 1) {
            closedAt = closedAt < 0 ? f : closedAt;
            closings++;
        }
    }
    EXPECT_EQ(closedAt, 72);
    EXPECT_EQ(closings, 1);
}

TEST_F(PairBoardTest, WordBoardJudgesByHalvesAndItsCpuMissPairsAWrongWord)
{
    Plain();
    CPairWordBoard w;
    w.SetQuestion(&m_q, 21, 0);
    int32_t right[2] = {-1, -1}, wrong[2] = {-1, -1};
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
        int32_t* slot = w.m_aCorrect[i] ? &right[i / 3] : &wrong[i / 3];
        *slot = i;
    }
    // Asked for a right answer, the CPU gives the two right words, whatever has or has not been
    // picked on the board.
    EXPECT_EQ(w.GetCpuMask(1), PairBoard_Bit(right[0]) | PairBoard_Bit(right[1]));
    // The CPU's miss is drawn at random on every call, so one sample proves little. Each of the
    // twenty masks must hold at least one wrong word.
    for (int32_t draw = 0; draw < 20; draw++) {
        const int32_t m = w.GetCpuMask(0);
        bool anyWrong = false;
        for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
            anyWrong = anyWrong || ((m & PairBoard_Bit(i)) && !w.m_aCorrect[i]);
        }
        EXPECT_TRUE(anyWrong) << m;
    }
    w.SelectItem(right[0], 1);
    EXPECT_EQ(w.Judge(), 4) << "one half picked";
    w.SelectItem(wrong[1], 1);
    EXPECT_EQ(w.Judge(), 2);
    char text[PAIRBOARD_TEXT_MAX];
    w.GetAnswerText(w.GetSelectMask(), text);
    EXPECT_EQ(std::string(text), "Ａ: RA\nＢ: " + Text(w.m_Word[wrong[1]]));
    float x, y;
    // Indexes 0 to 6 have a position on this board, so 7 is the first one outside and gets the
    // parked position (0, -2000).
    w.GetItemCursorPos(7, &x, &y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, -2000.0f);
}

} // namespace

namespace {

TEST_F(PairBoardTest, TheWordBoardWithTwoItemsAHalfShowsFrameTwoAndIgnoresTheThirdPlaces)
{
    Plain();
    CPairWordBoard w;
    // The count has to change before SetQuestion, which fills that many words a half, and before
    // Open, which picks the position sprite's frame from it.
    w.m_iPerHalf = 2; // as the panel's parameter 10 answers 1
    w.SetQuestion(&m_q, 5, 0);
    w.Open();
    CSprite* pos = w.m_Board.GetSprite(CPairWordBoard::SP_POS);
    ASSERT_NE(pos, nullptr);
    EXPECT_FLOAT_EQ(pos->GetFrame(), 2.0f);
    // Own half 0 holds items 0 and 1, so touching 1 answers as own and touching 4 answers as
    // partner. Items 2 and 5 are the unused third places: they still have a cursor position, but
    // neither hit test may report them.
    const struct {
        int32_t item, own, partner;
    } cases[] = {{1, 1, -1}, {2, -1, -1}, {4, -1, 4}, {5, -1, -1}};
    for (const auto& c : cases) {
        float x, y;
        w.GetItemCursorPos(c.item, &x, &y);
        // GetItemCursorPos returns a point 12 pixels above the item's element, so adding 12 puts
        // the touch back on the element itself.
        m_env.Touch(x, y + 12.0f);
        m_env.Step();
        EXPECT_EQ(w.HitTestOwn(), c.own) << c.item;
        EXPECT_EQ(w.HitTestPartner(), c.partner) << c.item;
        m_env.Untouch();
        m_env.Step();
    }
    EXPECT_EQ(w.IsPresent(2), 0);
    EXPECT_EQ(w.IsPresent(5), 0);
}

TEST_F(PairBoardTest, OwnHalfOneTakesTheSecondBlankTheCoverClipsOfItsSideAndPartnerElementEight)
{
    Plain();
    QuizMgr_SetQuizLevel(1);
    CPairAnswerBoard board;
    // Own half 1 turns the sides round: m_Blank[0] is the own blank and so takes the second list's
    // row and column, while m_Blank[1] takes the first list's.
    board.SetQuestion(&m_q, 9, 1);
    EXPECT_EQ(board.m_iCoverSide, 1);
    EXPECT_FLOAT_EQ(board.m_vPartnerPos[0], wzdev::kPairHalfX[0]) << "element 8";
    EXPECT_FLOAT_EQ(board.m_vPartnerPos[1], wzdev::kPairPartnerY3);
    // The own blank record is half 1's: (column 9, row 2) of the template.
    EXPECT_FLOAT_EQ(board.m_Blank[0].m_vPos[1], 34.0f * 2 + 102.0f);
    EXPECT_FLOAT_EQ(board.m_Blank[1].m_vPos[1], 34.0f * 1 + 102.0f);
    // A template column is 14 pixels wide, so columns 9 and 3 stand 84 pixels apart. The rows are
    // 34 pixels high, which puts the two blanks at y 170 and 136.
    EXPECT_FLOAT_EQ(board.m_Blank[0].m_vPos[0] - board.m_Blank[1].m_vPos[0], 14.0f * (9 - 3));
    board.Open();
    // On side 1 the cover comes in with clip 0 and is queued to go on to clip 4. Close then
    // switches it to clip 2.
    EXPECT_EQ(board.m_sprCover.GetClip(), 0);
    EXPECT_EQ(board.m_sprCover.GetNextClip(), 4);
    board.Close();
    EXPECT_EQ(board.m_sprCover.GetClip(), 2);
    QuizMgr_SetQuizLevel(0);
}

} // namespace

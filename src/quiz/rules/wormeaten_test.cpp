// wormeaten_test.cpp -- the hidden-panel system: the layout from the pattern files and the seed
// (the draws' order, the rows, the fixed last-line panels), hostile pattern data, the scores and
// the CPU's decision, the touches; its screen frame by frame (point digits, panel sprites)
#include "quiz/rules/wormeaten.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/misc/random.h"
#include "graphicscore/jbrandom.h"
#include "quiz/panels/panels_testing.h"
#include "quiz/rules/fastwormeaten.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "render/sprites/sprite.h"
#include "tools/devdata/ruleboardsdata.h"
#include "wormpanelwriter.h"

namespace {

// A real file holding the text, read from its start.
FILE* FileOf(const std::string& text)
{
    // The file goes away when the caller closes it. The rewind is needed because the write leaves
    // the position at the end, where a reader would find nothing.
    FILE* fp = tmpfile();
    fwrite(text.data(), 1, text.size(), fp);
    rewind(fp);
    return fp;
}

// n hiragana (あ...), cycling.
std::string Hiragana(int32_t n)
{
    std::string t;
    for (int32_t i = 0; i < n; i++) {
        t += char(0x82);
        // The trail bytes run from 0xA0 to 0xEF and start over after 80 characters, which stays
        // inside 0x82A0-0x82F1, so each character weighs 1.
        t += char(0xA0 + i % 80);
    }
    return t;
}

// Gives each test a panel environment with the rule boards' banks loaded, and removes the one
// system instance afterwards so that no state passes to the next test.
class WormEatenSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wzbank::Drive banks;
        wzdev::AddRuleBoardBanks(&banks);
        m_env.UseBanks(banks);
    }
    void TearDown() override { Delete_WormEatenSystem(); }
    // The system made anew (the pattern files read again) with this text and seed.
    WormView Make(const std::string& text, int32_t seed)
    {
        // New_WormEatenSystem does nothing while an instance exists, so without this the old
        // system, with its old patterns and opened panels, would be used again.
        Delete_WormEatenSystem();
        m_env.Step();
        New_WormEatenSystem(m_env.Mode());
        m_question.SetText(text.c_str());
        WormEatenSystem_SetQuestion(&m_question, seed);
        WormView v{};
        EXPECT_EQ(WormEatenSystem_View(&v), 1);
        return v;
    }
    // Replaces both pattern files. Call it before Make, since a system that already exists keeps
    // the patterns it was made with.
    void Patterns(const std::string& rows, const std::string& sets)
    {
        QuizPack::WriteFile(m_env.Host("/data/wormpanel/wormptn1.txt"), rows);
        QuizPack::WriteFile(m_env.Host("/data/wormpanel/wormptn2.txt"), sets);
    }
    paneltest::PanelEnv m_env;
    CQuizQuestion m_question;
};

// The layout the development patterns give, computed from the writer's tables and the draws in
// the stated order: the row (1 draw), a set per line (4 draws), then the open order's shuffle.
struct Expected {
    int32_t start[8] = {}, length[8] = {}, order[8] = {};
};
// A second computation of the layout, to compare with what the system reports. The number and
// order of the draws are part of the result: one draw more or less shifts everything after it,
// down to the open order.
Expected DevLayout(int32_t chars, int32_t seed)
{
    const std::vector<QuizPack::WormRow> rows = QuizPack::DevWormRows();
    const std::vector<QuizPack::WormSet> sets = QuizPack::DevWormSets();
    Expected e;
    jbSetRandomSeed(uint64_t(int64_t(seed)));
    // Drawn before the rows are searched, so one draw is used up even when no row matches the
    // length.
    const int32_t r = int32_t(jbRandomInt(3));
    std::vector<const QuizPack::WormRow*> match;
    for (const auto& row : rows) {
        if (row.length == chars) {
            match.push_back(&row);
        }
    }
    // With fewer matching rows than the drawn number needs, the first row of the table is used,
    // whatever its length.
    const QuizPack::WormRow& row = r < int32_t(match.size()) ? *match[size_t(r)] : rows[0];
    int32_t n = 0;
    for (int32_t line = 0; line < 4; line++) {
        const int32_t c = row.counts[size_t(line)];
        // Each line costs one draw, even a line with no panels. Three panels are special: texts
        // below 46 characters choose among the first five sets of that count, longer ones among
        // numbers 5-8; other counts choose among 0-8.
        const int32_t k =
            c == 3 ? (chars >= 46 ? int32_t(jbRandomInt(4)) + 5 : int32_t(jbRandomInt(5))) : int32_t(jbRandomInt(9));
        std::vector<const QuizPack::WormSet*> same;
        for (const auto& s : sets) {
            if (s.count == c) {
                same.push_back(&s);
            }
        }
        const QuizPack::WormSet& set = k < int32_t(same.size()) ? *same[size_t(k)] : sets[0];
        for (int32_t i = 0; i < c; i++) {
            e.start[n + i] = line * 15 + set.pairs[size_t(2 * i)];
            e.length[n + i] = set.pairs[size_t(2 * i + 1)];
        }
        // Panels are numbered on across the lines. The arrays hold eight, so the development rows
        // must not ask for more, which the last test of the file checks.
        n += c;
    }
    WzMisc::RandomIndexTable(e.order, 8);
    return e;
}

TEST_F(WormEatenSystemTest, TwoInstancesLayTheSamePanelsInTheDrawOrderWhateverTheGeneratorHeld)
{
    for (int32_t seed : {4321, -7, 100}) {
        // The generator is left in a different state before each of the two systems, so equal
        // layouts show that the question's seed alone decides them. One of the seeds is negative
        // to cover its conversion to 64 bits.
        jbSetRandomSeed(12345);
        const WormView a = Make(Hiragana(32), seed);
        jbSetRandomSeed(999);
        const WormView b = Make(Hiragana(32), seed);
        const Expected e = DevLayout(32, seed);
        for (int32_t p = 0; p < WORM_PANELS; p++) {
            EXPECT_EQ(a.start[p], b.start[p]) << seed << " panel " << p;
            EXPECT_EQ(a.length[p], b.length[p]) << seed << " panel " << p;
            EXPECT_EQ(a.order[p], b.order[p]) << seed << " panel " << p;
            EXPECT_EQ(a.start[p], e.start[p]) << seed << " panel " << p;
            EXPECT_EQ(a.length[p], e.length[p]) << seed << " panel " << p;
            EXPECT_EQ(a.order[p], e.order[p]) << seed << " panel " << p;
            EXPECT_EQ(a.closed[p], 1);
        }
    }
}

TEST_F(WormEatenSystemTest, RowsFollowTheLengthBetweenOneAndSixAndEighteenKeepPanelSevenOnTheSecondLine)
{
    const struct {
        int32_t chars, rows;
    } cases[] = {{0, 1}, {1, 1}, {15, 1}, {16, 2}, {30, 2}, {31, 3}, {90, 6}, {120, 6}};
    // The pairs sit on the edges: 15 fills one line and 16 begins a second, 90 fills six, and 120
    // would need eight but is held at six. An empty text still has one row.
    for (const auto& c : cases) {
        EXPECT_EQ(Make(Hiragana(c.chars), 1).rows, c.rows) << c.chars << " characters";
    }
    // The second line of 18 characters holds just positions 15, 16 and 17; panel 7 is expected on
    // the first two of them for any seed.
    for (int32_t seed : {1, 2, 3, 77, -5}) {
        const WormView v = Make(Hiragana(18), seed);
        EXPECT_EQ(v.start[7], 15) << seed;
        EXPECT_EQ(v.length[7], 2) << seed;
    }
    // Line feeds are dropped and do not count.
    EXPECT_EQ(Make(Hiragana(15) + "\n" + Hiragana(1), 1).charaLength, 16);
}

// The weights by the character table, for the open score (kanji only in 0x889F-0x9872).
int32_t OpenWeight(uint8_t lead, uint8_t trail)
{
    // Written out separately from WormEaten_CharWeight, so that the expected sums do not come from
    // the code under test.
    const int32_t c = lead << 8 | trail;
    return c >= 0x82A0 && c <= 0x82F1                                     ? 1
           : (c >= 0x8340 && c <= 0x8396) || (c >= 0x824F && c <= 0x8258) ? 2
           : c >= 0x889F && c <= 0x9872                                   ? 3
                                                                          : 0;
}

TEST_F(WormEatenSystemTest, OpeningAPanelAddsTheWeightsItUncoversAndAllOpenEqualsTheTotal)
{
    // Hiragana, katakana, digits and a kanji in range: "あアア０亜" repeated to 30 characters.
    std::string text;
    // One unit weighs 1 + 2 + 2 + 2 + 3 = 10 and takes 10 bytes, so six units fill the 60 bytes
    // and the total is 60.
    const char* unit = "あアア０亜";
    while (text.size() < 60) {
        text += unit;
    }
    WormView v = Make(text, 4321);
    int32_t total = 0;
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        total += OpenWeight(uint8_t(text[i]), uint8_t(text[i + 1]));
    }
    // The open weights can stand in for the total ones here because the text's kanji lies in the
    // range where both agree.
    EXPECT_EQ(v.totalScore, total);
    int32_t closed[WORM_PANELS];
    for (int32_t p = 0; p < WORM_PANELS; p++) {
        closed[p] = 1;
    }
    for (int32_t n = 0; n < WORM_PANELS; n++) {
        const int32_t before = v.openScore;
        // Marked open before the gain is summed, or the panel would count as still covering its
        // own characters.
        closed[n] = 0;
        int32_t gain = 0;
        for (int32_t c = v.start[n]; c < v.start[n] + v.length[n]; c++) {
            bool still = false;
            for (int32_t p = 0; p < WORM_PANELS; p++) {
                // Where panels overlap, a character adds its weight just once, when the last panel
                // over it opens.
                still = still || (closed[p] && v.start[p] <= c && c < v.start[p] + v.length[p]);
            }
            // The second condition keeps the reads inside the text should a panel reach past its
            // end.
            if (!still && 2 * c + 1 < int32_t(text.size())) {
                gain += OpenWeight(uint8_t(text[size_t(2 * c)]), uint8_t(text[size_t(2 * c + 1)]));
            }
        }
        WormEatenSystem_OpenPanel(n);
        WormEatenSystem_View(&v);
        EXPECT_EQ(v.openScore - before, gain) << "panel " << n;
    }
    // Holds because this text has no kanji outside 0x889F-0x9872; one that only the total counts
    // would leave the open score short.
    EXPECT_EQ(v.openScore, v.totalScore);
    EXPECT_EQ(WormEatenSystem_IsAllOpen(), 1);
}

TEST_F(WormEatenSystemTest, WithoutAWeightedCharacterTheCpuAnswersInsteadOfDividingByZero)
{
    // Full-width question marks weigh nothing; every CPU parameter is 0: the CPU never holds back.
    std::string text;
    for (int32_t i = 0; i < 10; i++) {
        text += "？";
    }
    const WormView v = Make(text, 1);
    ASSERT_EQ(v.totalScore, 0);
    // Checked first because a CPU that holds back returns 0 before the total is looked at, and the
    // last expectation would then say nothing about the division.
    ASSERT_EQ(v.holdBack, 0);
    EXPECT_EQ(WormEatenSystem_IsCpuAnswer(), 1);
}

TEST_F(WormEatenSystemTest, PatternReadersStopAtTheFirstBadLineAndKeepTheLowEightBits)
{
    const struct {
        const char* what;
        std::string text;
        int32_t rows;
    } cases[] = {
        {"three good lines, then a bad one", "1,2,3,4,5\n6,7,8,9,10\n11,12,13,14,15\nx,1,2,3,4\n16,1,1,1,1\n", 3},
        {"a short line", "1,2,3,4,5\n6,7,8\n", 1},
        {"white space before numbers", "  1, 2,\n 3,4 ,5\n", 1},
        {"empty", "", 0},
    };
    for (const auto& c : cases) {
        FILE* fp = FileOf(c.text);
        WormRowData rows[4] = {};
        EXPECT_EQ(WormEaten_ReadRows(fp, rows, 4), c.rows) << c.what;
        fclose(fp);
    }
    std::string big;
    // 200 lines are more than the 129 records allowed, so the reader has to stop at the limit and
    // not at the end of the file.
    for (int32_t i = 0; i < 200; i++) {
        big += "300,-1,128,2,3\n";
    }
    FILE* fp = FileOf(big);
    // One record more than the reader is told of; it must still be zero afterwards, which shows
    // that nothing was written past the limit.
    WormRowData rows[WORM_ROW_RECORDS + 1] = {};
    EXPECT_EQ(WormEaten_ReadRows(fp, rows, WORM_ROW_RECORDS), WORM_ROW_RECORDS) << "no more than the records";
    fclose(fp);
    EXPECT_EQ(rows[WORM_ROW_RECORDS].length, 0);
    // 300 is 0x12C, so its low byte is 0x2C, or 44. In the signed fields -1 stays -1, and 128 is
    // 0x80, which reads back as -128.
    EXPECT_EQ(uint8_t(rows[0].length), 300 & 0xFF);
    EXPECT_EQ(rows[0].count[0], -1);
    EXPECT_EQ(rows[0].count[1], int8_t(-128));
}

TEST_F(WormEatenSystemTest, HostilePatternsNeverPlaceMoreThanEightPanelsOrLeaveTheLine)
{
    // Seven panels on each of the four lines, starts outside the line, lengths past its end.
    Patterns("60,7,7,7,7\n", "7,0,20,-3,4,10,9,14,5,5,-2,1,1,200,3,2,2\n");
    const WormView v = Make(Hiragana(60), 3);
    for (int32_t p = 0; p < WORM_PANELS; p++) {
        // Checked within the line: the start's column plus the length may reach 15 but not pass
        // it.
        EXPECT_LE(v.start[p] % 15 + v.length[p], 15) << p;
        EXPECT_GE(v.length[p], 0) << p;
    }
    EXPECT_EQ(v.start[1], 0);
    EXPECT_EQ(v.length[1], 0) << "a start before the line places nothing";
    // Pair 10,9 would end at column 19, so just the 5 columns from 10 to 14 remain.
    EXPECT_EQ(v.start[2], 10);
    EXPECT_EQ(v.length[2], 5) << "cut at the line's end";
}

TEST_F(WormEatenSystemTest, ATouchOverTwoClosedPanelsTakesTheHigherAndAnOpenPanelTakesNone)
{
    // Two panels on line 0 that overlap at columns 3-4.
    Patterns("10,2,0,0,0\n10,2,0,0,0\n10,2,0,0,0\n", "2,0,5,3,5,0,0,0,0,0,0,0,0,0,0,0,0\n");
    Make(Hiragana(10), 9);
    WormEatenSystem_SetPhase(1);
    const float x = 280.0f + 3.5f * 32.0f, y = 155.0f;
    m_env.Touch(x, y);
    m_env.Step();
    EXPECT_EQ(WormEatenSystem_GetSelect(), 1);
    WormEatenSystem_OpenPanel(1);
    m_env.Step();
    // OpenPanel has reset the selection to WORM_NO_SELECT, so the 0 must come from a new hit on
    // panel 0 in this step.
    EXPECT_EQ(WormEatenSystem_GetSelect(), 0) << "the open panel no longer takes the touch";
    WormEatenSystem_OpenPanel(0);
    m_env.Step();
    EXPECT_EQ(WormEatenSystem_HasSelect(), 0);
    m_env.Untouch();
    m_env.Step();
}

TEST_F(WormEatenSystemTest, TheAnswerAndPassButtonsTakeTouchesOnlyWhileActiveInTheOwnChoice)
{
    Make(Hiragana(32), 1);
    float r[4];
    WormEatenSystem_SetPhase(3);
    WormEatenSystem_ButtonRect(1, r);
    m_env.Tap((r[0] + r[2]) / 2, (r[1] + r[3]) / 2);
    // The phase is right and the tap is on the button, so the missing ShowButtons is the one
    // reason for it to be ignored.
    EXPECT_EQ(WormEatenSystem_IsDecided(), 0) << "buttons not shown";
    WormEatenSystem_ShowButtons();
    WormEatenSystem_ButtonRect(0, r);
    m_env.Tap((r[0] + r[2]) / 2, (r[1] + r[3]) / 2);
    EXPECT_EQ(WormEatenSystem_IsDecided(), 1);
    // 0 is also the value before any choice, so this means pass only together with the decision
    // checked just above.
    EXPECT_EQ(WormEatenSystem_GetChoice(), 0);
    EXPECT_EQ(WormEatenSystem_Sprite(WORM_SPR_PASS)->GetClip(), 3) << "the pressed clip";
    WormEatenSystem_ButtonRect(1, r);
    m_env.Tap((r[0] + r[2]) / 2, (r[1] + r[3]) / 2);
    // A later tap on the other button replaces the choice already made, as the phase has not
    // changed.
    EXPECT_EQ(WormEatenSystem_GetChoice(), 1);
}

TEST_F(WormEatenSystemTest, PointDigitsShowTheMultiplierTimesTenAndTheHundredsStayHidden)
{
    // A rate of 2.5 is shown as 25, so the tens digit is 2 and the ones digit 5; 1.0 is shown as
    // 10.
    const struct {
        float rate;
        int32_t ones, tens;
    } cases[] = {{1.0f, 0, 1}, {2.5f, 5, 2}, {1.5f, 5, 1}};
    for (const auto& c : cases) {
        // The scale is set before the system is made, so the new board is built with it.
        QuizMgr_SetScoreScale(c.rate);
        Make(Hiragana(20), 1);
        const CSprite* ones = WormEatenSystem_Sprite(WORM_SPR_DIGIT, 0);
        const CSprite* tens = WormEatenSystem_Sprite(WORM_SPR_DIGIT, 1);
        const CSprite* hundreds = WormEatenSystem_Sprite(WORM_SPR_DIGIT, 2);
        ASSERT_NE(ones->GetAnimation(), nullptr);
        EXPECT_EQ(ones->GetElementValues(0)->user[0], c.ones) << c.rate;
        EXPECT_EQ(tens->GetElementValues(0)->user[0], c.tens) << c.rate;
        EXPECT_EQ(ones->IsVisible(), 1);
        EXPECT_EQ(tens->IsVisible(), 1);
        EXPECT_EQ(hundreds->IsVisible(), 0) << c.rate;
        EXPECT_EQ(ones->GetClip(), 0);
    }
    // The scale is kept outside the fixture, so it is put back for the tests that follow.
    QuizMgr_SetScoreScale(1.0f);
}

TEST_F(WormEatenSystemTest, PanelsOfLengthOneOrSevenHaveNoSpriteButStayClosedAndTouchable)
{
    Patterns("15,3,0,0,0\n15,3,0,0,0\n15,3,0,0,0\n", "3,0,1,2,7,10,3,0,0,0,0,0,0,0,0,0,0\n");
    const WormView v = Make(Hiragana(15), 5);
    ASSERT_EQ(v.length[0], 1);
    ASSERT_EQ(v.length[1], 7);
    ASSERT_EQ(v.length[2], 3);
    EXPECT_EQ(WormEatenSystem_Sprite(WORM_SPR_PANEL, 0)->GetAnimation(), nullptr);
    EXPECT_EQ(WormEatenSystem_Sprite(WORM_SPR_PANEL, 1)->GetAnimation(), nullptr);
    EXPECT_NE(WormEatenSystem_Sprite(WORM_SPR_PANEL, 2)->GetAnimation(), nullptr);
    EXPECT_EQ(WormEatenSystem_IsClosed(1), 1);
    WormEatenSystem_SetPhase(1);
    // The left edge of column 5, at x 440, inside panel 1, which spans columns 2-8. Selecting it
    // shows that the touch test goes by the panel's position and not by a sprite.
    m_env.Touch(280.0f + 5.0f * 32.0f, 155.0f);
    m_env.Step();
    EXPECT_EQ(WormEatenSystem_GetSelect(), 1);
    m_env.Untouch();
    m_env.Step();
    // A text of three rows: cover clip 5, base clip 4 queued, arrow clip 5.
    Make(Hiragana(40), 5);
    WormEatenSystem_ShowArrow();
    EXPECT_EQ(WormEatenSystem_Sprite(WORM_SPR_COVER)->GetClip(), 5);
    EXPECT_EQ(WormEatenSystem_Sprite(WORM_SPR_BASE)->GetNextClip(), 4);
    EXPECT_EQ(WormEatenSystem_Sprite(WORM_SPR_ARROW)->GetNextClip(), 2);
}

TEST_F(WormEatenSystemTest, HidingTheButtonsDuringAPressLetsThePressFinish)
{
    Make(Hiragana(20), 1);
    WormEatenSystem_ShowButtons();
    WormEatenSystem_PressButton(1);
    // Comes straight after the press, with no frame between: the pressed button keeps its press
    // clip and has the leaving clip queued behind it.
    WormEatenSystem_HideButtons();
    const CSprite* answer = WormEatenSystem_Sprite(WORM_SPR_ANSWER);
    const CSprite* pass = WormEatenSystem_Sprite(WORM_SPR_PASS);
    EXPECT_EQ(answer->GetClip(), 3);
    EXPECT_EQ(answer->GetNextClip(), 1);
    EXPECT_EQ(pass->GetClip(), 1) << "the other leaves at once";
    // Enough frames for the press clip and the leaving clip after it to run out; both buttons must
    // be gone by then.
    m_env.Step(80);
    EXPECT_EQ(answer->IsVisible(), 0);
    EXPECT_EQ(pass->IsVisible(), 0);
}

} // namespace

namespace {

// The weights against glibc's iconv: every two-byte CP932 character, classed by its Unicode code
// point (the total score's kanji by their lead byte: 0x88-0x9F, 0xE0-0xEA, 0xF0-0xF3, 0xFA-0xFC);
// the technical buzzer's hidden panels weigh as the total score does.
TEST(WormEatenWeights, EveryCharacterWeighsAsItsUnicodeClassSays)
{
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    // The converter depends on the system's installation, so the test is skipped and not failed
    // when it is absent.
    if (cd == iconv_t(-1)) {
        GTEST_SKIP() << "no CP932 converter";
    }
    int32_t checked = 0;
    for (int32_t lead = 0x81; lead <= 0xFC; lead++) {
        if (lead >= 0xA0 && lead <= 0xDF) {
            continue; // one-byte katakana
        }
        for (int32_t trail = 0x40; trail <= 0xFC; trail++) {
            char in[2] = {char(lead), char(trail)};
            uint32_t out = 0;
            char* ip = in;
            char* op = reinterpret_cast<char*>(&out);
            size_t il = 2, ol = 4;
            // A call without input resets the converter, so that a pair it rejected cannot affect
            // the next one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            // Pairs that are not characters are passed over. A remaining output size other than 0
            // means that the pair did not give exactly one four-byte code point.
            if (iconv(cd, &ip, &il, &op, &ol) == size_t(-1) || ol != 0) {
                continue;
            }
            const bool hira = out >= 0x3042 && out <= 0x3093; // あ-ん
            const bool kata = out >= 0x30A1 && out <= 0x30F6; // ァ-ヶ
            const bool digit = out >= 0xFF10 && out <= 0xFF19;
            const bool ideograph = out >= 0x4E00 && out <= 0x9FFF;
            // The open score counts the first level's kanji (0x889F-0x9872); every ideograph there is
            // one, the symbol-row ideographs (0x8157 ...) and the second level are not.
            const int32_t code = lead << 8 | trail;
            const bool first = code >= 0x889F && code <= 0x9872;
            // Reads as an implication: each character in the first-level range must be an
            // ideograph, while ideographs outside the range are allowed.
            EXPECT_TRUE(!first || ideograph) << std::hex << code;
            const int32_t open = hira ? 1 : kata || digit ? 2 : ideograph && first ? 3 : 0;
            const bool kanjiLead = (lead >= 0x88 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEA) ||
                                   (lead >= 0xF0 && lead <= 0xF3) || (lead >= 0xFA && lead <= 0xFC);
            // The total goes by the lead byte alone, so a character that is no ideograph but has
            // such a lead byte still weighs 3.
            const int32_t total = hira ? 1 : kata || digit ? 2 : kanjiLead ? 3 : 0;
            EXPECT_EQ(WormEaten_CharWeight(uint8_t(lead), uint8_t(trail), 1), open) << std::hex << lead << trail;
            EXPECT_EQ(WormEaten_CharWeight(uint8_t(lead), uint8_t(trail), 0), total) << std::hex << lead << trail;
            EXPECT_EQ(FastWormEatenSystem_CharWeight(in), total) << std::hex << lead << trail;
            checked++;
        }
    }
    iconv_close(cd);
    // Without this a converter that rejected nearly everything would let the loop pass with hardly
    // a comparison made.
    EXPECT_GT(checked, 7000) << "the converter knows the kanji rows";
}

} // namespace

namespace {

TEST(WormPatternWriter, TheDevelopmentPatternsReadWholeAndFitTheBoard)
{
    // The writer's text goes through the real readers, so a format that the two sides understand
    // differently shows up as a wrong record count.
    const std::string rowsText = QuizPack::WormRowsText(QuizPack::DevWormRows());
    const std::string setsText = QuizPack::WormSetsText(QuizPack::DevWormSets());
    WormRowData rows[WORM_ROW_RECORDS] = {};
    WormSetData sets[WORM_SET_RECORDS] = {};
    FILE* fp = FileOf(rowsText);
    EXPECT_EQ(WormEaten_ReadRows(fp, rows, WORM_ROW_RECORDS), WORM_ROW_RECORDS);
    fclose(fp);
    fp = FileOf(setsText);
    EXPECT_EQ(WormEaten_ReadSets(fp, sets, WORM_SET_RECORDS), WORM_SET_RECORDS);
    fclose(fp);
    int32_t setsOfCount[8] = {};
    for (const WormSetData& s : sets) {
        // These two stop the test before the count is used as an index into the eight entries of
        // setsOfCount.
        ASSERT_GE(s.count, 1);
        ASSERT_LE(s.count, 7);
        setsOfCount[s.count]++;
        for (int32_t i = 0; i < s.count; i++) {
            EXPECT_GE(s.pair[i][0], 0);
            EXPECT_GE(s.pair[i][1], 2);
            // A panel may end at column 15 at most, so no development set depends on being cut at
            // the line's end.
            EXPECT_LE(s.pair[i][0] + s.pair[i][1], 15);
            // Also requires the pairs to run from left to right: each starts at or after the end
            // of the one before.
            EXPECT_TRUE(i == 0 || s.pair[i][0] >= s.pair[i - 1][0] + s.pair[i - 1][1]) << "no overlap";
        }
    }
    for (const WormRowData& r : rows) {
        int32_t panels = 0;
        for (int32_t line = 0; line < 4; line++) {
            panels += r.count[line];
            // The set draw goes up to 8, so with fewer than nine sets of a count some draws would
            // fall back to the first set of the table, as in DevLayout.
            EXPECT_TRUE(r.count[line] == 0 || setsOfCount[r.count[line]] >= 9) << "nine sets to draw from";
        }
        EXPECT_LE(panels, 8) << int32_t(r.length);
    }
}

} // namespace

// quizchikin_test.cpp -- the closest-number race: the answer's placement from the record, the
// value texts, the scoring of both guesses, the roulette's stop, the ten presses, the CPU's count
// and a rival count off the cells
#include "quiz/modes/quizchikin.h"

#include <gtest/gtest.h>

#include "game/gamemgr_testing.h"

#include <cstring>
#include <string>

#include "quiz/modes/racemodes_testing.h"
#include "render/text/fontprint.h"
#include "testing/screenkit.h"
#include "tools/devdata/chikindata.h"

namespace {

using racetest::C;
using racetest::RaceEnv;

TEST(ChikinPlacement, TheAnswerLandsOnACellAsTheRulesPlaceIt)
{
    struct Case {
        const char* record;
        int32_t start, steps;
    } cases[] = {
        {"x,8,1,-1,-1,-1,0", 0, 8},     // a step of 1: the start from the answer's last digit
        {"x,30,10,-1,-1,-1,0", 0, 3},   // digit 3
        {"x,100,10,-1,-1,-1,0", 0, 10}, // digit 0: ten steps below
        {"x,60,7,-1,-1,5,0", 11, 7},    // a fixed start moves to put the answer on a cell
        {"x,37,5,-1,-1,10,0", 12, 5},
        {"x,5,10,-1,-1,-1,0", 5, 0},  // below one step: no placement holds, no cell is the answer
        {"x,45,5,50,40,-1,0", 40, 1}, // a top below lowest + 10 steps fixes the start at the lowest
        // An answer below the lowest start the rules reach: under the first cell, never a count
        // below 0.
        {"x,0,5,5,50,50,0", 5, 0},
        {"x,0,3,-1,-1,10,0", 3, 0},
    };
    for (const Case& c : cases) {
        ChikinPlacement p;
        Chikin_ReadRecord(c.record, &p);
        Chikin_Place(&p);
        EXPECT_EQ(p.start, c.start) << c.record;
        EXPECT_EQ(p.steps, c.steps) << c.record;
        if (p.steps > 0) {
            EXPECT_EQ(p.start + p.steps * p.step, p.answer) << c.record;
        }
    }
    ChikinPlacement p;
    Chikin_ReadRecord("x,12", &p);
    EXPECT_EQ(p.step, 1) << "missing fields: step at least 1";
    EXPECT_EQ(p.top, -1);
    EXPECT_EQ(p.lowest, -1);
    EXPECT_EQ(p.fixedStart, -1);
    EXPECT_EQ(p.decimals, 0);
    Chikin_ReadRecord("x,99999999,-5,7,7,7,9", &p);
    EXPECT_EQ(p.answer, 999999);
    EXPECT_EQ(p.step, 1);
    EXPECT_EQ(p.decimals, 3);
}

TEST(ChikinGauge, ValueTextsMarkTheStepsDigitPlaceThePointAndStayInTheirBuffer)
{
    char out[64];
    CChikinGauge::FormatValue(123, -1, 0, 10, 3, nullptr, nullptr, 0, out, sizeof out);
    EXPECT_STREQ(out, "1\x18"
                      "12\x18"
                      "23")
        << "the tens digit in colour 3's markup";
    CChikinGauge::FormatValue(5, -1, 2, 7, 0, "$", "kg", 0, out, sizeof out);
    EXPECT_STREQ(out, "$０.05kg") << "digits after the point are written as 0";
    CChikinGauge::FormatValue(7, 0, 0, 10, 0, nullptr, nullptr, 0, out, sizeof out);
    EXPECT_STREQ(out, " 7") << "one space for the digit fewer than the widest cell (100)";
    // The widest cell of the largest record has eight digits: the text stays in its buffer.
    char small[8];
    memset(small, 'z', sizeof small);
    CChikinGauge::FormatValue(10999989, 999999, 3, 999999, 2, "prefix", "suffix", 1, small, sizeof small);
    EXPECT_EQ(strlen(small), 7u);
    CChikinGauge::FormatValue(10999989, -1, 0, 1, 0, nullptr, nullptr, 0, out, sizeof out);
    EXPECT_STREQ(out, "10999989");
}

class ChikinQuiz : public ::testing::Test {
protected:
    CQuizChikin* Start(const char* record, int32_t seed = 1000)
    {
        QuizPack::Question q;
        q.texts[0] = "いくつ？";
        q.choices = {C(0, record)};
        m_env.Questions({q}, {1});
        m_env.Kind(9);
        m_env.CpuRival();
        return m_env.Make<CQuizChikin>(seed);
    }
    int32_t Wait(CQuizChikin* m, int32_t state, int32_t max = 2000)
    {
        return m_env.StepUntil([&] { return m->GetState() == state; }, max);
    }
    // Presses n times, then lets the time run out.
    void Count(CQuizChikin* m, int32_t n)
    {
        ASSERT_GE(Wait(m, CHIKIN_PRESS), 0);
        for (int32_t i = 0; i < n; i++) {
            m_env.Press();
            m_env.Step(2); // held one frame, released the next
        }
    }
    RaceEnv m_env;
};

TEST_F(ChikinQuiz, CloserFromBelowWinsOverNeverWinsAnExactHitEarnsFive)
{
    struct Case {
        int32_t own, rival; // steps is 8
        int32_t result, outcome, myScore, rivalScore, ownAccount, rivalAccount;
        const char* log;
    } cases[] = {
        {8, 7, 1, 1, 5, 0, 10, 0, "-R 8,8,7"},  // exact and closer: 5 and 10
        {6, 7, 2, 2, 0, 0, 0, 10, "-R 8,6,7"},  // the rival closer
        {9, 3, 2, 2, 0, 0, 0, 10, "-R 8,9,3"},  // over never wins
        {9, 10, 0, 8, 0, 0, 0, 0, "-R 8,9,10"}, // both over: a draw
        {8, 8, 0, 8, 5, 5, 0, 0, "-R 8,8,8"},   // both exact: a draw, both bonuses
    };
    for (const Case& c : cases) {
        GameMgr_SetMyScore(0);
        GameMgr_SetRivalScore(0);
        CQuizChikin* m = Start("0,8,1,-1,-1,-1,0");
        ASSERT_EQ(m->m_Place.steps, 8);
        Count(m, c.own);
        ASSERT_GE(Wait(m, CHIKIN_EXCHANGE), 0);
        m->m_Rival.count = c.rival; // the CPU's draw replaced by the case's count
        ASSERT_GE(Wait(m, CHIKIN_RESULT), 0);
        m_env.Step();
        EXPECT_EQ(m->m_Own.count, c.own);
        EXPECT_EQ(m_env.Result(), c.result) << c.log;
        EXPECT_EQ(g_pGameMgr->m_QuizOutcome, c.outcome) << c.log;
        EXPECT_EQ(GameMgr_GetMyScore(), c.myScore) << c.log << ": the exact bonus, kind 4";
        EXPECT_EQ(GameMgr_GetRivalScore(), c.rivalScore) << c.log;
        EXPECT_EQ(m_env.OwnAccount(), c.ownAccount) << c.log << ": the win, kind 3";
        EXPECT_EQ(m_env.RivalAccount(), c.rivalAccount) << c.log;
        EXPECT_TRUE(m_env.Logged(c.log));
        m->Kill();
        m_env.Step();
        m_env.Mgr()->m_aAccum[0] = m_env.Mgr()->m_aAccum[1] = 0;
    }
}

// In the reveal mode the answer comes as one text texture (its value, orange over white, fading in
// from double size) with the question's prefix right-aligned before it and its suffix after it,
// both 40 high, bottom-aligned on y 271.
TEST_F(ChikinQuiz, TheRevealedAnswerStandsBetweenItsPrefixAndSuffix)
{
    QuizPack::Question q;
    q.texts[0] = "いくつ？";
    q.texts[2] = "約";     // 2 bytes: (2 x 36 / 2 + 8) / 2 = 22
    q.texts[3] = "個ほど"; // 6 bytes: 58, so the pair sits 36 to the left
    q.choices = {C(0, "0,8,1,-1,-1,-1,0")};
    m_env.Questions({q}, {1});
    m_env.Kind(9);
    m_env.CpuRival();
    CQuizChikin* m = m_env.Make<CQuizChikin>(1000);
    m->m_iRevealMode = 1; // as at quiz level 0
    Count(m, 3);
    ASSERT_GE(Wait(m, CHIKIN_JUDGE), 0);
    wztest::TextRecorder text;
    m_env.Step(3);
    const int32_t w = m->m_AnswerTex.textWidth < 540 ? m->m_AnswerTex.textWidth : 540;
    const int32_t g = 22 - 58;
    int32_t prefix = 0, suffix = 0, value = 0;
    for (const FontPrintCall& p : text.Prints()) {
        prefix +=
            p.text == "約" && p.x == g - w / 2 + 504 && p.y == 271 && p.hAlign == 2 && p.vAlign == 2 && p.height == 40
                ? 1
                : 0;
        suffix += p.text == "個ほど" && p.x == g + w / 2 + 520 && p.y == 271 && p.hAlign == 0 && p.vAlign == 2 ? 1 : 0;
        value += p.text.find('8') != std::string::npos && p.y == 236 ? 1 : 0;
    }
    EXPECT_GT(prefix, 0);
    EXPECT_GT(suffix, 0);
    EXPECT_EQ(value, 0) << "the value is the texture's, not a printed text";
    EXPECT_EQ(m->m_AnswerTex.colourA & 0xFFFFFFu, 0xFFC000u) << "orange on top";
    EXPECT_EQ(m->m_AnswerTex.colourB & 0xFFFFFFu, 0xFFFFFFu) << "white below";
    EXPECT_GT(m->m_AnswerTex.scaleY, 1.0f) << "still shrinking while it fades in";
}

// The development data's gauge: the boards and their cells where they stand, each cell's value on
// it, the OK button (the own press indicator) where its touch group takes it, which decides once a
// cell is lit.
TEST_F(ChikinQuiz, TheGaugeStandsOnItsBoardsAndItsOkButtonDecidesWhereItIsDrawn)
{
    wzbank::Drive banks;
    wzdev::AddChikinBanks(&banks);
    m_env.UseBanks(banks);
    std::vector<QuizPack::TouchGroup> groups = QuizPack::PanelTouchGroups();
    groups.push_back(wzdev::ChikinTouchGroup());
    m_env.Screen().UseTouchAreas(groups);
    CQuizChikin* m = Start("0,8,1,-1,-1,-1,0");
    ASSERT_GE(Wait(m, CHIKIN_PRESS), 0);
    m_env.Press();
    m_env.Step(2);
    ASSERT_EQ(m->m_Own.count, 1);
    const wztest::SpriteRecorder& drawn = m_env.Screen().Sprites();
    const auto at = [](float x, float y) { return std::make_pair(int32_t(x), int32_t(y)); };
    EXPECT_EQ(wztest::DrawnAt(drawn, *m->m_Gauge.GetSprite(1)), at(wzdev::kChikinOwnBoardX, wzdev::kChikinBoardY));
    EXPECT_EQ(wztest::DrawnAt(drawn, *m->m_Gauge.Cell(0, 0)), at(wzdev::kChikinOwnBoardX, wzdev::ChikinCellY(0)))
        << "the first cell lit at the bottom of the own board";
    // The own board's ten values on its cells, the lit one red, the others grey; the rival's board
    // and its values not shown yet.
    wztest::TextRecorder text;
    m_env.Step();
    int32_t values = 0;
    for (const FontPrintCall& p : text.Prints()) {
        EXPECT_NE(p.x, int32_t(wzdev::kChikinRivalBoardX)) << p.text;
        for (int32_t i = 0; i < CHIKIN_CELLS; i++) {
            if (p.x != int32_t(wzdev::kChikinOwnBoardX) || p.y != int32_t(wzdev::ChikinCellY(i))) {
                continue;
            }
            ++values;
            EXPECT_EQ(p.height, 26);
            EXPECT_EQ(p.hAlign, 1);
            EXPECT_LT(p.priority, m->m_Gauge.Cell(0, i)->GetPriority()) << "in front of its cell";
            EXPECT_LT(p.priority, m->m_Gauge.GetSprite(1)->GetPriority()) << "and of its board";
            const float grey = i == 0 ? 0.0f : 0.75f;
            EXPECT_FLOAT_EQ(p.r, i == 0 ? 0.8f : 0.75f) << i;
            EXPECT_FLOAT_EQ(p.g, grey) << i;
            EXPECT_FLOAT_EQ(p.a, i == 0 ? 0.8f : 1.0f) << i;
            if (i == 0) {
                EXPECT_NE(p.text.find("１"), std::string::npos) << "the first cell's 1, full width";
            }
        }
    }
    EXPECT_EQ(values, CHIKIN_CELLS);
    const std::pair<int32_t, int32_t> ok = wztest::DrawnAt(drawn, *m->m_Gauge.GetSprite(13));
    ASSERT_EQ(ok, at(wzdev::kChikinOkX, wzdev::kChikinOkY));
    // Through the panel on its serial line (this environment runs the devices).
    m_env.Screen().Touch(float(ok.first), float(ok.second));
    m_env.Step(3);
    m_env.Screen().Release();
    m_env.Step(3);
    EXPECT_EQ(m->m_iOwnDecided, 1);
    EXPECT_EQ(m->m_Own.count, 1) << "the touch on OK lit no further cell";
    EXPECT_EQ(m->GetState(), CHIKIN_DECIDED);
}

// An exact hit's board ripples (each cell 164 frames of the 20-frame blink on from the one below),
// the closer side's cells blink together, the answer's cell not; a blink is 10 frames at full
// alpha, 10 at 0.4.
TEST_F(ChikinQuiz, AnExactHitRipplesUpItsBoardAndTheCloserSideBlinksButItsAnswerCell)
{
    CQuizChikin* m = Start("0,8,1,-1,-1,-1,0");
    ASSERT_GE(Wait(m, CHIKIN_PRESS), 0);
    CChikinGauge& g = m->m_Gauge;
    g.m_aBlinkAll[0] = 1;
    g.m_aCloser[1] = 1;
    g.Command(2, 0, 1); // a rival cell lit
    g.Command(2, 3, 6); // the answer's cell
    g.m_fBlinkClock = 0.0f;
    m_env.Step();
    ASSERT_FLOAT_EQ(g.m_fBlinkClock, 1.0f);
    // (1 + 164 i) mod 20: 1, 5, 9, 13, 17, 1
    const float own[6] = {1.0f, 1.0f, 1.0f, 0.4f, 0.4f, 1.0f};
    for (int32_t i = 0; i < 6; i++) {
        EXPECT_FLOAT_EQ(g.Cell(0, i)->GetAlpha(), own[i]) << i;
    }
    EXPECT_FLOAT_EQ(g.Cell(1, 0)->GetAlpha(), 1.0f);
    g.m_fBlinkClock = 10.0f;
    m_env.Step();
    EXPECT_FLOAT_EQ(g.Cell(0, 0)->GetAlpha(), 0.4f) << "11 mod 20";
    EXPECT_FLOAT_EQ(g.Cell(0, 3)->GetAlpha(), 1.0f) << "(11 + 492) mod 20 = 3";
    EXPECT_FLOAT_EQ(g.Cell(1, 0)->GetAlpha(), 0.4f) << "the closer side's lit cell";
    EXPECT_FLOAT_EQ(g.Cell(1, 3)->GetAlpha(), 1.0f) << "its answer's cell does not blink";
}

TEST_F(ChikinQuiz, ARouletteOfSeedModSixZeroSlowsDownOnTheAnswerCellAndStopsThere)
{
    CQuizChikin* m = Start("0,8,1,-1,-1,-1,0", 600);
    Count(m, 3);
    ASSERT_GE(Wait(m, CHIKIN_ROULETTE), 0);
    EXPECT_EQ(m->m_iSlowPos, 7);
    const int32_t frames = m_env.StepUntil([&] { return m->m_iRouletteStopped == 1; }, 400);
    EXPECT_GE(frames, 0);
    EXPECT_LT(frames, 300) << "stopped before the roulette's limit";
    EXPECT_EQ(m->m_iRoulettePos, 7) << "the answer's cell, 8";
    EXPECT_EQ(m->m_iPhase, 6);
}

TEST_F(ChikinQuiz, TenPressesEndTheInputAtOnce)
{
    g_pGameParam->AnswerBaseTime_Tbl[0][9] = 5000; // 50 seconds
    CQuizChikin* m = Start("0,8,1,-1,-1,-1,0");
    Count(m, 10);
    EXPECT_EQ(m->m_Own.count, 10);
    ASSERT_GE(Wait(m, CHIKIN_DECIDED, 3), 0) << "no OK and no time-up needed";
    m_env.Press();
    EXPECT_EQ(m->m_Own.count, 10) << "no eleventh cell";
    m_env.Step(2);
    EXPECT_EQ(m->m_Own.timedOut, 0);
}

TEST_F(ChikinQuiz, TheCpusCountFollowsItsRates)
{
    struct Case {
        double a, b, w;
        int32_t own, want;
    } cases[] = {
        {100, 0, 0, 5, 8}, // at the answer
        {0, 100, 0, 9, 9}, // the player over: the CPU one over
        {0, 100, 0, 2, 9}, // the player below three: over as well
        {0, 0, 2, 4, 10},  // spread around the answer by 2: 8 + 2 - draw(5), within 6..10
    };
    for (const Case& c : cases) {
        m_env.CpuParams({{61, c.a}, {62, c.b}, {63, c.w}});
        CQuizChikin* m = Start("0,8,1,-1,-1,-1,0");
        const int32_t n = m->CpuCount(c.own);
        if (c.w == 0) {
            EXPECT_EQ(n, c.want) << c.a << " " << c.b;
        } else {
            EXPECT_GE(n, 6);
            EXPECT_LE(n, 10);
        }
        m->Kill();
        m_env.Step();
        CpuParam_Destroy();
    }
}

TEST_F(ChikinQuiz, ARivalCountOffTheCellsIsClampedAndItsEchoIsAwaited)
{
    CQuizChikin* m = Start("0,8,1,-1,-1,-1,0");
    m_env.Rival().m_iPlayerType = 2; // a human at the rival cabinet
    Count(m, 2);
    ASSERT_GE(Wait(m, CHIKIN_EXCHANGE), 0);
    EXPECT_EQ(m->m_iRivalKnown, 0) << "a human's count comes by message";
    m_env.PushRivalMessage(0, 100 | (1 << 8), 0);
    ASSERT_GE(Wait(m, CHIKIN_RIVAL_FILL, 10), 0);
    EXPECT_EQ(m->m_Rival.count, 10) << "100 clamped to the ten cells";
    EXPECT_EQ(m->m_Rival.timedOut, 1);
    m->Kill();
    m_env.Step();
    // The count byte is signed: 200 reads -56, clamped to no cell.
    m = Start("0,8,1,-1,-1,-1,0");
    m_env.Rival().m_iPlayerType = 2;
    Count(m, 2);
    ASSERT_GE(Wait(m, CHIKIN_EXCHANGE), 0);
    m_env.PushRivalMessage(0, 200, 0);
    ASSERT_GE(Wait(m, CHIKIN_RIVAL_FILL, 10), 0);
    EXPECT_EQ(m->m_Rival.count, 0);
}

} // namespace

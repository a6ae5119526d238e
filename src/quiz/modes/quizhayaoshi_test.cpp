// quizhayaoshi_test.cpp -- the two-player buzzer quiz frame by frame against a CPU: the panel from
// the question's format and the league's weights, a plain miss and the turn move, the penalty
// variants' misses and disqualification, the time-up, the early press's retype, the disguised CPU,
// the variants' reveals and CPU presses, and the tutorial run
#include "quiz/modes/quizhayaoshi.h"

#include <gtest/gtest.h>

#include "game/gamemgr_testing.h"

#include <cstring>
#include <string>

#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "displays/quizscreen/hayaoshidsp.h"
#include "quiz/modes/racemodes_testing.h"
#include "quiz/panels/typingd.h"
#include "quiz/panels/yontaku.h"
#include "quiz/rules/fastpanel.h"
#include "quiz/rules/fastrensou.h"
#include "quiz/rules/fasttech.h"
#include "testing/quizscreenkit.h"
#include "tools/devdata/quizstagedata.h"

namespace {

using racetest::C;
using racetest::FourChoices;
using racetest::RaceEnv;

// Whole hint panels opened so far on the association board.
int32_t OpenedHints()
{
    int32_t n = 0;
    for (int32_t closed : FastRensouSystem_Get()->m_iPanelClose) {
        n += closed ? 0 : 1;
    }
    return n;
}

// A choice of the loaded four-choice panel that is right (or wrong).
int32_t ChoiceOf(CAnswerPanel* p, bool correct)
{
    for (int32_t i = 0; i < 4; i++) {
        if (((p->m_Question.GetChoice(i)->m_uFlags & 1u) != 0) == correct) {
            return i;
        }
    }
    return -1;
}

class BuzzerQuiz : public ::testing::Test {
protected:
    // Question 1000000 of the format as quiz kind `kind`, against a CPU that never presses by itself.
    CQuizHayaoshi* Start(const QuizPack::Question& q, uint8_t format, int32_t kind = 0, int32_t seed = 1000)
    {
        m_env.Questions({q}, {format});
        m_env.Kind(kind);
        m_env.CpuRival();
        return m_env.Make<CQuizHayaoshi>(seed);
    }
    int32_t WaitState(CQuizHayaoshi* m, int32_t state, int32_t max = 3000)
    {
        return m_env.StepUntil([&] { return m->GetState() == state; }, max);
    }
    RaceEnv m_env;
};

TEST_F(BuzzerQuiz, ThePanelComesFromTheFormatAndTheLeaguesWeights)
{
    QuizPack::Question both = FourChoices();
    both.choices.push_back(C(0x10001, "ふじさん")); // a typing answer in group 1
    QuizPack::Question typingOnly;
    typingOnly.texts[0] = "かな";
    typingOnly.choices = {C(0x10001, "ふじさん")};
    QuizPack::Question assoc;
    assoc.choices = {C(0x10001, "ねこ"), C(0x30000, "三毛")};
    struct Case {
        const char* what;
        QuizPack::Question q;
        uint8_t format;
        int32_t kind;
        int32_t weights[3]; // four-choice, typing, kana typing of league 0
        bool typing;
        int32_t kana, autoKana, byDraw, variant;
        float questionTime;
    } cases[] = {
        {"format 3 types", FourChoices(), 3, 0, {1, 1, 1}, true, 0, 0, 0, HVAR_PLAIN, 600},
        {"another format has four choices", FourChoices(), 1, 0, {1, 1, 1}, false, 0, 0, 0, HVAR_PLAIN, 600},
        {"formats 5 and 6 are visual", FourChoices(), 6, 3, {1, 1, 1}, true, 0, 0, 0, HVAR_VISUAL, 900},
        {"format 9 is association", assoc, 9, 7, {1, 1, 1}, true, 0, 0, 0, HVAR_ASSOC, 900},
        {"kind 10 is technical whatever the format", FourChoices(), 1, 10, {1, 1, 1}, false, 0, 0, 0, HVAR_TECH, 900},
        {"format 4 with group 0 only: four choices by draw",
         FourChoices(),
         4,
         0,
         {0, 5, 5},
         false,
         0,
         0,
         1,
         HVAR_PLAIN,
         600},
        {"format 4 without group 0 and no typing weight: plain typing",
         typingOnly,
         4,
         0,
         {9, 0, 0},
         true,
         0,
         0,
         0,
         HVAR_PLAIN,
         600},
        {"format 4 without group 0: seed 1000 mod 4 = 0 < Wk",
         typingOnly,
         4,
         0,
         {9, 3, 1},
         true,
         1,
         1,
         0,
         HVAR_PLAIN,
         600},
        {"format 4 with both groups: 1000 mod 10 = 0 < Wt + Wk", both, 4, 0, {5, 3, 2}, true, 1, 1, 0, HVAR_PLAIN, 600},
        {"format 4 with both groups: 1000 mod 1000 = 0 is the four choices'",
         both,
         4,
         0,
         {1000, 0, 0},
         false,
         0,
         0,
         1,
         HVAR_PLAIN,
         600},
    };
    for (const Case& c : cases) {
        for (int32_t i = 0; i < 3; i++) {
            g_pGameParam->HayaoshiAnsRatio_Tbl[0][i] = c.weights[i];
            g_pGameParam->HayaoshiTechAnsRatio_Tbl[0][i] = c.weights[i];
        }
        CQuizHayaoshi* m = Start(c.q, c.format, c.kind);
        auto* typing = dynamic_cast<CAnswerPanelTypingD*>(m->m_pPanel);
        EXPECT_EQ(typing != nullptr, c.typing) << c.what;
        EXPECT_EQ(dynamic_cast<CAnswerPanelYontaku*>(m->m_pPanel) != nullptr, !c.typing) << c.what;
        if (typing != nullptr) {
            EXPECT_EQ(typing->m_iKana, c.kana) << c.what;
            EXPECT_EQ(typing->m_iAutoKana, c.autoKana) << c.what;
        }
        EXPECT_EQ(m->m_iChoicePanelByDraw, c.byDraw) << c.what;
        EXPECT_EQ(m->m_iVariant, c.variant) << c.what;
        EXPECT_EQ(m->m_fSavedTime, c.questionTime) << c.what;
        if (c.variant == HVAR_ASSOC) {
            EXPECT_STREQ(m->m_pPanel->m_Question.GetText(), "次のことばから\n連想されるものを答えなさい。")
                << "an empty association text gets the standard one";
        }
        m->Kill();
        m_env.Step();
    }
    // League 6 and above weigh every panel 33; a negative league reads row 0.
    m_env.Game().m_GameLeague = 6;
    CQuizHayaoshi* m = Start(FourChoices(), 1);
    EXPECT_EQ(m->m_aiWeight[0], 33);
    EXPECT_EQ(m->m_aiWeight[1], 33);
    EXPECT_EQ(m->m_aiWeight[2], 33);
}

TEST_F(BuzzerQuiz, APlainMissCostsTenAndMovesTheRightASecondMissEndsWithNobody)
{
    CpuParam_SetAnswerRate(0);                    // the CPU answers wrong
    g_pGameParam->AnswerBaseTime_Tbl[0][0] = 300; // three seconds to answer
    CQuizHayaoshi* m = Start(FourChoices(), 1);
    ASSERT_GE(WaitState(m, BUZZ_RACE), 0);
    m_env.Step(30);
    m_env.Press();
    ASSERT_GE(WaitState(m, BUZZ_OWN_ANSWER, 200), 0) << "the own press wins against a CPU that never presses";
    EXPECT_EQ(m->m_Race.m_iSelfTime, 51) << "read in the race's 31st whole frame: 51 hundredths";
    m->m_pPanel->Select(ChoiceOf(m->m_pPanel, false));
    m->m_pPanel->Decide();
    ASSERT_GE(WaitState(m, BUZZ_WRONG, 100), 0);
    m_env.Step();
    EXPECT_EQ(GameMgr_GetMyScore(), -10) << "the first answerer loses 10 at once";
    // More than 90 frames of the miss, then more than 100 of the turn move; each request takes
    // effect the frame after it is made.
    EXPECT_EQ(WaitState(m, BUZZ_TURN_MOVE), 91);
    EXPECT_EQ(WaitState(m, BUZZ_RIVAL_ANSWER), 102) << "the rival answers after the turn move";
    EXPECT_EQ(m->GetAnswerSerial(), 2);
    ASSERT_GE(WaitState(m, BUZZ_WRONG, 300), 0) << "the CPU answers once 90 frames are used";
    ASSERT_GE(WaitState(m, BUZZ_END), 0);
    EXPECT_EQ(m_env.Result(), 3) << "nobody won";
    EXPECT_EQ(GameMgr_GetMyScore(), -10) << "no further loss";
    EXPECT_EQ(GameMgr_GetRivalScore(), 0);
    EXPECT_EQ(g_pGameMgr->m_QuizOutcome, 3) << "the rival wrong after the second chance";
    EXPECT_TRUE(m_env.Logged("-XM"));
    EXPECT_TRUE(m_env.Logged("-XR"));
    // One answer of the own player's, missed, at 51: plain later turns record nothing.
    ASSERT_NE(m_env.Stats(0, 0), nullptr);
    EXPECT_EQ(m_env.Stats(0, 0)->Tail[0], 1u);
    EXPECT_EQ(m_env.Stats(0, 0)->Tail[1], 0u);
    EXPECT_EQ(m_env.Stats(0, 0)->Tail[2], 51u);
    EXPECT_EQ(m_env.Stats(1, 0) != nullptr ? m_env.Stats(1, 0)->Tail[0] : 0u, 0u);
    ASSERT_GE(m_env.StepUntil([&] { return m_env.Ended() == 1; }, 100), 0);
}

// The turn move after the own miss says to whom the right passes (tools/devdata/quizstagedata.h):
// the rival's plate (LtoR) with its words on the rival's colour, long enough to be read; the own
// player's (RtoL) not shown.
TEST_F(BuzzerQuiz, TheTurnMoveSaysTheRightPassesToTheRival)
{
    wzbank::Drive banks;
    wzdev::AddQuizStageBanks(&banks);
    m_env.UseBanks(banks);
    CpuParam_SetAnswerRate(0);
    CQuizHayaoshi* m = Start(FourChoices(), 1);
    ASSERT_GE(WaitState(m, BUZZ_RACE), 0);
    m_env.Step(30);
    m_env.Press();
    ASSERT_GE(WaitState(m, BUZZ_OWN_ANSWER, 200), 0);
    m->m_pPanel->Select(ChoiceOf(m->m_pPanel, false));
    m->m_pPanel->Decide();
    ASSERT_GE(WaitState(m, BUZZ_TURN_MOVE), 0);
    m_env.Step(60); // read while the move lasts
    CSprite* toRival = m->m_TurnGroup.GetSprite(0);
    CSprite* toOwn = m->m_TurnGroup.GetSprite(1);
    ASSERT_EQ(toRival->IsVisible(), 1);
    const wzdev::Caption* plate = wztest::CaptionOf(toRival, "quiz_common", "Wz_Quiz_2ndChance");
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->text, wzdev::kQuizRightToRivalWords);
    EXPECT_EQ(plate->ground, wzdev::kQuizRivalFigureGround);
    EXPECT_EQ(toOwn->IsVisible(), 0);
}

// Before anyone presses, the window says so: the buzzer panel stands with its words, and the four
// choices lie idle on the panel's black with no words (they take no touch); once the own press wins,
// the panel closes and the choices come with their texts on the touchable green; the one chosen turns gold.
TEST_F(BuzzerQuiz, BeforeThePressTheBuzzerPanelAsksForItAndTheChoicesLieIdle)
{
    wzbank::Drive banks;
    wzdev::AddQuizStageBanks(&banks);
    wzdev::AddQuizScreenBanks(&banks);
    m_env.UseBanks(banks);
    CQuizHayaoshi* m = Start(FourChoices(), 1);
    ASSERT_GE(WaitState(m, BUZZ_RACE), 0);
    m_env.Step(30);
    auto* panel = static_cast<CAnswerPanelYontaku*>(m->m_pPanel);
    const auto button = [&](int32_t i) { return panel->m_MainGroup.GetSprite(4 + i); };
    const auto choiceTextsPrinted = [&] { // in one frame
        m_env.Screen().Texts().Clear();
        m_env.Step();
        int n = 0;
        for (const auto& print : m_env.Screen().Texts().Prints()) {
            for (int32_t i = 0; i < 4; ++i) {
                char text[1024] = {};
                n += panel->GetChoiceText(i, text) != 0 && print.text == text ? 1 : 0;
            }
        }
        return n;
    };
    CSprite* buzzer = m->m_ButtonGroup.GetSprite(0);
    ASSERT_EQ(buzzer->IsVisible(), 1);
    const wzdev::Caption* words = wztest::CaptionOf(buzzer, "quiz_hayaoshi", "Wz_Quiz_Hayaoshi");
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->text, wzdev::kQuizBuzzerPanelWords);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(wztest::CellOf(button(i), 0), wzdev::kQuizChoiceIdleCell) << i;
        EXPECT_NE(wztest::CellOf(button(i), 0), wzdev::kQuizChoiceTouchableCell) << i << ": not the touchable look";
    }
    EXPECT_EQ(choiceTextsPrinted(), 0) << "no choice's words before the press";
    m_env.Press();
    ASSERT_GE(WaitState(m, BUZZ_OWN_ANSWER, 200), 0);
    m_env.Step(60);
    EXPECT_EQ(buzzer->IsVisible(), 0) << "the buzzer panel closed with the press";
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(wztest::CellOf(button(i), 0), wzdev::kQuizChoiceTouchableCell) << i;
    }
    EXPECT_EQ(choiceTextsPrinted(), 4);
    // The player tells the touchable look from the idle one before the press, from the grey of what
    // takes no touch, and from the chosen gold.
    const uint32_t touchable = wzdev::QuizCellColour(wzdev::kQuizChoiceTouchableCell);
    for (const int32_t other : {wzdev::kQuizChoiceIdleCell, wzdev::kQuizChoiceDimmedCell, wzdev::kQuizChoiceCell,
                                wzdev::kQuizChoiceChosenCell}) {
        EXPECT_NE(touchable, wzdev::QuizCellColour(other)) << other;
    }
    panel->Select(0);
    panel->Decide();
    m_env.Step(10);
    EXPECT_EQ(wztest::CellOf(button(0), 0), wzdev::kQuizChoiceChosenCell);
}

// The own answer time running out says so: the judge's time-up mark with its words; a choice
// touched afterwards is no answer (the input is off).
TEST_F(BuzzerQuiz, TheOwnAnswerTimeRunningOutShowsTheTimeUp)
{
    wzbank::Drive banks;
    wzdev::AddQuizScreenBanks(&banks);
    m_env.UseBanks(banks);
    g_pGameParam->AnswerBaseTime_Tbl[0][0] = 300; // three seconds to answer
    CQuizHayaoshi* m = Start(FourChoices(), 1);
    ASSERT_GE(WaitState(m, BUZZ_RACE), 0);
    m_env.Step(30);
    m_env.Press();
    ASSERT_GE(WaitState(m, BUZZ_OWN_ANSWER, 200), 0);
    CSprite* timeUp = m->m_JudgeGroup.GetSprite(2);
    EXPECT_EQ(timeUp->IsVisible(), 0);
    ASSERT_GE(WaitState(m, BUZZ_NO_ANSWER, 400), 0);
    m_env.Step(10);
    ASSERT_EQ(timeUp->IsVisible(), 1) << "the time-up shown";
    const wzdev::Caption* words = wztest::CaptionOf(timeUp, "quiz_common", "Wz_Quiz_Result");
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->text, wzdev::kQuizTimeUpWords);
    EXPECT_EQ(m->m_pPanel->m_bInputActive, 0);
    m_env.Touch(500, 400); // the first choice, too late
    m_env.Step(2);
    EXPECT_EQ(m->m_pPanel->m_bDecided, 0) << "a touch after the time decides nothing";
    // It stands while the judgement lasts (the right moves on after its 90 frames), not a flash.
    m_env.Step(85 - 12);
    ASSERT_EQ(m->GetState(), BUZZ_NO_ANSWER);
    EXPECT_EQ(timeUp->IsVisible(), 1) << "the time-up still shown near the judgement's end";
}

TEST_F(BuzzerQuiz, TheTimeClassOfAJudgedAnswerComesFromTheTimeLeft)
{
    CQuizHayaoshi* m = Start(FourChoices(), 1);
    ASSERT_GE(WaitState(m, BUZZ_RACE), 0);
    m_env.Step(30);
    m_env.Press();
    ASSERT_GE(WaitState(m, BUZZ_OWN_ANSWER, 200), 0);
    // 1 above 210 frames, 0 above 90, 2 otherwise.
    const struct {
        float left;
        int32_t timeClass;
    } cases[] = {{600.0f, 1}, {211.0f, 1}, {210.0f, 0}, {91.0f, 0}, {90.0f, 2}, {0.0f, 2}};
    for (const auto& c : cases) {
        m->m_fTimeLeft = c.left;
        m->RequestState(BUZZ_JUDGE, 0);
        m_env.Step();
        ASSERT_EQ(m->GetState(), BUZZ_JUDGE);
        EXPECT_EQ(m->m_iTimeClass, c.timeClass) << c.left << " frames left";
    }
}

TEST_F(BuzzerQuiz, PenaltyVariantsMarkEachMissResumeTheRaceAndDisqualifyAtTheSecond)
{
    g_pGameParam->QuizPenaltySec_Tbl[1][0] = 1; // association: row 1, one second
    QuizPack::Question q;
    q.choices = {C(0x10001, "ねこ"), C(0x30000, "三毛")};
    CQuizHayaoshi* m = Start(q, 9, 7);
    ASSERT_EQ(m->m_iVariant, HVAR_ASSOC);
    ASSERT_GE(WaitState(m, BUZZ_RACE), 0);
    m_env.Press();
    ASSERT_GE(WaitState(m, BUZZ_NO_ANSWER, 300), 0) << "the own answer time runs out";
    m_env.Step();
    EXPECT_EQ(HayaoshiCommonDsp_GetMissCount(), 1) << "an X mark";
    EXPECT_EQ(HayaoshiCommonDsp_IsPenalty(), 1);
    EXPECT_EQ(HayaoshiCommonDsp_GetPenaltyFrames(), 60);
    EXPECT_EQ(g_pGameMgr->m_QuizOutcome, 3) << "own, no answer, first turn";
    EXPECT_EQ(GameMgr_GetMyScore(), 0) << "no points off in the penalty variants";
    ASSERT_GE(WaitState(m, BUZZ_RACE, 200), 0) << "the race resumes";
    EXPECT_EQ(m->GetAnswerSerial(), 2);
    EXPECT_GT(m->m_fSavedTime, 0.0f);
    m_env.Step(3);
    EXPECT_EQ(FastRensouSystem_Get()->m_iCover, 1) << "the penalised player's hints are covered";
    m_env.Press();
    EXPECT_EQ(m->m_Race.m_bSelfDone, 0) << "no press during the penalty";
    ASSERT_GE(m_env.StepUntil([] { return HayaoshiCommonDsp_IsPenalty() == 0; }, 120), 0);
    m_env.Step();
    EXPECT_EQ(FastRensouSystem_Get()->m_iCover, 0);
    m_env.Press();
    ASSERT_GE(WaitState(m, BUZZ_NO_ANSWER, 300), 0);
    m_env.Step();
    EXPECT_EQ(HayaoshiCommonDsp_IsDisqualified(), 1);
    EXPECT_EQ(m_env.RivalAccount(), 10) << "the other side gets 10";
    EXPECT_EQ(g_pGameMgr->m_MissFlag, 1);
    EXPECT_EQ(g_pGameMgr->m_QuizOutcome, 5) << "own, no answer, later turn";
    ASSERT_GE(WaitState(m, BUZZ_END, 100), 0) << "the question ends at once";
    EXPECT_EQ(m_env.Result(), 2);
}

TEST_F(BuzzerQuiz, NobodyPressingEndsInTimeUp)
{
    wzbank::Drive banks;
    wzdev::AddQuizScreenBanks(&banks);
    m_env.UseBanks(banks);
    CQuizHayaoshi* m = Start(FourChoices(), 1);
    ASSERT_GE(WaitState(m, BUZZ_RACE), 0);
    EXPECT_EQ(m_env.StepUntil([&] { return m->m_Race.m_bTimeout == 1; }, 700), 599)
        << "the own time-over after 600 frames of question time (the race entry's frame included)";
    ASSERT_GE(WaitState(m, BUZZ_TIME_UP, 5), 0);
    m_env.Step();
    // The judge's draw: its banner over the window's middle.
    CSprite* draw = m->m_JudgeGroup.GetSprite(9);
    ASSERT_EQ(draw->IsVisible(), 1);
    EXPECT_EQ(wztest::DrawnAt(m_env.Screen().Sprites(), *draw), std::make_pair(512, 384));
    EXPECT_EQ(wztest::CellOf(draw, 0), wzdev::kQuizDrawCell);
    EXPECT_EQ(m_env.Result(), 4);
    EXPECT_EQ(g_pGameMgr->m_QuizOutcome, 8);
    EXPECT_TRUE(m_env.Logged("-T/O"));
    EXPECT_EQ(WaitState(m, BUZZ_END), 121) << "more than 120 frames";
}

TEST_F(BuzzerQuiz, AnEarlyPressOnAMixedQuestionSwitchesToKanaTyping)
{
    for (int32_t i = 0; i < 3; i++) {
        g_pGameParam->HayaoshiAnsRatio_Tbl[0][i] = i == 0 ? 1000 : 1; // the draw takes four choices
    }
    QuizPack::Question q = FourChoices();
    q.choices[0].flags = 3; // a choice taken first keeps the four choices in the draw
    q.choices.push_back(C(0x10001, "ふじさん"));
    q.attrs[1] = 30; // read in 3.0 s
    struct Case {
        int32_t pressAfter; // frames of the race
        bool retyped;
    } cases[] = {{60, true}, {200, false}};
    for (const Case& c : cases) {
        CQuizHayaoshi* m = Start(q, 4);
        ASSERT_EQ(dynamic_cast<CAnswerPanelYontaku*>(m->m_pPanel) != nullptr, true);
        ASSERT_GE(WaitState(m, BUZZ_RACE), 0);
        m_env.Step(c.pressAfter);
        m_env.Press();
        ASSERT_GE(WaitState(m, BUZZ_OWN_ANSWER, 200), 0) << "press after " << c.pressAfter;
        auto* typing = dynamic_cast<CAnswerPanelTypingD*>(m->m_pPanel);
        EXPECT_EQ(typing != nullptr, c.retyped) << "press after " << c.pressAfter << " frames, limit 300";
        if (typing != nullptr) {
            EXPECT_EQ(typing->m_iKana, 1);
            EXPECT_EQ(m->m_iChoicePanelByDraw, 0);
        }
        m->Kill();
        m_env.Step();
    }
}

TEST_F(BuzzerQuiz, ADisguisedCpuWithoutThinkTimeNeverAnswers)
{
    CpuParam_GetBuzzerPlan()->pressTime = 60.0f;
    CQuizHayaoshi* m = Start(FourChoices(), 4); // group 0 only: four choices by draw
    m_env.CpuRival(1);
    ASSERT_EQ(m->m_iChoicePanelByDraw, 1);
    m->m_fCpuThinkTime = 9999.0f;
    ASSERT_GE(WaitState(m, BUZZ_RIVAL_ANSWER), 0) << "the CPU presses at 60 frames";
    EXPECT_GE(WaitState(m, BUZZ_NO_ANSWER, 200), 59) << "its answer time runs out";
    m_env.Step();
    EXPECT_EQ(g_pGameMgr->m_QuizOutcome, 0) << "a plain first turn stores no outcome";
    EXPECT_EQ(GameMgr_GetRivalScore(), -10);
}

TEST_F(BuzzerQuiz, AssociationHintsOpenEveryNinetyFramesAndContinueAfterAMiss)
{
    QuizPack::Question q;
    q.choices = {C(0x10001, "ねこ"), C(0x30000, "三毛")};
    CQuizHayaoshi* m = Start(q, 9, 7);
    ASSERT_GE(WaitState(m, BUZZ_RACE), 0);
    EXPECT_EQ(OpenedHints(), 1) << "the first hint opens in the race's first frame";
    std::vector<int32_t> openedAt;
    for (int32_t f = 1; f < 200; f++) {
        const int32_t before = OpenedHints();
        m_env.Step();
        if (OpenedHints() > before) {
            openedAt.push_back(f);
        }
    }
    EXPECT_EQ(openedAt, (std::vector<int32_t>{90, 180})) << "hint n opens once n x 90 frames have passed";
    EXPECT_EQ(m->m_iRevealStep, 3);
}

TEST_F(BuzzerQuiz, AVisualCpuPressesOnlyPastItsPanelCount)
{
    m_env.CpuParams({});
    QuizPack::Question word = FourChoices();
    word.choices.push_back(C(0x30000, "富士")); // two characters: the panel grid
    CQuizHayaoshi* m = Start(word, 5, 3);
    ASSERT_GE(WaitState(m, BUZZ_RACE), 0);
    // The plan as the CPU service drew it at the intro's end.
    CpuVisualPlan* v = CpuParam_GetVisualPlan();
    *v = {0, {30, 9999}, {0.0f, 0.0f}, {100, 0}, {9999, 9999}};
    const int32_t timerAt = m_env.StepUntil([&] { return m->m_iCpuTimerOn == 1; }, 600);
    EXPECT_GT(FastPanelSystem_GetOpenedCount(), 30);
    EXPECT_GE(timerAt, 347);
    EXPECT_LE(timerAt, 350);
    EXPECT_EQ(m->m_Race.m_bRivalDone, 0);
    const int32_t pressAt = m_env.StepUntil([&] { return m->m_Race.m_bRivalDone == 1; }, 100);
    EXPECT_GE(pressAt, 1);
    EXPECT_LE(pressAt, 32) << "within the 30 random frames of its timer";
    EXPECT_EQ(m->m_iCpuPlanStep, 1);
    EXPECT_EQ(CpuParam_GetAnswerRate(), 100) << "the plan's answer rate for the press";
}

TEST_F(BuzzerQuiz, ATechnicalCpuPressesWhenThePatternSaysNeverEarlier)
{
    // Two seconds, the mood always normal (no chance of never, late or early), genre factor 1.
    m_env.CpuParams({{69, 2.0}, {64, 0.0}, {66, 0.0}, {67, 0.0}});
    QuizMgr_SetSubQuery([](int32_t code, int32_t, int32_t) { return code == 13 ? 2 : -1; });
    CQuizHayaoshi* m = Start(FourChoices(), 1, 10);
    ASSERT_GE(WaitState(m, BUZZ_RACE), 0);
    ASSERT_NE(FastTechSystem_Get(), nullptr);
    EXPECT_EQ(FastTechSystem_Get()->m_iPattern, 2) << "the pattern from the quiz sub-manager";
    EXPECT_EQ(FastTechSystem_Get()->m_bWait, 0) << "the reveal runs";
    const int32_t at = m_env.StepUntil([&] { return m->m_Race.m_bRivalDone == 1; }, 300);
    const float delay = FastTechSystem_Get()->m_fCpuDelay;
    EXPECT_GE(delay, 60.0f) << "120 frames, a second either way";
    EXPECT_LE(delay, 180.0f);
    EXPECT_GE(at, int32_t(delay));
    EXPECT_LE(at, int32_t(delay) + 2) << "the press follows the time at once";
    QuizMgr_SetSubQuery(nullptr);
}

TEST_F(BuzzerQuiz, ThePlainTutorialPressesAtItsTimesAndRecordsNothing)
{
    tuttest::Run(1, 0);
    m_env.Questions({FourChoices()}, {1});
    m_env.Kind(0);
    m_env.CpuRival();
    CQuizHayaoshi* m = m_env.Make<CQuizHayaoshi>(1000, 1);
    EXPECT_STREQ(tuttest::Message(), "早押しボタンを先に押したほうが\n解答権を得られるクイズです。");
    EXPECT_EQ(m->m_iChoicePanelByDraw, 1);
    ASSERT_GE(WaitState(m, BUZZ_TUTORIAL_PRESS, 5), 0);
    const int32_t own = m_env.StepUntil([&] { return m->m_iPressReaction == 2; }, 200);
    EXPECT_EQ(own, 124) << "after 123 frames";
    const int32_t rival = m_env.StepUntil([&] { return m->m_iPressReaction == 1; }, 100);
    EXPECT_EQ(rival, 50) << "after 49.8 frames";
    const int32_t shown = m_env.StepUntil([&] { return m->m_Race.m_Panels[2].m_iValue == -83; }, 100);
    EXPECT_EQ(shown, 22) << "after 21.6 frames";
    EXPECT_EQ(m->m_Race.m_Panels[0].m_iValue, 205);
    EXPECT_EQ(m->m_Race.m_Panels[1].m_iValue, 288);
    // A skip goes on to the miss demonstration, a second one ends the quiz.
    tuttest::Advance();
    ASSERT_GE(WaitState(m, BUZZ_TUTORIAL_MISS, 3), 0);
    m_env.Step(5);
    EXPECT_EQ(m_env.Ended(), 0);
    tuttest::Advance();
    ASSERT_GE(m_env.StepUntil([&] { return m_env.Ended() == 1; }, 3), 0);
    EXPECT_EQ(m_env.Result(), 0) << "no result";
    ASSERT_NE(m_env.Stats(0, 0), nullptr);
    EXPECT_EQ(m_env.Stats(0, 0)->Tail[0], 0u) << "no statistics";
    EXPECT_EQ(g_pGameMgr->m_QuizOutcome, 0);
    EXPECT_EQ(GameMgr_GetMyScore(), 0);
    EXPECT_EQ(m_env.OwnAccount(), 0);
}

} // namespace

// panels_test.cpp -- the answer-panel base, the four-choice panel and the dictionary typing panel
// frame by frame over questions written by tools/quizpack and the panels' touch groups
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "displays/ingame/tutorial_testing.h"
#include "gameparam/cpuparam.h"
#include "gameparam/gameparam.h"
#include "quiz/panels/answerpanel.h"
#include "quiz/panels/panels_testing.h"
#include "quiz/panels/typingd.h"
#include "quiz/panels/yontaku.h"
#include "testing/quizscreenkit.h"
#include "tools/devdata/quizscreendata.h"

namespace {

using paneltest::PanelEnv;

// The texts of these tests compile to Shift-JIS, as the program's do.

QuizPack::Choice C(uint32_t flags, const std::string& text) { return {flags, -1, 0, text}; }

// Panels are created with new under m_env.Mode() and are not deleted by the tests. They hang in
// the environment's task tree, whose children its destructor kills, so a panel must not outlive
// m_env.
class PanelTest : public ::testing::Test {
protected:
    // Empty, but TypingTest overrides it and calls it first, so setup added here reaches the
    // typing tests too.
    void SetUp() override {}
    PanelEnv m_env;
};

// ---- the base

TEST_F(PanelTest, TheSecondTextIsReportedOnceAfterTheFirstAndAPause)
{
    QuizPack::Question q;
    q.texts[0] = "ABCD"; // 2 character units
    q.texts[1] = "EF";
    m_env.Questions({q});
    auto* p = new CAnswerPanelYontaku(m_env.Mode());
    p->LoadQuestion(1000000, 1);
    p->m_bRevealRun = 1;
    QuizMgr_QuizGetReady(1000000, 0, 41, 0, 0);
    // Twenty frames have to carry m_fReveal past 2 + 8 + 1 = 11, since the flag must be set once
    // the loop is over. The 2 is the length of "ABCD" in character units, two single-byte letters
    // to a unit.
    for (int32_t frame = 1; frame <= 20; frame++) {
        m_env.Step();
        // Event 6 goes to the mode; without one the manager answers -1 and nothing changes.
        EXPECT_EQ(p->m_bTextDoneSent, p->m_fReveal > 2.0f + 8.0f + 1.0f ? 1 : p->m_bTextDoneSent) << frame;
    }
    EXPECT_EQ(p->m_bTextDoneSent, 1);
    // The recorder keeps the prints of the earlier frames. Without this clear the check below
    // would find the question text drawn before m_bShowQuestion went to 0.
    m_env.Screen().Texts().Clear();
    p->m_bShowQuestion = 0;
    m_env.Step();
    EXPECT_TRUE(m_env.Screen().Texts().Prints().empty()) << "nothing of the question is drawn";
}

TEST_F(PanelTest, SubsetsTakePreferredChoicesFirstAndLeaveNoEmptySlots)
{
    QuizPack::Question q;
    q.texts[0] = "Q";
    // Bit 0x1 marks a correct choice, 0x2 a wrong one to be taken before the other wrong ones, and
    // 0x10000 puts a choice in another group. That gives two correct and three wrong choices in
    // group 0, and one wrong choice outside it.
    q.choices = {C(0x1, "right1"), C(0x0, "wrong1"), C(0x2, "wrongPreferred"),
                 C(0x1, "right2"), C(0x0, "wrong2"), C(0x10000, "otherGroup")};
    m_env.Questions({q});
    // The counts follow from those choices. {4, 5, 0} takes both correct ones and two wrong ones,
    // 4 in all. {8, 1, -1} ignores the group and takes one correct and all four wrong ones, so 5
    // and not 8. {3, 1, 0x10000} finds a single choice in its group. {2, 1, 0} has room for one
    // wrong choice, which has to be the preferred one.
    const struct {
        int32_t n, maxCorrect, group, count, correct;
        bool preferredTaken;
    } cases[] = {
        {4, 1, 0, 4, 1, true},  {4, 0, 0, 3, 0, true}, // no correct choice: only the three wrong ones
        {4, -1, 0, 3, 0, true},                        // a negative limit counts 0
        {4, 5, 0, 4, 2, true},  {2, 1, 0, 2, 1, true}, {8, 1, -1, 5, 1, true}, {3, 1, 0x10000, 1, 0, false},
    };
    for (const auto& c : cases) {
        auto* p = new CAnswerPanelYontaku(m_env.Mode());
        p->LoadQuestionSubset(1000000, 9, c.n, c.maxCorrect, 1, c.group);
        EXPECT_EQ(p->m_Question.GetChoiceCount(), c.count) << c.n << " " << c.maxCorrect << " " << c.group;
        int32_t correct = 0;
        bool preferred = false;
        for (int32_t i = 0; i < p->m_Question.GetChoiceCount(); i++) {
            // ASSERT, because the text is turned into a std::string below and a null pointer there
            // would be undefined behaviour.
            ASSERT_NE(p->m_Question.GetChoice(i)->GetText(), nullptr) << "no empty slot";
            correct += p->m_Question.GetChoice(i)->m_uFlags & 1;
            preferred = preferred || std::string(p->m_Question.GetChoice(i)->GetText()) == "wrongPreferred";
        }
        EXPECT_EQ(correct, c.correct) << c.n << " " << c.maxCorrect;
        EXPECT_EQ(preferred, c.preferredTaken);
        p->Kill();
    }
    auto* p = new CAnswerPanelYontaku(m_env.Mode());
    // The flag is set by hand on a panel that has loaded nothing. The same arguments gave 4
    // choices in the first case, so a count of 0 shows that the load left the question as it was.
    p->m_Question.m_iFlags = 0x40;
    p->LoadQuestionSubset(1000000, 9, 4, 1, 1, 0);
    EXPECT_EQ(p->m_Question.GetChoiceCount(), 0) << "a question kept unchanged";
}

TEST_F(PanelTest, BaseCommandsAndCounts)
{
    auto* p = new CAnswerPanelYontaku(m_env.Mode());
    EXPECT_EQ(p->GetCount(), 1);
    EXPECT_EQ(p->AddCount(3), 3);
    // The base keeps its count in the selection field: AddCount returns 3 while m_iSelect holds 2,
    // one less.
    EXPECT_EQ(p->m_iSelect, 2);
    // Both are raised beforehand so that the zeros after ANSCMD_INPUT_ON prove the command clears
    // them, and are not just their starting values.
    p->m_bShowAnswer = p->m_bHideCaptions = 1;
    p->Command(ANSCMD_INPUT_ON, 0, 0);
    EXPECT_EQ(p->m_bShowAnswer, 0);
    EXPECT_EQ(p->m_bHideCaptions, 0);
    EXPECT_EQ(p->m_bInputActive, 1);
    p->Command(ANSCMD_HIDE, 0, 0);
    EXPECT_NE(p->GetTaskFlags() & PNTASK_SKIP_P3, 0u);
    p->Decide();
    EXPECT_EQ(p->m_bDecided, 1);
    // at(0) throws when nothing was played under this path, so a missing sound fails the test just
    // as a wrong column does.
    EXPECT_EQ(m_env.Played("se/20_Kettei.adx").at(0).column, 22);
}

// ---- four choices

TEST_F(PanelTest, FourChoiceLayoutsByQuestionKind)
{
    QuizPack::Question q;
    q.texts[0] = "Q";
    // Five choices, more than any layout shows, so each panel has to cut the list itself: to 4, or
    // to 2 for the two-picture layout.
    q.choices = {C(1, "a"), C(0, "b"), C(0, "c"), C(0, "d"), C(0, "e")};
    // The same question four times, differing only in the format byte of its index record.
    // Question i gets id 1000000 + i, so 1000001 has format 7 and 1000003 has format 13.
    m_env.Questions({q, q, q, q}, {1, 7, 8, 13});
    const struct {
        int32_t id, layout, count;
        const char* group;
    } cases[] = {{1000000, YLAYOUT_TEXT, 4, "quiz/yontaku"},
                 {1000001, YLAYOUT_TWO_PICTURES, 2, "quiz/yontaku_2taku"},
                 {1000002, YLAYOUT_PICTURES, 4, "quiz/yontaku_picture"},
                 {1000003, YLAYOUT_PICTURES, 4, "quiz/yontaku_picture"}};
    for (const auto& c : cases) {
        auto* p = new CAnswerPanelYontaku(m_env.Mode());
        p->LoadQuestion(c.id, 5);
        EXPECT_EQ(p->m_iLayoutKind, c.layout) << c.id;
        EXPECT_EQ(p->m_iChoiceCount, c.count);
        EXPECT_EQ(p->m_Question.GetChoiceCount(), c.count);
        // The group pointer is read on the next line, so a null one has to end the test here.
        ASSERT_NE(p->m_TouchArea.group, nullptr);
        EXPECT_STREQ(p->m_TouchArea.group->name.GetText(), c.group);
        for (int32_t i = 0; i < 4; i++) {
            EXPECT_EQ(p->m_aiState[i], YSTATE_IDLE);
        }
        p->Kill();
    }
}

TEST_F(PanelTest, FourChoiceStatesJudgeAndGauge)
{
    auto* p = new CAnswerPanelYontaku(m_env.Mode());
    p->LoadSampleQuestion();
    EXPECT_EQ(p->m_aiState[0], YSTATE_UNSET);
    // From idle (9) and from hidden (1) only hidden or appear are taken.
    for (const int32_t from : {YSTATE_IDLE, YSTATE_HIDDEN}) {
        // Relies on YSTATE_HIDDEN (1) and YSTATE_IDLE (9) being the ends of the range. A state
        // numbered outside it would not be tried.
        for (int32_t to = YSTATE_HIDDEN; to <= YSTATE_IDLE; to++) {
            // Written straight to the field, because SetChoiceState may refuse the starting state
            // from where the last pass ended. After idle to hidden was taken, for instance,
            // setting idle again would be turned down.
            p->m_aiState[0] = YSTATE_UNSET;
            p->SetChoiceState(0, from);
            ASSERT_EQ(p->m_aiState[0], from);
            p->SetChoiceState(0, to);
            const bool taken = to == YSTATE_HIDDEN || to == YSTATE_APPEAR;
            EXPECT_EQ(p->m_aiState[0], taken ? to : from) << "from " << from << " to " << to;
        }
    }
    p->SetChoiceState(0, YSTATE_IDLE);
    p->Command(ANSCMD_CHOICES_ON, 0, 0);
    // The loop left choice 0 hidden, and hidden accepts appear, so the command has an effect here.
    EXPECT_EQ(p->m_aiState[0], YSTATE_APPEAR);
    EXPECT_EQ(p->m_bShowChoices, 1);
    p->Command(ANSCMD_INPUT_ON, 0, 0);
    // With nothing selected the verdict depends on input alone: open while it runs, none once it
    // is off.
    EXPECT_EQ(p->Judge(), JUDGE_OPEN);
    p->Command(ANSCMD_INPUT_OFF, 0, 0);
    EXPECT_EQ(p->Judge(), JUDGE_NONE);
    p->Select(1);
    EXPECT_EQ(p->m_aiState[1], YSTATE_HELD) << "chosen becomes held";
    EXPECT_EQ(p->Judge(), JUDGE_CORRECT);
    p->Select(2);
    EXPECT_EQ(p->Judge(), JUDGE_WRONG);
    // The command takes no index. It strikes the current selection, choice 2 here, so Select has
    // to come first.
    p->Command(ANSCMD_MARK_WRONG, 0, 0);
    EXPECT_EQ(p->m_aiState[2], YSTATE_STRUCK);
    p->Command(ANSCMD_SHOW_ANSWER, 0, 0);
    EXPECT_EQ(p->m_aiState[0], YSTATE_DIMMED) << "the enabled ones dim";
    // The gauge time is the given time less 1, held between 1 and 7.5. So 3 gives 2 and 5 gives 4,
    // while 0 and -5 are raised to 1 and 100 is cut to 7.5.
    for (const auto& t : {std::pair<int32_t, float>{0, 1.0f}, {3, 2.0f}, {5, 4.0f}, {100, 7.5f}, {-5, 1.0f}}) {
        p->Command(ANSCMD_TIME, t.first, 0);
        EXPECT_FLOAT_EQ(p->m_fGaugeTime, t.second) << t.first;
    }
    p->Command(ANSCMD_THREE_CHOICES, 0, 0);
    EXPECT_EQ(p->m_iChoiceCount, 3);
    p->Command(ANSCMD_INPUT_ON, 0, 0);
    // The pick depends on the seed, so many seeds are tried to give the fourth choice, index 3, a
    // chance to turn up if the reduced count were ignored.
    for (int32_t seed = 0; seed < 50; seed++) {
        EXPECT_LT(p->CpuPick(seed, 0), 3) << "three choices only";
    }
}

// What the four-choice panel shows of its state (tools/devdata/quizscreendata.h): its choices'
// buttons on the touchable green while input may come, dimmed under the overlay that covers them
// on the rival's ground with its words while the rival answers (the answer shown: command 9), the
// chosen one gold, a struck-out one dark red; the overlay gone with command 8.
TEST_F(PanelTest, TheChoicesLookAsTheyMayBeTouchedAndTheOverlaySaysWhoseTurnItIs)
{
    wzbank::Drive banks;
    wzdev::AddQuizScreenBanks(&banks);
    // The banks have to be loaded before the panel is made, as its boards find their layouts in
    // them.
    m_env.UseBanks(banks);
    auto* p = new CAnswerPanelYontaku(m_env.Mode());
    p->LoadSampleQuestion();
    // Sprites 4 to 7 of the main group are the four choice buttons and sprite 1 is the overlay.
    // These numbers are tied to the order of the sprites in the layout.
    const auto button = [&](int32_t i) { return p->m_MainGroup.GetSprite(4 + i); };
    CSprite* cover = p->m_MainGroup.GetSprite(1);
    p->Command(ANSCMD_OPEN, 0, 0);
    p->Command(ANSCMD_CHOICES_ON, 0, 0);
    p->Command(ANSCMD_INPUT_ON, 0, 0);
    m_env.Step(30);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(wztest::CellOf(button(i), 0), wzdev::kQuizChoiceTouchableCell) << i;
    }
    EXPECT_EQ(cover->IsVisible(), 0);
    // The rival's turn: the overlay and the dimmed choices, which take no touch.
    p->Command(ANSCMD_INPUT_OFF, 0, 0);
    p->Command(ANSCMD_SHOW_ANSWER, 0, 0);
    m_env.Step(30);
    // The caption is looked up on this sprite next, so the test stops here if the overlay is not
    // showing.
    ASSERT_EQ(cover->IsVisible(), 1);
    const wzdev::Caption* words = wztest::CaptionOf(cover, "question_yontaku", "Wz_Quiz_4taku");
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->text, wzdev::kQuizPanelCoverWords);
    EXPECT_EQ(words->ground, wzdev::kQuizRivalFigureGround);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(wztest::CellOf(button(i), 0), wzdev::kQuizChoiceDimmedCell) << i;
    }
    // The rival's pick: chosen (gold) under the overlay; wrong: struck out.
    p->Select(2);
    m_env.Step(30);
    EXPECT_EQ(wztest::CellOf(button(2), 0), wzdev::kQuizChoiceChosenCell);
    p->Command(ANSCMD_MARK_WRONG, 0, 0);
    m_env.Step(2);
    EXPECT_EQ(wztest::CellOf(button(2), 0), wzdev::kQuizChoiceStruckCell);
    // The own turn: the overlay leaves, the enabled choices come back touchable, the struck one stays.
    p->Command(ANSCMD_REARM, 0, 0);
    p->Command(ANSCMD_CHOICES_ON, 0, 0);
    p->Command(ANSCMD_INPUT_ON, 0, 0);
    p->Command(ANSCMD_HIDE_ANSWER, 0, 0);
    m_env.Step(60);
    EXPECT_EQ(cover->IsVisible(), 0);
    EXPECT_EQ(wztest::CellOf(button(0), 0), wzdev::kQuizChoiceTouchableCell);
    EXPECT_EQ(wztest::CellOf(button(2), 0), wzdev::kQuizChoiceStruckCell);
}

TEST_F(PanelTest, TouchesSelectOnlyEnabledChoicesWhileInputRuns)
{
    auto* p = new CAnswerPanelYontaku(m_env.Mode());
    p->LoadSampleQuestion();
    // The touch rectangles are named by hand for the sample question. It is the group LoadQuestion
    // picks for the text layout.
    TouchArea_SetGroup(&p->m_TouchArea, "quiz/yontaku");
    p->Command(ANSCMD_CHOICES_ON, 0, 0);
    // The rows lie 72 apart, so y = 544 falls on choice 2. The touch is not released before the
    // move to y = 400 below, so every step until then sees it.
    m_env.Touch(500, 400 + 72 * 2);
    m_env.Step();
    EXPECT_EQ(p->GetSelect(), -1) << "input is off";
    p->Command(ANSCMD_INPUT_ON, 0, 0);
    // The finger was already down when input came on, and it still counts: a touch is read as
    // held, not as a new press.
    m_env.Step();
    EXPECT_EQ(p->GetSelect(), 2);
    EXPECT_EQ(p->m_bDecided, 1);
    // Taking a choice also disables it. That is why the same held touch gives nothing after the
    // rearm below.
    EXPECT_EQ(p->m_abEnabled[2], 0);
    p->Command(ANSCMD_REARM, 0, 0);
    p->Command(ANSCMD_INPUT_ON, 0, 0);
    m_env.Step();
    EXPECT_EQ(p->GetSelect(), -1) << "a disabled choice is not taken again";
    tuttest::Run(1, 0);
    // Moved to choice 0, which is still enabled, so the refusal can come from the tutorial and not
    // from a used choice. The environment ends the tutorial when it resets.
    m_env.Touch(500, 400);
    m_env.Step();
    EXPECT_EQ(p->GetSelect(), -1) << "no touches in a tutorial";
}

TEST_F(PanelTest, CpuChoicesEndWhenNoWrongChoiceIsLeft)
{
    CpuParam_SetAnswerRate(0); // always a wrong answer
    auto* p = new CAnswerPanelYontaku(m_env.Mode());
    p->LoadSampleQuestion();
    m_env.Mgr()->m_iQuizKind = 0;
    // Disables the three wrong choices and leaves index 1, the sample's correct one. Even at a
    // rate of 0 the CPU then has to answer right, as no wrong choice remains to be picked.
    for (int32_t i : {0, 2, 3}) {
        p->m_abEnabled[i] = 0;
    }
    p->CpuSelect();
    EXPECT_EQ(p->GetSelect(), 1) << "only the correct choice is left";
    EXPECT_EQ(p->CpuPick(7, 0), 1) << "the same for the pick in the buzzer quiz";
    // The same panel with the same disabled choices, so the quiz kind alone makes the difference
    // to the picks above.
    m_env.Mgr()->m_iQuizKind = 2;
    std::set<int32_t> picks;
    for (int32_t seed = 0; seed < 40; seed++) {
        const int32_t a = p->CpuPick(seed, 0);
        EXPECT_EQ(a, p->CpuPick(seed, 0)) << "the same pick for the same seed";
        picks.insert(a);
    }
    EXPECT_EQ(picks, (std::set<int32_t>{0, 2, 3})) << "other kinds may pick a disabled wrong choice";
    // A second argument of 1 asks for the correct choice, whatever the rate of 0 says.
    EXPECT_EQ(p->CpuPick(7, 1), 1);
    // The rate is a global setting that PanelEnv does not reset. Left at 0 it would carry over
    // into the tests that follow.
    CpuParam_SetAnswerRate(-1);
}

// The scripted player's answer is its own: the right choice when it says so, else the wrong one its
// draw picks among those still lit, however the CPU would answer (here always right), and the
// game's generator, alike on every cabinet of a match, is left where it stood.
TEST_F(PanelTest, TheScriptedPlayersAnswerIsItsOwnAndLeavesTheGamesGeneratorAlone)
{
    CpuParam_SetAnswerRate(100);
    auto* p = new CAnswerPanelYontaku(m_env.Mode());
    p->LoadSampleQuestion(); // its second choice is the right one
    // Static so that the lambda can read it without a capture. Each pass changes it before the
    // step in which the panel asks for its pick.
    static AnswerPanelScriptPick s_pick;
    AnswerPanel_SetScript([](const void*, AnswerPanelScriptPick* pick) {
        *pick = s_pick;
        return true;
    });
    std::set<int32_t> wrong;
    for (int32_t draw = 0; draw < 40; draw++) {
        for (int32_t correct : {0, 1}) {
            s_pick = {correct, draw};
            // The pass before left the panel decided, so both flags are put back by hand to make
            // it ask the script again.
            p->m_bDecided = 0;
            p->m_bInputActive = 1;
            for (int32_t i = 0; i < 4; i++) {
                // Enabled anew in each pass, because a taken choice is disabled. Otherwise the
                // wrong choices would run out after a few draws.
                p->m_abEnabled[i] = i != 3; // the last one struck out
            }
            // jbSetRandomSeed returns the state it replaces, so setting any value and putting the
            // old one back is a way to read the generator. The 12345 itself does not matter.
            const uint64_t before = jbSetRandomSeed(12345);
            jbSetRandomSeed(before);
            m_env.Step();
            // Sets the state to what it should already be and compares what was there. A single
            // draw during the step would have changed it.
            EXPECT_EQ(jbSetRandomSeed(before), before) << "the game's generator drawn from";
            EXPECT_EQ(p->m_bDecided, 1);
            if (correct != 0) {
                EXPECT_EQ(p->GetSelect(), 1);
            } else {
                wrong.insert(p->GetSelect());
            }
        }
    }
    // The script is global too and has to be taken out, or panels in later tests would answer from
    // it.
    AnswerPanel_SetScript(nullptr);
    CpuParam_SetAnswerRate(-1);
    EXPECT_EQ(wrong, (std::set<int32_t>{0, 2})) << "the wrong choices still lit";
}

TEST_F(PanelTest, TwoPicturesChooseTheirModeAndClearOverTheGauge)
{
    // This test brings its own parameter block, with equal rates for all six leagues, so no
    // league's rates favour one picture mode.
    g_pGameParam = new GameParam();
    for (int32_t league = 0; league < 6; league++) {
        g_pGameParam->GazouSpQueRate2_Tbl[league][0] = 1;
        g_pGameParam->GazouSpQueRate2_Tbl[league][1] = 1;
        g_pGameParam->GazouSpQueRate2_Tbl[league][2] = 1;
    }
    QuizPack::Question q;
    q.texts[0] = "Q";
    q.choices = {C(1, "a"), C(0, "b")};
    const struct {
        uint8_t flags;
        int32_t mode;
    } cases[] = {{0x00, YPICTURE_PLAIN}, {0x10, YPICTURE_MOSAIC}, {0x20, YPICTURE_ZOOM}, {0x30, YPICTURE_ZOOM}};
    // Bit 0x10 asks for mosaic and 0x20 for zoom, and zoom wins when both are set, as in 0x30.
    // Format 7 selects the two-picture layout. Six seeds show that the flags decide the mode and
    // chance does not.
    for (const auto& c : cases) {
        QuizPack::Question f = q;
        f.flags = c.flags;
        m_env.Questions({f}, {7});
        for (uint64_t seed = 0; seed < 6; seed++) {
            auto* p = new CAnswerPanelYontaku(m_env.Mode());
            p->LoadQuestion(1000000, seed);
            EXPECT_EQ(p->m_iPictureMode, c.mode) << int(c.flags) << " seed " << seed;
            p->Kill();
        }
    }
    // Mosaic and zoom as the gauge runs: block 102.4 and zoom 3 at the start, 1 and 1 at the end.
    auto* p = new CAnswerPanelYontaku(m_env.Mode());
    p->m_fGaugeProgress = 0.0f;
    EXPECT_FLOAT_EQ(p->GetMosaicBlock(), 102.4f);
    EXPECT_FLOAT_EQ(p->GetZoom(), 3.0f);
    p->m_fGaugeProgress = 1.0f;
    EXPECT_FLOAT_EQ(p->GetMosaicBlock(), 1.0f);
    EXPECT_FLOAT_EQ(p->GetZoom(), 1.0f);
    p->m_fGaugeProgress = 0.0f;
    p->m_bShowAnswer = 1;
    EXPECT_FLOAT_EQ(p->GetMosaicBlock(), 1.0f) << "the answer shows the picture clear";
    // Freed and set to null together, so that nothing reads the deleted block through the global
    // pointer afterwards.
    delete g_pGameParam;
    g_pGameParam = nullptr;
}

// ---- typing

class TypingTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        QuizPack::Question q;
        q.texts[0] = "Q";
        // "あ！い": a fixed position in the middle; "かき" a wrong text.
        q.choices = {C(0x10001, std::string("あ！い")), C(0x10000, std::string("かき"))};
        QuizPack::Question one;
        one.texts[0] = "Q";
        one.choices = {C(0x10001, std::string("う"))};
        QuizPack::Question fixedLast;
        fixedLast.texts[0] = "Q";
        fixedLast.choices = {C(0x10001, std::string("えお！"))};
        m_env.Questions({q, one, fixedLast});
    }
    // The load seed is fixed at 33, so two panels for the same id start from the same arguments.
    // Tests still read the right key from m_Keys.correct and do not assume its number.
    CAnswerPanelTypingD* Panel(int32_t id = 1000000)
    {
        auto* p = new CAnswerPanelTypingD(m_env.Mode(), 0, 0, 0);
        p->LoadQuestion(id, 33);
        return p;
    }
    // One of the three other keys for this position: key 1 gives 2, and key 3 wraps round to 0.
    static int32_t Wrong(const CAnswerPanelTypingD* p, int32_t pos) { return (p->m_Keys.correct[pos] + 1) % 4; }
};

TEST_F(TypingTest, KeysFixedPositionsAndAWrongKeyEndingTheInput)
{
    auto* p = Panel();
    // The fixed character is counted as a position too. Positions 0 and 2 are typed and position 1
    // is the mark between them.
    ASSERT_EQ(p->m_Keys.n, 3);
    EXPECT_TRUE(p->IsFixed(1));
    p->Command(ANSCMD_INPUT_ON, 0, 0);
    p->PickKey(p->m_Keys.correct[0]);
    EXPECT_EQ(p->m_iTyped, 2) << "the fixed position is passed over";
    EXPECT_EQ(p->Command(ANSCMD_INPUT_COMPLETE, 0, 0), 0);
    p->PickKey(Wrong(p, 2));
    EXPECT_EQ(p->m_bDecided, 1) << "a wrong key ends the input";
    EXPECT_EQ(p->Judge(), JUDGE_WRONG);
    char text[ANSWERPANEL_TEXT_MAX];
    p->GetChoiceText(p->GetSelect(), text);
    const std::string shown = text;
    // Each character takes two bytes in Shift-JIS, so the first two fill bytes 0 to 3 and the
    // typed last one starts at byte 4.
    EXPECT_EQ(shown.substr(0, 4), std::string("あ！"));
    EXPECT_NE(shown.substr(4), std::string("い")) << "the wrong character shows";
    EXPECT_EQ(p->GetSelect() & 7, p->m_Keys.correct[0] + 1) << "3 bits a position, key + 1";
    // Position 2 sits at bits 6 to 8. Adding 1 to the key keeps 0 free to mean that nothing has
    // been typed there.
    EXPECT_EQ((p->GetSelect() >> 6) & 7, Wrong(p, 2) + 1);

    p->Command(ANSCMD_REARM, 0, 0);
    p->Command(ANSCMD_INPUT_ON, 0, 0);
    p->PickKey(p->m_Keys.correct[0]);
    p->PickKey(p->m_Keys.correct[2]);
    p->Command(ANSCMD_INPUT_OFF, 0, 0);
    EXPECT_EQ(p->Judge(), JUDGE_CORRECT) << "a fixed character never makes it wrong";
    EXPECT_EQ(p->Command(ANSCMD_INPUT_COMPLETE, 0, 0), 1);
}

TEST_F(TypingTest, KeysAreTouchedInTheCursorCycleAndShowUntilItOpensAgain)
{
    auto* p = Panel();
    p->Command(ANSCMD_OPEN, 0, 0);
    p->Command(ANSCMD_INPUT_ON, 0, 0);
    m_env.Step(6); // cursor step 1 for 5 frames, then 2
    ASSERT_EQ(p->m_iCursorStep, 2);
    const int32_t k = p->m_Keys.correct[0];
    m_env.Touch(float(QuizPack::TypingKeyX(k)), float(QuizPack::TYPING_KEY_Y));
    m_env.Step();
    m_env.Untouch();
    EXPECT_EQ(p->m_iTyped, 2);
    // m_iTyped moves on at once, but m_iKeyPos, which picks the characters on the keys, waits for
    // the cursor cycle. Code that draws or labels keys has to use the second.
    EXPECT_EQ(p->m_iKeyPos, 0) << "the keys still show position 0";
    m_env.Step(5);
    EXPECT_EQ(p->m_iKeyPos, 0);
    m_env.Step();
    EXPECT_EQ(p->m_iKeyPos, 2) << "5 frames after the press the cursor opens at the next position";
}

// With the development data's keys each key is a plate drawn at the centre of the touch rectangle
// that takes it, the key's character printed on it; the plates show only while the panel asks for a
// character, the touched one dark blue.
TEST_F(TypingTest, TheDevelopmentKeysPrintTheirCharactersOnPlatesAtTheCentresOfTheirTouchRectangles)
{
    wzbank::Drive d;
    wzdev::AddQuizScreenBanks(&d);
    m_env.UseBanks(d);
    // Taken from the touch data itself, so plates and rectangles are compared with each other and
    // not with coordinates copied into the test.
    std::map<int32_t, std::pair<int32_t, int32_t>> centres; // by key
    for (const QuizPack::TouchGroup& g : QuizPack::PanelTouchGroups()) {
        for (const QuizPack::TouchRect& r : g.rects) {
            if (g.name == "quiz/typing_d" && r.name == "KEY") {
                centres[int32_t(r.id)] = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            }
        }
    }
    ASSERT_EQ(centres.size(), 4u);
    auto* p = Panel();
    const auto shown = [&](int32_t k) {
        // Sprites 5 to 8 are the four key plates. A plate counts as shown only if it is also
        // scaled above half size, since a visible sprite may still be shrunk.
        const CSprite* s = p->m_MainGroup.GetSprite(5 + k);
        const SpriteElementValues* v = s != nullptr ? s->GetElementValues(0) : nullptr;
        return s != nullptr && s->IsVisible() && v != nullptr && v->scaleX > 0.5f;
    };
    m_env.Step(6);
    for (int32_t k = 0; k < 4; k++) {
        EXPECT_FALSE(shown(k)) << "no key before the panel asks for a character: " << k;
    }
    p->Command(ANSCMD_OPEN, 0, 0);
    p->Command(ANSCMD_INPUT_ON, 0, 0);
    m_env.Step(30);
    // Cleared just before a single step, so that exactly one frame's prints are left and each
    // key's character can be expected once.
    m_env.Screen().Texts().Clear();
    m_env.Step();
    for (int32_t k = 0; k < 4; k++) {
        const std::pair<int32_t, int32_t> at = centres[k];
        EXPECT_TRUE(shown(k)) << k;
        EXPECT_EQ(wztest::DrawnAt(m_env.Screen().Sprites(), *p->m_MainGroup.GetSprite(5 + k)), at) << "key " << k;
        // Row and column are indexed by key and then by position. Position 0 is the one being
        // asked for at this point.
        const TypingChar c = TypingDict_At(p->m_Keys.row[k][0], p->m_Keys.column[k][0]);
        int32_t printed = 0;
        for (const FontPrintCall& call : m_env.Screen().Texts().Prints()) {
            printed += call.op == "print" && call.x == at.first && call.y == at.second && call.text == c.c ? 1 : 0;
        }
        EXPECT_EQ(printed, 1) << "key " << k << " at " << at.first << "," << at.second;
    }
    const int32_t right = p->m_Keys.correct[0];
    m_env.Touch(float(centres[right].first), float(centres[right].second));
    m_env.Step();
    m_env.Untouch();
    EXPECT_EQ(p->m_iTyped, 2) << "the touch at the plate's centre typed its key";
    EXPECT_EQ(p->m_MainGroup.GetSprite(5 + right)->GetClip(), wzdev::kQuizTypingKeyTouchedClip);
}

TEST_F(TypingTest, AnotherCabinetsMask)
{
    auto* p = Panel();
    const int32_t c0 = p->m_Keys.correct[0] + 1, c2 = p->m_Keys.correct[2] + 1;
    p->SetRemoteSelect(0);
    EXPECT_EQ(p->m_iTyped, 0) << "all zeros: the first typed position";
    p->SetRemoteSelect(c0);
    EXPECT_EQ(p->m_iTyped, 2) << "position 1 is fixed";
    // The shift binds before the or, so this is c0 at position 0 and 5 at position 2. A stored 5
    // means key 4, but the keys run from 0 to 3, so that position stays untyped at -1.
    p->SetRemoteSelect(c0 | 5 << 6);
    EXPECT_EQ(p->m_iTyped, 2) << "a key above 3 changes nothing";
    EXPECT_EQ(p->m_aiTypedKey[2], -1);
    p->Select(c0 | c2 << 6);
    EXPECT_EQ(p->m_iTyped, 3);
    EXPECT_EQ(p->Judge(), JUDGE_CORRECT);
    EXPECT_EQ(p->GetSelect(), c0 | c2 << 6);
}

TEST_F(TypingTest, CpuTyping)
{
    CpuParam_SetAnswerRate(100);
    auto* p = Panel();
    p->CpuSelect();
    EXPECT_EQ(p->m_iTyped, 3);
    // m_iCount becomes 1 when the whole text has been typed. It stays 0 for the panel below, which
    // stops after one character.
    EXPECT_EQ(p->m_iCount, 1);
    EXPECT_EQ(p->GetSelect() & 7, p->m_Keys.correct[0] + 1);
    auto* q = Panel();
    q->AddCount(2); // the mode lets the CPU type one character so far
    q->CpuSelect();
    EXPECT_EQ(q->m_iTyped, 1);
    EXPECT_EQ(q->m_iCount, 0);

    CpuParam_SetAnswerRate(0);
    auto* r = Panel();
    r->CpuSelect();
    const int32_t seed = r->m_iSelect2;
    EXPECT_GE(seed, 0);
    EXPECT_EQ(r->Judge(), JUDGE_WRONG) << "a rate of 0 types a wrong key";
    // Clears what was typed but keeps the CPU's seed, so the second selection has to come out with
    // the same one.
    r->ResetSelect();
    r->CpuSelect();
    EXPECT_EQ(r->m_iSelect2, seed) << "one CPU seed for the panel's life";
    CpuParam_SetAnswerRate(-1);

    // Without the correct flag the pick is wrong whenever the last position is typed.
    auto* one = Panel(1000001);
    // This text has a single position, which is therefore also the last one typed, so the wrong
    // key has to show there for every seed.
    for (int32_t seed = 0; seed < 30; seed++) {
        EXPECT_NE(one->CpuPick(seed, 0) & 7, one->m_Keys.correct[0] + 1) << seed;
        EXPECT_EQ(one->CpuPick(seed, 1) & 7, one->m_Keys.correct[0] + 1);
    }
    auto* last = Panel(1000002);
    bool allCorrect = false;
    for (int32_t seed = 0; seed < 60; seed++) {
        const int32_t m = last->CpuPick(seed, 0);
        // Position 2 is the fixed mark and adds no bits, so a fully correct mask holds just
        // positions 0 and 1. One seed in sixty is enough, as earlier typed keys may be right or
        // wrong.
        allCorrect = allCorrect || (m == ((last->m_Keys.correct[0] + 1) | (last->m_Keys.correct[1] + 1) << 3));
    }
    EXPECT_TRUE(allCorrect) << "with the last position fixed every typed one may be right";
}

TEST_F(TypingTest, TheSwitchEffectFiresAtTheFirstCorrectCharacter)
{
    auto* p = Panel();
    p->Command(ANSCMD_INPUT_ON, 0, 0);
    // Armed before any key is picked. The query answers -1 until the first correct character and 0
    // after it.
    p->Command(TYPCMD_ARM_SWITCH, 0, 0);
    EXPECT_EQ(p->Command(TYPCMD_SWITCH_FIRED, 0, 0), -1);
    p->PickKey(p->m_Keys.correct[0]);
    EXPECT_EQ(p->Command(TYPCMD_SWITCH_FIRED, 0, 0), 0);
}

} // namespace

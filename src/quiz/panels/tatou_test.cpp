// tatou_test.cpp -- the multiple-answer panel: limits and the decision of each layout by touch,
// deselection, the judge, the own, remote and CPU masks on erased choices and past the limit, the
// number of correct choices by kind, level and seed, and the tutorial sample
#include "quiz/panels/tatou.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "gameparam/gameparam.h"
#include "quiz/panels/panels_testing.h"
#include "tools/devdata/quizscreendata.h"

namespace {

using paneltest::PanelEnv;

// Where the panels' touch groups (tools/quizpack's writer) take choice i's button and the decide
// button: the standard layout's places; the doubles' two columns and the button below them.
bool Doubles(int32_t kind) { return kind == 32 || kind == 33; }
std::pair<float, float> StandardPlace(int32_t place)
{
    return {float(QuizPack::TatouPlaceX(place)), float(QuizPack::TatouPlaceY(place))};
}
std::pair<float, float> ChoiceAt(int32_t kind, int32_t i)
{
    return Doubles(kind) ? std::make_pair(300.0f + 420.0f * float(i % 2), 275.0f + 60.0f * float(i / 2))
                         : StandardPlace(i);
}
std::pair<float, float> DecideAt(int32_t kind)
{
    return Doubles(kind) ? std::make_pair(512.0f, 650.0f) : StandardPlace(QuizPack::TATOU_PLACE_DECIDE);
}

class TatouPanel : public ::testing::Test {
protected:
    // A panel built while quiz kind `kind` is current at quiz level `level`, on the sample question.
    CAnswerPanelTatou* Make(int32_t kind, int32_t level = 1)
    {
        m_env.Mgr()->m_iQuizKind = kind;
        m_env.Mgr()->m_iQuizLevel = level;
        auto* p = new CAnswerPanelTatou(m_env.Mode());
        p->LoadSampleQuestion();
        p->Command(ANSCMD_CHOICES_ON, 0, 0);
        p->Command(ANSCMD_INPUT_ON, 0, 0);
        return p;
    }
    void Tap(float x, float y) { m_env.Tap(x, y); }
    void TapChoice(int32_t i) { Tap(ChoiceAt(Kind(), i).first, ChoiceAt(Kind(), i).second); }
    void TapDecide() { Tap(DecideAt(Kind()).first, DecideAt(Kind()).second); }
    int32_t Kind() { return m_env.Mgr()->m_iQuizKind; }
    PanelEnv m_env;
};

TEST_F(TatouPanel, EachLayoutHasItsLimitAndDecidesAsItsRulesSay)
{
    struct Case {
        int32_t kind;
        int32_t layout, limit;
        int32_t decidedAfter; // touches until the panel decides by itself (0: never)
    } cases[] = {
        {4, TLAYOUT_STANDARD, 3, 3},     // the card grab's and every other kind's layout
        {32, TLAYOUT_SINGLE_PICK, 1, 1}, // doubles: one pick
        {33, TLAYOUT_PAIR_COUNT, 4, 0},  // doubles count: only the decide button or command 19
    };
    for (const Case& c : cases) {
        CAnswerPanelTatou* p = Make(c.kind);
        EXPECT_EQ(p->m_iLayout, c.layout) << c.kind;
        EXPECT_EQ(p->m_iSelectMax, c.limit) << c.kind;
        for (int32_t n = 1; n <= 4; n++) {
            TapChoice(n - 1);
            EXPECT_EQ(p->m_bDecided, c.decidedAfter != 0 && n >= c.decidedAfter ? 1 : 0) << c.kind << " touch " << n;
        }
        EXPECT_EQ(p->m_iSelectNum, c.decidedAfter != 0 ? c.decidedAfter : 4) << c.kind << ": nothing past the limit";
        if (c.decidedAfter == 0) {
            EXPECT_EQ(p->GetSelect(), 0xF);
            EXPECT_EQ(p->m_iSelectRest, 0);
            TapChoice(4);
            EXPECT_EQ(p->m_iSelectNum, 4) << "a fifth touch is refused";
            TapDecide();
            EXPECT_EQ(p->m_bDecided, 1) << "the decide button";
        }
        p->Kill();
        m_env.Step();
    }
    // Command 19 decides a non-empty selection of the count layout and refuses an empty one.
    CAnswerPanelTatou* p = Make(33);
    EXPECT_EQ(p->Command(TATOUCMD_DECIDE, 0, 0), -1);
    EXPECT_EQ(p->m_bDecided, 0);
    TapChoice(2);
    EXPECT_EQ(p->Command(TATOUCMD_DECIDE, 0, 0), 1);
    EXPECT_EQ(p->m_bDecided, 1);
    EXPECT_EQ(p->m_bInputActive, 0);
}

TEST_F(TatouPanel, ATouchOnASelectedChoiceGivesItBackAndTheDecideButtonGoesInactiveAtNone)
{
    CAnswerPanelTatou* p = Make(4);
    TapChoice(1);
    EXPECT_EQ(p->m_iDecideState, TSTATE_OPEN) << "active with a selection";
    TapChoice(3);
    EXPECT_EQ(p->m_iSelectRest, 1);
    TapChoice(3);
    EXPECT_EQ(p->m_iSelectRest, 2);
    EXPECT_EQ(p->GetSelect(), 0x2);
    TapChoice(1);
    EXPECT_EQ(p->m_iSelectNum, 0);
    EXPECT_EQ(p->m_iDecideState, TSTATE_OPEN_OFF) << "inactive without a selection";
    TapDecide();
    EXPECT_EQ(p->m_bDecided, 0) << "the decide button with nothing selected";
    // An erased choice selects nothing and is noted for the mode once per 30 frames.
    p->DisableChoices(0x1);
    TapChoice(0);
    EXPECT_EQ(p->m_iSelectNum, 0);
    EXPECT_EQ(p->Command(TATOUCMD_TOUCHED_OFF, 0, 0), 0);
    EXPECT_EQ(p->m_iChoiceState[0], TSTATE_DISABLED);
}

TEST_F(TatouPanel, TheJudgeCountsHitsMissesAndTheCorrectChoicesLeft)
{
    // The sample's first eight: 新潟 大阪 (神戸) 佐賀 (名古屋) 島根 長野 広島; six correct.
    struct Case {
        int32_t erased, mask;
        int32_t judge, hits, misses, correctOpen;
    } cases[] = {
        {0, 0x0B, JUDGE_CORRECT, 3, 0, 3},     // three right, three more open
        {0, 0x07, JUDGE_WRONG, 2, 1, 4},       // 神戸 among two right ones
        {0x38, 0xC3, JUDGE_COMPLETE, 4, 0, 0}, // two right ones erased, the other four taken
        {0xEB, 0x00, JUDGE_COMPLETE, 0, 0, 0}, // every right choice erased: nothing left to find
        {0, 0x00, JUDGE_CORRECT, 0, 0, 6},     // an empty selection is judged like a right one
    };
    for (const Case& c : cases) {
        CAnswerPanelTatou* p = Make(4);
        p->DisableChoices(c.erased);
        p->SetRemoteSelect(c.mask);
        EXPECT_EQ(p->Judge(), c.judge) << std::hex << c.mask;
        EXPECT_EQ(p->Command(TATOUCMD_HIT_NUM, 0, 0), c.hits) << std::hex << c.mask;
        EXPECT_EQ(p->Command(TATOUCMD_MISS_NUM, 0, 0), c.misses) << std::hex << c.mask;
        EXPECT_EQ(p->m_iCorrectOpen, c.correctOpen) << std::hex << c.mask;
        p->Kill();
        m_env.Step();
    }
}

TEST_F(TatouPanel, MasksFromElsewhereSelectOnlyEnabledChoicesAndNeverOverdrawTheLimit)
{
    CAnswerPanelTatou* p = Make(4);
    p->DisableChoices(0x01);
    // Select decides; an erased choice stays off the board.
    p->Select(0x03);
    EXPECT_EQ(p->GetSelect(), 0x02);
    EXPECT_EQ(p->m_iChoiceState[0], TSTATE_DISABLED);
    EXPECT_EQ(p->m_bDecided, 1);
    EXPECT_EQ(p->m_iSelectRest, 2);
    p->Command(ANSCMD_INPUT_ON, 0, 0);
    // SetRemoteSelect shows without deciding and leaves the erased choice alone.
    p->SetRemoteSelect(0x05);
    EXPECT_EQ(p->GetSelect(), 0x04);
    EXPECT_EQ(p->m_bDecided, 0);
    // More choices than the limit: every one shown, none left to select, never a negative count.
    p->Select(0xFE);
    EXPECT_EQ(p->GetSelect(), 0xFE);
    EXPECT_EQ(p->m_iSelectNum, 7);
    EXPECT_EQ(p->m_iSelectRest, 0);
    p->SetRemoteSelect(0x3FF);
    EXPECT_EQ(p->m_iSelectRest, 0);
    EXPECT_EQ(p->GetSelect(), 0xFE) << "bits 8 and 9 name no choice of eight";
    // A taken answer leaves the board: re-arming erases the selection.
    p->Command(ANSCMD_REARM, 0, 0);
    EXPECT_EQ(p->GetSelect(), 0);
    p->SetRemoteSelect(0xFF);
    EXPECT_EQ(p->GetSelect(), 0) << "every choice erased";
    // The single pick takes an index, not a mask, and refuses one off the board.
    p->Kill();
    m_env.Step();
    CAnswerPanelTatou* single = Make(32);
    single->Select(3);
    EXPECT_EQ(single->GetSelect(), 3);
    single->DisableChoices(0x20);
    single->Select(5);
    EXPECT_EQ(single->GetSelect(), -1);
    single->Select(12);
    EXPECT_EQ(single->GetSelect(), -1);
}

TEST_F(TatouPanel, TheNumberOfCorrectChoicesFollowsTheKindTheLevelAndTheSeed)
{
    struct Case {
        int32_t kind, level;
        uint64_t seed;
        int32_t k;
    } cases[] = {
        {4, 1, 7, 6}, // 5 + 7 mod 3
        {4, 2, 8, 8}, // 6 + 8 mod 3
        {4, 0, 8, 6}, // other levels: 6
        {4, 3, 8, 6},
        {33, 0, 9, 5}, // weights 10, 40, 40, 10 for 5-8: 9 < 10
        {33, 0, 10, 6},
        {33, 0, 50, 7}, // the first running sum above 50 is 90
        {33, 1, 95, 8},
        {33, 2, 30, 6}, // 25 each
        {33, 2, 199, 8},
        {33, 5, 99, 8},                // levels above 2 take level 2's row
        {33, 2, uint64_t(1) << 40, 0}, // from 2^31 on the seed reads negative: no weight below it
        {32, 0, 4, 4},                 // no table: the weights sum to 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CAnswerPanelTatou::DrawCorrectNum(c.kind, c.level, 0, c.seed), c.k)
            << c.kind << " " << c.level << " " << c.seed;
    }
    // The doubles single pick draws from its league's row of three weights (k = 3, 4, 5).
    g_pGameParam = new GameParam();
    g_pGameParam->W_AmaCorrectNum_Tbl[2][0] = 1;
    g_pGameParam->W_AmaCorrectNum_Tbl[2][1] = 0;
    g_pGameParam->W_AmaCorrectNum_Tbl[2][2] = 3;
    EXPECT_EQ(CAnswerPanelTatou::DrawCorrectNum(32, 0, 2, 4), 3); // 4 mod 4 = 0
    EXPECT_EQ(CAnswerPanelTatou::DrawCorrectNum(32, 0, 2, 5), 5);
    delete g_pGameParam;
    g_pGameParam = nullptr;
    // Over a hundred seeds the shares are the weights.
    for (int32_t level : {0, 2}) {
        std::map<int32_t, int32_t> counts;
        for (uint64_t seed = 0; seed < 100; seed++) {
            counts[CAnswerPanelTatou::DrawCorrectNum(33, level, 0, seed)]++;
        }
        const std::map<int32_t, int32_t> want = level == 0
                                                    ? std::map<int32_t, int32_t>{{5, 10}, {6, 40}, {7, 40}, {8, 10}}
                                                    : std::map<int32_t, int32_t>{{5, 25}, {6, 25}, {7, 25}, {8, 25}};
        EXPECT_EQ(counts, want) << level;
    }
}

// At level 0 a question gets six correct choices; one with fewer brings all it has and the count
// of those still to find, shown to the player, is theirs from the start.
TEST_F(TatouPanel, TheCountOfCorrectChoicesToFindIsThoseTheQuestionBrought)
{
    struct Case {
        int32_t correctInQuestion, shown;
    } cases[] = {{4, 4}, {5, 5}, {6, 6}, {9, 6}};
    for (const Case& c : cases) {
        QuizPack::Question q;
        q.texts[0] = "WHICH?";
        for (int32_t i = 0; i < 12; i++) {
            q.choices.push_back({i < c.correctInQuestion ? 1u : 0u, -1, 0, "c" + std::to_string(i)});
        }
        m_env.Questions({q});
        m_env.Mgr()->m_iQuizKind = 4;
        m_env.Mgr()->m_iQuizLevel = 0;
        auto* p = new CAnswerPanelTatou(m_env.Mode());
        p->LoadQuestion(1000000, 5);
        int32_t onPanel = 0;
        for (int32_t i = 0; i < p->m_iChoiceNum; i++) {
            onPanel += p->m_Question.GetChoice(i)->m_uFlags & 1;
        }
        EXPECT_EQ(onPanel, c.shown) << c.correctInQuestion;
        EXPECT_EQ(p->Command(TATOUCMD_CORRECT_OPEN, 0, 0), c.shown) << c.correctInQuestion;
        EXPECT_EQ(p->Command(TATOUCMD_CORRECT_NUM, 0, 0), c.shown) << c.correctInQuestion;
        p->Kill();
        m_env.Step();
    }
}

TEST_F(TatouPanel, TheSampleHasSixPrefecturesAndTheCountOfTheOpenOnesHidesFromLevelOne)
{
    CAnswerPanelTatou* eight = Make(4, 1);
    ASSERT_EQ(eight->m_iChoiceNum, 8);
    ASSERT_EQ(eight->m_Question.GetChoiceCount(), 8);
    EXPECT_STREQ(eight->m_Question.GetChoice(7)->GetText(), "広島") << "横浜 and 東海道 left out";
    EXPECT_EQ(eight->Command(TATOUCMD_CORRECT_NUM, 0, 0), 6);
    EXPECT_EQ(eight->Command(TATOUCMD_CORRECT_OPEN, 0, 0), -1) << "level 1";
    CAnswerPanelTatou* ten = Make(4, 2);
    ASSERT_EQ(ten->m_Question.GetChoiceCount(), 10);
    int32_t correct = 0;
    for (int32_t i = 0; i < 10; i++) {
        correct += ten->m_Question.GetChoice(i)->m_uFlags & 1;
    }
    EXPECT_EQ(correct, 6);
    EXPECT_STREQ(ten->m_Question.GetChoice(9)->GetText(), "東海道");
    CAnswerPanelTatou* level0 = Make(4, 0);
    EXPECT_EQ(level0->Command(TATOUCMD_CORRECT_OPEN, 0, 0), 6);
    // Doubles kinds have ten choices at level 1 and in a tutorial.
    EXPECT_EQ(Make(33, 1)->m_iChoiceNum, 10);
    EXPECT_EQ(Make(33, 0)->m_iChoiceNum, 8);
}

TEST_F(TatouPanel, TheCpuAtOnceSelectsEnabledChoicesAndItsRevealDecidesAtTheThirdPick)
{
    // Without CPU parameters the CPU takes one pick, right or wrong, of an enabled choice.
    for (uint64_t seed : {1u, 77u, 1234u}) {
        jbSetRandomSeed(seed);
        CAnswerPanelTatou* p = Make(4);
        p->DisableChoices(0x04); // 神戸, the first wrong one
        p->CpuSelect();
        const int32_t mask = p->GetSelect();
        EXPECT_EQ(p->m_bDecided, 1) << "a reveal count below 0 answers at once";
        EXPECT_NE(mask, 0) << seed;
        EXPECT_EQ(mask & 0x04, 0) << "never an erased choice";
        EXPECT_EQ(mask & ~0xFF, 0);
        p->Kill();
        m_env.Step();
    }
    CAnswerPanelTatou* p = Make(4);
    p->AddCount(1); // reveal count 0
    p->CpuSelect();
    EXPECT_EQ(p->m_bCpuPrepared, 1);
    EXPECT_EQ(p->GetSelect(), 0) << "nothing revealed yet";
    EXPECT_EQ(p->m_bDecided, 0);
    EXPECT_GE(p->m_iCpuPickNum, 1);
    for (int32_t k = 1; k <= 3; k++) {
        p->AddCount(1);
        p->CpuSelect();
        int32_t want = 0;
        for (int32_t j = 0; j < k && j < p->m_iCpuPickNum; j++) {
            want |= 1 << p->m_iCpuPick[j];
        }
        EXPECT_EQ(p->GetSelect(), want) << k;
        EXPECT_EQ(p->m_bDecided, k >= 3 ? 1 : 0) << k;
    }
}

// With the development data's board every choice's words stand on its own button, and the buttons
// and the decide button are drawn at the centres of the touch rectangles that take them: eight
// choices up to quiz level 1, ten from level 2 (the tutorial sample's words).
TEST_F(TatouPanel, TheDevelopmentBoardPrintsEachChoiceOnItsButtonAtTheCentreOfItsTouchSlot)
{
    const char* const words[TATOU_CHOICES] = {"新潟", "大阪", "神戸", "佐賀", "名古屋",
                                              "島根", "長野", "広島", "横浜", "東海道"};
    wzbank::Drive d;
    wzdev::AddQuizScreenBanks(&d);
    m_env.UseBanks(d);
    for (const auto& [level, choices, group] :
         {std::tuple<int32_t, int32_t, const char*>{1, 8, "quiz/tatou_8"}, {2, 10, "quiz/tatou"}}) {
        std::map<std::string, std::pair<int32_t, int32_t>> centres; // by touch name and id
        for (const QuizPack::TouchGroup& g : QuizPack::PanelTouchGroups()) {
            for (const QuizPack::TouchRect& r : g.rects) {
                if (g.name == group) {
                    centres[r.name + std::to_string(r.id)] = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
                }
            }
        }
        CAnswerPanelTatou* p = Make(1, level);
        m_env.Step(30); // the buttons come in
        m_env.Screen().Texts().Clear();
        m_env.Step();
        ASSERT_EQ(p->m_iChoiceNum, choices);
        for (int32_t i = 0; i < choices; i++) {
            const std::pair<int32_t, int32_t> at = centres["ANSWER" + std::to_string(i)];
            EXPECT_EQ(wztest::DrawnAt(m_env.Screen().Sprites(), *p->m_Group.GetSprite(6 + i)), at) << "button " << i;
            int32_t printed = 0;
            for (const FontPrintCall& c : m_env.Screen().Texts().Prints()) {
                printed += c.op == "print" && c.x == at.first && c.y == at.second && c.text == words[i] ? 1 : 0;
            }
            EXPECT_EQ(printed, 1) << "choice " << i << " at " << at.first << "," << at.second;
        }
        EXPECT_EQ(wztest::DrawnAt(m_env.Screen().Sprites(), *p->m_Group.GetSprite(16)), centres["END_TURN0"]);
        p->Kill();
        m_env.Step();
    }
}

} // namespace

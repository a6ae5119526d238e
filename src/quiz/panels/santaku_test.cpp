// santaku_test.cpp -- the fill-in-the-blank panel frame by frame: the word of the second blank
// decides, the judge of both blanks, getting off only in the bomb roulette, the panel never
// touched, and the CPU's seeded pick
#include "quiz/panels/santaku.h"

#include <gtest/gtest.h>

#include "graphicscore/jbrandom.h"
#include "quiz/panels/panels_testing.h"
#include "quiz/submgr/internal/submgr_testing.h"

namespace {

using paneltest::PanelEnv;

// Button places of the sentence's layout: elements 2-4 (blank A) and 6-8 (blank B).
const subtest::Places kPlaces = {{0, 0}, {0, 0},     {200, 500}, {512, 500}, {824, 500},
                                 {0, 0}, {200, 620}, {512, 620}, {824, 620}};
constexpr int32_t kPlaceOf[6] = {2, 3, 4, 6, 7, 8};

class SantakuPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        wzbank::Drive d;
        subtest::AddRowGroup(&d, 73, {{"question_anaume/PXA/Wzv3_Quiz_Anaume_Pos_Button", kPlaces}});
        m_env.Screen().UseBanks(d);
        m_env.Questions(
            {QuizPack::BlankQuestion("HEADING", "THE SENTENCE", QuizPack::BlankList(1, 4, "RIGHT", {"w0", "w1", "w2"}),
                                     QuizPack::BlankList(0, 9, "TRUE", {"v0", "v1"}))},
            {15});
    }
    CAnswerPanelSantaku* Make(int32_t kind)
    {
        m_env.Mgr()->m_iQuizKind = kind;
        auto* p = new CAnswerPanelSantaku(m_env.Mode());
        p->LoadQuestion(1000000, 0x100000007ull); // the seed's low 32 bits place the words
        p->Command(ANSCMD_CHOICES_ON, 0, 0);
        p->Command(ANSCMD_INPUT_ON, 0, 0);
        return p;
    }
    void Tap(float x, float y) { m_env.Tap(x, y); }
    void TapItem(int32_t item)
    {
        const auto& p = kPlaces[size_t(kPlaceOf[item])];
        Tap(p.first + 100.0f, p.second + 20.0f);
    }
    // A word of the blank that is (or is not) its correct one.
    static int32_t Item(const CAnswerPanelSantaku* p, int32_t blank, bool correct)
    {
        for (int32_t i = 3 * blank; i < 3 * blank + 3; i++) {
            if ((p->m_Anaume.m_aCorrect[i] != 0) == correct) {
                return i;
            }
        }
        return -1;
    }
    PanelEnv m_env;
};

TEST_F(SantakuPanel, TheWordOfTheSecondBlankDecidesAndBothBlanksAreJudged)
{
    struct Case {
        bool a, b;
        int32_t judge;
    } cases[] = {{true, true, JUDGE_CORRECT}, {true, false, JUDGE_WRONG}, {false, true, JUDGE_WRONG}};
    for (const Case& c : cases) {
        CAnswerPanelSantaku* p = Make(2);
        EXPECT_EQ(p->m_Anaume.m_iSeed, 7);
        const int32_t a = Item(p, 0, c.a), b = Item(p, 1, c.b);
        TapItem(a);
        EXPECT_EQ(p->m_bDecided, 0) << "one blank filled";
        EXPECT_EQ(p->Judge(), JUDGE_OPEN) << "input on";
        TapItem(b);
        EXPECT_EQ(p->m_bDecided, 1);
        EXPECT_EQ(p->GetSelect(), (1 << (5 - a)) | (1 << (5 - b)));
        EXPECT_EQ(p->Judge(), c.judge);
        p->Kill();
        m_env.Step();
    }
    // Input off after one blank: an incomplete answer.
    CAnswerPanelSantaku* p = Make(2);
    TapItem(Item(p, 0, true));
    p->Command(ANSCMD_INPUT_OFF, 0, 0);
    EXPECT_EQ(p->Judge(), JUDGE_NONE);
}

TEST_F(SantakuPanel, OnlyTheBombRouletteLetsThePlayerGetOff)
{
    CAnswerPanelSantaku* roulette = Make(26);
    EXPECT_EQ(roulette->m_bBombRoulette, 1);
    Tap(900.0f, 450.0f); // inside the get-off button, off the words
    EXPECT_EQ(roulette->m_bDecided, 1);
    EXPECT_EQ(roulette->GetSelect(), -1);
    EXPECT_EQ(roulette->Judge(), JUDGE_PASSED) << "got off: 5, not 4";
    roulette->Kill();
    m_env.Step();
    CAnswerPanelSantaku* plain = Make(2);
    EXPECT_EQ(plain->m_bBombRoulette, 0);
    Tap(900.0f, 450.0f); // inside the get-off button, off the words
    EXPECT_EQ(plain->m_bDecided, 0) << "no get-off button outside kind 26";
    plain->Command(ANSCMD_INPUT_OFF, 0, 0);
    EXPECT_EQ(plain->GetSelect(), 0);
    EXPECT_EQ(plain->Judge(), JUDGE_NONE) << "never reset, never touched";
    plain->ResetSelect();
    EXPECT_EQ(plain->Judge(), JUDGE_PASSED) << "reset with nothing chosen";
}

TEST_F(SantakuPanel, TheCpuPicksTheCorrectWordsOrASeededWrongPairAndLeavesTheStreamAsItWas)
{
    CAnswerPanelSantaku* p = Make(2);
    const int32_t right = (1 << (5 - Item(p, 0, true))) | (1 << (5 - Item(p, 1, true)));
    EXPECT_EQ(p->CpuPick(99, 1), right);
    jbSetRandomSeed(0xC0FFEE);
    const uint32_t next = jbRandomInt(1000000);
    jbSetRandomSeed(0xC0FFEE);
    const int32_t wrong = p->CpuPick(12345, 0);
    EXPECT_EQ(jbRandomInt(1000000), next) << "the shared stream undisturbed";
    EXPECT_NE(wrong, right);
    EXPECT_EQ(__builtin_popcount(uint32_t(wrong)), 2) << "one word of each blank";
    EXPECT_EQ(p->m_Anaume.IsCorrectMask(wrong), 0);
    EXPECT_EQ(p->CpuPick(12345, 0), wrong) << "the same seed, the same pair";
    p->CpuSelect();
    EXPECT_EQ(p->GetSelect(), 0);
}

} // namespace

// tatoumatch_test.cpp -- the multiple-answer match's screen frame by frame: a collapsed stack waits
// 90 frames before it falls, and a perfect side's bonus is paid only once its display has played out
#include "quiz/rules/tatoumatch.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics/hyenv.h"
#include "graphicscore/jbmatrix.h"
#include "quiz/submgr/internal/submgr_testing.h"
#include "render/layers/drawlayer.h"
#include "testing/testing.h"
#include "tools/devdata/quizscreendata.h"

namespace {

using subtest::kClipFrames;
using subtest::SubEnv;

class MatchScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        wzbank::Drive d;
        std::vector<std::string> anims;
        for (const char* n :
             {"Pos_Button", "Base_01", "Button", "InactiveButton", "ButtonEnd", "text", "Pos_Answer", "Base_03", "Wait",
              "CountNumber", "ResultNumber", "Answer", "maru", "WinEfect", "ResultSign", "Pos_Result", "BonusPt"}) {
            anims.push_back(std::string("quiz_tsumikasane/PXA/Quiz_Tumikasane_") + n);
        }
        anims.push_back("quiz_tsumikasane/PXA/Quiz_tumikasane_batu");
        subtest::AddGroup(&d, "quiz_tsumikasane", "quiz_tsumikasane/PXC/Wzv2_Quiz_Tumikasane", anims);
        subtest::AddGroup(&d, "quiz_common", "quiz_common/PXC/Wz_Quiz_Result",
                          {"quiz_common/PXA/Quiz_Result_YouWin", "quiz_common/PXA/Quiz_Result_YouLose",
                           "quiz_common/PXA/Quiz_Result_Draw"});
        env.UseBanks(d);
        env.SetGame(1, 0, 0);
        TatouMatchSystem_Create(env.Env().Controller());
        TatouMatchSystem_SetQuestion(nullptr, 3, 1); // the tutorial board: slots 0, 2, 4, 5, 6 right
    }
    void TearDown() override
    {
        TatouMatchSystem_Delete();
        env.Step();
    }
    void Reveal(std::initializer_list<int32_t> own, uint16_t rival)
    {
        for (int32_t s : own) {
            TatouMatchSystem_PresetSelect(s);
        }
        TatouMatchSystem_Decide();
        env.Step(kClipFrames); // the buttons play out
        TatouMatchSystem_SetRivalSelectBits(rival);
        TatouMatchSystem_StartReveal();
        for (int32_t n = 0; n < TatouMatchSystem_GetRevealSteps(); n++) {
            TatouMatchSystem_RevealStep(n);
        }
    }
    size_t Played(const std::string& path)
    {
        size_t n = 0;
        for (const std::string& p : subtest::Played(env.Env())) {
            n += p == path ? 1 : 0;
        }
        return n;
    }
    SubEnv env;
};

// The size of the last print of a text in the next frame (0 when not printed).
int32_t PrintedSize(SubEnv& env, const std::string& text)
{
    env.Env().Texts().Clear();
    env.Step();
    int32_t size = 0;
    for (const FontPrintCall& c : env.Env().Texts().Prints()) {
        size = c.text == text ? c.height : size;
    }
    return size;
}

TEST_F(MatchScreen, ACollapsedStackWaitsNinetyFramesBeforeItFallsWithItsBreakingItemLarger)
{
    Reveal({0, 4, 5, 7}, 5); // the own stack breaks at its fourth level, on 広島
    ASSERT_EQ(TatouMatchSystem_GetCount(0), 0);
    EXPECT_EQ(PrintedSize(env, "広島"), 33) << "the breaking item's text";
    EXPECT_EQ(PrintedSize(env, "栃木"), 22) << "a stacked item's";
    env.Step(88);
    EXPECT_EQ(Played("se/kaito_kuzure.adx"), 0u) << "still waiting after 90 frames";
    env.Step();
    EXPECT_EQ(Played("se/kaito_kuzure.adx"), 1u) << "four items fall";
    EXPECT_EQ(Played("se/kaito_kuzure2.adx"), 0u);
    env.Step(30);
    EXPECT_EQ(Played("se/kaito_kuzure.adx"), 1u) << "once";
}

TEST_F(MatchScreen, TheRivalsCollapsedStackWaitsOneFrameLongerAndFallsWithoutASound)
{
    // The own stack breaks on 石川, the rival's on 広島 (both at their second level).
    Reveal({0, 3}, 0x81);
    int32_t ownFall = -1, rivalFall = -1;
    for (int32_t f = 1; f <= 120 && (ownFall < 0 || rivalFall < 0); f++) {
        const int32_t size = PrintedSize(env, "広島");
        if (ownFall < 0 && Played("se/kaito_kuzure.adx") + Played("se/kaito_kuzure2.adx") > 0) {
            ownFall = f;
        }
        if (rivalFall < 0 && size == 22) {
            rivalFall = f;
        }
    }
    ASSERT_GT(ownFall, 0);
    ASSERT_GT(rivalFall, 0);
    EXPECT_EQ(rivalFall - ownFall, 1) << "90 frames for the own stack, 91 for the rival's";
    EXPECT_EQ(Played("se/kaito_kuzure.adx") + Played("se/kaito_kuzure2.adx"), 1u) << "the rival's falls silently";
}

TEST_F(MatchScreen, APerfectSidesBonusIsPaidOnlyAfterItsDisplayHasPlayedOut)
{
    Reveal({0, 2, 4, 5, 6}, 1);
    TatouMatchSystem_GetResult();
    ASSERT_EQ(TatouMatchSystem_GetResultCode(), 1);
    wztest::StderrCapture log;
    int32_t paidAt = -1;
    for (int32_t f = 1; f <= 400 && paidAt < 0; f++) {
        env.Step();
        if (log.Contains("[CTatouMatchSystem] m_bBonusOut_P 1")) {
            paidAt = f;
        }
    }
    ASSERT_GT(paidAt, 0) << "paid in the end";
    EXPECT_GT(paidAt, 91 + 30) << "after the 90 frames on view and the out clip";
    EXPECT_FALSE(log.Contains("m_bBonusOut_R")) << "the rival's one right answer is no bonus";
}

TEST_F(MatchScreen, ItsLastDrawLeavesLayerFortyNineUnmoved)
{
    // Whatever moved layer 49 before, the frame's last draw of the match leaves it at the identity.
    jbMatrix moved;
    jbIdentityMatrix(&moved);
    jbTranslateMatrixXYZ(&moved, &moved, 40.0f, 25.0f, 0.0f);
    DrawLayer_Select(49)->LoadMatrix(&moved);
    env.Step();
    const jbMatrix* m = DrawLayer_Select(49)->GetMatrix();
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    for (int32_t k = 0; k < 16; k++) {
        EXPECT_EQ(m->m[k], identity.m[k]) << k;
    }
}

} // namespace

// With the development data's board every choice is printed on its own button, at the centre of
// the slot the touch layout gives it, and the buttons stand on the board's plates.
TEST(MatchBoard, TheDevelopmentBoardPrintsEachChoiceAtTheCentreOfItsTouchSlot)
{
    SubEnv env;
    wzbank::Drive d;
    wzdev::AddQuizScreenBanks(&d);
    env.UseBanks(d);
    env.SetGame(1, 0, 0);
    TatouMatchSystem_Create(env.Env().Controller());
    TatouMatchSystem_SetQuestion(nullptr, 3, 1);
    TatouMatchSystem_OpenInput();
    env.Step(kClipFrames);
    env.Env().Texts().Clear();
    env.Step();
    const int32_t n = TatouMatchSystem_GetChoiceNum();
    ASSERT_GE(n, 2);
    for (int32_t i = 0; i < n; i++) {
        const int32_t x = 375 + 272 * (i % 2), y = 374 + 80 * (i / 2); // the slot's centre
        float rect[4];
        TatouMatchSystem_SlotRect(i, rect);
        ASSERT_EQ(int32_t(rect[0] + rect[2]) / 2, x) << i;
        int32_t printed = 0;
        for (const FontPrintCall& c : env.Env().Texts().Prints()) {
            printed += c.op == "print" && c.x == x && c.y == y && !c.text.empty() ? 1 : 0;
        }
        EXPECT_EQ(printed, 1) << "choice " << i << " at " << x << "," << y;
    }
    TatouMatchSystem_Delete();
    env.Step();
}

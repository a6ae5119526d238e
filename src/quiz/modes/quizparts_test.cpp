// quizparts_test.cpp -- the shared quiz parts: the member id, the number panel's digits, sign,
// slide and close, the point panel's signs, the press hint and the four-digit counter
#include "quiz/modes/quizparts.h"

#include <gtest/gtest.h>

#include "game/partysession_testing.h"
#include "quiz/panels/panels_testing.h"

namespace {

using paneltest::PanelEnv;

// GoogleTest builds the fixture anew for each test, so none of them shares its PanelEnv with
// another.
class QuizPartsTest : public ::testing::Test {
protected:
    PanelEnv m_env;
};

TEST_F(QuizPartsTest, MemberIdByPlay)
{
    const struct {
        // Inputs first, the expected id last. The member number differs from the master-based
        // result in each row, so a wrong branch shows up.
        int32_t gameType, sequence, master, member, trainingRuns, want;
    } cases[] = {
        {0, 0, 1, 3, 0, 0}, {0, 0, 0, 3, 0, 1},  // two players: master 0, the other 1
        {6, 0, 0, 3, 0, 3}, {4, 0, 1, 2, 0, 2},  // four players: the member number
        {7, 0, 0, 2, 0, 2}, {7, 37, 0, 3, 0, 1}, // doubles; doubles training: mod 2
        {6, 0, 1, 3, 1, 0},                      // four players while a training scene runs
    };
    // Serves only as a non-null scene position; passing null means that no training scene runs.
    const float pos[4] = {};
    ptssntest::NoPartySession noParty; // so the game's own member stands
    for (const auto& c : cases) {
        m_env.Game().m_GameType = c.gameType;
        m_env.Game().m_Sequence = c.sequence;
        m_env.Game().m_GameMaster = c.master;
        m_env.Game().m_MyMemberNo = c.member;
        // Called for each row, so a scene started by one row cannot leak into the next.
        TrainingHud_SetScene(c.trainingRuns ? pos : nullptr);
        EXPECT_EQ(Quiz_GetMyMemberId(), c.want) << c.gameType << " " << c.sequence;
    }
}

TEST_F(QuizPartsTest, NumberPanelDigitsSignSlideAndClose)
{
    CQuizNumberPanel p;
    p.Create(0);
    const struct {
        int32_t value, digits[4], signDrawn, signClip;
    } cases[] = {
        {-66, {0, 0, 6, 6}, 1, 3}, {12345, {2, 3, 4, 5}, 1, 2}, {0, {0, 0, 0, 0}, 0, 2}, {7, {0, 0, 0, 7}, 1, 2}};
    for (const auto& c : cases) {
        p.SetNumber(c.value);
        for (int32_t i = 0; i < 4; i++) {
            // Digit sprites start at 1 and a digit d is clip d + 2, so the leading zeros of -66
            // are expected as clip 2.
            EXPECT_EQ(p.GetSprite(1 + i)->GetClip(), c.digits[i] + 2) << c.value << " digit " << i;
        }
        EXPECT_EQ(p.GetSprite(7)->GetDrawEnable(), c.signDrawn) << c.value;
        // At 0 the sign is not drawn, so its clip does not matter.
        if (c.signDrawn) {
            EXPECT_EQ(p.GetSprite(7)->GetClip(), c.signClip) << c.value;
        }
    }
    p.SetPos(0, 0);
    p.MoveTo(100, 50);
    // Nine steps of 0.1 leave the slide short of its end; the tenth completes it.
    for (int32_t f = 0; f < 9; f++) {
        p.Update();
    }
    EXPECT_LT(p.m_vPos[0], 100.0f);
    p.Update();
    EXPECT_FLOAT_EQ(p.m_vPos[0], 100.0f) << "a slide takes 10 frames";
    p.MoveTo(200, 50);
    p.Update();
    // Issued one step into the slide from 100 to 200, when the panel is only at 110, so a start at
    // the current position would fail the check.
    p.MoveTo(300, 50);
    EXPECT_FLOAT_EQ(p.m_vFrom[0], 200.0f) << "a new slide starts from the running one's end";

    CQuizPointPanel panel;
    panel.Init();
    panel.GetPanel(0)->StartBlink();
    panel.Command(CQuizPointPanel::CMD_SLIDE_IN);
    // Stops one frame before the 120-frame timer runs out, to pin the exact frame on which the
    // blinking ends.
    for (int32_t f = 0; f < 119; f++) {
        panel.Update();
    }
    EXPECT_EQ(panel.GetPanel(0)->m_iBlink, 1);
    panel.Update();
    EXPECT_EQ(panel.GetPanel(0)->m_iBlink, 0) << "closed after 120 frames";
    // Checks the right panel, which never blinked, to show that the command closes both sides.
    // Sprite 0 is not among the closed ones.
    for (int32_t i = 1; i <= 8; i++) {
        EXPECT_EQ(panel.GetPanel(1)->GetSprite(i)->GetClip(), 1) << "sprite " << i << " closes";
    }
    // Drops earlier sounds so that the count below covers the slow sign alone.
    m_env.Screen().Sounds().Clear();
    panel.Command(CQuizPointPanel::CMD_SLOW);
    ASSERT_EQ(m_env.Screen().Sounds().Calls().size(), 1u);
    EXPECT_EQ(m_env.Screen().Sounds().Calls()[0].path, "se/Osoi.adx");
    EXPECT_EQ(m_env.Screen().Sounds().Calls()[0].column, 327);
}

TEST_F(QuizPartsTest, PressHintAndCounter)
{
    CPressHint hint;
    hint.m_iEnabled = 0;
    hint.ShowAt(100, 100);
    EXPECT_EQ(hint.IsVisible(), 0) << "a disabled hint shows nothing";
    EXPECT_TRUE(m_env.Played("se/602_fukidashi.adx").empty());
    hint.m_iEnabled = 1;
    hint.SetScale(0.5f);
    hint.ShowAt(100, 200);
    EXPECT_EQ(hint.IsVisible(), 1);
    EXPECT_EQ(hint.GetNextClip(), 2);
    jbMatrix m;
    hint.GetMatrix(&m);
    // Element 0 holds the x scale and element 13 the y position.
    EXPECT_FLOAT_EQ(m.m[0], 0.5f);
    EXPECT_FLOAT_EQ(m.m[13], 200.0f);
    EXPECT_EQ(m_env.Played("se/602_fukidashi.adx").size(), 1u);
    hint.Hide();
    // A frame other than 0 makes a restart visible: a second close would set it back to 0.
    hint.SetFrame(3.0f);
    hint.Hide();
    EXPECT_FLOAT_EQ(hint.GetFrame(), 3.0f) << "a hint already closing stays as it is";

    CSpriteGroup g;
    Counter_Create(&g);
    Counter_SetValue(&g, -5);
    for (int32_t i = 0; i < 4; i++) {
        EXPECT_EQ(g.GetSprite(i)->GetClip(), 2) << "-5 shows 0000";
    }
    Counter_SetValue(&g, 1234);
    // 1234 puts 4 in the units sprite, clip 6, and 1 in the thousands sprite, clip 3.
    EXPECT_EQ(g.GetSprite(0)->GetClip(), 4 + 2) << "units in sprite 0";
    EXPECT_EQ(g.GetSprite(3)->GetClip(), 1 + 2);
    Counter_Place(&g, 100, 10);
    g.GetSprite(3)->GetMatrix(&m);
    // The thousands sprite sits 28 to the left: 100 - 28 = 72.
    EXPECT_FLOAT_EQ(m.m[12], 72.0f);
}

} // namespace

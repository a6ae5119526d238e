// dialogwindow_test.cpp -- window and button state machines stepped frame by frame
#include "app/dialog/dialogwindow.h"

#include <gtest/gtest.h>
#include <memory>

#include "devices/touchpanel.h"
#include "graphics/hyenv.h"
#include "program/apptests/services_testing.h"
#include "render/layers/drawlayer.h"

namespace {

// Yes at (422, 464), No at (612, 464) on a Yes/No message window.
constexpr float kYesX = 422.0f, kNoX = 612.0f, kRowY = 464.0f;

// Windows are built on the stack of each test and stepped by hand, while env records the sounds,
// texts and sprites they cause. The simulated touch is global and stays down until it is changed,
// so it is released both before and after each test; otherwise a held touch would reach the next
// window.
class DialogWindowTest : public ::testing::Test {
protected:
    DialogWindowTest() { TouchPanel_SetTouch(0, 0, 0); }
    ~DialogWindowTest() override { TouchPanel_SetTouch(0, 0, 0); }
    // One frame is Update followed by Draw. The tests step 11 frames before they touch a button:
    // after 10 the window is open, and from the next frame on the buttons react.
    void Frames(CDialogWindow* w, int n)
    {
        for (int i = 0; i < n; i++) {
            w->Update();
            w->Draw();
        }
    }
    // Until the window is closed (or the frame budget runs out); returns GetResult.
    int32_t RunToEnd(CDialogWindow* w)
    {
        // The limit of 200 frames turns a window that never closes into a failed expectation
        // instead of an endless loop, since GetResult is still -1 while nothing has been decided.
        for (int i = 0; i < 200 && w->m_iState != DIALOG_CLOSED; i++) {
            Frames(w, 1);
        }
        return w->GetResult();
    }
    svctest::ServiceEnv env;
};

TEST_F(DialogWindowTest, OpeningThenATouchOnYesAnswersZeroWithTheYesSound)
{
    CMessageWindow w("Save?", -1.2f, 0, 0);
    EXPECT_EQ(w.m_iState, DIALOG_OPENING);
    // The touch is down before the first frame and stays there, so it already lies inside Yes when
    // the button becomes idle.
    TouchPanel_SetTouch(1, kYesX, kRowY);
    Frames(&w, 10);
    // Touches during the buttons' opening animation do not press them.
    EXPECT_EQ(w.m_iState, DIALOG_OPEN);
    EXPECT_EQ(w.m_FrameSprite.GetClip(), 5);
    EXPECT_EQ(w.m_ppButtons[0]->m_iState, BUTTON_IDLE);
    EXPECT_TRUE(env.Sounds().Calls().empty());

    // A press needs the touch to move from outside to inside a button. The held touch must
    // therefore be released for a frame before the same spot can press Yes.
    TouchPanel_SetTouch(0, 0, 0);
    Frames(&w, 1);
    TouchPanel_SetTouch(1, kYesX, kRowY);
    Frames(&w, 1);
    EXPECT_EQ(w.m_ppButtons[0]->m_iState, BUTTON_PRESSED);
    ASSERT_EQ(env.Sounds().Calls().size(), 1u);
    EXPECT_EQ(env.Sounds().Calls()[0].path, "se/20_Kettei.adx");
    EXPECT_EQ(env.Sounds().Calls()[0].column, 22);
    // The pan is 512 although the touch is at x 422.
    EXPECT_EQ(env.Sounds().Calls()[0].pan, 512.0f);
    // The press alone gives no answer: the result stays -1 here and reads 0 once the window has
    // closed.
    EXPECT_EQ(w.GetResult(), -1);
    EXPECT_EQ(RunToEnd(&w), 0);
    EXPECT_EQ(w.m_ppButtons[1]->m_iState, BUTTON_CLOSED) << "No closed with the window";
    // Still one sound: neither the closing window nor the unpressed No adds another.
    EXPECT_EQ(env.Sounds().Calls().size(), 1u);
}

TEST_F(DialogWindowTest, ATouchSlidingIntoAButtonPressesIt)
{
    CMessageWindow w("", -1.2f, 0, 0);
    Frames(&w, 11);
    // The touch goes down beside the buttons on their own row and is held there for two frames.
    // Moving it to No without a release must then count as entering the button.
    TouchPanel_SetTouch(1, 300.0f, kRowY); // outside both
    Frames(&w, 2);
    EXPECT_EQ(w.m_ppButtons[1]->m_iState, BUTTON_IDLE);
    TouchPanel_SetTouch(1, kNoX, kRowY);
    Frames(&w, 1);
    EXPECT_EQ(w.m_ppButtons[1]->m_iState, BUTTON_PRESSED);
    EXPECT_EQ(env.Sounds().Calls().back().path, "se/Cancel.adx");
    EXPECT_EQ(env.Sounds().Calls().back().column, 217);
    EXPECT_EQ(RunToEnd(&w), 1);
}

TEST_F(DialogWindowTest, AChangeOnAButtonStopsTouchOnTheButtonsAfterIt)
{
    CMessageWindow w("", -1.2f, 0, 0);
    Frames(&w, 11);
    // A touch on No: Yes sees no change (outside before and after), so No keeps its touch.
    TouchPanel_SetTouch(1, kNoX, kRowY);
    Frames(&w, 1);
    EXPECT_EQ(w.m_ppButtons[1]->m_iTouchEnabled, 1);
    EXPECT_EQ(w.m_ppButtons[1]->m_iState, BUTTON_PRESSED);

    CMessageWindow v("", -1.2f, 0, 0);
    // Released before v is stepped, so that v opens untouched and the touch on Yes is a real
    // change for its first button.
    TouchPanel_SetTouch(0, 0, 0);
    Frames(&v, 11);
    // Yes comes first in the button order and changes in this frame, so touch is switched off for
    // No. Sliding on to No in the next frame then has no effect, unlike in the sliding test above.
    TouchPanel_SetTouch(1, kYesX, kRowY);
    Frames(&v, 1);
    EXPECT_EQ(v.m_ppButtons[1]->m_iTouchEnabled, 0);
    TouchPanel_SetTouch(1, kNoX, kRowY);
    Frames(&v, 1);
    EXPECT_NE(v.m_ppButtons[1]->m_iState, BUTTON_PRESSED);
}

TEST_F(DialogWindowTest, AutoSelectTakesTheIndexModuloTheButtonCount)
{
    CMessageWindow w("", -1.2f, 0, 0);
    Frames(&w, 11);
    // With two buttons, 3 % 2 = 1 selects No.
    w.AutoSelect(3);
    EXPECT_EQ(RunToEnd(&w), 1);

    // The third argument 2 leaves a single button, placed at x 512. Every index then maps to it: 5
    // % 1 = 0.
    CMessageWindow skip("", -1.2f, 2, 0);
    ASSERT_EQ(skip.m_iButtonCount, 1);
    EXPECT_EQ(skip.m_ppButtons[0]->m_fX, 512.0f);
    Frames(&skip, 11);
    skip.AutoSelect(5);
    EXPECT_EQ(RunToEnd(&skip), 0);
}

TEST_F(DialogWindowTest, AChoiceWindowPressesItsDefaultInTheFrameItsTimeRunsOut)
{
    CChoiceWindow w(1, 10.0f, 2000);
    EXPECT_FLOAT_EQ(w.m_fDepth, -1.01f - 0.2f);
    EXPECT_FALSE(w.m_FrameSprite.IsVisible());
    // A time of 10 lasts 600 frames, 60 to the unit: after 599 the default button 1 is still
    // untouched, and the 600th sets its automatic press.
    Frames(&w, 599);
    EXPECT_EQ(w.m_ppButtons[1]->m_iAutoPress, 0);
    Frames(&w, 1);
    EXPECT_EQ(w.m_ppButtons[1]->m_iAutoPress, 1);
    // Frameless: the window closes once its text has faded.
    EXPECT_EQ(RunToEnd(&w), 1);
}

TEST_F(DialogWindowTest, TextIsDrawnVerbatimOnLayer64AboveTheLayerPriority)
{
    DialogPlacement at = {512.0f, 384.0f, -1.5f, 1.0f};
    // Both texts hold percent sequences without arguments to match. They must come out character
    // by character, so neither may be used as a format string.
    CDialogWindow plain(at, 0.0f, 40.0f, "50% off %s %n", 0, 0);
    CMessageWindow msg("100%d", -1.2f, 0, 0);
    env.Texts().Clear();
    // Read before drawing, because it serves twice: the draws must use this value plus 5, and the
    // layer must have it back afterwards.
    const uint16_t layerPriority = DrawLayer_Get(64)->GetAttr()->m_priority;
    plain.Draw();
    msg.Draw();
    std::vector<std::string> texts;
    for (const FontPrintCall& c : env.Texts().Prints()) {
        // Empty prints are skipped, so the count of two below covers visible texts only.
        if (!c.text.empty()) {
            texts.push_back(c.text);
            EXPECT_EQ(c.layer, 64);
            EXPECT_EQ(c.priority, layerPriority + 5);
            EXPECT_EQ(c.maxColumns, 46);
            EXPECT_EQ(c.font, 1);
        }
    }
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "50% off %s %n");
    EXPECT_EQ(texts[1], "100%d");
    EXPECT_EQ(env.Texts().Prints()[0].y, 364);
    EXPECT_EQ(env.Sprites().Calls().front().layer, 64);
    EXPECT_EQ(env.Sprites().Calls().front().renderPriority, layerPriority + 5);
    EXPECT_EQ(DrawLayer_Get(64)->GetAttr()->m_priority, layerPriority) << "priority restored";
}

} // namespace

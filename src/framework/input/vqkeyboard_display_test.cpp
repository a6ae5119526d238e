// vqkeyboard_display_test.cpp -- the keyboard server on real X key events made with XTEST, and the
// X server's auto-repeat while the server lives
#include <gtest/gtest.h>
// X11 after gtest: its None and Bool macros break gtest's headers.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "framework/input/input_display_testing.h"
#include "framework/input/vqkeyboard.h"

namespace {

class KeyboardDisplayTest : public wztest::XInputTest {
protected:
    void SetUp() override
    {
        XInputTest::SetUp();
        if (!m_display) {
            return;
        }
        m_keyA = XKeysymToKeycode(m_display, XK_a);
        m_shift = XKeysymToKeycode(m_display, XK_Shift_L);
        ASSERT_NE(m_keyA, 0);
        ASSERT_NE(m_shift, 0);
        VqKeyboardSystemInit(m_window);
        ASSERT_EQ(VqKeyboardServerCreate(), 1);
    }
    void TearDown() override
    {
        if (m_display) {
            Key(m_keyA, false);
            Key(m_shift, false);
            Pump();
            VqKeyboardServerDestroy();
        }
        XInputTest::TearDown();
    }
    void Frame()
    {
        Pump();
        VqKeyboardServerUpdate();
    }
    int AutoRepeat()
    {
        XKeyboardState state;
        XGetKeyboardControl(m_display, &state);
        return state.global_auto_repeat;
    }

    unsigned int m_keyA = 0;
    unsigned int m_shift = 0;
};

TEST_F(KeyboardDisplayTest, KeysReachTheTableByKeyCode)
{
    VqKeyboardClient client;
    Frame();
    Key(m_keyA, true);
    Frame();
    EXPECT_EQ(VqKeyboardGetTable()[m_keyA], VQ_KEY_HELD);
    EXPECT_EQ(client.IsPressed(int(m_keyA)), 1);
    Frame();
    EXPECT_EQ(client.IsDown(int(m_keyA)), 1);
    EXPECT_EQ(client.m_aHold[m_keyA], 2);
    Key(m_keyA, false);
    Frame();
    EXPECT_EQ(client.IsReleased(int(m_keyA)), 1);

    // Pressed and released between two frames: never seen.
    Key(m_keyA, true);
    Key(m_keyA, false);
    Frame();
    EXPECT_EQ(client.IsDown(int(m_keyA)), 0);
    EXPECT_EQ(client.IsPressed(int(m_keyA)), 0);
}

TEST_F(KeyboardDisplayTest, TheModifierAtPressTimeDoesNotChangeTheEntry)
{
    VqKeyboardClient client;
    Frame();
    // "A" with Shift, released as "a" without it: one entry, set and cleared.
    Key(m_shift, true);
    Key(m_keyA, true);
    Frame();
    EXPECT_EQ(client.IsDown(int(m_keyA)), 1);
    EXPECT_EQ(client.IsDown(int(m_shift)), 1);
    Key(m_shift, false);
    Frame();
    EXPECT_EQ(client.IsDown(int(m_keyA)), 1);
    Key(m_keyA, false);
    Frame();
    EXPECT_EQ(client.IsDown(int(m_keyA)), 0);
    EXPECT_EQ(client.IsReleased(int(m_keyA)), 1);
    for (int k = 0; k < VQ_KEY_COUNT; k++) {
        EXPECT_EQ(VqKeyboardGetTable()[k], 0) << "key " << k << " left held";
    }
}

TEST_F(KeyboardDisplayTest, AutoRepeatIsOffWhileTheServerLivesAndRestoredAfter)
{
    ASSERT_EQ(AutoRepeat(), AutoRepeatModeOn);
    Frame();
    EXPECT_EQ(AutoRepeat(), AutoRepeatModeOff);
    Frame();
    EXPECT_EQ(AutoRepeat(), AutoRepeatModeOff);
    VqKeyboardServerDestroy();
    EXPECT_EQ(AutoRepeat(), AutoRepeatModeOn);

    // A desktop that had it off keeps it off.
    XAutoRepeatOff(m_display);
    ASSERT_EQ(VqKeyboardServerCreate(), 1);
    Frame();
    VqKeyboardServerDestroy();
    EXPECT_EQ(AutoRepeat(), AutoRepeatModeOff);
    XAutoRepeatOn(m_display);
    XSync(m_display, False);
    ASSERT_EQ(VqKeyboardServerCreate(), 1); // for the fixture's tear-down
}

} // namespace

// appinput_test.cpp -- the game's input set-up over the framework's servers: the pads' settings
// and keyboard keys, their re-making on the third update, and the mouse record
#include "app/input/appinput.h"

#include <gtest/gtest.h>

#include "app/display.h"
#include "framework/input/pad_testing.h"
#include "framework/input/vqkeyboard.h"
#include "framework/input/vqmouse.h"
#include "framework/input/vqpadclient.h"

namespace {

class AppInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Display_Reset(); // 1024x768
        VqPadSystemInit();
        ASSERT_EQ(VqPadServerCreate(), 1);
        VqMouseSystemInit(1);
        ASSERT_EQ(VqMouseServerCreate(), 1);
        VqKeyboardSystemInit(1);
        ASSERT_EQ(VqKeyboardServerCreate(), 1);
        EXPECT_EQ(AppInput_Create(), 1);
    }
    void TearDown() override
    {
        AppInput_Destroy();
        EXPECT_EQ(VqPadServerGet()->m_pFirstClient, nullptr);
        EXPECT_EQ(VqKeyboardServerGet()->m_pFirstClient, nullptr);
        EXPECT_EQ(VqMouseServerGet()->m_pFirstClient, nullptr);
        VqKeyboardServerDestroy();
        VqMouseServerDestroy();
        VqPadServerDestroy();
    }
    // The run loop's server order, then the game's per-frame input work.
    void Servers()
    {
        VqPadServerUpdate();
        VqMouseServerUpdate();
        VqKeyboardServerUpdate();
    }
    void Frame()
    {
        Servers();
        AppInput_Update();
    }
    void Key(int code, bool down) { VqKeyboardServerGet()->ModifyKey(code, down ? VQ_KEY_HELD : 0, down ? 0xFF : 0); }
    void SetPadButtons(int port, uint64_t bits)
    {
        VqPadPort* p = VqPadServerGet()->GetPort(port);
        for (int bit = 0; bit < 14; bit++) {
            p->m_aMapped[bit + 1] = (bits >> bit & 1) ? 128 : 0;
        }
    }
    void SetStick(int port, int slot, int value) { VqPadServerGet()->GetPort(port)->m_aMapped[slot] = value; }

    wztest::PadDevices m_devices; // none attached
};

TEST_F(AppInputTest, TheGamesPadSettings)
{
    for (int port = 0; port < APP_INPUT_PAD_COUNT; port++) {
        VqPadClient* pad = AppInput_GetPad(port);
        ASSERT_NE(pad, nullptr);
        EXPECT_EQ(pad->m_iPort, port);
        EXPECT_EQ(pad->m_iMode, 0x81);
        EXPECT_EQ(pad->m_fRepeatDelay, 30.0f);
        EXPECT_EQ(pad->m_fRepeatInterval, 4.0f);
        for (int ch = 0; ch < VQ_PAD_ANALOG_COUNT; ch++) {
            EXPECT_EQ(pad->m_aAxis[ch].deadZone, ch < 4 ? 32 : (ch == 13 || ch == 14) ? 16 : 0) << ch;
        }
    }
    EXPECT_EQ(AppInput_GetPad(2), nullptr);
    int32_t delay = 0, interval = 0;
    AppInput_GetKeyboard()->GetRepeat(&delay, &interval);
    EXPECT_EQ(delay, 30);
    EXPECT_EQ(interval, 4);
    EXPECT_EQ(AppInput_GetMouse()->ready, 1);

    // The game's aliases: A and C make bit 24, B bit 25; only the pad and the first stick
    // make the direction aliases.
    const struct {
        const char* what;
        uint64_t buttons;
        int slot, value;
        uint64_t expected;
    } cases[] = {
        {"C", VQ_PAD_C, 0, 0, VQ_PAD_C | VQ_PAD_ALIAS_BX},
        {"A", VQ_PAD_A, 0, 0, VQ_PAD_A | VQ_PAD_ALIAS_BX},
        {"B", VQ_PAD_B, 0, 0, VQ_PAD_B | VQ_PAD_ALIAS_AY},
        {"X", VQ_PAD_X, 0, 0, VQ_PAD_X},
        {"UP", VQ_PAD_UP, 0, 0, VQ_PAD_UP | VQ_PAD_ALIAS_UP},
        {"first stick up", 0, VQ_PAD_AKEY_Y1, -100, VQ_PAD_STICK1_UP | VQ_PAD_ALIAS_UP},
        {"second stick up", 0, VQ_PAD_AKEY_Y2, -100, VQ_PAD_STICK2_UP},
        {"first stick at 30, inside the wider dead zone", 0, VQ_PAD_AKEY_X1, 30, 0},
    };
    for (int i = 0; i < 3; i++) {
        Frame(); // past the re-making
    }
    for (const auto& c : cases) {
        SetPadButtons(0, c.buttons);
        for (int slot = VQ_PAD_AKEY_Y1; slot <= VQ_PAD_AKEY_X2; slot++) {
            SetStick(0, slot, 0);
        }
        if (c.slot) {
            SetStick(0, c.slot, c.value);
        }
        Frame();
        EXPECT_EQ(AppInput_GetPad(0)->m_uCurrent, c.expected) << c.what;
        EXPECT_EQ(AppInput_GetPad(1)->m_uCurrent, 0u) << c.what;
    }
}

TEST_F(AppInputTest, KeyboardKeysActAsPadButtonsUntilThePadsAreRemadeOnTheThirdUpdate)
{
    Frame();        // the keyboard server's first frame clears its table
    Key(25, true);  // W: pad 0's A
    Key(107, true); // Delete: pad 1's A
    Key(80, true);  // keypad 8: pad 1's UP
    Frame();
    EXPECT_NE(AppInput_GetPad(0)->m_pKeyboard, nullptr);
    Servers(); // third frame: the pads still take the keys...
    EXPECT_EQ(AppInput_GetPad(0)->m_uCurrent, VQ_PAD_A | VQ_PAD_ALIAS_BX);
    EXPECT_EQ(AppInput_GetPad(1)->m_uCurrent, VQ_PAD_A | VQ_PAD_ALIAS_BX | VQ_PAD_UP | VQ_PAD_ALIAS_UP);
    AppInput_Update(); // ...until this update makes them again
    for (int port = 0; port < APP_INPUT_PAD_COUNT; port++) {
        EXPECT_EQ(AppInput_GetPad(port)->m_pKeyboard, nullptr);
        EXPECT_EQ(AppInput_GetPad(port)->m_iMode, 0x81);
    }
    AppInput_GetPad(0)->m_iForcePortInput = 7; // a mark: later updates keep these clients
    for (int i = 0; i < 5; i++) {
        Frame();
        EXPECT_EQ(AppInput_GetPad(0)->m_uCurrent, 0u);
        EXPECT_EQ(AppInput_GetPad(1)->m_uCurrent, 0u);
    }
    EXPECT_EQ(AppInput_GetPad(0)->m_iForcePortInput, 7);
    EXPECT_EQ(AppInput_GetKeyboard()->IsDown(25), 1); // the game's own keyboard client
    // Only the real pad moves them now.
    SetPadButtons(0, VQ_PAD_START);
    Frame();
    EXPECT_EQ(AppInput_GetPad(0)->m_uPressed, VQ_PAD_START);
}

TEST_F(AppInputTest, TheMouseRecordKeepsTheLastSampleOnTheScreen)
{
    VqMousePointer& pointer = VqMouseServerGet()->m_pointer;
    AppMouse* mouse = AppInput_GetMouse();
    Frame(); // the mouse server's first frame publishes nothing
    const struct {
        int x, y;
        int32_t inside;
        float posX, posY, moveX, moveY;
    } samples[] = {
        {10, 20, 1, 10, 20, 10, 20},       {1023, 767, 1, 1023, 767, 1013, 747}, {1024, 5, 0, 1023, 767, 1013, 747},
        {5, 768, 0, 1023, 767, 1013, 747}, {-1, 5, 0, 1023, 767, 1013, 747},     {0, 0, 1, 0, 0, 1, -5},
    };
    float prevX = 0.0f;
    for (const auto& s : samples) {
        pointer.inX = s.x;
        pointer.inY = s.y;
        Frame();
        SCOPED_TRACE(testing::Message() << s.x << "," << s.y);
        EXPECT_EQ(mouse->inside, s.inside);
        EXPECT_EQ(mouse->pos[0], s.posX);
        EXPECT_EQ(mouse->pos[1], s.posY);
        EXPECT_EQ(mouse->move[0], s.moveX);
        EXPECT_EQ(mouse->move[1], s.moveY);
        EXPECT_EQ(mouse->prevPos[0], prevX);
        prevX = mouse->pos[0];
    }

    // Edge bytes: bit 0 left, 1 right, 2 middle.
    pointer.button[VQ_MOUSE_LEFT] = 0x80;
    pointer.button[VQ_MOUSE_MIDDLE] = 0x80;
    Frame();
    EXPECT_EQ(mouse->down, 0x5);
    EXPECT_EQ(mouse->pressed, 0x5);
    EXPECT_EQ(mouse->repeat, 0x5); // the mouse client's default repeat: every frame held
    EXPECT_EQ(mouse->released, 0);
    pointer.button[VQ_MOUSE_LEFT] = 0;
    pointer.button[VQ_MOUSE_RIGHT] = 0x80;
    Frame();
    EXPECT_EQ(mouse->down, 0x6);
    EXPECT_EQ(mouse->pressed, 0x2);
    EXPECT_EQ(mouse->released, 0x1);
    EXPECT_EQ(mouse->repeat, 0x6);

    // Without a client: no sample, no edges.
    AppMouse none = *mouse;
    none.pClient = nullptr;
    EXPECT_EQ(AppInput_UpdateMouse(&none), 0);
    EXPECT_EQ(none.down | none.pressed | none.released | none.repeat, 0);
    EXPECT_EQ(AppInput_UpdateMouse(mouse), 1);
}

TEST_F(AppInputTest, DestroyLetsGoOfEveryClient)
{
    AppInput_Destroy();
    EXPECT_EQ(AppInput_GetPad(0), nullptr);
    EXPECT_EQ(AppInput_GetPad(1), nullptr);
    EXPECT_EQ(AppInput_GetKeyboard(), nullptr);
    EXPECT_EQ(AppInput_GetMouse()->pClient, nullptr);
    EXPECT_EQ(AppInput_GetMouse()->ready, 0);
    Frame(); // nothing left to update, nothing re-made
    EXPECT_EQ(AppInput_GetPad(0), nullptr);
    // Created again, as a restart of the game's boot load would.
    EXPECT_EQ(AppInput_Create(), 1);
    EXPECT_NE(AppInput_GetPad(1), nullptr);
}

} // namespace

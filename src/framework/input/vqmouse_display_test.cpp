// vqmouse_display_test.cpp -- the mouse server on real X pointer events made with XTEST
#include <gtest/gtest.h>
// X11 after gtest: its None and Bool macros break gtest's headers.
#include <X11/Xlib.h>

#include "framework/input/input_display_testing.h"
#include "framework/input/vqmouse.h"

namespace {

class MouseDisplayTest : public wztest::XInputTest {
protected:
    void SetUp() override
    {
        XInputTest::SetUp();
        if (!m_display) {
            return;
        }
        VqMouseSystemInit(m_window);
        ASSERT_EQ(VqMouseServerCreate(), 1);
    }
    void TearDown() override
    {
        if (m_display) {
            for (unsigned int b = 1; b <= 5; b++) {
                PointerButton(b, false);
            }
            Pump();
            VqMouseServerDestroy();
        }
        XInputTest::TearDown();
    }
    void Frame()
    {
        Pump();
        VqMouseServerUpdate();
    }
};

TEST_F(MouseDisplayTest, PointerMotionGivesPositionAndMovement)
{
    VqMouseClient client;
    MovePointer(40, 50);
    Frame(); // the first frame publishes nothing
    EXPECT_EQ(client.GetDeltaX(), 0);
    Frame();
    EXPECT_EQ(client.GetX(), 40);
    EXPECT_EQ(client.GetY(), 50);
    MovePointer(70, 45);
    Frame();
    EXPECT_EQ(client.GetX(), 70);
    EXPECT_EQ(client.GetY(), 45);
    EXPECT_EQ(client.GetDeltaX(), 30);
    EXPECT_EQ(client.GetDeltaY(), -5);
}

TEST_F(MouseDisplayTest, RealButtonsGiveEdgesAndTheWheelActsAsLeft)
{
    VqMouseClient client;
    Frame();
    PointerButton(3, true);
    Frame();
    EXPECT_EQ(client.IsPressed(VQ_MOUSE_RIGHT), 1);
    Frame();
    EXPECT_EQ(client.IsDown(VQ_MOUSE_RIGHT), 1);
    EXPECT_EQ(client.IsPressed(VQ_MOUSE_RIGHT), 0);
    EXPECT_EQ(client.m_aButton[VQ_MOUSE_RIGHT].hold, 2);
    PointerButton(3, false);
    Frame();
    EXPECT_EQ(client.IsReleased(VQ_MOUSE_RIGHT), 1);

    PointerButton(2, true);
    Frame();
    EXPECT_EQ(client.IsDown(VQ_MOUSE_MIDDLE), 1);
    PointerButton(2, false);

    // A wheel step is a press and a release inside one frame: no edge survives the sampling.
    PointerButton(4, true);
    PointerButton(4, false);
    Frame();
    EXPECT_EQ(client.IsDown(VQ_MOUSE_LEFT), 0);
    // Held across a frame, the wheel button is the left button.
    PointerButton(5, true);
    Frame();
    EXPECT_EQ(client.IsPressed(VQ_MOUSE_LEFT), 1);
    EXPECT_EQ(client.IsDown(VQ_MOUSE_MIDDLE), 0);
    PointerButton(5, false);
    Frame();
    EXPECT_EQ(client.IsReleased(VQ_MOUSE_LEFT), 1);
}

} // namespace

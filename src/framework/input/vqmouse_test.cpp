// vqmouse_test.cpp -- the mouse server and clients on hand-made X events: sampling per frame,
// edges, hold counts, repeat, button mapping, client lists and the missing-server paths
#include "framework/input/vqmouse.h"

#include <gtest/gtest.h>
// X11 after gtest: its None and Bool macros break gtest's headers.
#include <X11/Xlib.h>

#include <memory>

#include "testing/testing.h"

namespace {

// Hand-made X events go through VqMouseServerEvent, and each VqMouseServerUpdate call stands for
// one frame, so no display is needed. The helpers fill in only the event fields that the server
// reads. The fixture creates and destroys a server around each test, and clients live in the test
// body so that they unlink first. Since the first update reaches no client, most tests spend one
// before sending button events. The last test runs outside the fixture to start without a server.
XEvent Motion(int x, int y)
{
    XEvent e = {};
    e.type = MotionNotify;
    e.xmotion.x = x;
    e.xmotion.y = y;
    return e;
}

XEvent Button(int type, unsigned int button)
{
    XEvent e = {};
    e.type = type;
    e.xbutton.button = button;
    return e;
}

void Send(const XEvent& e) { VqMouseServerEvent(&e); }

class MouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VqMouseSystemInit(1);
        ASSERT_EQ(VqMouseServerCreate(), 1);
    }
    void TearDown() override
    {
        VqMouseServerDestroy();
        VqMouseSystemFinish();
    }
};

TEST_F(MouseTest, MovementIsPublishedPerUpdateAndTheFirstUpdatePublishesNone)
{
    VqMouseClient client;
    Send(Motion(10, 20));
    VqMouseServerUpdate();
    EXPECT_EQ(client.GetDeltaX(), 0);
    EXPECT_EQ(client.GetDeltaY(), 0);
    // The client was not updated, so it still has its initial position.
    EXPECT_EQ(client.GetX(), 0);

    VqMouseServerUpdate();
    EXPECT_EQ(client.GetX(), 10);
    EXPECT_EQ(client.GetY(), 20);
    // The last position is still 0 after the first update, so the movement is 10 - 0 and 20 - 0.
    EXPECT_EQ(client.GetDeltaX(), 10);
    EXPECT_EQ(client.GetDeltaY(), 20);

    // Several events in one frame: only the last position counts.
    Send(Motion(12, 30));
    Send(Motion(15, 18));
    VqMouseServerUpdate();
    EXPECT_EQ(client.GetX(), 15);
    // Measured from the last published position (10, 20), not from the event in between: 15 - 10
    // is 5 and 18 - 20 is -2.
    EXPECT_EQ(client.GetDeltaX(), 5);
    EXPECT_EQ(client.GetDeltaY(), -2);
    float xyz[3];
    client.GetPosition(xyz);
    EXPECT_EQ(xyz[0], 15.0f);
    EXPECT_EQ(xyz[1], 18.0f);
    EXPECT_EQ(xyz[2], 0.0f);

    VqMouseServerUpdate();
    // With no new event, the incoming and last positions are equal, so the movement falls back to
    // zero.
    EXPECT_EQ(client.GetDeltaX(), 0);

    // SetPosition lasts until the next update.
    client.SetPosition(1, 2, 3);
    EXPECT_EQ(client.GetZ(), 3);
    VqMouseServerUpdate();
    EXPECT_EQ(client.GetX(), 15);
    // The client's update sets z to 0 and takes x and y from the server's block again.
    EXPECT_EQ(client.GetZ(), 0);
}

TEST_F(MouseTest, ButtonsAreSampledPerFrameNotPerEvent)
{
    VqMouseClient client;
    VqMouseServerUpdate();
    Send(Button(ButtonPress, 1));
    Send(Button(ButtonRelease, 1));
    // The release has cleared the held bit before the client samples it, so neither a state nor an
    // edge is seen.
    VqMouseServerUpdate();
    EXPECT_EQ(client.IsDown(VQ_MOUSE_LEFT), 0);
    EXPECT_EQ(client.IsPressed(VQ_MOUSE_LEFT), 0);
}

TEST_F(MouseTest, EdgesHoldCountsAndRepeat)
{
    VqMouseClient client;
    client.SetRepeat(3, 2);
    VqMouseServerUpdate();
    // One press event is enough: the bit stays set in the server until a release, and each update
    // adds 1 to the hold count.
    Send(Button(ButtonPress, 3));
    for (int hold = 1; hold <= 10; hold++) {
        VqMouseServerUpdate();
        SCOPED_TRACE(hold);
        EXPECT_EQ(client.IsDown(VQ_MOUSE_RIGHT), 1);
        EXPECT_EQ(client.IsPressed(VQ_MOUSE_RIGHT), hold == 1 ? 1 : 0);
        // The count must exceed 3 and be a multiple of 2, so 4 is the first repeat. The frame of
        // the press, with count 1, gives none.
        EXPECT_EQ(client.IsRepeat(VQ_MOUSE_RIGHT), hold == 4 || hold == 6 || hold == 8 || hold == 10 ? 1 : 0);
        EXPECT_EQ(client.m_aButton[VQ_MOUSE_RIGHT].hold, hold);
        EXPECT_EQ(client.IsDown(VQ_MOUSE_LEFT), 0);
    }
    Send(Button(ButtonRelease, 3));
    VqMouseServerUpdate();
    EXPECT_EQ(client.IsReleased(VQ_MOUSE_RIGHT), 1);
    EXPECT_EQ(client.IsRepeat(VQ_MOUSE_RIGHT), 0);
    EXPECT_EQ(client.m_aButton[VQ_MOUSE_RIGHT].hold, 0);
    VqMouseServerUpdate();
    EXPECT_EQ(client.IsReleased(VQ_MOUSE_RIGHT), 0);
}

TEST_F(MouseTest, ZeroIntervalRepeatsEveryFrame)
{
    VqMouseClient client;
    // The interval is stored as 1, which divides any count. With delay 0, a hold count of 1 or
    // more repeats, while a button that is up has count 0 and does not.
    client.SetRepeat(0, 0);
    int32_t delay = -1, interval = -1;
    client.GetRepeat(&delay, &interval);
    EXPECT_EQ(delay, 0);
    EXPECT_EQ(interval, 1);
    VqMouseServerUpdate();
    EXPECT_EQ(client.IsRepeat(VQ_MOUSE_LEFT), 0); // up
    Send(Button(ButtonPress, 1));
    for (int i = 0; i < 4; i++) {
        VqMouseServerUpdate();
        EXPECT_EQ(client.IsRepeat(VQ_MOUSE_LEFT), 1) << i;
    }
}

TEST_F(MouseTest, XButtonsMapToLeftRightMiddle)
{
    const struct {
        unsigned int xbutton;
        int slot;
    } cases[] = {{1, VQ_MOUSE_LEFT}, {2, VQ_MOUSE_MIDDLE}, {3, VQ_MOUSE_RIGHT},
                 {4, VQ_MOUSE_LEFT}, {5, VQ_MOUSE_LEFT},   {9, VQ_MOUSE_LEFT}};
    VqMouseClient client;
    VqMouseServerUpdate();
    for (const auto& c : cases) {
        Send(Button(ButtonPress, c.xbutton));
        VqMouseServerUpdate();
        for (int b = 0; b < VQ_MOUSE_BUTTONS; b++) {
            EXPECT_EQ(client.IsDown(b), b == c.slot ? 1 : 0) << "X button " << c.xbutton;
        }
        // Released before the next case because X buttons 1, 4, 5 and 9 share the left slot; each
        // case needs to start with it up.
        Send(Button(ButtonRelease, c.xbutton));
        VqMouseServerUpdate();
        EXPECT_EQ(client.IsReleased(c.slot), 1) << "X button " << c.xbutton;
    }
    // Other event types and button indexes outside the three are ignored.
    XEvent key = {};
    key.type = KeyPress;
    Send(key);
    // Indexes just below and above the valid range of 0 to 2.
    EXPECT_EQ(client.IsDown(-1), 0);
    EXPECT_EQ(client.IsDown(3), 0);
    EXPECT_EQ(client.IsRepeat(99), 0);
}

TEST_F(MouseTest, ClientsKeepTheirOwnHistoryAndUnlinkCleanly)
{
    auto a = std::make_unique<VqMouseClient>();
    auto b = std::make_unique<VqMouseClient>();
    auto c = std::make_unique<VqMouseClient>();
    // New clients go in at the head, so the list now runs c, b, a.
    EXPECT_EQ(VqMouseServerGet()->m_pFirstClient, c.get());
    VqMouseServerUpdate();
    Send(Button(ButtonPress, 1));
    VqMouseServerUpdate();
    b.reset(); // from the middle of the list
    // Created while the button is held and after one update has counted it. The next update brings
    // a and c to 2, but is the first for d, which sees a new press with hold 1.
    auto d = std::make_unique<VqMouseClient>();
    VqMouseServerUpdate();
    EXPECT_EQ(a->m_aButton[0].hold, 2);
    EXPECT_EQ(c->m_aButton[0].hold, 2);
    EXPECT_EQ(d->m_aButton[0].hold, 1);
    EXPECT_EQ(d->IsPressed(VQ_MOUSE_LEFT), 1);
    EXPECT_EQ(a->IsPressed(VQ_MOUSE_LEFT), 0);
    // The list is d, c, a at this point, so c is now in the middle. Removing it and then a leaves
    // d alone, with both links null.
    c.reset(); // the head
    a.reset(); // the tail
    EXPECT_EQ(VqMouseServerGet()->m_pFirstClient, d.get());
    EXPECT_EQ(d->m_pNext, nullptr);
    EXPECT_EQ(d->m_pPrev, nullptr);
}

TEST(MouseServerTest, WithoutServer)
{
    wztest::LogCapture log;
    // Answers 0 for the null handle, and also clears the server pointer, so the calls below find
    // no server.
    EXPECT_EQ(VqMouseSystemInit(0), 0);
    EXPECT_EQ(VqMouseServerGet(), nullptr);
    XEvent e = Motion(1, 1);
    EXPECT_EQ(VqMouseServerEvent(&e), 0);
    EXPECT_EQ(VqMouseServerUpdate(), 0);
    EXPECT_EQ(VqMouseServerDestroy(), 0);
    EXPECT_TRUE(log.Contains("mouse server does not exist."));

    // A client made before the server stays unusable after the server appears.
    log.Clear();
    // Never linked and without a server pointer, so its destructor has nothing to unlink when it
    // runs after the server is destroyed.
    VqMouseClient early;
    EXPECT_TRUE(log.Contains("Mouse server does not exist."));
    EXPECT_TRUE(early.IsUnusable());
    EXPECT_EQ(early.GetTag(), VQ_TAG_MOUSE_CLIENT);
    ASSERT_EQ(VqMouseServerCreate(), 1);
    // Cleared so that the next check can only match a message from the second create.
    log.Clear();
    EXPECT_EQ(VqMouseServerCreate(), 0);
    EXPECT_TRUE(log.Contains("mouse server already exists."));
    VqMouseServerUpdate();
    Send(Button(ButtonPress, 1));
    VqMouseServerUpdate();
    // The press reached the server's block, but this client has no pointer to it and keeps its
    // initial state.
    EXPECT_EQ(early.IsDown(VQ_MOUSE_LEFT), 0);
    EXPECT_EQ(early.Update(), 0);
    EXPECT_EQ(VqMouseServerGet()->m_pFirstClient, nullptr);
    EXPECT_EQ(VqMouseServerDestroy(), 1);
    EXPECT_EQ(VqMouseServerGet(), nullptr);
}

} // namespace

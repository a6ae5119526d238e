// vqpadclient_test.cpp -- pad clients: dead zone and hysteresis, sticks resting off-centre,
// aliases, keyboard maps, the edge reset of an activated port, repeat timing and bad ports
#include "framework/input/vqpadclient.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/input/pad_testing.h"
#include "framework/input/vqkeyboard.h"
#include "testing/testing.h"

namespace {

// Ports are driven by hand: with no assign text the server keeps the mapped values it has, so
// a test writes them and the next server update derives the port's buttons and channels.
class PadClientTest : public wztest::PadServerTest {
protected:
    void SetUp() override
    {
        PadServerTest::SetUp();
        // One server update runs before a test builds its client, so the constructor reads ports
        // that have been through an update.
        VqPadServerUpdate();
    }
    // Pad buttons 0-13, 40 and 41 are assign targets 1-14, 41 and 42.
    void SetButtons(uint64_t bits, int port = 0)
    {
        // All sixteen targets are written on each call, so a button left out of bits is released.
        // Clients see the change only after Frame().
        for (int bit : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 40, 41}) {
            Port(port).m_aMapped[bit + 1] = (bits >> bit & 1) ? 128 : 0;
        }
    }
    // Channels 0-3 come from the four stick slots; 0 and 2 are turned.
    void SetChannel(int channel, int value, int port = 0)
    {
        static const int kSlot[] = {VQ_PAD_AKEY_Y1, VQ_PAD_AKEY_X1, VQ_PAD_AKEY_Y2, VQ_PAD_AKEY_X2};
        // The sign flip cancels the turn of channels 0 and 2, so a positive value means up in
        // every test: SetChannel(0, 70) writes -70 and the channel reads 70. Only channels 0 to 3
        // have a slot here.
        Port(port).m_aMapped[kSlot[channel]] = channel % 2 == 0 ? -value : value;
    }
    void Frame() { VqPadServerUpdate(); }
};

TEST_F(PadClientTest, DeadZoneHysteresisAndThreshold)
{
    VqPadClient client(0);
    // The rows are consecutive frames and their order matters, because filtered carries over. 63
    // after 65 is within the hysteresis of 2 and keeps the direction, while 60 is 5 away and drops
    // it. 16 and 17 lie on either side of the dead zone limit, and -64 then -63 repeats the
    // hysteresis check below the centre.
    const struct {
        int v;
        int16_t value, filtered;
        uint64_t bits;
    } frames[] = {
        {70, 70, 70, VQ_PAD_STICK1_UP},
        {65, 65, 65, VQ_PAD_STICK1_UP},
        {63, 63, 65, VQ_PAD_STICK1_UP},
        {60, 60, 60, 0},
        {16, 0, 0, 0},
        {17, 17, 17, 0},
        {-64, -64, -64, VQ_PAD_STICK1_DOWN},
        {-63, -63, -64, VQ_PAD_STICK1_DOWN},
        {0, 0, 0, 0},
    };
    for (const auto& f : frames) {
        SetChannel(0, f.v);
        Frame();
        SCOPED_TRACE(f.v);
        EXPECT_EQ(client.m_aAxis[0].value, f.value);
        EXPECT_EQ(client.m_aAxis[0].filtered, f.filtered);
        // The mask leaves out the alias bits that the directions bring with them.
        EXPECT_EQ(client.m_uCurrent & (VQ_PAD_STICK1_UP | VQ_PAD_STICK1_DOWN), f.bits);
    }
}

TEST_F(PadClientTest, ChannelsAsFloats)
{
    // Built while the channels rest at 0, so the first nonzero reading already counts as movement.
    VqPadClient client(0);
    // Channel 12 uses the one-sided range, so 100 becomes 100 / 127; on the full range 64 lies 192
    // steps above -128, about 0.506.
    const struct {
        int channel, v;
        float expected;
    } cases[] = {
        {1, 127, 1.0f},
        {1, -128, -1.0f},
        {1, 0, 0.0f},
        {3, 64, -1.0f + 2.0f * 192.0f / 255.0f},
        {12, 127, 1.0f},
        {12, 0, 0.0f},
        {12, 100, 100.0f / 127.0f},
    };
    for (const auto& c : cases) {
        // Set on the port directly: channels beyond 3 have no assign target.
        Port(0).m_aAnalog[c.channel] = int16_t(c.v);
        // Called directly, because a server update would derive the channels again and undo the
        // value just written.
        client.Update();
        EXPECT_FLOAT_EQ(client.m_aAxis[c.channel].fValue, c.expected) << c.channel << " " << c.v;
    }
}

TEST_F(PadClientTest, AStickRestingOffCentreGivesNothingUntilItMoves)
{
    // The stick must be off centre before the client exists; set afterwards, 100 would differ from
    // the recorded start and count as a move.
    SetChannel(1, 100);
    Frame();
    VqPadClient client(0);
    EXPECT_EQ(client.m_aInitial[1], 100);
    for (int i = 0; i < 3; i++) {
        Frame();
        EXPECT_EQ(client.m_uCurrent & VQ_PAD_STICK1_RIGHT, 0u);
        EXPECT_EQ(client.m_aAxis[1].value, 0);
    }
    // A single step away from the start is enough, as the dead zone plays no part in detecting
    // movement.
    SetChannel(1, 101);
    Frame();
    EXPECT_NE(client.m_uCurrent & VQ_PAD_STICK1_RIGHT, 0u);
    SetChannel(1, 100); // moved once: the reading counts from now on
    Frame();
    EXPECT_NE(client.m_uCurrent & VQ_PAD_STICK1_RIGHT, 0u);
}

TEST_F(PadClientTest, DefaultAliases)
{
    VqPadClient client(0);
    // A channel of -1 means that the case uses buttons alone. Expected holds the source bit
    // together with its alias; START has none and stays by itself.
    const struct {
        const char* what;
        uint64_t buttons;
        int channel, v;
        uint64_t expected;
    } cases[] = {
        {"UP", VQ_PAD_UP, -1, 0, VQ_PAD_UP | VQ_PAD_ALIAS_UP},
        {"first stick up", 0, 0, 100, VQ_PAD_STICK1_UP | VQ_PAD_ALIAS_UP},
        {"second stick up", 0, 2, 100, VQ_PAD_STICK2_UP | VQ_PAD_ALIAS_UP},
        {"hat up", 0, 13, 100, VQ_PAD_HAT_UP | VQ_PAD_ALIAS_UP},
        {"hat left", 0, 14, -100, VQ_PAD_HAT_LEFT | VQ_PAD_ALIAS_LEFT},
        {"second stick right", 0, 3, 100, VQ_PAD_STICK2_RIGHT | VQ_PAD_ALIAS_RIGHT},
        {"first stick down", 0, 0, -100, VQ_PAD_STICK1_DOWN | VQ_PAD_ALIAS_DOWN},
        {"B", VQ_PAD_B, -1, 0, VQ_PAD_B | VQ_PAD_ALIAS_BX},
        {"X", VQ_PAD_X, -1, 0, VQ_PAD_X | VQ_PAD_ALIAS_BX},
        {"A", VQ_PAD_A, -1, 0, VQ_PAD_A | VQ_PAD_ALIAS_AY},
        {"Y", VQ_PAD_Y, -1, 0, VQ_PAD_Y | VQ_PAD_ALIAS_AY},
        {"L2", VQ_PAD_L2, -1, 0, VQ_PAD_L2 | VQ_PAD_ALIAS_L},
        {"R", VQ_PAD_R, -1, 0, VQ_PAD_R | VQ_PAD_ALIAS_R},
        {"START", VQ_PAD_START, -1, 0, VQ_PAD_START},
    };
    for (const auto& c : cases) {
        // Set on the port directly, so the hat channels take part too.
        Port(0).m_uDigital = c.buttons;
        // One client serves all cases, so the channel of the case before has to be centred or its
        // direction would show up again.
        for (int16_t& a : Port(0).m_aAnalog) {
            a = 0;
        }
        if (c.channel >= 0) {
            Port(0).m_aAnalog[c.channel] = int16_t(c.v);
        }
        client.Update();
        EXPECT_EQ(client.m_uCurrent, c.expected) << c.what;
        EXPECT_EQ(client.m_uCurrent & ~c.expected, 0u) << c.what;
    }
    // The two words are matched as one set: bit 5 in the low word and bit 34, the first stick's
    // left, in the high word.
    EXPECT_EQ(client.ExpandAliases(0x20, 0x4), VQ_PAD_ALIAS_BX | VQ_PAD_ALIAS_LEFT);
    EXPECT_EQ(client.ExpandAliases(0, 0), 0u);
}

TEST_F(PadClientTest, KeyboardMapsAddKeysEvenWithoutPortInput)
{
    VqKeyboardSystemInit(1);
    ASSERT_EQ(VqKeyboardServerCreate(), 1);
    VqKeyboardServer* keys = VqKeyboardServerGet();
    {
        // The inner scope destroys both pads before the check for an empty list and before the
        // keyboard server goes.
        VqPadClient standard(0);
        standard.AttachKeyboard(nullptr);
        // Declared ahead of the client that uses it, so it is destroyed after it; the client keeps
        // only a pointer to the map.
        const VqPadKeyMap own[] = {{9, uint32_t(VQ_PAD_START)}, {10, uint32_t(VQ_PAD_A | VQ_PAD_B)}, {0, 0}};
        VqPadClient custom(1);
        custom.AttachKeyboard(own);
        // Has to come after construction, since the constructor copies the level from the port.
        custom.m_iRequireLevel = 5; // above the port's level: no port input
        // Z stays held on port 1 throughout, yet no row expects it for the custom client: only its
        // mapped keys get through.
        SetButtons(VQ_PAD_Z, 1);
        VqKeyboardServerUpdate();
        // Each key is in just one of the two maps, so the other client must show nothing. Key 10
        // sets two buttons at once and so raises two aliases.
        const struct {
            int key;
            uint64_t standard, custom;
        } cases[] = {
            {38, VQ_PAD_A | VQ_PAD_ALIAS_AY, 0},
            {98, VQ_PAD_UP | VQ_PAD_ALIAS_UP, 0},
            {22, VQ_PAD_SELECT, 0},
            {9, 0, VQ_PAD_START},
            {10, 0, VQ_PAD_A | VQ_PAD_B | VQ_PAD_ALIAS_BX | VQ_PAD_ALIAS_AY},
        };
        for (const auto& c : cases) {
            keys->ModifyKey(c.key, VQ_KEY_HELD, 0xFF);
            VqKeyboardServerUpdate(); // the pad clients read the keys of the last keyboard update
            Frame();
            EXPECT_EQ(standard.m_uCurrent, c.standard) << c.key;
            EXPECT_EQ(custom.m_uCurrent, c.custom) << c.key;
            keys->ModifyKey(c.key, 0, 0);
            VqKeyboardServerUpdate();
            Frame();
            // With the key up both sets must be empty, so no key leaks into the next row.
            EXPECT_EQ(standard.m_uCurrent | custom.m_uCurrent, 0u) << c.key;
        }
        // The pad's own keyboard client goes with the pad.
        EXPECT_NE(keys->m_pFirstClient, nullptr);
    }
    // Destroying the pads must have removed their keyboard clients from the server's list.
    EXPECT_EQ(keys->m_pFirstClient, nullptr);
    VqKeyboardServerDestroy();
}

TEST_F(PadClientTest, AnActivatedPortResetsTheEdgesOfTheFirstClientUpdated)
{
    VqPadClient older(0);
    VqPadClient newer(0); // head of the list: updated first
    // Press and release are first checked without a reset, as the reference for what follows.
    SetButtons(VQ_PAD_A);
    Frame();
    EXPECT_EQ(newer.m_uPressed, VQ_PAD_A | VQ_PAD_ALIAS_AY);
    SetButtons(0);
    Frame();
    EXPECT_EQ(newer.m_uReleased, VQ_PAD_A | VQ_PAD_ALIAS_AY);

    // The port is activated again while B goes down.
    Port(0).m_sState = VQ_PAD_STATE_ACTIVATE;
    SetButtons(VQ_PAD_B);
    Frame();
    EXPECT_EQ(newer.m_uCurrent, VQ_PAD_B | VQ_PAD_ALIAS_BX);
    // B went down in this very frame, but the reset suppresses its press for the client that
    // consumed the flag.
    EXPECT_EQ(newer.m_uPressed, 0u);
    EXPECT_EQ(newer.m_uRepeat, 0u);
    // The older client updates after the flag is gone, so it sees an ordinary press.
    EXPECT_EQ(older.m_uPressed, VQ_PAD_B | VQ_PAD_ALIAS_BX);
    EXPECT_EQ(Port(0).m_cStatus & VQ_PAD_STATUS_EDGE_RESET, 0);
    // B is still held; the suppressed press must not turn up one frame late.
    Frame();
    EXPECT_EQ(newer.m_uPressed, 0u);
    // The reset hides only the press: B is part of the current set, so letting go gives a normal
    // release.
    SetButtons(0);
    Frame();
    EXPECT_EQ(newer.m_uReleased, VQ_PAD_B | VQ_PAD_ALIAS_BX);
}

TEST_F(PadClientTest, RepeatTiming)
{
    // Defaults: the press, then the 27th update after it, the 30th, and every 4th after that.
    VqPadClient client(0);
    SetButtons(VQ_PAD_C);
    std::vector<int> repeats;
    // Frame 0 is the press, so k equals the repeat total while the button stays down. Frames 28
    // and 29 give steps 0.5 and 0.75, the same whole part as frame 27, and stay silent.
    for (int k = 0; k <= 42; k++) {
        Frame();
        if (client.m_uRepeat) {
            EXPECT_EQ(client.m_uRepeat, VQ_PAD_C);
            repeats.push_back(k);
        }
    }
    EXPECT_EQ(repeats, (std::vector<int>{0, 27, 30, 34, 38, 42}));
    SetButtons(0);
    Frame();
    EXPECT_EQ(client.m_uRepeat, 0u);
    // Letting go clears the timer, so the next press waits for the full delay again.
    EXPECT_EQ(client.m_fRepeatTotal, 0.0f);
}

TEST_F(PadClientTest, ANewPressRestartsTheRepeatDelayOnlyInModeZero)
{
    // UP has brought the total to 10 when A goes down. Mode 0 starts again from 0 and needs 27
    // more updates to pass the delay of 26; mode 1 keeps the 10 and needs 17.
    const struct {
        int32_t mode;
        int firstRepeatAfterA; // updates after A went down while UP was held
    } cases[] = {{0, 27}, {1, 17}};
    for (const auto& c : cases) {
        // Set before the client is built, because the constructor copies the mode from the port.
        ASSERT_EQ(VqPadSetRepeatMode(0, c.mode), 1);
        // Releases what the previous case held, so the new client starts with nothing pressed.
        SetButtons(0);
        Frame();
        VqPadClient client(0);
        EXPECT_EQ(client.m_iRepeatMode, c.mode);
        SetButtons(VQ_PAD_UP);
        Frame();
        for (int k = 1; k <= 10; k++) {
            Frame();
        }
        SetButtons(VQ_PAD_UP | VQ_PAD_A);
        Frame();
        // On the update of the press only the new button and its alias repeat, though UP is held
        // too.
        EXPECT_EQ(client.m_uRepeat, VQ_PAD_A | VQ_PAD_ALIAS_AY) << c.mode;
        int first = 0;
        for (int k = 1; k <= 30 && !first; k++) {
            Frame();
            if (client.m_uRepeat) {
                first = k;
                // A timed repeat reports the whole held set, UP and A with their aliases.
                EXPECT_EQ(client.m_uRepeat, client.m_uCurrent);
            }
        }
        EXPECT_EQ(first, c.firstRepeatAfterA) << "mode " << c.mode;
    }
}

TEST_F(PadClientTest, PortQueries)
{
    VqPadClient client(2);
    EXPECT_EQ(client.GetPortLevel(), 1);
    EXPECT_EQ(client.IsActive(), VQ_PAD_STATUS_ACTIVE);
    // Channel 14 is the last one; 15 and -1 check both ends of the range test.
    EXPECT_EQ(client.IsAxisSupported(14), 1);
    EXPECT_EQ(client.IsAxisSupported(15), 0);
    EXPECT_EQ(client.IsAxisSupported(-1), 0);
    EXPECT_EQ(client.IsButtonSupported(uint32_t(VQ_PAD_SELECT), 0), 1);
    EXPECT_EQ(client.IsButtonSupported(0x4000, 0), 0);
    EXPECT_EQ(client.IsButtonSupported(0, 0x100), 1); // L2
    EXPECT_EQ(client.SetMode(1), 1);
    EXPECT_EQ(client.m_iMode, 0x81);
    SetButtons(VQ_PAD_R2, 2);
    SetChannel(3, -90, 2);
    Frame();
    // GetButtons() and GetAxis() return the port's own readings, so no alias bit and no dead zone
    // shows in them.
    EXPECT_EQ(client.GetButtons(), VQ_PAD_R2);
    EXPECT_EQ(client.GetAxis(3), -90);
    EXPECT_EQ(client.GetAxis(15), 0);
    // Below the required level the port gives nothing, and the client reads as inactive.
    client.m_iRequireLevel = 2;
    // The button and the stick are still held on the port; only the raised level keeps them out of
    // the client's set.
    Frame();
    EXPECT_EQ(client.IsActive(), 0u);
    EXPECT_EQ(client.m_uCurrent, 0u);
    EXPECT_EQ(client.m_aAxis[3].value, 0);
    // Forcing lets the held button through although the required level is still above the port's.
    client.m_iForcePortInput = 1;
    Frame();
    EXPECT_NE(client.m_uCurrent & VQ_PAD_R2, 0u);
}

TEST_F(PadClientTest, ABadPortOrNoServerLeavesAnUnusableClient)
{
    wztest::LogCapture log;
    // Covers the first number past the end, a negative one and one far outside.
    for (int port : {4, -1, 1000}) {
        VqPadClient bad(port);
        EXPECT_TRUE(log.Contains("Illegal port number."));
        EXPECT_TRUE(bad.IsUnusable());
        // A refused client is never linked, so the server update below does not reach it.
        EXPECT_EQ(m_server->m_pFirstClient, nullptr);
        // Drops the constructor's warning, so that the empty log checked below speaks for the
        // server update alone.
        log.Clear();
        EXPECT_EQ(VqPadServerUpdate(), 1);
        EXPECT_EQ(log.Text(), "");
        EXPECT_EQ(bad.Update(), 0);
        EXPECT_EQ(bad.GetButtons(), 0u);
        EXPECT_EQ(bad.GetAxis(0), 0);
        EXPECT_EQ(bad.GetPortLevel(), 0);
        // Each query must fall back to 0 without touching a port, even when asked about every
        // button at once.
        EXPECT_EQ(bad.IsActive(), 0u);
        EXPECT_EQ(bad.IsAxisSupported(0), 0);
        EXPECT_EQ(bad.IsButtonSupported(0xFFFFFFFFu, 0xFFFFFFFFu), 0);
    }
    ASSERT_EQ(VqPadServerDestroy(), 1);
    {
        // Port 0 is valid, so the missing server is the only reason left for refusing. The client
        // is destroyed before a server exists again.
        VqPadClient orphan(0);
        EXPECT_TRUE(log.Contains("Pad server does not exist."));
        EXPECT_TRUE(orphan.IsUnusable());
    }
    ASSERT_EQ(VqPadServerCreate(), 1); // for the fixture
}

} // namespace

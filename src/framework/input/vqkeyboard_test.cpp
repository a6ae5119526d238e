// vqkeyboard_test.cpp -- the keyboard server's table and its clients without a display: first
// frame, per-frame sampling, edges, hold counts, the repeat rule and the missing-server paths
#include "framework/input/vqkeyboard.h"

#include <gtest/gtest.h>

#include "testing/testing.h"

namespace {

// These tests drive the keyboard server without an X display by changing table entries through
// ModifyKey, then calling VqKeyboardServerUpdate once for each simulated frame. The fixture
// creates a fresh server for each test and destroys it afterwards; clients are locals of the test
// body, so they unlink before the server goes. Because the first update only clears the table,
// tests that need key state spend one update before pressing anything. The last test runs outside
// the fixture to start with no server.
constexpr int kKeyA = 38;

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VqKeyboardSystemInit(1);
        ASSERT_EQ(VqKeyboardServerCreate(), 1);
        m_server = VqKeyboardServerGet();
    }
    void TearDown() override
    {
        EXPECT_EQ(VqKeyboardServerDestroy(), 1);
        VqKeyboardSystemFinish();
    }
    // Gives (entry | 0x80) & 0xFF, so bit 7 is set and the other bits stay.
    void Press(int key) { m_server->ModifyKey(key, VQ_KEY_HELD, 0xFF); }
    // Gives (entry | 0) & 0x7F, so only bit 7 is cleared.
    void Release(int key) { m_server->ModifyKey(key, 0, uint8_t(~VQ_KEY_HELD)); }

    VqKeyboardServer* m_server = nullptr;
};

TEST_F(KeyboardTest, FirstUpdateClearsTheTableAndUpdatesNoClient)
{
    VqKeyboardClient client;
    Press(kKeyA);
    VqKeyboardServerUpdate();
    EXPECT_EQ(VqKeyboardGetTable()[kKeyA], 0);
    // Still the initial index, which shows that the client's Update was not called; the second
    // update flips it to 0.
    EXPECT_EQ(client.m_cCurrent, 1);
    Press(kKeyA);
    VqKeyboardServerUpdate();
    EXPECT_EQ(client.IsPressed(kKeyA), 1);
    EXPECT_EQ(client.m_cCurrent, 0);
}

TEST_F(KeyboardTest, KeysAreSampledPerFrame)
{
    VqKeyboardClient client;
    VqKeyboardServerUpdate();
    Press(kKeyA);
    Release(kKeyA);
    // The release has already cleared the bit when the client copies the table, so the press
    // leaves no trace.
    VqKeyboardServerUpdate();
    EXPECT_EQ(client.IsDown(kKeyA), 0);
    EXPECT_EQ(client.IsPressed(kKeyA), 0);
    EXPECT_EQ(client.IsRepeat(kKeyA), 0);
}

TEST_F(KeyboardTest, EdgesHoldCountsAndRepeatWithThePressTerm)
{
    VqKeyboardClient client;
    client.SetRepeat(20, 5);
    VqKeyboardServerUpdate();
    Press(kKeyA);
    for (int hold = 1; hold <= 40; hold++) {
        VqKeyboardServerUpdate();
        SCOPED_TRACE(hold);
        EXPECT_EQ(client.m_aHold[kKeyA], hold);
        EXPECT_EQ(client.IsDown(kKeyA), 1);
        EXPECT_EQ(client.IsPressed(kKeyA), hold == 1 ? 1 : 0);
        // Frame 1 comes from the press term. After it, the hold count must exceed 20 and divide by
        // 5, so 20 itself is left out and 25 is the first repeat.
        bool repeat = hold == 1 || hold == 25 || hold == 30 || hold == 35 || hold == 40;
        EXPECT_EQ(client.IsRepeat(kKeyA), repeat ? 1 : 0);
    }
    Release(kKeyA);
    VqKeyboardServerUpdate();
    EXPECT_EQ(client.IsReleased(kKeyA), 1);
    EXPECT_EQ(client.IsDown(kKeyA), 0);
    EXPECT_EQ(client.m_aHold[kKeyA], 0);
    // One more frame makes both snapshots show the key up, which ends the release edge.
    VqKeyboardServerUpdate();
    EXPECT_EQ(client.IsReleased(kKeyA), 0);
}

TEST_F(KeyboardTest, SetRepeatStoresAnIntervalOfAtLeastOne)
{
    VqKeyboardClient client;
    const struct {
        // Zero and negative intervals are raised to 1; the delay is stored as given.
        int32_t interval, stored;
    } cases[] = {{0, 1}, {-3, 1}, {1, 1}, {7, 7}};
    for (const auto& c : cases) {
        client.SetRepeat(4, c.interval);
        int32_t delay = 0, interval = 0;
        client.GetRepeat(&delay, &interval);
        EXPECT_EQ(delay, 4);
        EXPECT_EQ(interval, c.stored) << c.interval;
    }
}

TEST_F(KeyboardTest, ClientsStartedLaterHaveTheirOwnHistory)
{
    VqKeyboardClient first;
    VqKeyboardServerUpdate();
    Press(kKeyA);
    VqKeyboardServerUpdate();
    VqKeyboardServerUpdate();
    // The key is already down here, but the new client's older snapshot is empty. Its first copy
    // therefore counts as a press with hold 1, while the first client reaches 3.
    VqKeyboardClient second;
    VqKeyboardServerUpdate();
    EXPECT_EQ(first.m_aHold[kKeyA], 3);
    EXPECT_EQ(first.IsPressed(kKeyA), 0);
    EXPECT_EQ(second.m_aHold[kKeyA], 1);
    EXPECT_EQ(second.IsPressed(kKeyA), 1);
}

TEST_F(KeyboardTest, KeysOutsideTheTableAreRefused)
{
    VqKeyboardClient client;
    VqKeyboardServerUpdate();
    uint8_t before[VQ_KEY_COUNT];
    m_server->CopyTable(before);
    // ModifyKey answers 1 even for a refused key, so only comparing the table before and after
    // shows that nothing was written.
    EXPECT_EQ(m_server->ModifyKey(256, VQ_KEY_HELD, 0xFF), 1);
    EXPECT_EQ(m_server->ModifyKey(-1, VQ_KEY_HELD, 0xFF), 1);
    uint8_t after[VQ_KEY_COUNT];
    m_server->CopyTable(after);
    // Built from pointer ranges, so zero bytes do not end the strings and all 256 entries are
    // compared.
    EXPECT_EQ(std::string(before, before + VQ_KEY_COUNT), std::string(after, after + VQ_KEY_COUNT));
    for (int key : {-1, 256, 1000}) {
        EXPECT_EQ(client.IsDown(key), 0);
        EXPECT_EQ(client.IsPressed(key), 0);
        EXPECT_EQ(client.IsReleased(key), 0);
        EXPECT_EQ(client.IsRepeat(key), 0);
    }
}

TEST(KeyboardServerTest, WithoutServer)
{
    wztest::LogCapture log;
    EXPECT_EQ(VqKeyboardSystemInit(0), 0);
    EXPECT_EQ(VqKeyboardServerDestroy(), 1);
    EXPECT_EQ(log.Text(), ""); // silent, unlike the mouse server
    EXPECT_EQ(VqKeyboardServerUpdate(), 0);
    EXPECT_TRUE(log.Contains("keyboard server does not exist."));
    EXPECT_EQ(VqKeyboardGetTable(), nullptr);

    log.Clear();
    VqKeyboardClient early;
    EXPECT_TRUE(log.Contains("Keyboard server does not exist."));
    EXPECT_TRUE(early.IsUnusable());
    ASSERT_EQ(VqKeyboardServerCreate(), 1);
    EXPECT_EQ(VqKeyboardServerCreate(), 0);
    EXPECT_TRUE(log.Contains("Keybord Server already exist."));
    // The early client is not linked in afterwards, so it has no server to copy from and its
    // Update answers 0.
    EXPECT_EQ(VqKeyboardServerGet()->m_pFirstClient, nullptr);
    EXPECT_EQ(early.Update(), 0);
    VqKeyboardServerDestroy();
}

} // namespace

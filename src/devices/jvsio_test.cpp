// jvsio_test.cpp -- output bytes on the simulated board, the coin blocker, switches and the check
#include "devices/jvsio.h"

#include <gtest/gtest.h>

#include "app/services/credit.h"
#include "app/sysinfo.h"
#include "platform/am_credit.h"
#include "testing/cabinetkit.h"
#include "testing/screenkit.h"

namespace {

amCreditConfig CreditConfig(uint8_t freePlay)
{
    amCreditConfig c = {};
    c.maxCredit = 9;
    c.maxService = 9;
    c.players = 4;
    c.freePlay = freePlay;
    c.coinMultiplier[0] = c.coinMultiplier[1] = 1;
    c.coinsPerCredit = 1;
    for (uint8_t& cost : c.cost) {
        cost = 1;
    }
    return c;
}

// The byte board 0 last received with the general-purpose output command.
int BoardByte()
{
    const std::vector<uint8_t> out = HostSim_JvsOutputs(0);
    return out.empty() ? -1 : out[0];
}

class JvsIoTest : public ::testing::Test {
protected:
    void StartCredit(uint8_t freePlay)
    {
        amCreditExit();
        const amCreditConfig c = CreditConfig(freePlay);
        amCreditInit(&c, nullptr, nullptr);
        Credit_Create(env.Controller());
    }
    wztest::ScreenEnv env;
    wztest::CabinetRig cab{env};
};

TEST_F(JvsIoTest, FreePlayBlocksAtTheFirstUpdateAndNeverRewritesTheBit)
{
    StartCredit(1);
    JvsIo_SetOutputByte(0, 0x20); // as the bit may be left from earlier
    cab.Frame();
    EXPECT_EQ(JvsIo_IsCoinBlocked(), 1);
    // Blocked since creation: the unchanged state does not touch the bit.
    EXPECT_EQ(JvsIo_GetOutputByte(0) & JVSIO_OUT_COIN, JVSIO_OUT_COIN);
    JvsIo_SetCoinBlock(0); // opened by hand, then free play blocks it once
    cab.Frame();
    EXPECT_EQ(JvsIo_GetOutputByte(0) & JVSIO_OUT_COIN, 0);
    JvsIo_SetOutputByte(0, 0x20);
    cab.Frame(2);
    EXPECT_EQ(JvsIo_GetOutputByte(0), 0x20);
}

TEST_F(JvsIoTest, FullCreditsBlockAndFewerOpenAgain)
{
    StartCredit(0);
    cab.Frame();
    EXPECT_EQ(JvsIo_IsCoinBlocked(), 0);
    EXPECT_EQ(JvsIo_GetOutputByte(0), JVSIO_OUT_COIN);
    amCreditAddService(0, 9);
    ASSERT_TRUE(Credit_IsCreditFull(0));
    cab.Frame();
    EXPECT_EQ(JvsIo_IsCoinBlocked(), 1);
    EXPECT_EQ(JvsIo_GetOutputByte(0), 0);
    ASSERT_EQ(amCreditPayOff(0, 0), 1);
    cab.Frame();
    EXPECT_EQ(JvsIo_IsCoinBlocked(), 0);
    // The accepted state reached the board: latched, then sent in the next frame.
    cab.Frame();
    EXPECT_EQ(BoardByte(), JVSIO_OUT_COIN);
}

TEST_F(JvsIoTest, ATestStartBlocksOnceThenFollowsTheTestPageOnly)
{
    StartCredit(1);
    SysInfo_Get()->testStart = 1;
    JvsIo_SetCoinBlock(0);
    cab.Frame();
    EXPECT_EQ(JvsIo_IsCoinBlocked(), 1);
    JvsIo_SetCoinBlock(0);
    cab.Frame(3); // free play would block; the test page holds it open
    EXPECT_EQ(JvsIo_IsCoinBlocked(), 0);
    EXPECT_EQ(JvsIo_GetOutputByte(0) & JVSIO_OUT_COIN, JVSIO_OUT_COIN);
    JvsIo_SetCoinBlock(1);
    EXPECT_EQ(JvsIo_GetOutputByte(0) & JVSIO_OUT_COIN, 0);
    SysInfo_Get()->testStart = 0;
}

TEST_F(JvsIoTest, ColourValuesSetTheirBitsAndKeepTheOthers)
{
    // Colour value -> bits, from the table (bit 0 red 0x08, bit 1 green 0x10, bit 2 blue 0x02).
    const struct {
        int32_t colour;
        uint8_t bits;
    } cases[] = {{0, 0x00}, {1, 0x08}, {2, 0x10}, {3, 0x18}, {4, 0x02}, {5, 0x0A}, {6, 0x12}, {7, 0x1A}, {9, 0x08}};
    for (const auto& c : cases) {
        JvsIo_SetOutputByte(0, 0xE5); // lamp, coin, solenoid and the unused bits set, colours clear
        EXPECT_EQ(JvsIo_SetLampColor(0, c.colour), 0xE5 | c.bits) << c.colour;
        JvsIo_SetOutputByte(0, 0xFF);
        EXPECT_EQ(JvsIo_SetLampColor(0, c.colour), 0xE5 | c.bits) << c.colour;
    }
    JvsIo_ClearLampColor(0);
    EXPECT_EQ(JvsIo_GetOutputByte(0), 0xE5);
    JvsIo_ClearLampBit(0);
    EXPECT_EQ(JvsIo_GetOutputByte(0), 0xE1);
    JvsIo_SetLampBit(5); // any side but 1 is side 0
    EXPECT_EQ(JvsIo_GetOutputByte(0), 0xE5);
    JvsIo_SetOutputByte(-1, 0x40);
    EXPECT_EQ(JvsIo_GetOutputByte(0), 0x40);
}

TEST_F(JvsIoTest, OnlySideZerosLatchedByteReachesTheBoardAFrameLater)
{
    StartCredit(1);
    JvsIo_SetOutputByte(1, 0xFF);
    JvsIo_SetOutputByte(0, JVSIO_OUT_SOLENOID | JVSIO_OUT_LAMP);
    cab.Frame(2);
    EXPECT_EQ(BoardByte(), JVSIO_OUT_SOLENOID | JVSIO_OUT_LAMP);
    EXPECT_EQ(JvsIo_GetOutputByte(1), 0xFF);
    // A change after the latch goes out with the next frame's latch.
    JvsIo_Update();
    JvsIo_SetLampColor(0, 7);
    JvsIo_SendOutputs();
    VqPlatformSendOutputs();
    env.Clock().Advance(wztest::kFrameUs);
    VqPlatformUpdate();
    EXPECT_EQ(BoardByte(), JVSIO_OUT_SOLENOID | JVSIO_OUT_LAMP);
    cab.Frame(2);
    EXPECT_EQ(BoardByte(), JVSIO_OUT_SOLENOID | JVSIO_OUT_LAMP | JVSIO_OUT_COLOURS);
    for (const std::vector<uint8_t>& packet : HostSim_JvsPackets()) {
        for (size_t i = 0; i + 2 < packet.size(); ++i) {
            EXPECT_FALSE(packet[i] == 0x32 && packet[i + 1] == 1 && packet[i + 2] == 0xFF) << "side 1 was sent";
        }
    }
}

TEST_F(JvsIoTest, DestroyLeavesTheBoardBlockedAndWithoutTheObjectNothingHappens)
{
    StartCredit(0);
    cab.Frame(2);
    ASSERT_EQ(BoardByte(), JVSIO_OUT_COIN);
    JvsIo_Destroy();
    EXPECT_EQ(BoardByte(), 0);
    // Without the object the outputs and lamps do nothing and read 0.
    JvsIo_SetOutputByte(0, 0x40);
    JvsIo_SetLampBit(0);
    EXPECT_EQ(JvsIo_SetLampColor(0, 3), 0);
    JvsIo_SetCoinBlock(0);
    JvsIo_Update();
    EXPECT_EQ(JvsIo_GetOutputByte(0), 0);
    JvsIo_Create(); // the fixture's tear-down destroys it again
}

// A key tapped quicker than the program's I/O frame (pressed and let go before the board was read)
// is read as pressed once, then as let go; a press held over the read stays pressed.
TEST_F(JvsIoTest, ASwitchTappedBetweenTwoReadsIsReadOnce)
{
    cab.Buttons(0, 0x80); // TEST held
    cab.Frame();
    ASSERT_EQ(JvsIo_IsTestSwitch(), 1);
    cab.Buttons(0x40, 0); // SERVICE tapped, TEST let go, both before the read
    cab.Buttons(0, 0);
    cab.Frame();
    EXPECT_EQ(JvsIo_IsServiceSwitch(), 1) << "the tap is read";
    EXPECT_EQ(JvsIo_IsTestSwitch(), 0) << "read as let go: held over the last read";
    cab.Frame();
    EXPECT_EQ(JvsIo_IsServiceSwitch(), 0);
    cab.Buttons(0x40, 0); // tapped again: a new edge
    cab.Buttons(0, 0);
    cab.Frame();
    EXPECT_EQ(JvsIo_IsServiceSwitch(), 1);
}

TEST_F(JvsIoTest, TestAndServiceAreNewlyPressedEdges)
{
    cab.Buttons(0x40, 0x80);
    cab.Frame();
    EXPECT_EQ(JvsIo_IsTestSwitch(), 1);
    EXPECT_EQ(JvsIo_IsServiceSwitch(), 1);
    cab.Frame();
    EXPECT_EQ(JvsIo_IsTestSwitch(), 0); // still held
    EXPECT_EQ(JvsIo_IsServiceSwitch(), 0);
    App_SetIoEnabled(0);
    cab.Buttons(0, 0);
    cab.Frame();
    cab.Buttons(0x40, 0x80);
    cab.Frame();
    EXPECT_EQ(JvsIo_IsTestSwitch(), 0); // the platform is not ready
    EXPECT_EQ(JvsIo_GetPlayerBoard(0), nullptr);
    EXPECT_EQ(JvsIo_GetPlatformInfo(0), nullptr);
    EXPECT_NE(JvsIo_GetPlatformInfo(1), nullptr);
    App_SetIoEnabled(1);
}

// The test menus' word: every board of the chain is served and no coin becomes a credit.
TEST(JvsIoTestMode, ServesEveryBoardAndCountsNoCoins)
{
    wztest::ScreenEnv env;
    wztest::CabinetRig cab(env, 3);
    const VqPlatformState* s = JvsIo_GetPlatformInfo(0);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->nodeCount, 3);
    const uint8_t press[2] = {0x02, 0}, none[2] = {0, 0};
    HostSim_JvsSetSwitches(2, 0, press, none);
    const auto coins = [&](uint16_t counter) {
        HostSim_JvsSetCoin(0, 0, counter);
        cab.Frame();
    };
    coins(0x10);
    coins(0x11);
    EXPECT_EQ(s->nodes[2].player[0][0].current, 0); // only the first two boards take part
    const uint8_t credits = s->creditBackup.players[0].credits;
    EXPECT_GT(credits, 0);

    JvsIo_SetPlatformTestMode(1);
    EXPECT_EQ(s->testMode, 1);
    cab.Frame(2); // the third board's first request goes out, then its reply is read
    EXPECT_EQ(s->nodes[2].player[0][0].current, 0x02);
    coins(0x13);
    coins(0x14);
    EXPECT_EQ(s->creditBackup.players[0].credits, credits);

    // Not stored while the platform is not ready.
    App_SetIoEnabled(0);
    JvsIo_SetPlatformTestMode(0);
    App_SetIoEnabled(1);
    EXPECT_EQ(s->testMode, 1);
    JvsIo_SetPlatformTestMode(0);
    EXPECT_EQ(s->testMode, 0);
}

// The hardware check per role and board.
struct CheckCase {
    const char* name;
    int32_t role;
    HostSimJvsCapability cap;
    int32_t pass;
    const char* log; // the logged capabilities of a failed check, or ""
};

class JvsHardwareCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(JvsHardwareCheck, PassesOrRaisesErrorTwelveEveryFrame)
{
    const CheckCase& c = GetParam();
    wztest::ScreenEnv env;
    wztest::CabinetRig cab(env, 1, c.role, &c.cap);
    cab.Frame();
    wztest::StderrCapture log;
    JvsIo_CheckHardware();
    JvsIo_CheckHardware();
    EXPECT_EQ(JvsIo_GetLastCheck(), c.pass);
    if (c.pass) {
        EXPECT_EQ(cab.QueuedErrors(), 0);
    } else {
        EXPECT_EQ(cab.LastError(), 1);
        EXPECT_EQ(cab.QueuedErrors(), 2);
        EXPECT_TRUE(log.Contains(c.log)) << log.Text();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Roles, JvsHardwareCheck,
    ::testing::Values(CheckCase{"Player7Outputs", MACHINE_ROLE_DAREDAZUV, {}, 1, ""},
                      CheckCase{"Player6Outputs", MACHINE_ROLE_DAREDAZUV, {2, 13, 2, 8, 6}, 0, "8 2 6 2 13"},
                      CheckCase{"PlayerNoCoin", MACHINE_ROLE_DAREDAZUV, {2, 13, 0, 8, 7}, 0, "8 0 7 2 13"},
                      CheckCase{"PlayerFourSwitches", MACHINE_ROLE_DAREDAZUV, {1, 4, 1, 0, 7}, 0, "0 1 7 1 4"},
                      CheckCase{"PlayerLeastBoard", MACHINE_ROLE_DAREDAZUV, {1, 5, 1, 0, 7}, 1, ""},
                      CheckCase{"LiveTwoSwitches", MACHINE_ROLE_LIVE, {1, 2, 0, 0, 0}, 1, ""},
                      CheckCase{"LiveOneSwitch", MACHINE_ROLE_LIVE, {1, 1, 0, 0, 0}, 0, "0 0 0 1 1"}),
    [](const ::testing::TestParamInfo<CheckCase>& i) { return std::string(i.param.name); });

TEST(JvsHardwareCheckBoards, NoBoardIsErrorElevenUnlessStartedForTest)
{
    wztest::ScreenEnv env;
    wztest::CabinetRig cab(env, 0);
    JvsIo_CheckHardware();
    EXPECT_EQ(JvsIo_GetLastCheck(), 0);
    EXPECT_EQ(cab.LastError(), 0);
    SysInfo_Get()->testStart = 1;
    JvsIo_CheckHardware();
    EXPECT_EQ(JvsIo_GetLastCheck(), 1);
    EXPECT_EQ(cab.QueuedErrors(), 1);
    SysInfo_Get()->testStart = 0;
    // Without a ready platform there is no board record: error 11 as well.
    App_SetIoEnabled(0);
    JvsIo_CheckHardware();
    EXPECT_EQ(cab.QueuedErrors(), 2);
    EXPECT_EQ(cab.LastError(), 0);
    App_SetIoEnabled(1);
}

} // namespace

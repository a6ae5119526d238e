// touchserial_test.cpp -- the panel driver against the simulated panel on a pseudo-terminal
#include "devices/touchserial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/clock.h"
#include "testing/cabinetkit.h"
#include "testing/screenkit.h"

namespace {

// Drives the real serial driver against a simulated panel and checks the packets it sends, its log
// lines and the touch state it keeps. Fixture tests start with the panel attached; most set up a
// device, then alternate panel service and driver passes by hand and read the device in slot 0.
// Device entries live in the driver, not in the fixture, so the destructor deletes every slot
// before the rig and environment are torn down. A leftover entry would push the next test's device
// out of slot 0. The packet and port tests need no panel and use bare structures.
class TouchSerialTest : public ::testing::Test {
protected:
    TouchSerialTest() { EXPECT_TRUE(cab.AttachPanel()); }
    ~TouchSerialTest() override
    {
        for (int32_t i = 0; i < TOUCHSERIAL_DEVICES; ++i) {
            TouchSerial_DeleteDevice(i);
        }
    }
    // One poll as the frame runs it, with the panel served before.
    static void Poll(int n = 1)
    {
        // The panel is served first, so it sees what the driver sent in the previous round and its
        // answer is there for this pass. A command sent in one round is therefore answered in the
        // next at the earliest.
        for (int i = 0; i < n; ++i) {
            HostSim_TouchPanelService();
            TouchSerial_Poll();
        }
    }
    // Byte 0 of a command is 'U', so byte 1 is its letter; the string gives the order in which the
    // panel received the commands.
    static std::string Letters()
    {
        std::string out;
        for (const std::vector<uint8_t>& c : HostSim_TouchPanelCommands()) {
            out += char(c[1]);
        }
        return out;
    }
    // Must be declared before cab, which is built from it; members are destroyed in reverse, so
    // the rig goes first.
    wztest::ScreenEnv env;
    wztest::CabinetRig cab{env};
};

TEST(TouchSerialPackets, CommandsCarryTheirChecksum)
{
    uint8_t p[TOUCHSERIAL_PACKET];
    TouchSerial_MakeReset(p, 4);
    const std::vector<uint8_t> reset(p, p + TOUCHSERIAL_PACKET);
    // 4 mod 3 is 1, hence '1'. The checksum equals the low byte of 0xAA + 0x55 + 0x52 + 0x31 =
    // 0x182.
    EXPECT_EQ(reset, (std::vector<uint8_t>{'U', 'R', '1', 0, 0, 0, 0, 0, 0, 0x82}));
    // A queued SETBAUD goes out exactly as the panel expects it.
    CTouchDevice d;
    // The body starts at packet byte 1. Queueing only prepares the command, so a default device
    // without an open port is enough.
    const uint8_t body[] = {'P', '0', 6, 4};
    ASSERT_EQ(TouchSerial_Queue(&d, body, 4, 'A'), 1);
    EXPECT_EQ(std::vector<uint8_t>(d.command, d.command + 10), HostSim_TouchPanelPacket('P', {'0', 6, 4}));
    EXPECT_EQ(d.result, TOUCHCMD_BUSY);
    EXPECT_EQ(TouchSerial_Queue(&d, body, 4, 'A'), 0); // not idle
}

TEST(TouchSerialPorts, AFullTransmitBufferDropsTheRestAndStillSucceeds)
{
    CSerialPort port;
    uint8_t tx[12], rx[8];
    TouchSerial_InitPort(&port, tx, 12, rx, 8);
    const uint8_t bytes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(TouchSerial_Write(&port, bytes, 10), 1);
    // The first write leaves room for two bytes, so only 1 and 2 of this one are kept and tx[11]
    // is 2. The port was never opened, so nothing drains between the writes.
    EXPECT_EQ(TouchSerial_Write(&port, bytes, 10), 1);
    EXPECT_EQ(port.pending, 12);
    EXPECT_EQ(tx[11], 2);
    // An empty port reads as 0, the same value a received zero byte gives.
    EXPECT_EQ(TouchSerial_ReadByte(&port), 0); // nothing received
}

TEST_F(TouchSerialTest, SetupBringsThePanelToNineteenTwoHundred)
{
    wztest::LogCapture log;
    // Speed 3 is 19200 in the line settings, which the panel knows as baud code 6.
    ASSERT_EQ(TouchSerial_Setup(1, 3), 1) << log.Text();
    EXPECT_EQ(HostSim_TouchPanelBaudCode(), 6);
    EXPECT_EQ(Letters(), "PpBbMm");
    EXPECT_EQ(HostSim_TouchPanelCommands()[0], HostSim_TouchPanelPacket('P', {'0', 6, 4}));
    EXPECT_EQ(HostSim_TouchPanelCommands()[4], HostSim_TouchPanelPacket('M', {0, 0x87}));
    EXPECT_TRUE(log.Contains("TOUCHPANEL => REPORT(3, 1) [ OK ]")) << log.Text();
    EXPECT_TRUE(log.Contains(" : REPORT [ 3, 1 ] =>  [ OK ]"));
    EXPECT_TRUE(log.Contains("MASK [ 87 ]\n"));
    EXPECT_TRUE(log.Contains("TouchPanel Init Completed."));
    ASSERT_NE(TouchSerial_GetDevice(0), nullptr);
    EXPECT_EQ(TouchSerial_GetDevice(0)->ready, 2);
    // A program restarted finds the panel at 19200: SETBAUD at 9600 goes unheard, the check at
    // the final speed passes.
    TouchSerial_DeleteDevice(0);
    ASSERT_EQ(TouchSerial_SetupPair(1, 3), 1);
    EXPECT_GT(HostSim_TouchPanelGarbled(), 0);
    EXPECT_TRUE(log.Contains("TouchPanelSetup Port : [ 1 ] : Baud [ 3 ] [ success ] \n"));
}

TEST_F(TouchSerialTest, FailedSetupsEndInTheirWindowAndKeepTheirEntryUntilDeleted)
{
    const struct {
        const char* name;
        HostSimTouchFaults faults;
        const char* line;
    } cases[] = {
        {"wrong baud code", {false, 0, 5, false, false}, " [ NG (BAUDWAIT) ]\n"},
        {"silent", {true, 0, 0, false, false}, " [ NG (BAUDWAIT) ]\n"},
        {"mode unanswered", {false, 0, 0, true, false}, " [ NG (MODE) ]\n"},
        {"mask unanswered", {false, 0, 0, false, true}, " [ NG (MASK) ]\n"},
    };
    for (const auto& c : cases) {
        // A case that fails after the baud stage can leave the panel at the final speed, so each
        // one starts again from code 5.
        HostSim_TouchPanelSetBaudCode(5);
        HostSim_TouchPanelSetFaults(c.faults);
        wztest::LogCapture log;
        const int64_t start = Clock_NowMicro();
        EXPECT_EQ(TouchSerial_Setup(1, 3), 0) << c.name;
        const int64_t took = Clock_NowMicro() - start;
        EXPECT_TRUE(log.Contains(c.line)) << c.name << log.Text();
        EXPECT_TRUE(log.Contains("TouchPanel Init Step4 Failed\n")) << c.name;
        EXPECT_GE(took, 1000000) << c.name; // retried for the whole second
        EXPECT_LT(took, 5000000) << c.name; // and then gave up
        // The entry stays taken and is never processed, until the manager deletes it.
        ASSERT_NE(TouchSerial_GetDevice(0), nullptr) << c.name;
        // A set-up may stop before or during the check at the final speed, so only the value 2 is
        // ruled out.
        EXPECT_NE(TouchSerial_GetDevice(0)->ready, 2) << c.name;
        EXPECT_EQ(TouchSerial_GetDevice(1), nullptr) << c.name;
        TouchSerial_DeleteDevice(0);
    }
    // With the panel healthy again the first entry is free for a new set-up.
    HostSim_TouchPanelSetFaults({});
    HostSim_TouchPanelSetBaudCode(5);
    EXPECT_EQ(TouchSerial_Setup(1, 3), 1);
    EXPECT_NE(TouchSerial_GetDevice(0), nullptr);
}

TEST_F(TouchSerialTest, NoPanelOnThePortFailsTheFirstStep)
{
    HostSim_TouchPanelDetach();
    wztest::LogCapture log;
    EXPECT_EQ(TouchSerial_Setup(1, 3), 0);
    EXPECT_TRUE(log.Contains("TouchPanel Init Step1 Failed\n"));
    ASSERT_NE(TouchSerial_GetDevice(0), nullptr) << "the entry stays taken";
    EXPECT_EQ(TouchSerial_GetDevice(0)->ready, 0);
    // A second set-up takes the next entry.
    EXPECT_EQ(TouchSerial_Setup(1, 3), 0);
    EXPECT_NE(TouchSerial_GetDevice(1), nullptr);
}

TEST_F(TouchSerialTest, ReportsFrameAfterNoiseAndFollowTheTouchStates)
{
    ASSERT_EQ(TouchSerial_Setup(1, 3), 1);
    const CTouchDevice* d = TouchSerial_GetDevice(0);
    // None of the noise bytes is 'U', so framing has to skip all three to reach the report.
    std::vector<uint8_t> noisy = {0x13, 0x00, 0xFE};
    // Coordinates travel low byte first: FF 0F is x = 4095 and 00 08 is y = 2048, followed by z =
    // 40.
    const std::vector<uint8_t> report = HostSim_TouchPanelPacket('T', {2, 0xFF, 0x0F, 0x00, 0x08, 40});
    noisy.insert(noisy.end(), report.begin(), report.end());
    HostSim_TouchPanelSendRaw(noisy);
    Poll();
    EXPECT_EQ(d->flags, TOUCH_BEGAN); // status 2 while idle reads as began
    float pos[3];
    EXPECT_EQ(TouchSerial_Query(d, 1, pos), 1);
    EXPECT_FLOAT_EQ(pos[0], 1024.0f);
    // Full scale 4095 maps to 1024 across and 768 down, so y = 2048 gives about 384.1. rawY holds
    // the flipped value, 2047, yet the queried position follows the panel's own direction.
    EXPECT_FLOAT_EQ(pos[1], 2048.0f * 768.0f / 4095.0f);
    EXPECT_EQ(TouchSerial_Query(d, 0, pos), 40);
    EXPECT_EQ(d->rawY, float(4095 - 2048));
    HostSim_TouchPanelTouch(2, 100, 200, 40);
    Poll();
    EXPECT_EQ(d->flags, TOUCH_HELD);
    EXPECT_EQ(TouchSerial_Query(d, 1, pos), 0);
    EXPECT_EQ(TouchSerial_Query(d, 2, pos), 1);
    HostSim_TouchPanelTouch(1, 100, 200, 40);
    Poll();
    EXPECT_EQ(d->flags, TOUCH_RELEASED); // status 1 while held
    // No report arrives here: the released flag lasts a single pass.
    Poll();
    EXPECT_EQ(d->flags, 0);
    // The hold: ten silent polls still held, the eleventh released.
    HostSim_TouchPanelTouch(1, 100, 200, 40);
    Poll();
    // The effect of status 1 depends on the state before it: idle becomes began, began becomes
    // held, and held becomes released, as above.
    HostSim_TouchPanelTouch(1, 100, 200, 40);
    Poll();
    ASSERT_EQ(d->flags, TOUCH_HELD);
    Poll(10);
    EXPECT_EQ(d->flags, TOUCH_HELD);
    Poll();
    EXPECT_EQ(d->flags, TOUCH_RELEASED);
    Poll();
    EXPECT_EQ(d->flags, 0);
}

TEST_F(TouchSerialTest, APacketWithAWrongChecksumIsDroppedWhole)
{
    ASSERT_EQ(TouchSerial_Setup(1, 3), 1);
    const CTouchDevice* d = TouchSerial_GetDevice(0);
    // The bad packet carries 'U' bytes inside: dropping less than all ten would frame from them
    // and lose the good report behind it.
    std::vector<uint8_t> bytes = HostSim_TouchPanelPacket('T', {1, 0x55, 0x05, 0x55, 0x05, 7});
    // Flipping one bit guarantees a mismatch whatever the checksum was.
    bytes[9] ^= 0x01;
    const std::vector<uint8_t> good = HostSim_TouchPanelPacket('T', {1, 0x00, 0x02, 0x00, 0x04, 30});
    bytes.insert(bytes.end(), good.begin(), good.end());
    HostSim_TouchPanelSendRaw(bytes);
    Poll();
    EXPECT_EQ(d->flags, TOUCH_BEGAN);
    // 00 02 is 0x0200 = 512, so the values come from the second packet.
    EXPECT_FLOAT_EQ(d->rawX, 512.0f);
    EXPECT_FLOAT_EQ(d->z, 30.0f);
    EXPECT_EQ(d->assembled, 0);
}

TEST_F(TouchSerialTest, ElevenPacketsInOnePassOverflowAtTheNext)
{
    ASSERT_EQ(TouchSerial_Setup(1, 3), 1);
    CTouchDevice* d = TouchSerial_GetDevice(0);
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 11; ++i) {
        // The packet number is the low byte of x, so rawX tells which packet was processed last: 9
        // is the tenth.
        const std::vector<uint8_t> p = HostSim_TouchPanelPacket('T', {1, uint8_t(i), 0, 0, 0, 9});
        bytes.insert(bytes.end(), p.begin(), p.end());
    }
    const std::vector<uint8_t> tail = HostSim_TouchPanelPacket('T', {1, 0, 0, 0, 0, 9});
    bytes.insert(bytes.end(), tail.begin(), tail.begin() + 4);
    HostSim_TouchPanelSendRaw(bytes);
    wztest::LogCapture log;
    Poll();
    EXPECT_EQ(d->flags, TOUCH_BEGAN);
    EXPECT_FLOAT_EQ(d->rawX, 9.0f); // the tenth packet was the last processed
    // A pass reports errors before it frames packets, so an overflow found while framing is logged
    // one pass later.
    EXPECT_FALSE(log.Contains("PACKET_OVER_ERR"));
    // An awaited command ends with the error.
    const uint8_t ack[] = {'a'};
    // With the panel silent, no reply can complete the command before the receive error ends it.
    HostSim_TouchPanelSetFaults({true, 0, 0, false, false});
    ASSERT_EQ(TouchSerial_Queue(d, ack, 1, 'A'), 1);
    Poll();
    Poll();
    EXPECT_TRUE(log.Contains("TOUCH PANEL - PACKET_OVER_ERR\n"));
    // The four tail bytes can't form a packet, so the count reaches 0 only if the error empties
    // the assembly buffer.
    EXPECT_EQ(d->assembled, 0);
    EXPECT_EQ(d->result, TOUCHCMD_RECV_ERROR);
    EXPECT_EQ(d->state, 0);
}

TEST_F(TouchSerialTest, AnUnansweredCommandTimesOutAfterTwoHundredMilliseconds)
{
    ASSERT_EQ(TouchSerial_Setup(1, 3), 1);
    CTouchDevice* d = TouchSerial_GetDevice(0);
    HostSim_TouchPanelSetFaults({true, 0, 0, false, false});
    const uint8_t req[] = {'d'};
    ASSERT_EQ(TouchSerial_Queue(d, req, 1, 'D'), 1);
    Poll(); // sent
    // The clock counts microseconds: 199 ms is still inside the 0.2 s reply timeout, and the
    // further 1 ms reaches it exactly, which already counts as expired.
    env.Clock().Advance(199000);
    Poll();
    EXPECT_EQ(d->result, TOUCHCMD_BUSY);
    env.Clock().Advance(1000);
    Poll();
    EXPECT_EQ(d->result, TOUCHCMD_TIMEOUT);
    // Answered, the values are stored.
    HostSim_TouchPanelSetFaults({});
    // 'D' sets the two values and is acknowledged with 'A'; 'd' asks for them and is answered by a
    // 'D' packet. The timeout has returned the device to idle, otherwise this command would be
    // refused.
    const uint8_t set[] = {'D', 7, 9};
    ASSERT_EQ(TouchSerial_Queue(d, set, 3, 'A'), 1);
    Poll(3);
    ASSERT_EQ(TouchSerial_Queue(d, req, 1, 'D'), 1);
    Poll(3);
    EXPECT_EQ(d->result, TOUCHCMD_DONE);
    EXPECT_EQ(d->dValues[0], 7);
    EXPECT_EQ(d->dValues[1], 9);
    EXPECT_EQ(d->ackCodes[0], 0);
}

} // namespace

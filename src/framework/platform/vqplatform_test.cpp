// vqplatform_test.cpp -- platform start-up stages, records, per-frame JVS exchange, credit backup
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/platform/vqplatform.h"
#include "hostsim/hostsim_testing.h"
#include "platform/am_backup.h"
#include "platform/am_credit.h"
#include "platform/am_jvs.h"
#include "platform/am_lib.h"

namespace {

constexpr int64_t kFrameUs = 16683; // one frame at 59.94 Hz

// The cabinet member is built before a test body runs and destroyed after TearDown, so
// VqPlatformFinish still has a simulated machine to close against.
class Platform : public ::testing::Test {
protected:
    // This also runs after tests that have already called VqPlatformFinish themselves, so a second
    // call in a row has to do no harm.
    void TearDown() override { VqPlatformFinish(); }

    // The two start-up stages must run in this order: stage 2 is reached by the init call and
    // stage 3 by the device setup. A failing ASSERT here leaves only Start, not the test that
    // called it, so later failures in the same test may just be consequences.
    void Start(int boards = 1)
    {
        // The count has to be in place before device setup, which is when the boards are found and
        // numbered.
        HostSim_SetJvsBoardCount(boards);
        VqPlatformInit();
        ASSERT_EQ(VqPlatformGetInitStage(), 2);
        ASSERT_EQ(VqPlatformSetupDevices(), 0);
        ASSERT_EQ(VqPlatformGetInitStage(), 3);
    }
    // One frame of the run loop: send before the swap, collect after it.
    void Frame()
    {
        VqPlatformSendOutputs();
        // Simulated time passes only here, so a reply that takes less than one frame is ready when
        // the update collects it.
        cabinet.Advance(kFrameUs);
        VqPlatformUpdate();
    }
    VqPlatformState& S() { return *VqPlatformGetState(); }
    const VqPlatformNode& Node(int i) { return S().nodes[i]; }
    void Switches(int board, uint8_t system, uint8_t p1, uint8_t p2)
    {
        // Each player has two switch bytes; the tests drive the first one and hold the second at
        // 0.
        const uint8_t a[2] = {p1, 0}, b[2] = {p2, 0};
        HostSim_JvsSetSwitches(board, system, a, b);
    }
    // A record on the simulated EEPROM is valid in both copies.
    bool ValidPair(const amBackupRecord* pair)
    {
        // Each copy is checked with its own record descriptor, since the start address comes from
        // pair[i]; a single bad copy fails the pair.
        for (int i = 0; i < 2; ++i) {
            std::vector<uint8_t> image = HostSim_EepromRead(pair[i].start, uint32_t(pair[i].size));
            if (amBackupRecordCheckValid(&pair[i], image.data()) != 0) {
                return false;
            }
        }
        return true;
    }

    wztest::SimCabinet cabinet;
};

TEST_F(Platform, BlankEepromEndsWithDefaultRecordsInBothCopies)
{
    Start();
    EXPECT_EQ(S().libResult, 0);
    EXPECT_EQ(S().hasBaseBoard, 1);
    EXPECT_EQ(S().eepromResult, 0);
    EXPECT_EQ(S().jvsResult, 0);
    EXPECT_EQ(S().nodeCount, 1);
    EXPECT_STREQ(Node(0).info.ioId, "SIMJVS;I/O BD JVS;STANDARD;Ver1.00");
    EXPECT_EQ(Node(0).info.features.coins.param[0], 2);
    for (const amBackupRecord* pair : {amSysDataRecordBlank16, amSysDataRecordNetwork1, amSysDataRecordNetwork2,
                                       amSysDataRecordCreditConfig, amSysDataRecordBlank48}) {
        // The start address in hex tells which record of the list failed.
        EXPECT_TRUE(ValidPair(pair)) << std::hex << pair->start;
    }
    // The board record carries the factory's serial: its default is used, not written.
    EXPECT_FALSE(ValidPair(amSysDataRecordBoard));
    // The serial is read as exactly 16 characters, so the comparison does not depend on a
    // terminator in the record.
    EXPECT_EQ(std::string(S().board.serial, 16), "KQVZ-01A00009999");
    EXPECT_EQ(S().board.boardModel, 0);
    EXPECT_EQ(S().creditConfig.config.players, 4);
    // The integer 0x0100000A lies in little-endian memory as the bytes 0A 00 00 01, which is the
    // address in network order.
    EXPECT_EQ(S().network1.property.address, 0x0100000Au); // 10.0.0.1
    // The credit library runs on the stored configuration.
    amCreditConfig config;
    ASSERT_EQ(amCreditGetConfig(&config), 0);
    EXPECT_EQ(config.players, 4);
}

TEST_F(Platform, BoardModelComesFromTheBoardRecord)
{
    HostSim_SetBoardModel(1, "KQVZ-01A51020042");
    Start();
    EXPECT_EQ(S().board.boardModel, 1);
    EXPECT_EQ(std::string(S().board.serial, 16), "KQVZ-01A51020042");
    VqPlatformFinish();
    cabinet.Restart();
    // No serial is passed this time, so the check below also shows that the one written before the
    // restart is still there.
    HostSim_SetBoardModel(2);
    Start();
    EXPECT_EQ(S().board.boardModel, 2);
    EXPECT_EQ(std::string(S().board.serial, 16), "KQVZ-01A51020042");
}

TEST_F(Platform, TwoBoardsServeTheTwoSides)
{
    Start(2);
    EXPECT_EQ(S().nodeCount, 2);
    EXPECT_EQ(Node(0).node, 2);
    EXPECT_EQ(Node(1).node, 1);
    // The side fields hold node numbers, not indexes into nodes: side 1 is node 2, which sits at
    // index 0.
    EXPECT_EQ(S().side1Node, 2);
    EXPECT_EQ(S().side2Node, 1);
    EXPECT_EQ(amCreditGetPlayerOfSlot(1, 0), 0);
    // Board 0 is nearest the base board: node 2, side 1.
    Switches(0, 0x80, 0x01, 0);
    Switches(1, 0x00, 0x02, 0);
    Frame();
    EXPECT_EQ(Node(0).system.pressed, 0x80);
    EXPECT_EQ(Node(0).player[0][0].current, 0x01);
    EXPECT_EQ(Node(1).player[0][0].current, 0x02);
}

TEST_F(Platform, SwitchEdgesAndAnalogChanges)
{
    Start();
    Switches(0, 0, 0x20, 0);
    HostSim_JvsSetAnalog(0, 3, 0x0200);
    Frame(); // sends the request built at start-up
    EXPECT_EQ(Node(0).player[0][0].pressed, 0x20);
    EXPECT_EQ(Node(0).analog[3].current, 0x0200);
    // The change is the new reading minus the previous one: 0x0200 - 0 here, and 0x01F0 - 0x0200 =
    // -0x10 in the next frame.
    EXPECT_EQ(Node(0).analog[3].change, 0x0200);
    HostSim_JvsSetAnalog(0, 3, 0x01F0);
    Frame();
    // A held switch stays in current but shows in pressed for one frame only.
    EXPECT_EQ(Node(0).player[0][0].pressed, 0);
    EXPECT_EQ(Node(0).player[0][0].current, 0x20);
    EXPECT_EQ(Node(0).analog[3].change, -0x10);
    Switches(0, 0, 0x00, 0);
    Frame();
    EXPECT_EQ(Node(0).player[0][0].released, 0x20);
}

TEST_F(Platform, LateReplyIsUsedInTheFollowingFrame)
{
    Start();
    // 20000 us is longer than one frame of 16683 us and shorter than two (33366 us), so the reply
    // misses the first update and is there for the second.
    HostSim_JvsSetReplyDelay(20000);
    Switches(0, 0, 0x04, 0);
    Frame();
    EXPECT_EQ(Node(0).inFlight, 1);
    EXPECT_EQ(Node(0).player[0][0].pressed, 0); // the frame in between shows no edges
    Frame();
    EXPECT_EQ(Node(0).inFlight, 0);
    EXPECT_EQ(Node(0).player[0][0].pressed, 0x04);
    EXPECT_EQ(VqPlatformIsIoError(), 0);
}

TEST_F(Platform, TenFailedExchangesInARowLatchTheLinkError)
{
    Start();
    // Nine failures are one short of the limit of ten in a row.
    for (int i = 0; i < 9; ++i) {
        HostSim_JvsInjectReply({0x00}, 1); // corrupt
        Frame();
    }
    EXPECT_EQ(VqPlatformIsIoError(), 0);
    Frame(); // a good exchange resets the run
    // Had the good exchange not reset the run, this loop would bring it to 18. The whole test
    // makes 9 + 9 + 1 = 19 failures, far below 60, so the limit over 600 exchanges cannot be what
    // latches.
    for (int i = 0; i < 9; ++i) {
        HostSim_JvsInjectReply({0x00}, 1);
        Frame();
    }
    EXPECT_EQ(VqPlatformIsIoError(), 0);
    HostSim_JvsInjectReply({0x00}, 1);
    Frame();
    EXPECT_EQ(VqPlatformIsIoError(), 1);
    Frame();
    Frame();
    EXPECT_EQ(VqPlatformIsIoError(), 1); // it holds until the program restarts
}

TEST_F(Platform, SixtyFailuresAmongTheLast600LatchTheLinkError)
{
    Start();
    // Each round is one failure and nine good exchanges, so no run grows beyond one. After 59
    // rounds there are 59 failures in 590 frames; the next failure is the 60th within 591 frames
    // and still inside the window of 600.
    for (int failures = 0; failures < 59; ++failures) {
        HostSim_JvsInjectReply({0x00}, 1);
        Frame();
        for (int ok = 0; ok < 9; ++ok) {
            Frame();
        }
    }
    EXPECT_EQ(VqPlatformIsIoError(), 0);
    HostSim_JvsInjectReply({0x00}, 1);
    Frame();
    EXPECT_EQ(VqPlatformIsIoError(), 1);
}

TEST_F(Platform, CoinsBecomeCreditsThatSurviveAPowerCycle)
{
    Start();
    HostSim_JvsSetCoin(0, 0, 0x0010);
    Frame(); // the first reading only sets the base
    // The counter moves from 0x10 to 0x12, which makes 2 coins and, with this configuration, 2
    // credits.
    HostSim_JvsSetCoin(0, 0, 0x0012);
    Frame();
    EXPECT_EQ(S().creditBackup.players[0].credits, 2);
    EXPECT_EQ(S().creditDirty, 0); // written
    std::vector<uint8_t> sram = HostSim_SramRead(0x4000, 96);
    // Byte 12 of the stored record holds the credits of player 0. The second copy lies 0x80 bytes
    // after the first and must match it in all 96 bytes.
    EXPECT_EQ(sram[12], 2);
    EXPECT_EQ(HostSim_SramRead(0x4080, 96), sram);

    VqPlatformFinish();
    cabinet.Restart();
    Start();
    EXPECT_EQ(S().creditBackup.players[0].credits, 2);
    // The credits must come back in two places: the platform's own backup state and the credit
    // library, which is asked here.
    amCreditPlayer players[AM_CREDIT_PLAYERS] = {};
    amCreditGetPlayerCredits(players);
    EXPECT_EQ(players[0].credits, 2);
    amCreditCounters counters;
    amCreditGetCounters(&counters);
    EXPECT_EQ(counters.counter[0], 2u);
}

TEST_F(Platform, CoinCounterDecreaseGoesToTheBoard)
{
    Start();
    // 0x00FE becomes the base, so the step to 0x0100 counts as 2 coins although the low byte wraps
    // to 0.
    HostSim_JvsSetCoin(0, 0, 0x00FE);
    Frame();
    HostSim_JvsSetCoin(0, 0, 0x0100);
    Frame(); // 2 coins; the low byte is 0: the library asks for a decrease of 0x100
    EXPECT_EQ(S().creditBackup.players[0].credits, 2);
    Frame(); // the request carrying the decrease goes out
    EXPECT_EQ(HostSim_JvsGetCoin(0, 0), 0x0000);
    EXPECT_EQ(S().creditRequest.kind, 0);
    Frame();
    EXPECT_EQ(S().creditBackup.players[0].credits, 2); // the decrease is no coin
}

TEST_F(Platform, FailingSramKeepsTheBackupDirtyUntilAWriteSucceeds)
{
    Start();
    HostSim_SetSramFail(true);
    HostSim_JvsSetCoin(0, 0, 0x0001);
    Frame();
    // The first reading set the base to 1, so this one adds a single credit, and its write fails.
    HostSim_JvsSetCoin(0, 0, 0x0002);
    Frame();
    EXPECT_EQ(S().creditDirty, 1);
    HostSim_SetSramFail(false);
    // No new coin arrives in this frame; the write happens because the backup is still marked
    // dirty.
    Frame();
    EXPECT_EQ(S().creditDirty, 0);
    EXPECT_EQ(HostSim_SramRead(0x4000 + 12, 1)[0], 1);
}

TEST_F(Platform, WithoutBaseBoardOnlyTheDipSwitchesRun)
{
    HostSim_SetBaseBoardPresent(false);
    HostSim_SetDipSwitches(0x03);
    VqPlatformInit();
    EXPECT_EQ(S().dipswStart, 0x03);
    // A missing base board is not a failure of the stage: setup returns 0 and only jvsResult tells
    // that no link exists.
    ASSERT_EQ(VqPlatformSetupDevices(), 0);
    EXPECT_EQ(S().hasBaseBoard, 0);
    EXPECT_EQ(S().jvsResult, -1);
    EXPECT_EQ(S().nodeCount, 0);
    EXPECT_EQ(S().creditBackup.crc, AM_SYSDATA_DEFAULT_CRC); // default, SRAM not consulted
    HostSim_SetDipSwitches(0x07);
    Frame();
    EXPECT_EQ(S().dipsw.current, 0x07);
    // The switches go from 0x03 to 0x07, so the one new bit is 0x04.
    EXPECT_EQ(S().dipsw.pressed, 0x04);
    EXPECT_EQ(VqPlatformIsIoError(), 0);
}

TEST_F(Platform, BoardThatFailsItsIdentificationEndsTheStage)
{
    HostSim_SetJvsBoardCount(1);
    HostSim_JvsSetIdText(0, std::string(300, 'x').c_str()); // its answer cannot fit the reply buffer
    VqPlatformInit();
    // The stage counter still moves to 3 and the board is still counted as a node, so the return
    // value is what tells the caller of the failure.
    EXPECT_EQ(VqPlatformSetupDevices(), -1);
    EXPECT_EQ(VqPlatformGetInitStage(), 3);
    EXPECT_EQ(S().nodeCount, 1);
}

TEST_F(Platform, FinishClosesEverything)
{
    Start();
    VqPlatformFinish();
    // Each library is asked through its own interface after the close.
    EXPECT_EQ(amJvsIsReady(), 0);
    EXPECT_EQ(amLibContext.init, 0);
    EXPECT_EQ(amCreditIsEnough(0, 0), 0);
    EXPECT_EQ(HostSim_ShmInUse(), 0u);
}

} // namespace

// am_eeprom_test.cpp -- EEPROM transactions, page splitting, acknowledge polling, system records
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "hostsim/hostsim_testing.h"
#include "platform/am_eeprom.h"
#include "platform/am_sysdata.h"

namespace {

using Bytes = std::vector<uint8_t>;

class Eeprom : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(amEepromInit(), 0); }
    wztest::SimCabinet cabinet;
};

TEST_F(Eeprom, PageWritesFollowPageBoundaries)
{
    EXPECT_EQ(amEepromGetWorkaround("enablepagewrite"), 1);
    Bytes data(20);
    for (size_t i = 0; i < data.size(); ++i) {
        data[i] = uint8_t(0xA0 + i);
    }
    HostSim_EepromResetCounters();
    ASSERT_EQ(amEepromWrite(data.data(), 0x0B8, 20), 0);
    EXPECT_EQ(HostSim_EepromWriteTransactions(), 2); // 0x0B8-0x0BF, then 0x0C0-0x0CB
    EXPECT_EQ(HostSim_EepromRead(0x0B8, 20), data);
    Bytes back(20);
    ASSERT_EQ(amEepromRead(0x0B8, back.data(), 20), 0);
    EXPECT_EQ(back, data);

    amEepromSetWorkaround("enablepagewrite", 0);
    HostSim_EepromResetCounters();
    ASSERT_EQ(amEepromWrite(data.data(), 0x1B8, 20), 0);
    EXPECT_EQ(HostSim_EepromWriteTransactions(), 20);
    EXPECT_EQ(HostSim_EepromRead(0x1B8, 20), data);
}

TEST_F(Eeprom, WorkaroundKeywordsAreExact)
{
    ::testing::internal::CaptureStderr();
    amEepromSetWorkaround("i2csleepy", 7);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("amEepromSetWorkaround: Invalid workaround keyword, i2csleepy."), std::string::npos);
    EXPECT_EQ(amEepromGetWorkaround("i2csleep"), 0);
    amEepromSetWorkaround("i2csleep", 5000);
    EXPECT_EQ(amEepromGetWorkaround("i2csleep"), 5000);
    EXPECT_EQ(amEepromGetWorkaround("enableflush"), 1);
}

TEST_F(Eeprom, BusyDeviceIsPolledForTenMilliseconds)
{
    const uint8_t a = 1, b = 2;
    HostSim_EepromSetBusy(8000); // a write cycle of 8 ms: the next write waits for it
    ASSERT_EQ(amEepromWrite(&a, 0x10, 1), 0);
    EXPECT_EQ(amEepromWrite(&b, 0x11, 1), 0);
    EXPECT_EQ(HostSim_EepromRead(0x10, 2), (Bytes{1, 2}));
    HostSim_EepromSetBusy(30000); // longer than 10 ms: one last try, then the write fails
    cabinet.Advance(100000);
    ASSERT_EQ(amEepromWrite(&a, 0x20, 1), 0);
    EXPECT_EQ(amEepromWrite(&b, 0x21, 1), AM_EEPROM_ERR_WRITE);
    uint8_t byte;
    EXPECT_EQ(amEepromRead(0x20, &byte, 1), AM_EEPROM_ERR_SEEK);
}

TEST_F(Eeprom, ArgumentsAndMissingDevice)
{
    EXPECT_EQ(amEepromRead(0, nullptr, 1), AM_EEPROM_ERR_ARG);
    EXPECT_EQ(amEepromWrite(nullptr, 0, 1), AM_EEPROM_ERR_ARG);
    amEepromExit();
    uint8_t byte = 0;
    EXPECT_EQ(amEepromRead(0, &byte, 0), 0); // nothing asked, the closed device is not touched
    EXPECT_EQ(amEepromRead(0, &byte, 1), AM_EEPROM_ERR_SEEK);
    HostSim_EepromSetPresent(false);
    EXPECT_EQ(amEepromInit(), AM_EEPROM_ERR_ARG);
    HostSim_EepromSetPresent(true);
    HostSim_EepromSetPageWrite(false);
    ASSERT_EQ(amEepromInit(), 0);
    EXPECT_EQ(amEepromGetWorkaround("enablepagewrite"), 0);
}

TEST_F(Eeprom, CopyInChunks)
{
    Bytes data(600);
    for (size_t i = 0; i < data.size(); ++i) {
        data[i] = uint8_t(i * 3);
    }
    HostSim_EepromWrite(0x100, data);
    ASSERT_EQ(amEepromCopy(0x100, 0x800, 600), 0);
    EXPECT_EQ(HostSim_EepromRead(0x800, 600), data);
}

TEST_F(Eeprom, DefaultImagesWriteAndValidate)
{
    amBackupInit();
    amSysDataBoard board;
    amSysDataInitBoard(&board);
    EXPECT_EQ(board.crc, AM_SYSDATA_DEFAULT_CRC);
    EXPECT_EQ(std::string(board.serial, 16), "KQVZ-01A00009999");
    ASSERT_EQ(amBackupRecordWriteDup(&board, amSysDataRecordBoard), 0);
    EXPECT_NE(board.crc, AM_SYSDATA_DEFAULT_CRC);
    amSysDataBoard back;
    ASSERT_EQ(amBackupRecordReadDup(amSysDataRecordBoard, &back), 0);
    EXPECT_EQ(memcmp(&back, &board, sizeof(board)), 0);
    EXPECT_EQ(HostSim_EepromRead(0x000, 32), HostSim_EepromRead(0x200, 32));

    amSysDataNetwork net;
    amSysDataInitNetwork2(&net);
    EXPECT_EQ(net.property.flags, 1u);
    EXPECT_EQ(
        Bytes(reinterpret_cast<uint8_t*>(&net.property.address), reinterpret_cast<uint8_t*>(&net.property.address) + 4),
        (Bytes{10, 0, 0, 2}));
    amSysDataCreditConfig cc;
    amSysDataInitCreditConfig(&cc);
    EXPECT_EQ(cc.config.players, 4);
    EXPECT_EQ(amCreditIsValidConfig(&cc.config), 1);
    amBackupExit();
}

TEST(SysData, Resolutions)
{
    struct Case {
        uint8_t type;
        int32_t width, height;
    };
    for (const Case& c :
         {Case{0, 640, 480}, Case{1, 800, 600}, Case{3, 1280, 1024}, Case{7, 1360, 768}, Case{9, 640, 480}}) {
        int32_t w = 0, h = 0;
        ASSERT_EQ(amSysDataGetResolution(c.type, &w, &h), 0);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
    int32_t w = 0;
    EXPECT_EQ(amSysDataGetResolution(2, &w, nullptr), 0);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(amSysDataGetResolution(2, nullptr, nullptr), -1);
}

} // namespace

// hostsim_test.cpp -- the simulated cabinet itself: files that outlive a power cycle, identity, safety
#include <gtest/gtest.h>

#include <string>

#include "host/sysroot.h"
#include "hostsim/hostsim_testing.h"
#include "platform/am_sysdata.h"
#include "platform/platform_io.h"

namespace {

// Each test builds a SimCabinet, which supplies a temporary system root and installs the simulated
// machine, then reads the result back through the HostSim calls or the files under that root.
// Restart uninstalls and installs again over the same root, so what survives it can only have come
// from those files. The last test lets the cabinet go first and checks that nothing is installed
// over the real root.
TEST(HostSim, SramEepromAndFlashOutliveAPowerCycle)
{
    wztest::SimCabinet cabinet;
    HostSim_SramWrite(0x100, {1, 2, 3, 4});
    // 0x1FFF is the last byte of the 0x2000-byte EEPROM, so this also covers the upper edge of the
    // image.
    HostSim_EepromWrite(0x1FFF, {0x42});
    HostSim_FlashParamWrite(272, {'N', 'A', 'M', 'E'});
    cabinet.Restart();
    EXPECT_EQ(HostSim_SramRead(0x100, 4), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(HostSim_EepromRead(0x1FFF, 1), (std::vector<uint8_t>{0x42}));
    // The name was written from offset 272, so 273 holds its second letter.
    EXPECT_EQ(HostSim_FlashParamSector()[273], 'A');
    EXPECT_EQ(wztest::ReadFile(cabinet.Root() + "/var/lib/hostsim/sram.bin").size(), 0x40000u);
    // A short image file keeps the bytes it has; only the missing tail starts blank.
    wztest::WriteFile(cabinet.Root() + "/var/lib/hostsim/eeprom.bin", "short");
    wztest::WriteFile(cabinet.Root() + "/var/lib/hostsim/sram.bin", std::string(0x104, '\x5A'));
    cabinet.Restart();
    // "short" fills addresses 0 to 4, so a read from 3 gives its last two letters and then two
    // blank bytes, 0xFF for the EEPROM.
    EXPECT_EQ(HostSim_EepromRead(3, 4), (std::vector<uint8_t>{'r', 't', 0xFF, 0xFF}));
    // The file ends at 0x104, so two bytes are kept and two are blank; SRAM blanks to 0x00, unlike
    // the EEPROM.
    EXPECT_EQ(HostSim_SramRead(0x102, 4), (std::vector<uint8_t>{0x5A, 0x5A, 0x00, 0x00}));
    EXPECT_EQ(wztest::ReadFile(cabinet.Root() + "/var/lib/hostsim/eeprom.bin").size(), 0x2000u);
    EXPECT_EQ(wztest::ReadFile(cabinet.Root() + "/var/lib/hostsim/eeprom.bin").substr(0, 6), "short\xFF");
}

TEST(HostSim, BoardModelRecordAndMarkers)
{
    wztest::SimCabinet cabinet;
    HostSim_SetBoardModel(1);
    std::vector<uint8_t> primary = HostSim_EepromRead(0x000, 32);
    // The record is stored twice, at 0x000 and 0x200, and both copies must agree.
    EXPECT_EQ(primary, HostSim_EepromRead(0x200, 32));
    EXPECT_EQ(primary[13], 1);
    EXPECT_EQ(std::string(primary.begin() + 15, primary.begin() + 31), "KQVZ-01A00009999");
    amBackupInit();
    EXPECT_EQ(amBackupRecordCheckValid(&amSysDataRecordBoard[0], primary.data()), 0);
    amBackupExit();

    EXPECT_FALSE(HostSim_BootMarkerPresent());
    // An empty file is enough: the marker counts by being there, not by its content.
    wztest::WriteFile(SysRoot_Path("/tmp/toviboot/test"), "");
    EXPECT_TRUE(HostSim_BootMarkerPresent());
    HostSim_ClearBootMarker();
    EXPECT_FALSE(HostSim_BootMarkerPresent());
    HostSim_SetHddMountError(true);
    EXPECT_TRUE(wztest::FileExists(SysRoot_Path("/tmp/zgzg/error_hdd_mount")));
}

TEST(HostSim, StaysOffOnTheRealRootAndRestoresTheRealSeam)
{
    {
        // The inner scope ends the cabinet's life before the checks below, so its destructor has
        // already uninstalled the machine.
        wztest::SimCabinet cabinet;
        EXPECT_TRUE(HostSim_IsInstalled());
        EXPECT_NE(PlatformIo_Get().open, PlatformIo_Real().open);
    }
    EXPECT_FALSE(HostSim_IsInstalled());
    EXPECT_EQ(PlatformIo_Get().open, PlatformIo_Real().open);

    // The previous root is kept as a string and put back at the end; otherwise later code in this
    // process would work on the real root.
    const std::string old = SysRoot_Set("/");
    ::testing::internal::CaptureStderr();
    HostSim_Install();
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(HostSim_IsInstalled());
    EXPECT_EQ(PlatformIo_Get().open, PlatformIo_Real().open);
    SysRoot_Set(old.c_str());
}

} // namespace

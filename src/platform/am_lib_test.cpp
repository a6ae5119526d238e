// am_lib_test.cpp -- library context, DIP switches and output lines, hardware monitor
#include <gtest/gtest.h>

#include <cstdio>

#include "hostsim/hostsim_testing.h"
#include "platform/am_dipsw.h"
#include "platform/am_hm.h"
#include "platform/am_lib.h"
#include "platform/platform_io.h"

namespace {

TEST(PlatformLibrary, ContextFromTheBridgeAndTheBaseBoard)
{
    wztest::SimCabinet cabinet;
    ASSERT_EQ(amLibInit(nullptr), 0);
    EXPECT_EQ(amLibContext.init, 1);
    EXPECT_EQ(amLibContext.pciRead, 1);
    EXPECT_EQ(amLibContext.gpioBase, 0x0480);
    EXPECT_EQ(amLibContext.pmBase, 0x0400);
    EXPECT_EQ(amLibHasBaseBoard(), 1);
    EXPECT_EQ(amLibExit(), 0);
    EXPECT_EQ(amLibContext.init, 0);
    EXPECT_EQ(amLibHasBaseBoard(), 0);

    const amLibOptions noBoard = {0, 1, 0};
    ASSERT_EQ(amLibInit(&noBoard), 0);
    EXPECT_EQ(amLibHasBaseBoard(), 0);
    amLibExit();

    HostSim_RemovePciConfig();
    HostSim_SetBaseBoardPresent(false);
    ASSERT_EQ(amLibInit(nullptr), 0); // a missing bridge or board is no failure
    EXPECT_EQ(amLibContext.pciRead, 0);
    EXPECT_EQ(amLibHasBaseBoard(), 0);
    amLibExit();

    HostSim_SetIoplRefused(true);
    EXPECT_EQ(amLibInit(nullptr), -1);
    EXPECT_EQ(amLibContext.init, 1);
}

TEST(DipSwitches, ReadingOutputsAndRestore)
{
    wztest::SimCabinet cabinet;
    uint8_t data = 0x5A;
    EXPECT_EQ(amDipswGetData(&data), -1); // before start-up: the byte is left alone
    EXPECT_EQ(data, 0x5A);
    ASSERT_EQ(amLibInit(nullptr), 0);
    const uint16_t base = amLibContext.gpioBase;
    const uint32_t useSel = HostSim_PortRead32(base + AM_GPIO_USE_SEL);
    ASSERT_EQ(amDipswInit(), 0);
    EXPECT_EQ(HostSim_PortRead32(base + AM_GPIO_USE_SEL2) & AM_DIPSW_MASK, AM_DIPSW_MASK);

    struct Case {
        uint8_t on;
        uint8_t data;
    };
    for (const Case& c : {Case{0x00, 0x00}, Case{0x08, 0x08}, Case{0xFF, 0xFF}, Case{0x81, 0x81}}) {
        HostSim_SetDipSwitches(c.on);
        ASSERT_EQ(amDipswGetData(&data), 0);
        EXPECT_EQ(data, c.data);
    }
    EXPECT_EQ(amDipswGetData(nullptr), -2);

    ASSERT_EQ(amDipswSetOutput(0x1), 0);
    const uint32_t level = HostSim_PortRead32(base + AM_GPIO_LEVEL);
    EXPECT_EQ(level & (1u << 19), 0u); // flag set: driven low
    EXPECT_NE(level & (1u << 20), 0u);

    // Exit restores the module's bits and keeps what others changed meanwhile.
    const uint32_t now = HostSim_PortRead32(base + AM_GPIO_USE_SEL);
    PlatformIo_Get().outl(now | 0x1, uint16_t(base + AM_GPIO_USE_SEL));
    amDipswExit();
    EXPECT_EQ(HostSim_PortRead32(base + AM_GPIO_USE_SEL),
              (useSel & AM_DIPSW_OUTPUT_MASK) | ((now | 0x1) & ~AM_DIPSW_OUTPUT_MASK));
    EXPECT_EQ(amDipswGetData(&data), -1);
    EXPECT_EQ(HostSim_PortFaults(), 0);
}

TEST(HardwareMonitor, ChannelsAndFiles)
{
    wztest::SimCabinet cabinet;
    EXPECT_EQ(amHmInit(), 0);
    float celsius = 0;
    ASSERT_EQ(amHmGetTemperature(10, &celsius), 0);
    EXPECT_FLOAT_EQ(celsius, 45.5f);
    float volts = 0;
    ASSERT_EQ(amHmGetVoltage(1, &volts), 0);
    EXPECT_FLOAT_EQ(volts, 3.312f);
    int32_t rpm = 0;
    ASSERT_EQ(amHmGetFan(5, &rpm), 0);
    EXPECT_EQ(rpm, 2440);

    struct Case {
        int channel;
        int voltage, fan, temperature;
    };
    for (const Case& c :
         {Case{4, 0, -2, -2}, Case{5, -2, 0, -2}, Case{9, -2, -2, 0}, Case{12, -2, -2, -2}, Case{-1, -2, -2, -2}}) {
        EXPECT_EQ(amHmGetVoltage(c.channel, &volts), c.voltage) << c.channel;
        EXPECT_EQ(amHmGetFan(c.channel, &rpm), c.fan) << c.channel;
        EXPECT_EQ(amHmGetTemperature(c.channel, &celsius), c.temperature) << c.channel;
    }
    EXPECT_EQ(amHmGetFan(5, nullptr), -2);

    rpm = 77;
    HostSim_SetHwmon("fan2_input", "spinning");
    EXPECT_EQ(amHmGetFan(6, &rpm), -3);
    EXPECT_EQ(rpm, 77); // left alone on failure
    std::remove((cabinet.Root() + "/sys/bus/i2c/devices/0-002e/fan3_input").c_str());
    EXPECT_EQ(amHmGetFan(7, &rpm), -3);
}

} // namespace

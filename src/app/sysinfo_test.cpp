// sysinfo_test.cpp -- role from the board record, ids from the simulated board, "-t", text limits
#include "app/sysinfo.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/platform/vqplatform.h"
#include "hostsim/hostsim_testing.h"

namespace {

class SysInfoTest : public ::testing::Test {
protected:
    // A cabinet of the model, brought up the way main does before it creates the record.
    void BootBoard(uint8_t model)
    {
        HostSim_SetBoardModel(model, "ABCD-EFG01230042");
        const uint8_t version[4] = {1, 0, 0, 0};
        HostSim_SetBaseBoardInfo("BASEBOARD-TEXT16", version);
        VqPlatformInit();
        VqPlatformSetupDevices();
        SysInfo_Create();
    }
    void TearDown() override
    {
        SysInfo_Destroy();
        wztest::ClosePlatformModules();
    }

    wztest::SimCabinet m_cabinet;
};

TEST_F(SysInfoTest, OnlyBoardModelOneIsTheLiveCabinet)
{
    const struct {
        uint8_t model;
        int32_t role;
    } cases[] = {
        {1, MACHINE_ROLE_LIVE}, {2, MACHINE_ROLE_DAREDAZUV}, {3, MACHINE_ROLE_DAREDAZUV}, {0, MACHINE_ROLE_DAREDAZUV}};
    for (const auto& c : cases) {
        BootBoard(c.model);
        EXPECT_EQ(SysInfo_Get()->boardModel, c.model);
        EXPECT_EQ(SysInfo_GetMachineRole(), c.role) << int(c.model);
        SysInfo_Destroy();
        wztest::ClosePlatformModules();
    }
}

TEST_F(SysInfoTest, IdsAndVersionsFromTheBoard)
{
    BootBoard(2);
    EXPECT_STREQ(SysInfo_GetMainBoardId(), "ABCD-EFG01230042");
    char shortSerial[12] = {};
    ASSERT_EQ(amMiscGetShortSerial("ABCD-EFG01230042", shortSerial), 0);
    EXPECT_STREQ(SysInfo_GetMachineId(), shortSerial);
    EXPECT_EQ(strlen(SysInfo_GetMachineId()), 11u);
    EXPECT_STREQ(SysInfo_GetBaseBoardId(), "BASEBOARD-TEXT16");
    EXPECT_EQ(SysInfo_GetVersion(), 350);
    EXPECT_EQ(SysInfo_GetVersionMajor(), 35);
    EXPECT_EQ(SysInfo_GetBuildFlag(), 0);
    EXPECT_STREQ(SysInfo_Get()->versionText, "3.50");
    EXPECT_STREQ(SysInfo_Get()->versionTextLong, "3.500");
    SysInfo_Get()->version = 0;
    EXPECT_EQ(SysInfo_GetVersionMajor(), 35); // a version of 0 counts as 350
    // A second creation keeps the first record.
    CSystemInfo* first = SysInfo_Get();
    SysInfo_Create();
    EXPECT_EQ(SysInfo_Get(), first);
}

TEST_F(SysInfoTest, TestStartOnlyForAnExactDashT)
{
    BootBoard(2);
    struct Case {
        std::vector<std::string> args;
        int32_t want;
    };
    const Case cases[] = {
        {{"wzsatl_corv", "-x", "-t"}, 1}, {{"wzsatl_corv", "x-t"}, 0}, {{"wzsatl_corv", "--t"}, 0},
        {{"wzsatl_corv", "-tt"}, 0},      {{"wzsatl_corv"}, 0},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        for (const std::string& a : c.args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        SysInfo_Get()->testStart = 1 - c.want; // the parse clears what was there
        SysInfo_ParseArgs(int(argv.size()), argv.data());
        EXPECT_EQ(SysInfo_IsTestStart(), c.want) << c.args.back();
    }
}

TEST_F(SysInfoTest, TextsAreCutToTheirFields)
{
    BootBoard(2);
    const std::string seventy(70, 'n');
    SysInfo_SetShopName(seventy.c_str());
    EXPECT_EQ(std::string(SysInfo_GetShopName()), seventy.substr(0, 63));
    SysInfo_SetAuthUri(std::string(200, 'u').c_str());
    EXPECT_EQ(strlen(SysInfo_GetAuthUri()), 127u);
    SysInfo_SetDeliverPathSuffix("/FastAndLong");
    EXPECT_STREQ(SysInfo_GetDeliverPathSuffix(), "/FastAn");
    SysInfo_SetRegionName2("Tokyo");
    EXPECT_STREQ(SysInfo_GetRegionName2(), "Tokyo");
    EXPECT_STREQ(SysInfo_GetRegionName3(), "");
    SysInfo_SetPlaceId(nullptr);
    EXPECT_STREQ(SysInfo_GetPlaceId(), "");
    int group = 0;
    SysInfo_SetGroupId(&group);
    SysInfo_SetAuthTime(1234);
    EXPECT_EQ(SysInfo_GetGroupId(), &group);
    EXPECT_EQ(SysInfo_GetAuthTime(), 1234);
}

TEST(SysInfoAbsent, EveryCallIsSafeWithoutARecord)
{
    SysInfo_Destroy();
    SysInfo_SetShopName("x");
    SysInfo_SetAuthTime(5);
    char arg[] = "-t";
    char* argv[] = {arg};
    SysInfo_ParseArgs(1, argv);
    EXPECT_EQ(SysInfo_IsTestStart(), 0);
    EXPECT_EQ(SysInfo_GetMachineRole(), 0);
    EXPECT_EQ(SysInfo_GetVersionMajor(), 35);
    EXPECT_EQ(SysInfo_GetShopName(), nullptr);
    EXPECT_EQ(SysInfo_GetAuthTime(), 0);
}

} // namespace

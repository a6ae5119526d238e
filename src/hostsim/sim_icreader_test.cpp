// sim_icreader_test.cpp -- the simulated reader's card files, slot and card-present switch
#include <gtest/gtest.h>

#include "hostsim/hostsim_testing.h"
#include "hostsim/sim_icreader.h"
#include "internal/sim.h"

namespace {

uint8_t CardSwitch()
{
    std::lock_guard<std::recursive_mutex> g(hostsim::Mutex());
    return hostsim::S().jvs.empty() ? 0 : hostsim::S().jvs[0].players[1][1] & 0x08;
}

TEST(SimIcCard, FilesSlotAndSwitch)
{
    wztest::SimCabinet cabinet;
    HostSim_SetJvsBoardCount(1);
    ASSERT_TRUE(SimIcCard_Make("a", 0x11, 0xC9, 0xA1B2C3D4u));
    ASSERT_TRUE(SimIcCard_Make("b", 0x22));
    ASSERT_TRUE(SimIcCard_Make("c", 0x33));
    EXPECT_FALSE(SimIcCard_Make("../x", 1));    // names stay inside the card folder
    EXPECT_FALSE(SimIcCard_Make("d", 1, 0x11)); // a type the reader does not know

    const std::vector<uint8_t> h = SimIcCard_Header("a");
    ASSERT_EQ(h.size(), 64u);
    EXPECT_EQ(std::string(h.begin() + 16, h.begin() + 24), "BMS 0000");
    EXPECT_EQ(h[44], 0xA1);
    EXPECT_EQ(h[47], 0xD4);
    EXPECT_EQ(SimIcCard_Data("a").size(), 960u);
    EXPECT_EQ(SimIcCard_Data("b").size(), 1984u);

    EXPECT_EQ(CardSwitch(), 0);
    EXPECT_TRUE(SimIcCard_Insert("a"));
    EXPECT_EQ(CardSwitch(), 0x08);
    EXPECT_TRUE(SimIcCard_Insert("b"));
    EXPECT_FALSE(SimIcCard_Insert("c")); // two at most
    EXPECT_FALSE(SimIcCard_Insert("nope"));
    EXPECT_EQ(SimIcCard_Inserted(), (std::vector<std::string>{"a", "b"}));
    SimIcCard_Pull("a");
    EXPECT_EQ(CardSwitch(), 0x08);
    SimIcCard_PullAll();
    EXPECT_EQ(CardSwitch(), 0);

    SimIcCard_SetData("b", 1980, {1, 2, 3, 4});
    SimIcCard_SetData("b", 1982, {1, 2, 3, 4}); // past the end: refused
    SimIcCard_Corrupt("b", 0);
    const std::vector<uint8_t> d = SimIcCard_Data("b");
    EXPECT_EQ(d[0], 0x00);
    EXPECT_EQ(d[1980], 1);
    EXPECT_EQ(d[1983], 4);

    // A restarted cabinet finds its cards again.
    cabinet.Restart();
    EXPECT_EQ(SimIcCard_Data("b"), d);
}

} // namespace

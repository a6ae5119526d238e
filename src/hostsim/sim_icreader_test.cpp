// sim_icreader_test.cpp -- the simulated reader's card files, slot and card-present switch
#include <gtest/gtest.h>
#include <unistd.h>

#include "host/sysroot.h"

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
    // Every card made, in or out; no other file of the folder.
    EXPECT_EQ(SimIcCard_List(), (std::vector<std::string>{"a", "b", "c"}));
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

    // A file cut in its data area: the bytes it still has, then zeros, never the erased bytes a
    // fresh card holds (that would make a written card new).
    const std::string path = SysRoot_Path("/var/lib/hostsim/iccard/b.card");
    ASSERT_EQ(truncate(path.c_str(), 16 + 64 + 1000), 0);
    const std::vector<uint8_t> cut = SimIcCard_Data("b");
    ASSERT_EQ(cut.size(), 1984u);
    EXPECT_EQ(std::vector<uint8_t>(cut.begin(), cut.begin() + 1000), std::vector<uint8_t>(d.begin(), d.begin() + 1000));
    EXPECT_EQ(std::vector<uint8_t>(cut.begin() + 1000, cut.end()), std::vector<uint8_t>(984, 0));
}

TEST(SimIcReader, FaultLinesFromAnotherProcess)
{
    const struct {
        const char* lines;
        bool ok;
        bool silent, stuck;
        int noise, checksum, position, lost;
    } cases[] = {
        {"silent\nstuck", true, true, true, 0, 0, 0, 0},
        {"noise 3\nchecksum 2\nposition 1\nlostwrites 4\n", true, false, false, 3, 2, 1, 4},
        {"silent\nclear\nnoise 1", true, false, false, 1, 0, 0, 0},
        {"noise", true, false, false, 1, 0, 0, 0}, // a count defaults to 1
        {"silent 2", false, false, false, 0, 0, 0, 0},
        {"noise -1", false, false, false, 0, 0, 0, 0},
        {"noise 2 x", false, false, false, 0, 0, 0, 0},
        {"loud", false, false, false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SimIcReaderFaults f;
        EXPECT_EQ(SimIcReader_ParseFaults(c.lines, &f), c.ok) << c.lines;
        EXPECT_EQ(f.silent, c.silent) << c.lines;
        EXPECT_EQ(f.stuckStatus, c.stuck) << c.lines;
        EXPECT_EQ(f.noise, c.noise) << c.lines;
        EXPECT_EQ(f.badChecksum, c.checksum) << c.lines;
        EXPECT_EQ(f.wrongPosition, c.position) << c.lines;
        EXPECT_EQ(f.lostWrites, c.lost) << c.lines;
    }

    // Queued in the file, taken by the next pump of the running reader.
    wztest::SimCabinet cabinet;
    ASSERT_TRUE(SimIcReader_Start());
    EXPECT_FALSE(SimIcReader_QueueFaults("loud"));
    ASSERT_TRUE(SimIcReader_QueueFaults("noise 2"));
    ASSERT_TRUE(SimIcReader_QueueFaults("stuck"));
    EXPECT_EQ(SimIcReader_GetFaults().noise, 0);
    SimIcReader_Pump(0);
    EXPECT_EQ(SimIcReader_GetFaults().noise, 2);
    EXPECT_TRUE(SimIcReader_GetFaults().stuckStatus);
    EXPECT_NE(access(SysRoot_Path(SIMICREADER_FAULT_FILE).c_str(), F_OK), 0); // taken once
    ASSERT_TRUE(SimIcReader_QueueFaults("clear"));
    SimIcReader_Pump(0);
    EXPECT_FALSE(SimIcReader_GetFaults().stuckStatus);
    SimIcReader_Stop();
}

} // namespace

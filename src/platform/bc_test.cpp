// bc_test.cpp -- base board: driver version and protocols, shared memory, SRAM, commands, flash
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hostsim/hostsim_testing.h"
#include "platform/bc.h"
#include "platform/internal/bc_internal.h"
#include "platform/platform_io.h"

namespace {

// Records the board requests the driver makes, passing them on to the simulation.
struct RequestLog {
    static PlatformIo inner;
    static std::vector<std::pair<unsigned long, uint32_t>> calls; // request, size for SRAM requests

    static int Ioctl(int fd, unsigned long request, void* arg)
    {
        uint32_t size = 0;
        if (request == BC_IOC_SRAM_READ) {
            size = static_cast<BcSramReadArgs*>(arg)->size;
        } else if (request == BC_IOC_SRAM_WRITE) {
            size = static_cast<BcSramWriteArgs*>(arg)->size;
        }
        calls.emplace_back(request, size);
        return inner.ioctl(fd, request, arg);
    }
    static void Install()
    {
        inner = PlatformIo_Get();
        PlatformIo io = inner;
        io.ioctl = Ioctl;
        PlatformIo_Set(&io);
        calls.clear();
    }
    static void Remove() { PlatformIo_Set(&inner); }
    static std::vector<uint32_t> Sizes(unsigned long request)
    {
        std::vector<uint32_t> sizes;
        for (const auto& c : calls) {
            if (c.first == request) {
                sizes.push_back(c.second);
            }
        }
        return sizes;
    }
};
PlatformIo RequestLog::inner;
std::vector<std::pair<unsigned long, uint32_t>> RequestLog::calls;

class BaseBoard : public ::testing::Test {
protected:
    void Open(uint32_t driverVersion = 0x01000000)
    {
        HostSim_SetDriverVersion(driverVersion);
        ASSERT_EQ(bcLibInit(), 1);
    }
    wztest::SimCabinet cabinet;
};

TEST_F(BaseBoard, DriverVersionChoosesProtocolAndSharedMemory)
{
    struct Case {
        uint32_t version;
        int newProtocol, driverShm;
    };
    const Case cases[] = {{0x01000000, 1, 1}, {0x00150000, 1, 0}, {0x0014FFFF, 0, 0}};
    for (const Case& c : cases) {
        Open(c.version);
        EXPECT_EQ(bcIsNewProtocol(), c.newProtocol) << std::hex << c.version;
        EXPECT_EQ(bcIsDriverShm(), c.driverShm) << std::hex << c.version;
        // Every mode carries a command with return values and shared-memory data.
        bcBoardInfo info;
        ASSERT_EQ(bcCmdGetBoardInfo(&info), 1) << std::hex << c.version;
        EXPECT_EQ(std::string(info.text, 16), "SIMBB-0100000001");
        uint32_t sense = 0;
        EXPECT_GT(bcCmdJvsSenseGet(&sense), 0);
        EXPECT_EQ(sense, 3u); // one unaddressed I/O board
        bcLibExit();
    }
    EXPECT_EQ(HostSim_ShmInUse(), 0u); // everything allocated was given back
}

TEST_F(BaseBoard, BoardInfoVersionWordsAreByteSwappedIntoPlace)
{
    const uint8_t version[4] = {0x02, 0x10, 'b', 0};
    HostSim_SetBaseBoardInfo("BB0123456789ABCD", version);
    Open();
    bcBoardInfo info;
    ASSERT_EQ(bcCmdGetBoardInfo(&info), 1);
    EXPECT_EQ(memcmp(info.version1, version, 4), 0);
    char text[BC_VERSION_TEXT_SIZE];
    bcVersionText(info.version1, text);
    EXPECT_STREQ(text, "2.10b");
}

TEST(BcVersionText, Formats)
{
    struct Case {
        uint8_t v[4];
        const char* text;
    };
    const Case cases[] = {
        {{0x00, 0x00, 0x01, 0x00}, "0.0.1"},           {{0x00, 0x00, 0x01, 0x02}, "0.0.1-2"},
        {{0x01, 0x20, 0x61, 0x00}, "1.20a"},           {{0x01, 0x20, 0x41, 0x00}, "1.20"},
        {{0x00, 0x05, 0x12, 0x34}, "0.05 (00051234)"}, {{0x00, 0x15, 0x00, 0x00}, "0.15"},
    };
    for (const Case& c : cases) {
        char text[BC_VERSION_TEXT_SIZE];
        bcVersionText(c.v, text);
        EXPECT_STREQ(text, c.text);
    }
    const uint8_t v[4] = {0x20, 0x08, 0x5, 0x17};
    char text[BC_VERSION_TEXT_SIZE];
    bcFormatDate(v, text);
    EXPECT_STREQ(text, "2008/5/17");
    bcFormatByte3(v, text);
    EXPECT_STREQ(text, "23");
}

TEST_F(BaseBoard, SharedMemoryLimitsAndCopies)
{
    Open();
    EXPECT_EQ(bcShmAlloc(0), 0u);
    EXPECT_EQ(bcShmAlloc(0x80001), 0u);
    uint32_t all = bcShmAlloc(0x7F000);
    EXPECT_NE(all, 0u);
    EXPECT_EQ(bcShmAlloc(16), 0u); // the window is full
    EXPECT_EQ(bcShmFree(all), 1);
    uint32_t a = bcShmAlloc(64);
    const char text[] = "shared";
    EXPECT_EQ(bcShmCopyTo(a, text, sizeof(text)), int(sizeof(text)));
    char back[sizeof(text)] = {};
    EXPECT_EQ(bcShmCopyFrom(back, a, sizeof(back)), int(sizeof(back)));
    EXPECT_STREQ(back, text);
    bcShmWrite8(0xF0, a);
    EXPECT_EQ(bcShmRead8(a), -16); // sign-extended
    // A copy that would leave the window fails instead of touching other memory.
    EXPECT_LT(bcShmCopyFrom(back, BC_SHM_WINDOW_SIZE - 2, sizeof(back)), 0);
    EXPECT_EQ(bcShmFree(a), 1);
    EXPECT_EQ(bcShmFree(a), 0);
}

TEST(BcShmLocal, GranulesFirstFitAndMerging)
{
    bcSetMode(0x00150000);
    ASSERT_EQ(bcShmInit(), 1);
    const uint32_t a = bcShmLocalAlloc(16);
    const uint32_t b = bcShmLocalAlloc(15);
    const uint32_t c = bcShmLocalAlloc(100);
    EXPECT_EQ(a, 0x1000u);
    EXPECT_EQ(b, 0x1020u); // 16 bytes take two granules
    EXPECT_EQ(c, 0x1030u);
    EXPECT_EQ(bcShmLocalFree(0x1010), 0); // never allocated
    // Freeing neighbours in either order leaves one free block: the whole window fits again.
    EXPECT_EQ(bcShmLocalFree(b), 1);
    EXPECT_EQ(bcShmLocalFree(a), 1);
    EXPECT_EQ(bcShmLocalFree(c), 1);
    EXPECT_EQ(bcShmLocalAlloc(0x7F000 - 16), 0x1000u);
    EXPECT_EQ(bcShmLocalAlloc(1), 0u);
    bcShmExit();
    bcSetMode(0);
}

TEST_F(BaseBoard, SramTransfersInChunksAndReportFailures)
{
    Open();
    alignas(4) uint8_t data[1300];
    for (size_t i = 0; i < sizeof(data); ++i) {
        data[i] = uint8_t(i);
    }
    RequestLog::Install();
    EXPECT_EQ(bcSramWrite(0x100, data, sizeof(data)), 1300);
    alignas(4) uint8_t back[1300] = {};
    EXPECT_EQ(bcSramRead(back, 0x100, sizeof(back)), 1300);
    RequestLog::Remove();
    EXPECT_EQ(RequestLog::Sizes(BC_IOC_SRAM_WRITE), (std::vector<uint32_t>{1024, 276}));
    EXPECT_EQ(RequestLog::Sizes(BC_IOC_SRAM_READ), (std::vector<uint32_t>{512, 512, 276}));
    EXPECT_EQ(memcmp(back, data, sizeof(data)), 0);

    RequestLog::Install();
    EXPECT_EQ(bcSramRead(back, 0x100, 6), -1);
    EXPECT_EQ(bcSramWrite(0x102, data, 8), -1);
    RequestLog::Remove();
    EXPECT_TRUE(RequestLog::calls.empty()); // nothing transferred

    EXPECT_EQ(bcSramFill(0x2000, 0xA5, 600), 600);
    EXPECT_EQ(HostSim_SramRead(0x2000 + 599, 2), (std::vector<uint8_t>{0xA5, 0x00}));

    // A device that refuses the transfer is a failure, not the requested size.
    HostSim_SetSramFail(true);
    EXPECT_EQ(bcSramWrite(0x100, data, 8), -1);
    EXPECT_EQ(bcSramRead(back, 0x100, 8), -1);
    EXPECT_EQ(bcSramFill(0x100, 0, 8), -1);
}

TEST_F(BaseBoard, WaitAckPollsBoundedWaits)
{
    Open();
    HostSim_SetAckDelay(5000);
    int id = bcCmd0110Req();
    ASSERT_GE(id, 0);
    uint32_t value = 0;
    EXPECT_EQ(bcCmdRetOne(id, &value), 0); // still running: poll-once answers at once
    cabinet.Advance(5000);
    EXPECT_EQ(bcCmdRetOne(id, &value), 1);
    EXPECT_EQ(value, 1u);
    EXPECT_EQ(bcWaitAck(-3, nullptr, 0), BC_ERR_ID);

    // A board that never completes: the blocking wait gives up and says so.
    HostSim_SetBoardSilent(true);
    EXPECT_EQ(bcCmdJvsSenseGet(&value), BC_ERR_TIMEOUT);
    EXPECT_EQ(bcCmd0E30Run(), 0);
}

TEST_F(BaseBoard, OldProtocolIds)
{
    Open(0x0014FFFF);
    const int first = bcCmd0110Req();
    const int second = bcCmd0F10Req(1, 2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    const auto commands = HostSim_BoardCommands();
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands.back()[0], 0x80000000u | (1u << 24) | 0xF10u); // the id rides in word 0
    EXPECT_EQ(commands.back()[1], 2u);                                // second value first
    EXPECT_EQ(commands.back()[2], 1u);
    uint32_t value = 0;
    EXPECT_EQ(bcCmdRetOne(first, &value), 1);
    EXPECT_EQ(value, 1u);
    EXPECT_EQ(bcCmd0110Req(), 0); // a collected id is free again
    EXPECT_EQ(bcWaitAck(second, nullptr, 0), 1);
    EXPECT_EQ(bcWaitAck(128, nullptr, 0), BC_ERR_OLD_ID);
}

TEST_F(BaseBoard, TheBoardsRecordOfCommandsStaysBounded)
{
    // The development build talks to this board for hours: its record must not grow without end.
    Open();
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(bcCmd0E30Run(), 1);
    }
    const auto commands = HostSim_BoardCommands();
    EXPECT_LE(commands.size(), 4096u);
    EXPECT_GE(commands.size(), 2048u);
    EXPECT_EQ(commands.back()[0] & 0xFFFFFF, 0xE30u);
}

TEST_F(BaseBoard, TransferRetAndReadMemoryRefuseBadArguments)
{
    Open();
    uint32_t address = 0;
    const size_t before = HostSim_BoardCommands().size();
    EXPECT_EQ(bcCmdJvsTransferRet(0, &address, nullptr), -22);
    EXPECT_EQ(bcCmdReadMemoryReq(0x1000, BC_FLASH_PARAM_ADDRESS, 510), -1);
    EXPECT_EQ(HostSim_BoardCommands().size(), before); // nothing sent
}

TEST_F(BaseBoard, FlashParameterSector)
{
    Open();
    // Board name: at most 31 characters; an erased byte reads as NUL.
    ASSERT_EQ(bcCmdSetBoardName("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD"), 1);
    bcParameters p;
    ASSERT_EQ(bcCmdGetParameters(&p), 1);
    EXPECT_STREQ(p.name, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
    HostSim_FlashParamWrite(272 + 3, {0xFF});
    ASSERT_EQ(bcCmdGetParameters(&p), 1);
    EXPECT_STREQ(p.name, "ABC");
    EXPECT_EQ(p.words[0], 0x00010203u);
    EXPECT_EQ(p.words[3], 0x0C0D0E0Fu);

    const uint8_t mac[6] = {0x02, 0x57, 0x5A, 1, 2, 3};
    ASSERT_EQ(bcCmdSetMacAddress(mac), 1);
    ASSERT_EQ(bcCmdGetParameters(&p), 1);
    EXPECT_EQ(memcmp(p.mac, mac, 6), 0);

    bcNetwork net = {0x11223344, {192, 168, 11, 50, 255, 255, 255, 0}};
    ASSERT_EQ(bcCmdSetBootLine(&net), 1);
    const std::vector<uint8_t> sector = HostSim_FlashParamSector();
    EXPECT_STREQ(reinterpret_cast<const char*>(sector.data()),
                 "motfcc(0,0)host:target/config/ads827x/lbb827x.st h=192.168.0.254 e=192.168.11.50:ffffff00 "
                 "u=kadrift pw=kadrift tn=ads827x");
    bcNetwork back = {};
    ASSERT_EQ(bcCmdGetNetwork(&back), 1);
    EXPECT_EQ(back.word0, net.word0);
    EXPECT_EQ(memcmp(back.bytes, net.bytes, 20), 0);
}

TEST_F(BaseBoard, BootLineSettingsAndUnreadableSector)
{
    Open();
    EXPECT_EQ(bcCmdSetBootLogin("has space"), 0);
    EXPECT_EQ(bcCmdSetBootLogin(std::string(64, 'x').c_str()), 0);
    ASSERT_EQ(bcCmdSetBootLogin("operator"), 1);
    bcNetwork net = {0, {10, 0, 0, 9, 255, 255, 0, 0}};
    char line[256];
    ASSERT_EQ(bcCmdBuildBootLine(&net, line), 1);
    EXPECT_NE(strstr(line, " u=operator pw=operator "), nullptr);
    ASSERT_EQ(bcCmdSetBootLogin("kadrift"), 1);

    // When the sector cannot be read it is not written back: the board keeps its parameters.
    HostSim_FlashParamWrite(256, {0x02, 0x57, 0x5A, 9, 9, 9});
    const std::vector<uint8_t> before = HostSim_FlashParamSector();
    HostSim_SetFlashReadFail(true);
    EXPECT_EQ(bcCmdSetBootLine(&net), 0);
    EXPECT_EQ(bcCmdSetBoardName("X"), 0);
    EXPECT_EQ(HostSim_FlashParamSector(), before);
    bcNetwork back;
    EXPECT_EQ(bcCmdGetNetwork(&back), 0);
    EXPECT_EQ(back.word0, 0u);
}

TEST_F(BaseBoard, SramHeader)
{
    Open();
    ASSERT_EQ(bcSramSetHeader(), 12);
    EXPECT_EQ(HostSim_SramRead(0x40, 12), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x02, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(bcSramGetHeaderWord(), 0x0002);
}

TEST_F(BaseBoard, MissingDeviceAndStatusWord)
{
    HostSim_SetBaseBoardPresent(false);
    EXPECT_EQ(bcLibInit(), 0);
    EXPECT_EQ(bcShmAlloc(16), 0u);
    EXPECT_EQ(bcGetStatusWord(), -1);
    HostSim_SetBaseBoardPresent(true);
    HostSim_SetStatusWord(0x1234);
    Open();
    EXPECT_EQ(bcGetStatusWord(), 0x1234);
}

} // namespace

// baseboard_fuzz.cpp -- libFuzzer target: any acknowledge blocks and shared-memory bytes of the base
// board, under the board-information, parameter, network, JVS sense and JVS transfer commands
//
// The simulated board answers every command; while the input lasts, each acknowledge's words 1-7
// and each shared-memory read are replaced by the input's bytes (so the driver above sees a board
// that says anything), then the board's own answers take over again.
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "hostsim/hostsim.h"
#include "platform/am_jvs.h"
#include "platform/am_lib.h"
#include "platform/bc.h"
#include "platform/bc_device.h"
#include "platform/platform_io.h"

namespace {

PlatformIo g_board; // the simulated board's own table
WzFuzzInput* g_in = nullptr;

int Ioctl(int fd, unsigned long request, void* arg)
{
    int rc = g_board.ioctl(fd, request, arg);
    if (g_in != nullptr && g_in->RestSize() >= 28 && rc >= 0 && request == BC_IOC_QUERY) {
        auto* ack = static_cast<bcAckBlock*>(arg);
        if (int32_t(ack->word[0]) < 0) {
            memcpy(&ack->word[1], g_in->Rest(), 28);
            g_in->Take(28);
        }
    }
    return rc;
}

ssize_t Read(int fd, void* buffer, size_t size)
{
    ssize_t n = g_board.read(fd, buffer, size);
    if (g_in != nullptr && n > 0 && g_in->RestSize() > 0) {
        std::string bytes = g_in->Take(size_t(n));
        memcpy(buffer, bytes.data(), bytes.size());
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool up = [] {
        WzFuzzSetup();
        HostSim_Install();
        HostSim_SetJvsBoardCount(1);
        amLibInit(nullptr);
        amJvsInit();
        g_board = PlatformIo_Get();
        PlatformIo wrapped = g_board;
        wrapped.ioctl = Ioctl;
        wrapped.read = Read;
        PlatformIo_Set(&wrapped);
        return true;
    }();
    (void)up;
    // The board's record of what it was sent is for tests: it would only grow here.
    HostSim_ClearBoardCommands();
    HostSim_JvsClearPackets();
    WzFuzzInput in(data, size);
    g_in = &in;
    const uint8_t which = in.Byte();
    bcBoardInfo info;
    bcParameters params;
    bcNetwork network;
    uint32_t sense = 0;
    switch (which % 5) {
    case 0: bcCmdGetBoardInfo(&info); break;
    case 1: bcCmdGetParameters(&params); break;
    case 2: bcCmdGetNetwork(&network); break;
    case 3: bcCmdJvsSenseGet(&sense); break;
    default: {
        amJvsRequest r;
        amJvsReply reply;
        amJvsInitRequest(&r, 1);
        amJvsReqSwitch(&r, 2, 2);
        amJvsReqIoId(&r);
        if (amJvsSendRequest(&r) == 0) {
            for (int i = 0; i < 64 && amJvsRecvAcknowledge(&r, &reply) == 1; ++i) {
            }
        }
        break;
    }
    }
    g_in = nullptr;
    return 0;
}

WZ_FUZZ_SEEDS
{
    // Each command once with nothing replaced, and a board information block of plain text.
    for (int which = 0; which < 5; ++which) {
        std::string name = "command" + std::to_string(which) + ".bin";
        WzFuzzSeed(name.c_str(), std::string(1, char(which)));
    }
    std::string ack(28, '\0');
    ack[0] = 1; // status 1: done
    WzFuzzSeed("board_info.bin", std::string(1, '\0') + ack + std::string(240, 'A'));
}

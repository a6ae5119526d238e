// transfer_fuzz.cpp -- libFuzzer target: any reply of the file-transfer daemon to a download
// (the size word, then the file's bytes), as the transfer client stores and installs them
//
// Input: what the daemon sends before it closes the connection.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "host/sysroot.h"
#include "network/client/net_transd_client.h"
#include "network/system/net_pack.h"

namespace {

const char kRemote[] = "/home/disk1/share/a/b/c.bin";
const char kLocalDir[] = "/home/disk1/share/dl";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    SysRoot_MakeDirs(kLocalDir);
    int fds[2];
    if (!WzFuzzStreamPair(fds)) {
        return 0;
    }
    {
        CNetTransdClient client;
        client.ForceState(NET_CONN_OFFLINE); // no thread: the handlers are called here
        if (!client.StartTransfer(NET_TRANSFER_DOWNLOAD, "127.0.0.1", kRemote, kLocalDir, 0, 0, 1)) {
            abort();
        }
        client.OnConnect(fds[0]);
        WzFuzzFeed(fds[1], data, size);
        for (int i = 0; i < 1024 && client.Process(); ++i) {
        }
        client.OnDisconnect();
    }
    WzFuzzClosePair(fds);
    WzFuzzRemove(kLocalDir);
    return 0;
}

WZ_FUZZ_SEEDS
{
    const std::string file = "the bytes of a delivered file\n";
    uint8_t head[4];
    Pack(head, sizeof(head), "L", int32_t(file.size()));
    WzFuzzSeed("whole.bin", std::string(reinterpret_cast<char*>(head), 4) + file);
    Pack(head, sizeof(head), "L", 0);
    WzFuzzSeed("empty.bin", std::string(reinterpret_cast<char*>(head), 4));
    Pack(head, sizeof(head), "L", 100000);
    WzFuzzSeed("cut.bin", std::string(reinterpret_cast<char*>(head), 4) + file);
}

// delivery_fuzz.cpp -- libFuzzer target: any messages of the local delivery catcher through the
// game's answering client (4-byte requests to stop the game)
//
// Input: a byte whose bit 0 makes the game busy, then what the catcher sends before it closes.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "network/client/net_kestrel_deliver.h"

namespace {

int g_busy = 0;
int Query() { return g_busy; }
void Notify(int) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzInput in(data, size);
    g_busy = in.Byte() & 1;
    int fds[2];
    if (!WzFuzzStreamPair(fds)) {
        return 0;
    }
    CNetGcDataClient client;
    client.SetQueryCallback(Query);
    client.SetNotifyCallback(Notify);
    client.OnConnect(fds[0]);
    WzFuzzFeed(fds[1], in.Rest(), in.RestSize());
    for (int i = 0; i < 1024 && client.Process(); ++i) {
    }
    client.OnDisconnect();
    WzFuzzClosePair(fds);
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("stop_request.bin", std::string("\0\1\0\0\0", 5));
    WzFuzzSeed("busy_then_other.bin", std::string("\1\1\2\3\4\7\7\7\7\1", 10));
}

// net_bench.cpp -- timings of message packing and of framed round trips over loopback
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

#include "network/system/net_msg_header.h"
#include "network/system/net_pack.h"
#include "network/system/net_stream_io.h"
#include "network/system/net_testing.h"

namespace {

// A player-data commit: ids, counters, a name, a card block and compressed statistics.
const char kLayoutNoBlank[] = NET_LAYOUT_HEADER "34EL2H16S8C4QBZ";

void BM_PackPlayerData(benchmark::State& state)
{
    uint8_t msg[NET_MSG_MAX];
    std::vector<uint8_t> card(400, 3), stats(600);
    for (size_t i = 0; i < stats.size(); ++i) {
        stats[i] = uint8_t(i % 17);
    }
    for (auto _ : state) {
        int n = Pack(msg, sizeof(msg), kLayoutNoBlank, 123456, 7, 8, "player", 1, 2, 3, 4, 5, 6, 7, 8, int64_t(1),
                     int64_t(2), int64_t(3), int64_t(4), unsigned(card.size()), card.data(), unsigned(stats.size()),
                     stats.data());
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_PackPlayerData);

void BM_UnpackPlayerData(benchmark::State& state)
{
    uint8_t msg[NET_MSG_MAX];
    std::vector<uint8_t> card(400, 3), stats(600, 9);
    int n = Pack(msg, sizeof(msg), kLayoutNoBlank, 123456, 7, 8, "player", 1, 2, 3, 4, 5, 6, 7, 8, int64_t(1),
                 int64_t(2), int64_t(3), int64_t(4), unsigned(card.size()), card.data(), unsigned(stats.size()),
                 stats.data());
    int32_t l, h1, h2, c[8], blen, zlen;
    int64_t q[4];
    char name[17];
    uint8_t block[NET_PACK_BLOCK_MAX], plain[NET_PACK_BLOCK_MAX];
    for (auto _ : state) {
        int ok = UnPack(msg, n, kLayoutNoBlank, &l, &h1, &h2, name, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6],
                        &c[7], &q[0], &q[1], &q[2], &q[3], &blen, block, &zlen, plain);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_UnpackPlayerData);

// One framed message out and back in over a loopback TCP connection.
void BM_FramedRoundTrip(benchmark::State& state)
{
    auto pair = nettest::TcpPair();
    CNetPacketWriter writer(65536);
    CNetPacketReader reader(65536);
    writer.Start(pair.first, 0);
    reader.Start(pair.second, 0);
    writer.Poll();
    reader.Poll();
    std::vector<uint8_t> payload(size_t(state.range(0)), 0x42), out(NET_MSG_MAX);
    for (auto _ : state) {
        writer.PutPacket(payload.data(), int(payload.size()));
        while (writer.Poll() == 0) {
        }
        int len = 0;
        while (!reader.GetPacket(out.data(), int(out.size()), &len)) {
            reader.Poll();
        }
    }
    state.SetItemsProcessed(state.iterations());
    close(pair.first);
    close(pair.second);
}
BENCHMARK(BM_FramedRoundTrip)->Arg(13)->Arg(1408);

} // namespace

BENCHMARK_MAIN();

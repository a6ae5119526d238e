// net_bench.cpp -- timings of message packing, of pack-and-unpack round trips beside the same
// fields written and read by hand (and zlib called directly), and of framed round trips over loopback
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>
#include <zlib.h>

#include "network/system/net_msg_header.h"
#include "network/system/net_pack.h"
#include "network/system/net_stream_io.h"
#include "network/system/net_testing.h"

namespace {

// A player-data commit: ids, counters, a name, a card block and compressed statistics.
const char kLayoutNoBlank[] = NET_LAYOUT_HEADER "34EL2H16S8C4QBZ";
// The same without its two blocks.
const char kLayoutFixed[] = NET_LAYOUT_HEADER "34EL2H16S8C4Q";
constexpr int kFixedSize = 8 + 1 + 4 + 4 + 16 + 8 + 32;

struct Fields {
    int32_t l = 123456, h1 = 7, h2 = 8, c[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    int64_t q[4] = {1, 2, 3, 4};
    char name[17] = "player";
};

// The card block (400 bytes) and the statistics (600 bytes, deflated at level 9 on the wire).
struct Blocks {
    Blocks() : card(400, 3), stats(600)
    {
        for (size_t i = 0; i < stats.size(); ++i) {
            stats[i] = uint8_t(i % 17);
        }
    }
    std::vector<uint8_t> card, stats;
    int32_t blockLength = 0, plainLength = 0;
    uint8_t block[NET_PACK_BLOCK_MAX], plain[NET_PACK_BLOCK_MAX];
};

int PackFields(uint8_t* msg, const Fields& f, const Blocks* b)
{
    const char* layout = b ? kLayoutNoBlank : kLayoutFixed;
    return Pack(msg, NET_MSG_MAX, layout, f.l, f.h1, f.h2, f.name, f.c[0], f.c[1], f.c[2], f.c[3], f.c[4], f.c[5],
                f.c[6], f.c[7], f.q[0], f.q[1], f.q[2], f.q[3], b ? unsigned(b->card.size()) : 0u,
                b ? b->card.data() : nullptr, b ? unsigned(b->stats.size()) : 0u, b ? b->stats.data() : nullptr);
}

int UnpackFields(const uint8_t* msg, int n, Fields* f, Blocks* b)
{
    const char* layout = b ? kLayoutNoBlank : kLayoutFixed;
    return UnPack(msg, n, layout, &f->l, &f->h1, &f->h2, f->name, &f->c[0], &f->c[1], &f->c[2], &f->c[3], &f->c[4],
                  &f->c[5], &f->c[6], &f->c[7], &f->q[0], &f->q[1], &f->q[2], &f->q[3], b ? &b->blockLength : nullptr,
                  b ? b->block : nullptr, b ? &b->plainLength : nullptr, b ? b->plain : nullptr);
}

void BM_PackPlayerData(benchmark::State& state)
{
    uint8_t msg[NET_MSG_MAX];
    const Fields f;
    Blocks b;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PackFields(msg, f, &b));
    }
}
BENCHMARK(BM_PackPlayerData);

void BM_UnpackPlayerData(benchmark::State& state)
{
    uint8_t msg[NET_MSG_MAX];
    Fields f;
    Blocks b;
    const int n = PackFields(msg, f, &b);
    for (auto _ : state) {
        benchmark::DoNotOptimize(UnpackFields(msg, n, &f, &b));
    }
}
BENCHMARK(BM_UnpackPlayerData);

// ---- round trips: PackVap then UnPackVap of one message, beside a hand-written reference ----

void PutBe(uint8_t* p, uint64_t v, int w)
{
    for (int i = 0; i < w; ++i) {
        p[i] = uint8_t(v >> (8 * (w - 1 - i)));
    }
}

uint64_t GetBe(const uint8_t* p, int w)
{
    uint64_t v = 0;
    for (int i = 0; i < w; ++i) {
        v = (v << 8) | p[i];
    }
    return v;
}

// The fixed part of the layout by hand: header skipped, code, L, 2H, 16S, 8C, 4Q.
int PlainPack(uint8_t* m, const Fields& f)
{
    int pos = 8;
    m[pos++] = 34;
    PutBe(m + pos, uint32_t(f.l), 4), pos += 4;
    PutBe(m + pos, uint16_t(f.h1), 2), pos += 2;
    PutBe(m + pos, uint16_t(f.h2), 2), pos += 2;
    const size_t len = strnlen(f.name, 16);
    memcpy(m + pos, f.name, len);
    memset(m + pos + len, 0, 16 - len), pos += 16;
    for (int32_t c : f.c) {
        m[pos++] = uint8_t(c);
    }
    for (int64_t q : f.q) {
        PutBe(m + pos, uint64_t(q), 8), pos += 8;
    }
    return pos;
}

int PlainUnpack(const uint8_t* m, int n, Fields* f)
{
    if (n < kFixedSize) {
        return 0;
    }
    int pos = 9;
    f->l = int32_t(GetBe(m + pos, 4)), pos += 4;
    f->h1 = int32_t(GetBe(m + pos, 2)), pos += 2;
    f->h2 = int32_t(GetBe(m + pos, 2)), pos += 2;
    const size_t len = strnlen(reinterpret_cast<const char*>(m + pos), 16);
    memcpy(f->name, m + pos, len);
    f->name[len] = '\0', pos += 16;
    for (int32_t& c : f->c) {
        c = m[pos++];
    }
    for (int64_t& q : f->q) {
        q = int64_t(GetBe(m + pos, 8)), pos += 8;
    }
    return 1;
}

// The blocks by hand after the fixed part: a 16-bit length and the bytes, then a 16-bit length
// and the deflated statistics.
int PlainPackBlocks(uint8_t* m, int pos, const Blocks& b)
{
    PutBe(m + pos, b.card.size(), 2), pos += 2;
    memcpy(m + pos, b.card.data(), b.card.size()), pos += int(b.card.size());
    uLongf z = uLongf(NET_MSG_MAX - pos - 2);
    compress2(m + pos + 2, &z, b.stats.data(), uLong(b.stats.size()), 9);
    PutBe(m + pos, z, 2);
    return pos + 2 + int(z);
}

void PlainUnpackBlocks(const uint8_t* m, Blocks* b)
{
    int at = kFixedSize;
    b->blockLength = int32_t(GetBe(m + at, 2));
    memcpy(b->block, m + at + 2, size_t(b->blockLength)), at += 2 + b->blockLength;
    uLongf plainLength = sizeof(b->plain);
    uncompress(b->plain, &plainLength, m + at + 2, uLong(GetBe(m + at, 2)));
    b->plainLength = int32_t(plainLength);
}

// withBlocks: the player-data commit; else its fixed part. byHand: the reference.
void RoundTrip(benchmark::State& state, bool withBlocks, bool byHand)
{
    uint8_t msg[NET_MSG_MAX];
    const Fields in;
    Fields out;
    Blocks b;
    for (auto _ : state) {
        int ok = 0;
        if (byHand) {
            int n = PlainPack(msg, in);
            n = withBlocks ? PlainPackBlocks(msg, n, b) : n;
            benchmark::DoNotOptimize(msg);
            ok = PlainUnpack(msg, n, &out);
            if (withBlocks) {
                PlainUnpackBlocks(msg, &b);
            }
        } else {
            const int n = PackFields(msg, in, withBlocks ? &b : nullptr);
            ok = UnpackFields(msg, n, &out, withBlocks ? &b : nullptr);
        }
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(out);
        benchmark::DoNotOptimize(b.plain);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(RoundTrip, Fixed, false, false);
BENCHMARK_CAPTURE(RoundTrip, FixedByHand, false, true);
BENCHMARK_CAPTURE(RoundTrip, WithBlocks, true, false);
BENCHMARK_CAPTURE(RoundTrip, WithBlocksByHand, true, true);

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

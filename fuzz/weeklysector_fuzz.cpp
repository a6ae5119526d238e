// weeklysector_fuzz.cpp -- libFuzzer target: any weekly sector-status answer as the link leaves it
// in the shared record, read by the pro-ranking panels' accessors and estimated
//
// Input: the border block's length and the sector block's length (32 bits each), the weekly power
// (32 bits), then the bytes of the border block and of the sector block.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "screens/titlematch/proborder.h"

namespace {
int32_t Word(const uint8_t* data, size_t size, size_t at)
{
    int32_t v = 0;
    if (at + 4 <= size) {
        memcpy(&v, data + at, 4);
    }
    return v;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WeeklySectorReq req; // a control object clears the shared record: made first
    req.m_iStep = 1;
    req.m_iResult = 0;
    WeeklySectorRecord& r = WeeklySectorReq::Shared();
    r.BorderLength = Word(data, size, 0);
    r.Length = Word(data, size, 4);
    const int32_t power = Word(data, size, 8);
    const size_t rest = size > 12 ? size - 12 : 0;
    const size_t border = rest < sizeof r.Border ? rest : sizeof r.Border;
    memcpy(r.Border, data + 12, border);
    const size_t block = rest - border < sizeof r.Block ? rest - border : sizeof r.Block;
    memcpy(r.Block, data + 12 + border, block);
    r.ReplyCode = 1;
    r.Status = 1;
    if (WeeklySectorStatus_Poll(&req) != 1) {
        abort();
    }
    int32_t counts[WEEKLY_SECTORS];
    WeeklySectorBorder borders[WEEKLY_BORDERS];
    if (WeeklySectorStatus_GetCounts(&req, counts) == 1 && WeeklySectorStatus_GetBorders(&req, borders) == 1) {
        const int32_t targets[4] = {5, 10, 30, 50};
        const ProBorder b = ProBorder_Estimate(counts, borders, Word(data, size, 12), power, targets);
        if (b.found != 0 && (b.borderPower < 0 || b.borderPower > WEEKLY_POWER_MAX)) {
            abort();
        }
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    std::vector<uint8_t> whole(12 + 384 + 1600, 0);
    const int32_t head[3] = {384, 1600, 1020};
    memcpy(whole.data(), head, sizeof head);
    const WeeklySectorBorder b[3] = {{1, 1, 5000}, {1, 10, 3000}, {2, 10, 1500}};
    memcpy(whole.data() + 12, b, sizeof b);
    const int32_t n = 40;
    memcpy(whole.data() + 12 + 384 + 4 * 20, &n, 4);
    WzFuzzSeed("whole.bin", whole.data(), whole.size());
    WzFuzzSeed("short.bin", whole.data(), 12 + 384 + 1312);
    const int32_t bad[3] = {-12, 99999999, -5};
    WzFuzzSeed("lengths.bin", bad, sizeof bad);
}

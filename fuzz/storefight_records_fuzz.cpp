// storefight_records_fuzz.cpp -- libFuzzer target: any TM_SEQUENCE records of the store fight's
// handicap negotiation as the menu takes them from its rival: the rival's hello, the slots of its
// codes, and a handicap always one of the states 0-6
//
// Input: the rival's member (a byte), then records of three 32-bit words (value, member, code).
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "screens/notices/storefight.h"

namespace {

constexpr int32_t kUnset = 0x0FFFFFFF;
constexpr int32_t kCodes[] = {0x18702F5, 0x1870400, 0x1870401, 0x1870402, 0x1870403, 0x1870404};

void Put(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out += char(uint8_t(v >> (8 * i)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzInput in(data, size);
    const int32_t rival = in.Byte() % 4;
    int32_t received[STOREFIGHT_RECEIVED];
    for (int32_t& v : received) {
        v = kUnset;
    }
    for (int records = 0; in.RestSize() > 0 && records < 4096; ++records) {
        const std::string bytes = in.Take(12);
        int32_t w[3] = {};
        memcpy(w, bytes.data(), bytes.size());
        const int32_t taken = StoreFight_TakeRecord(w, rival, received);
        if (taken < 0 || taken > 2 || (taken != 0 && w[1] != rival)) {
            __builtin_trap();
        }
    }
    for (int slot : {0, 1}) {
        if (received[slot] != kUnset && (received[slot] < 0 || received[slot] > 6)) {
            __builtin_trap();
        }
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    // The rival (member 1) says hello, asks for handicap 3, acknowledges; another member's record
    // and a handicap out of the states between.
    std::string seed(1, '\x01');
    const uint32_t records[][3] = {{0, 1, uint32_t(kCodes[0])}, {3, 1, uint32_t(kCodes[1])},
                                   {5, 2, uint32_t(kCodes[2])}, {0x80000000u, 1, uint32_t(kCodes[2])},
                                   {1, 1, uint32_t(kCodes[3])}, {1, 1, uint32_t(kCodes[5])}};
    for (const auto& r : records) {
        for (uint32_t v : r) {
            Put(seed, v);
        }
    }
    WzFuzzSeed("negotiation.bin", seed);
}

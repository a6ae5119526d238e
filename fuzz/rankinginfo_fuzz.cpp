// rankinginfo_fuzz.cpp -- libFuzzer target: any text as the provisional store and genre ranking
// files; the estimate is a place from 1 or "out of the list", and reading stays inside the text
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "screens/ranking/rankinginfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    std::vector<char> text(data, data + size);
    text.push_back('\0');
    std::vector<char> copy = text;
    int32_t tenthPower = 0;
    uint64_t tenthExp = 0;
    const int32_t power = size > 0 ? int32_t(data[0]) * 3 : 0;
    const int32_t rank =
        Rankinginfo::EstimateStoreRank(text.data(), power, uint64_t(power) * 1000, &tenthPower, &tenthExp);
    if (rank < 1 || (rank > RANKINGINFO_OUT)) {
        __builtin_trap();
    }
    int32_t top = 0, tenth = 0;
    Rankinginfo::ScanGenreRank(copy.data(), power, &top, &tenth);
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("store.txt", std::string("0 300 12345678901\n4 120 0\n5 80 0\n9 10 5\n"));
    WzFuzzSeed("genre.txt", std::string("2026/12/5\n0 900\n1 800\n9 300\n10 200\n"));
}

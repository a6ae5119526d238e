// fetcher_checksum_fuzz.cpp -- libFuzzer target: any checksum file of a partition (the table of
// its split files' sums) through the fetcher's reader
//
// Input: the split count the request names (two bytes), then the file.
#include <cstdint>
#include <string>

#include "fetcher/fetcher_request.h"
#include "fuzz/fetcher_seeds.h"
#include "fuzz/fuzz_support.h"

namespace {
const char kWork[] = "/var/skiff/work/";
const char kName[] = "ABCD0012_01.sum";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzInput in(data, size);
    CPartitionInfo partition;
    partition.splitCount = in.Word() % 4096;
    WzFuzzWriteFile((std::string(kWork) + kName).c_str(), in.Rest(), in.RestSize());
    partition.ReadChecksumFile(kWork, kName, true);
    if (partition.splitSums && partition.splitSums->size() != size_t(partition.splitCount)) {
        abort();
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    fetchertest::Delivery d = WzFuzzDelivery();
    for (int p = 1; p <= 2; ++p) {
        int splits = d.partitions[size_t(p - 1)].SplitCount();
        std::string seed = {char(splits & 255), char(splits >> 8)};
        WzFuzzSeed(p == 1 ? "three_splits.bin" : "three_small_splits.bin", seed + d.ChecksumFile(p));
    }
}

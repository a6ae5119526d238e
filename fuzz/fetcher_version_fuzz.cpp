// fetcher_version_fuzz.cpp -- libFuzzer target: any version file ("version.txt" of a folder) and
// any image header the fetcher reads a version from
#include <cstdint>
#include <string>

#include "fetcher/fetcher_split.h"
#include "fuzz/fuzz_support.h"

namespace {
const char kPath[] = "/var/skiff/net/version.txt";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzWriteFile(kPath, data, size);
    int32_t version;
    Fetcher_ReadVersionFile(kPath, &version);
    Fetcher_ImageVersion(kPath, &version);
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("version.txt", "12\n");
    // An image header: the version nibble at 14, the build time (year LE, month .. second) at 20.
    std::string image(32, '\0');
    image[14] = 3;
    const unsigned char when[7] = {0xD4, 0x07, 6, 15, 12, 30, 45};
    image.replace(20, 7, reinterpret_cast<const char*>(when), 7);
    WzFuzzSeed("image.bin", image);
}

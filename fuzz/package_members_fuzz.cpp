// package_members_fuzz.cpp -- libFuzzer target: any bytes as a delivered tar package before it is
// unpacked (the member check reads every header and refuses what could leave the folder)
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "resource/packagecheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> copy(data, data + size); // exact size: a read past it is reported
    const int32_t ok = Package_ImageStaysInside(copy.data(), copy.size());
    if (ok != 0 && ok != 1) {
        __builtin_trap();
    }
    return 0;
}

namespace {
std::string Header(const char* name, char type, unsigned size)
{
    std::string h(512, '\0');
    snprintf(&h[0], 100, "%s", name);
    snprintf(&h[100], 8, "0000644");
    snprintf(&h[124], 12, "%011o", size);
    h[156] = type;
    h.replace(257, 6, std::string("ustar\0", 6));
    unsigned sum = 0;
    for (int i = 0; i < 512; i++) {
        sum += (i >= 148 && i < 156) ? ' ' : uint8_t(h[i]);
    }
    snprintf(&h[148], 8, "%06o", sum);
    return h;
}
} // namespace

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("good.tar", Header("touchact35.ini", '0', 5) + std::string(512, 'x') + std::string(1024, '\0'));
    WzFuzzSeed("parent.tar", Header("../x", '0', 0) + std::string(1024, '\0'));
    WzFuzzSeed("link.tar", Header("l", '2', 0) + std::string(1024, '\0'));
}

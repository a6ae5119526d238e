// rescache_unpack_fuzz.cpp -- libFuzzer target: a packed texture (64-bit length, zlib stream) unpacked
// by the resource cache: the result must fit the length the file allows.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/heap/vqheap.h"
#include "fuzz/fuzz_support.h"
#include "resource/rescache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> copy(data, data + size);
    uint32_t n = 0;
    void* out = ResCache_Unpack(copy.data(), uint32_t(copy.size()), &n);
    if (out != nullptr) {
        // Bounded by the file: a stream of s bytes inflates to at most 1032 s (+ the slack).
        if (uint64_t(n) > (uint64_t(size) - 8) * 1032 + 16) {
            abort();
        }
        VqHeapFree(out, 0);
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    std::vector<uint8_t> plain(3000);
    for (size_t i = 0; i < plain.size(); i++) {
        plain[i] = uint8_t(i * 7);
    }
    uLongf n = compressBound(uLong(plain.size()));
    std::vector<uint8_t> packed(8 + n);
    compress(packed.data() + 8, &n, plain.data(), uLong(plain.size()));
    packed.resize(8 + n);
    for (int i = 0; i < 8; i++) {
        packed[size_t(i)] = uint8_t(uint64_t(plain.size()) >> (8 * i));
    }
    WzFuzzSeed("packed.bin", packed.data(), packed.size());
}

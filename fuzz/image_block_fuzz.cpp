// image_block_fuzz.cpp -- libFuzzer target: any compressed image block (8-byte size, then a zlib
// stream) through the inflater, into the room its header promises and into a smaller one
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <zlib.h>

#include "app/misc/fileholder.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy: the block's own size must bound every read.
    uint8_t* block = static_cast<uint8_t*>(malloc(size ? size : 1));
    if (size) {
        memcpy(block, data, size);
    }
    uint64_t promised = size >= WzMisc::kInflateHeader ? WzMisc::GetInflatedSize(block) : 0;
    // At most 64 KiB: larger blocks add nothing but exhaust the sanitizer's 32-bit address space.
    for (uint64_t room : {promised < 65536 ? promised : uint64_t(65536), uint64_t(7)}) {
        uint8_t* out = static_cast<uint8_t*>(malloc(size_t(room) + 1));
        WzMisc::InflateBlock(block, size, out, room);
        free(out);
    }
    free(block);
    return 0;
}

WZ_FUZZ_SEEDS
{
    // A block as the image writer makes it: the plain size less the slack, then zlib.
    std::string plain;
    for (int i = 0; i < 64 * 64; ++i) {
        plain += char((i * 7) ^ (i >> 6));
    }
    uLongf packed = compressBound(uLong(plain.size()));
    std::vector<uint8_t> z(packed);
    compress(z.data(), &packed, reinterpret_cast<const Bytef*>(plain.data()), uLong(plain.size()));
    uint64_t n = plain.size() - WzMisc::kInflateSlack;
    std::string block(reinterpret_cast<const char*>(&n), 8);
    block.append(reinterpret_cast<const char*>(z.data()), packed);
    WzFuzzSeed("image.bin", block);
}

// wzmisc.cpp -- the Shift-JIS lead-byte test and the inflation of compressed image blocks
#include "resource/wzmisc.h"

#include <zlib.h>

#include <climits>

namespace WzMisc {

// Recognises Shift-JIS lead bytes and unpacks image blocks made of an 8-byte count and a zlib
// stream. A caller sizes its buffer with GetInflatedSize and passes it to InflateBlock, which
// reads the count again; no state is kept between calls.
int32_t IsSjisLead(uint8_t b)
{
    return ((b >= 0x81 && b <= 0x84) || (b >= 0x87 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEA) ||
            (b >= 0xF0 && b <= 0xFC))
               ? 1
               : 0;
}

namespace {

uint64_t ReadCount(const void* block)
{
    const uint8_t* p = static_cast<const uint8_t*>(block);
    uint64_t n = 0;
    for (int i = 7; i >= 0; i--) {
        // Taking byte 7 first makes the result independent of the host's byte order.
        n = (n << 8) | p[i];
    }
    return n;
}

} // namespace

uint64_t GetInflatedSize(const void* block)
{
    if (block == nullptr) {
        return 0;
    }
    const uint64_t n = ReadCount(block);
    // Saturates, since a wrapped sum would look like a tiny size.
    return n <= UINT64_MAX - kInflateSlack ? n + kInflateSlack : UINT64_MAX;
}

int32_t InflateBlock(const void* block, uint64_t blockSize, void* out, uint64_t outSize)
{
    if (block == nullptr || out == nullptr || blockSize < kInflateHeader) {
        return 0;
    }
    const uint64_t n = ReadCount(block);
    uint64_t inAvail = n < blockSize - kInflateHeader ? n : blockSize - kInflateHeader;
    uint64_t outAvail = n <= UINT64_MAX - kInflateSlack ? n + kInflateSlack : UINT64_MAX;
    if (outAvail > outSize) {
        outAvail = outSize;
    }
    // zlib counts in 32 bits; nothing that large is a texture.
    if (inAvail > UINT_MAX || outAvail > UINT_MAX) {
        return 0;
    }

    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) {
        return 0;
    }
    zs.next_in = const_cast<Bytef*>(static_cast<const Bytef*>(block) + kInflateHeader);
    zs.avail_in = uInt(inAvail);
    zs.next_out = static_cast<Bytef*>(out);
    zs.avail_out = uInt(outAvail);
    // One call must finish the stream. If input or room runs out first, the result is 0 and out
    // may be partly written.
    const int r = inflate(&zs, Z_NO_FLUSH);
    const int end = inflateEnd(&zs);
    return (r == Z_STREAM_END && end == Z_OK) ? 1 : 0;
}

} // namespace WzMisc

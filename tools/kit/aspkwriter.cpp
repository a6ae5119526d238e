// aspkwriter.cpp -- SE package images
#include "tools/kit/aspkwriter.h"

#include <cstring>

namespace {

// Lays out a package image as a 40-byte header followed by the entries back to back, each with its
// variants and optional extra words. Numbers are stored low byte first, and the buffer grows one
// entry at a time.
constexpr uint32_t kHeaderSize = 40;

void Put16(KitBytes& b, size_t at, uint16_t v)
{
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

void Put32(KitBytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        b[at + size_t(i)] = uint8_t(v >> (8 * i));
    }
}

} // namespace

KitBytes WzAspkBuild(const std::string& name, const std::vector<WzAspkEntry>& entries)
{
    KitBytes b(kHeaderSize, 0);
    std::memcpy(b.data(), "ASPK", 4);
    // At most 15 bytes go in from offset 20, so byte 35 stays zero and ends the name.
    std::memcpy(b.data() + 20, name.data(), name.size() < 15 ? name.size() : 15);
    Put32(b, 8, kHeaderSize);
    Put32(b, 36, uint32_t(entries.size()));
    for (const WzAspkEntry& e : entries) {
        const size_t at = b.size();
        const size_t subs = 16 * e.variants.size();
        // Two variants and three extra words take 16 + 32 + 4 + 12 = 64 bytes.
        b.resize(at + 16 + subs + (e.hasExtra ? 4 + 4 * e.extra.size() : 0), 0);
        Put16(b, at, e.soundId);
        Put32(b, at + 4, e.waveId);
        Put16(b, at + 8, e.value);
        Put16(b, at + 10, uint16_t(e.variants.size()));
        // Counted from the start of the entry; 0 means no extra block. An empty extra list with
        // hasExtra set still stores a count of 0.
        Put32(b, at + 12, e.hasExtra ? uint32_t(16 + subs) : 0);
        for (size_t i = 0; i < e.variants.size(); ++i) {
            const WzAspkVariant& v = e.variants[i];
            const size_t s = at + 16 + 16 * i;
            Put16(b, s, v.key);
            b[s + 6] = v.byte;
            b[s + 7] = v.priority;
            Put32(b, s + 8, v.a);
            Put32(b, s + 12, v.b);
        }
        if (e.hasExtra) {
            const size_t x = at + 16 + subs;
            Put32(b, x, uint32_t(e.extra.size()));
            for (size_t i = 0; i < e.extra.size(); ++i) {
                Put32(b, x + 4 + 4 * i, e.extra[i]);
            }
        }
    }
    // Written last, when the size of all entries is known.
    Put32(b, 4, uint32_t(b.size() - kHeaderSize));
    return b;
}

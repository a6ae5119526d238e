// ddswriter.cpp -- the DDS writer (header layout: 128 bytes from the magic, little-endian words)
#include "tools/dds/ddswriter.h"

#include <algorithm>
#include <cstring>

namespace {

// Builds DDS images, their wrappers and texture tables as byte vectors. Header words and tags are
// placed at absolute offsets, and the buffer grows with zeros when an offset lies past its end.
// DdsWrite fills a 128-byte header from a spec and appends the level data; DdsWriteSolid prepares
// pixels for it, and the wrappers put their own head before a finished image.
void Put32(DdsBytes& b, size_t at, uint32_t v)
{
    if (b.size() < at + 4) {
        b.resize(at + 4);
    }
    for (int i = 0; i < 4; ++i) {
        b[at + i] = uint8_t(v >> (8 * i));
    }
}

void PutTag(DdsBytes& b, size_t at, const char* tag)
{
    if (b.size() < at + 4) {
        b.resize(at + 4);
    }
    // Copies four bytes whatever the length, so tag must have at least four readable characters.
    std::memcpy(&b[at], tag, 4);
}

uint32_t Round4(uint32_t n) { return (n + 3u) & ~3u; }

// Rounds the size of the whole buffer; this also aligns each level, since the header before the
// levels is 128 bytes long.
void Pad4(DdsBytes& b) { b.resize(Round4(uint32_t(b.size()))); }

uint32_t BlockBytes(const std::string& fourcc) { return fourcc == "DXT1" ? 8u : 16u; }

// Masks of the reader's rows 0-11 (alpha, red, green, blue) and the bits they span.
struct Row {
    uint32_t bits, alpha, red, green, blue;
};
// The position in this table is the index callers pass, so rows can't be reordered; DdsWriteSolid
// relies on row 7 being 32-bit with alpha.
constexpr Row kRows[] = {
    {8, 0, 0xE0, 0x1C, 0x03},
    {8, 0xFF, 0, 0, 0},
    {16, 0, 0xF800, 0x07E0, 0x001F},
    {16, 0, 0x7C00, 0x03E0, 0x001F},
    {16, 0x8000, 0x7C00, 0x03E0, 0x001F},
    {16, 0xF000, 0x0F00, 0x00F0, 0x000F},
    {16, 0, 0x0F00, 0x00F0, 0x000F},
    {32, 0xFF000000u, 0x00FF0000u, 0x0000FF00u, 0x000000FFu},
    {32, 0, 0x00FF0000u, 0x0000FF00u, 0x000000FFu},
    {32, 0xC0000000u, 0x3FF00000u, 0x000FFC00u, 0x000003FFu},
    {8, 0, 0xFF, 0, 0},
    {16, 0xFF00, 0xFF, 0, 0},
};

} // namespace

DdsPixelFormat DdsMaskRow(int index)
{
    // An index outside the table takes the nearest row: -1 gives row 0, and 50 gives row 11.
    const Row& r = kRows[std::clamp(index, 0, int(sizeof kRows / sizeof kRows[0]) - 1)];
    DdsPixelFormat f;
    f.bits = r.bits;
    f.alpha = r.alpha;
    f.red = r.red;
    f.green = r.green;
    f.blue = r.blue;
    return f;
}

DdsPixelFormat DdsCompressed(const char* fourcc)
{
    DdsPixelFormat f;
    f.fourcc = fourcc;
    return f;
}

uint32_t DdsLevelBytes(const DdsPixelFormat& f, uint32_t w, uint32_t h)
{
    if (!f.fourcc.empty()) {
        // Sides below 4 pixels still count as one block: a 2 x 2 DXT1 level is 8 bytes, an 8 x 8
        // one 2 * 2 * 8 = 32.
        return std::max(1u, w / 4) * std::max(1u, h / 4) * BlockBytes(f.fourcc);
    }
    return f.bits * w * h / 8;
}

DdsBytes DdsWrite(const DdsSpec& spec, const DdsBytes* pixels)
{
    DdsBytes b(128, 0);
    PutTag(b, 0, "DDS ");
    // The header size leaves out the 4-byte magic, hence 124 and not 128.
    Put32(b, 4, 124);
    Put32(b, 8, 0x1007u | (spec.levels > 1 ? 0x20000u : 0u) | (spec.volume ? 0x800000u : 0u));
    Put32(b, 12, spec.height);
    Put32(b, 16, spec.width);
    Put32(b, 24, spec.depth);
    Put32(b, 28, spec.levels > 1 ? spec.levels : 0);
    Put32(b, 76, 32);
    const DdsPixelFormat& f = spec.format;
    if (!f.fourcc.empty()) {
        Put32(b, 80, 4);
        // The added spaces guarantee four characters for PutTag, even for a shorter code.
        PutTag(b, 84, (f.fourcc + "    ").c_str());
    } else {
        Put32(b, 80, (f.alpha ? 0x1u : 0u) | 0x40u);
        Put32(b, 88, f.bits);
        Put32(b, 92, f.red);
        Put32(b, 96, f.green);
        Put32(b, 100, f.blue);
        Put32(b, 104, f.alpha);
    }
    Put32(b, 108, 0x1000u | (spec.levels > 1 ? 0x400008u : 0u));
    uint32_t caps2 = 0;
    if (spec.cubeFaces) {
        // Face bits 0-5 move up to bits 10-15: all six faces (0x3F) become 0xFC00, and 0xFE00 with
        // the cube map flag.
        caps2 |= 0x200u | ((spec.cubeFaces & 0x3Fu) << 10);
    }
    if (spec.volume) {
        caps2 |= 0x200000u;
    }
    Put32(b, 112, caps2);

    const int faces = spec.cubeFaces ? 6 : 1;
    size_t given = 0;
    for (int face = 0; face < faces; ++face) {
        // A level count of 0 still writes one level.
        for (uint32_t i = 0; i < std::max(1u, spec.levels); ++i) {
            // Levels past the 32nd halve nothing further (a shift by the word size is undefined).
            const uint32_t w = i < 32 ? std::max(1u, spec.width >> i) : 1u,
                           h = i < 32 ? std::max(1u, spec.height >> i) : 1u;
            const uint32_t d = spec.volume && i < 32 ? std::max(1u, spec.depth >> i) : 1u;
            const uint32_t n = DdsLevelBytes(f, w, h);
            for (uint32_t slice = 0; slice < d; ++slice) {
                for (uint32_t k = 0; k < n; ++k) {
                    // k restarts for each slice, and the sum wraps at 256: face 1, level 2, byte 3
                    // gives 64 + 16 + 3 = 83.
                    uint8_t v = uint8_t(face * 64 + i * 8 + k);
                    if (pixels) {
                        // given runs on through all faces, levels and slices. When pixels is too
                        // short the rest is zero, and surplus bytes are ignored.
                        v = given < pixels->size() ? (*pixels)[given] : 0;
                        ++given;
                    }
                    b.push_back(v);
                }
                // Padding is done per slice and takes nothing from pixels: a 1 x 1 level of 16
                // bits has 2 bytes of data and 2 of padding.
                if (spec.padLevels) {
                    Pad4(b);
                }
            }
        }
    }
    return b;
}

DdsBytes DdsWriteSolid(uint32_t width, uint32_t height, const std::vector<uint32_t>& levelColours)
{
    DdsSpec s;
    s.width = width;
    s.height = height;
    s.levels = uint32_t(levelColours.size());
    s.format = DdsMaskRow(7);
    DdsBytes px;
    for (uint32_t i = 0; i < s.levels; ++i) {
        const uint32_t n = std::max(1u, width >> i) * std::max(1u, height >> i);
        for (uint32_t k = 0; k < n; ++k) {
            for (int c = 0; c < 4; ++c) {
                // Low byte first turns 0xFF102030 into 30 20 10 FF.
                px.push_back(uint8_t(levelColours[i] >> (8 * c))); // B, G, R, A in memory
            }
        }
    }
    return DdsWrite(s, &px);
}

DdsBytes DdsWrapPVRT(const DdsBytes& dds)
{
    DdsBytes b(8, 0);
    PutTag(b, 0, "PVRT");
    b.insert(b.end(), dds.begin(), dds.end());
    Pad4(b);
    // Written after the padding so that it is included: a 134-byte image gives 142, padded to 144,
    // and a size of 136.
    Put32(b, 4, uint32_t(b.size() - 8));
    return b;
}

DdsBytes DdsWrapDSCK(const DdsBytes& dds)
{
    DdsBytes b(16, 0);
    PutTag(b, 0, "DSCK");
    b.insert(b.end(), dds.begin(), dds.end());
    Pad4(b);
    // The size counts from offset 8 although the head is 16 bytes long, so it includes the head's
    // last 8 bytes: a 192-byte image gives 200.
    Put32(b, 4, uint32_t(b.size() - 8));
    return b;
}

DdsBytes DdsArchiveHeader(const char* tag, uint16_t count)
{
    DdsBytes b(16, 0);
    PutTag(b, 0, tag);
    Put32(b, 4, 8);
    b[10] = uint8_t(count);
    b[11] = uint8_t(count >> 8);
    return b;
}

DdsBytes DdsPlainChunk(const char* tag, uint32_t dataBytes)
{
    // The data is all zeros and its size is rounded up: 5 bytes asked for give 8, and 16 with the
    // head.
    DdsBytes b(8 + Round4(dataBytes), 0);
    PutTag(b, 0, tag);
    Put32(b, 4, Round4(dataBytes));
    return b;
}

DdsBytes DdsConcat(const std::vector<DdsBytes>& parts)
{
    DdsBytes b;
    for (const DdsBytes& p : parts) {
        b.insert(b.end(), p.begin(), p.end());
    }
    return b;
}

DdsBytes DdsTextureTable(const std::vector<uint32_t>& entries)
{
    DdsBytes b(12, 0);
    PutTag(b, 0, "HTTB");
    // Offset of the table, which opens with the entry count; the entries follow from offset 16,
    // and Put32 grows the buffer for each.
    Put32(b, 8, 12);
    Put32(b, 12, uint32_t(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        Put32(b, 16 + 4 * i, entries[i]);
    }
    return b;
}

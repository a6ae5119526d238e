// lynwriter.cpp -- .lyn file writer and glyph byte-code encoders
//
// File (big-endian):     off   size  field
//                          0     4   "FWJ1" (delta code) / "FWJM" (grid code)
//                          4     4   version (grid kind: 0x00010002 keeps 256 zone pairs, else 16)
//                          8     4   body offset B (1556 here)
//                         12     4   name encoding: 0 8-bit, 1 16-bit big-endian
//                         16     4   reserved
//                         20   512   family name, zero-terminated
//                        532   512   second name, zero-terminated
//                       1044   512   reserved
// Body at B:               0    84   21 words: zone table offset, page directory offset, units per
//                                    em, vertical reference, 15 stem widths, glyph count, largest block
//                                    2048   zone table: 256 pairs (a, b)
//                                    2048   page directory: 256 x (index table offset, glyph count)
// Index table of a page: count + 1 entries of 4 bytes (code low byte, 24-bit offset of the block
// from the table's start; the grid kind keeps the hint-zone set in the high nibble of byte 1),
// the last a terminator whose offset ends the page's last block; the blocks follow the table.
// Empty pages all point at one shared terminator.
#include "tools/lyn/lynwriter.h"

#include <algorithm>
#include <cstdio>
#include <map>

// Nibbles -----------------------------------------------------------------------------------------

void LynNibbles::Put(uint32_t nibble)
{
    // An even count means every byte so far is full, so the nibble opens a new byte in its high
    // half. An odd count fills the low half of the last byte. A stream of odd length therefore
    // ends in a zero nibble. Both branches keep only the low four bits, which lets callers pass
    // shifted values untrimmed.
    if (m_count % 2 == 0)
        m_bytes.push_back(uint8_t((nibble & 15) << 4));
    else
        m_bytes.back() = uint8_t(m_bytes.back() | (nibble & 15));
    ++m_count;
}

void LynNibbles::PutU8(uint32_t v)
{
    Put(v >> 4);
    Put(v);
}

// The top bit of the first nibble gives the length. The short form is 7-bit two's complement and
// leaves that bit clear, while the long form sets it through 0x800. So -3 becomes 0x7D, nibbles 7
// D, and 100 becomes 0x864, nibbles 8 6 4. Nothing is written when the value is out of range.
bool LynNibbles::PutV(int32_t v)
{
    if (v >= -64 && v <= 63) {
        const uint32_t f = uint32_t(v) & 0x7F;
        Put(f >> 4);
        Put(f);
        return true;
    }
    if (v < -1024 || v > 1023) return false;
    const uint32_t f = 0x800 | (uint32_t(v) & 0x7FF);
    Put(f >> 8);
    Put(f >> 4);
    Put(f);
    return true;
}

bool LynNibbles::PutW12(int32_t v)
{
    // The upper bound is 1023 although 12 bits of two's complement reach 2047, so the patterns
    // 0x400 to 0x7FF are never written.
    if (v < -2048 || v > 1023) return false;
    const uint32_t f = uint32_t(v) & 0xFFF;
    Put(f >> 8);
    Put(f >> 4);
    Put(f);
    return true;
}

void LynNibbles::PutMask(const uint8_t bits[8], uint32_t nibbles)
{
    for (uint32_t i = 0; i < nibbles; ++i)
        Put(i % 2 == 0 ? bits[i / 2] >> 4 : bits[i / 2]);
}

// Glyph byte-code -----------------------------------------------------------------------------------

namespace {

// One nibble covers four stems, rounded up: 4 stems take 1 nibble, 5 take 2. Zero needs its own
// case because the unsigned subtraction would wrap; a mask then still carries one nibble.
uint32_t MaskNibbles(size_t stems) { return stems == 0 ? 1 : uint32_t((stems - 1) / 4 + 1); }

// Codes 0 to 14 index the font's width table, and the first match wins among equal entries. Code
// 15 is the escape that makes Stems write the width itself after the code.
int32_t WidthCode(int32_t width, const int32_t widths[15])
{
    for (int32_t i = 0; i < 15; ++i)
        if (widths[i] == width) return i;
    return 15;
}

bool InU8(int32_t v) { return v >= 0 && v <= 255; }

// The stem section: horizontal stems (command 0), then vertical ones (command 1).
template <typename PutPos, typename PutWidth>
bool Stems(LynNibbles& n, const LynGlyph& g, const int32_t widths[15], PutPos putPos, PutWidth putWidth)
{
    for (int32_t dir = 0; dir < 2; ++dir) {
        std::vector<LynStem> group;
        // Grouping puts horizontal stems ahead of vertical ones, but mask bits are copied as the
        // caller numbered them. The glyph's stem list must already be in that order for bit i to
        // mean the same stem in the output.
        for (const LynStem& s : g.stems)
            if (s.direction == dir) group.push_back(s);
        if (group.empty()) continue;
        // The group's size is stored in one byte. An empty group writes neither command nor count.
        if (group.size() > 255) return false;
        n.Put(uint32_t(dir));
        n.PutU8(uint32_t(group.size()));
        for (const LynStem& s : group) {
            if (!putPos(s)) return false;
            const int32_t code = WidthCode(s.width, widths);
            n.Put(uint32_t(code));
            if (code == 15 && !putWidth(s.width)) return false;
        }
    }
    return true;
}

// The encoders call this ahead of each path command with its index, then once more with the path's
// length, so a mask may also follow the last command. Masks sharing an index keep their list
// order.
void Masks(LynNibbles& n, const LynGlyph& g, uint32_t before, uint32_t command)
{
    for (const LynMask& m : g.masks) {
        if (m.beforeCmd == before) {
            n.Put(command);
            n.PutMask(m.bits, MaskNibbles(g.stems.size()));
        }
    }
}

} // namespace

bool LynEncodeDelta(const LynGlyph& g, const int32_t widths[15], std::vector<uint8_t>* block)
{
    LynNibbles n;
    bool ok = n.PutW12(g.advance);
    ok = ok &&
         Stems(
             n, g, widths, [&](const LynStem& s) { return n.PutV(s.position); }, [&](int32_t w) { return n.PutV(w); });
    // Coordinates are written as steps from the current point, which starts at the origin. The
    // limit of PutV thus applies to each step and not to the position itself.
    LynPoint cur = {0, 0};
    for (uint32_t i = 0; ok && i < g.path.size(); ++i) {
        Masks(n, g, i, 12);
        const LynCmd& c = g.path[i];
        const int32_t dx = c.to.x - cur.x, dy = c.to.y - cur.y;
        if (c.kind != LynCmd::kCubic) {
            const uint32_t base = c.kind == LynCmd::kMove ? 3 : 5; // H, V, then the two-argument form
            // A command of zero length also lands here and is written as a horizontal step of 0.
            if (dy == 0) {
                n.Put(base);
                ok = n.PutV(dx);
            } else if (dx == 0) {
                n.Put(base + 1);
                ok = n.PutV(dy);
            } else {
                n.Put(c.kind == LynCmd::kMove ? 7 : 8);
                ok = n.PutV(dx) && n.PutV(dy);
            }
        } else {
            // Each pair is relative to the point before it. From (100, 0) with controls (100, 50)
            // and (120, 80) and end (150, 80) the steps are 0, 50, 20, 30, 30, 0. The first and
            // last are zero, so command 9 stores just 50, 20, 30, 30.
            const int32_t d[6] = {c.c1.x - cur.x,  c.c1.y - cur.y,  c.c2.x - c.c1.x,
                                  c.c2.y - c.c1.y, c.to.x - c.c2.x, c.to.y - c.c2.y};
            if (d[0] == 0 && d[5] == 0) {
                n.Put(9);
                ok = n.PutV(d[1]) && n.PutV(d[2]) && n.PutV(d[3]) && n.PutV(d[4]);
            } else if (d[1] == 0 && d[4] == 0) {
                n.Put(10);
                ok = n.PutV(d[0]) && n.PutV(d[2]) && n.PutV(d[3]) && n.PutV(d[5]);
            } else {
                n.Put(11);
                for (int32_t k = 0; k < 6 && ok; ++k)
                    ok = n.PutV(d[k]);
            }
        }
        cur = c.to;
    }
    if (!ok) return false;
    Masks(n, g, uint32_t(g.path.size()), 12);
    n.Put(2);
    // The caller's block is replaced only now, so a failed encoding leaves it untouched. The zone
    // set is a whole byte ahead of the nibble stream.
    block->assign(1, g.zoneSet);
    block->insert(block->end(), n.Bytes().begin(), n.Bytes().end());
    return true;
}

// Coordinates are absolute here and take one unsigned byte each. Adding off to every y makes room
// for points below the baseline: with off 56, y = -20 is stored as 36. The zone set is not in the
// block; LynBuild puts it in the index entry.
bool LynEncodeGrid(const LynGlyph& g, const int32_t widths[15], int32_t off, std::vector<uint8_t>* block)
{
    if (!InU8(g.advance)) return false;
    LynNibbles n;
    auto u8 = [&](int32_t v) {
        if (!InU8(v)) return false;
        n.PutU8(uint32_t(v));
        return true;
    };
    // Only horizontal stems sit at a y position, so only they get the offset; widths are lengths
    // and never do.
    bool ok = Stems(
        n, g, widths, [&](const LynStem& s) { return u8(s.direction == 0 ? s.position + off : s.position); },
        [&](int32_t w) { return u8(w); });
    LynPoint cur = {0, 0};
    for (uint32_t i = 0; ok && i < g.path.size(); ++i) {
        Masks(n, g, i, 15);
        const LynCmd& c = g.path[i];
        if (c.kind != LynCmd::kCubic) {
            const uint32_t base = c.kind == LynCmd::kMove ? 3 : 5;
            if (c.to.y == cur.y) {
                n.Put(base);
                ok = u8(c.to.x);
            } else if (c.to.x == cur.x) {
                n.Put(base + 1);
                ok = u8(c.to.y + off);
            } else {
                n.Put(c.kind == LynCmd::kMove ? 7 : 8);
                ok = u8(c.to.x) && u8(c.to.y + off);
            }
        } else {
            // These are the two vectors after the first control point. The loop below finds the
            // smallest width from 5 to 7 bits whose signed range holds all four, and leaves b at 8
            // if none does. For -20, 3, 10, 0 five bits (-16..15) fail and six (-32..31) fit,
            // giving command 13.
            const int32_t f[4] = {c.c2.x - c.c1.x, c.c2.y - c.c1.y, c.to.x - c.c2.x, c.to.y - c.c2.y};
            int32_t b = 5;
            while (b <= 7 &&
                   !std::all_of(f, f + 4, [&](int32_t v) { return v >= -(1 << (b - 1)) && v < (1 << (b - 1)); }))
                ++b;
            // The forms are tried from shortest to longest: 9 nibbles with the command for 9 and
            // 10, 10 to 12 for the packed ones, 13 for the full one.
            if (c.c1.x == cur.x && c.to.y == c.c2.y) {
                n.Put(9);
                ok = u8(c.c1.y + off) && u8(c.c2.x) && u8(c.c2.y + off) && u8(c.to.x);
            } else if (c.c1.y == cur.y && c.to.x == c.c2.x) {
                n.Put(10);
                ok = u8(c.c1.x) && u8(c.c2.x) && u8(c.c2.y + off) && u8(c.to.y + off);
            } else if (b <= 7) {
                // Packed: p1 absolute, then four b-bit fields in excess form, most significant first.
                n.Put(uint32_t(19 - b));
                ok = u8(c.c1.x) && u8(c.c1.y + off);
                uint32_t bits = 0;
                // Four fields of b bits make exactly b nibbles, at most 28 bits, so they fit one
                // 32-bit word. With b = 6 the values -20, 3, 10, 0 become 12, 35, 42, 32, packed
                // as 0x323AA0.
                for (int32_t v : f)
                    bits = bits << b | uint32_t(v + (1 << (b - 1)));
                for (int32_t k = b - 1; k >= 0; --k)
                    n.Put(bits >> (4 * k));
            } else {
                n.Put(11);
                ok = u8(c.c1.x) && u8(c.c1.y + off) && u8(c.c2.x) && u8(c.c2.y + off) && u8(c.to.x) && u8(c.to.y + off);
            }
        }
        cur = c.to;
    }
    if (!ok) return false;
    Masks(n, g, uint32_t(g.path.size()), 15);
    n.Put(2);
    block->assign(1, uint8_t(g.advance));
    block->insert(block->end(), n.Bytes().begin(), n.Bytes().end());
    return true;
}

// File ---------------------------------------------------------------------------------------------

namespace {

constexpr uint32_t kHeaderSize = 1556;
constexpr uint32_t kBodyHeader = 84;

// Overwrites four bytes that must already exist; the vector is not grown.
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x)
{
    v[at] = uint8_t(x >> 24);
    v[at + 1] = uint8_t(x >> 16);
    v[at + 2] = uint8_t(x >> 8);
    v[at + 3] = uint8_t(x);
}

} // namespace

bool LynBuild(const LynFont& font, std::vector<uint8_t>* file, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error != nullptr) *error = why;
        return false;
    };
    // At most 510 of the 512 bytes are used, which leaves two zero bytes and so a full terminator
    // for 16-bit names too.
    if (font.family.size() > 510 || font.second.size() > 510) return fail("name too long for its field");
    const bool grid = font.kind == LynKind::kGrid;
    const int32_t off = font.unitsPerEm - font.verticalReference;

    // Glyphs by page, in code order.
    std::map<uint16_t, const LynGlyph*> byCode;
    for (const LynGlyph& g : font.glyphs) {
        // The map sorts the glyphs by code, which the page scan relies on, and exposes duplicates.
        if (!byCode.emplace(g.code, &g).second) return fail("code " + std::to_string(g.code) + " twice");
        if (grid && g.zoneSet > 15) return fail("grid glyphs have hint-zone sets 0 to 15");
    }
    // Everything starts as zero, so name terminators, reserved fields, absent zones and the glyph
    // counts of empty pages need no writing.
    std::vector<uint8_t> out(kHeaderSize + kBodyHeader + 2048 + 2048, 0);
    const uint32_t base = kHeaderSize;
    out[0] = 'F', out[1] = 'W', out[2] = 'J', out[3] = grid ? 'M' : '1';
    Put32(out, 4, font.version);
    Put32(out, 8, base);
    Put32(out, 12, font.nameEncoding);
    std::copy(font.family.begin(), font.family.end(), out.begin() + 20);
    std::copy(font.second.begin(), font.second.end(), out.begin() + 532);

    Put32(out, base + 0, kBodyHeader);
    Put32(out, base + 4, kBodyHeader + 2048);
    Put32(out, base + 8, uint32_t(font.unitsPerEm));
    Put32(out, base + 12, uint32_t(font.verticalReference));
    for (int32_t i = 0; i < 15; ++i)
        Put32(out, base + 16 + 4 * i, uint32_t(font.stemWidths[i]));
    Put32(out, base + 76, uint32_t(byCode.size()));
    for (size_t z = 0; z < font.zones.size() && z < 256; ++z) {
        Put32(out, base + kBodyHeader + 8 * z, uint32_t(font.zones[z].first));
        Put32(out, base + kBodyHeader + 8 * z + 4, uint32_t(font.zones[z].second));
    }
    const uint32_t dir = base + kBodyHeader + 2048;
    // The shared terminator of the empty pages.
    const uint32_t empty = uint32_t(out.size());
    out.resize(out.size() + 4, 0);
    uint32_t largest = 0;
    for (uint32_t page = 0; page < 256; ++page) {
        std::vector<const LynGlyph*> glyphs;
        for (auto it = byCode.lower_bound(uint16_t(page << 8)); it != byCode.end() && it->first >> 8 == page; ++it)
            glyphs.push_back(it->second);
        if (glyphs.empty()) {
            Put32(out, dir + 8 * page, empty - base);
            continue;
        }
        const uint32_t table = uint32_t(out.size());
        // Directory offsets count from the body, whereas index entries count from their own table.
        Put32(out, dir + 8 * page, table - base);
        Put32(out, dir + 8 * page + 4, uint32_t(glyphs.size()));
        out.resize(out.size() + 4 * (glyphs.size() + 1), 0);
        // The extra pass writes the terminator: the current end of the file is then the end of the
        // last block. With two glyphs the table takes 12 bytes, so the first offset is 12, and a
        // 30-byte block puts the second at 42.
        for (size_t i = 0; i <= glyphs.size(); ++i) {
            const uint32_t at = uint32_t(out.size()) - table;
            // Offsets have 20 bits because the grid kind uses the upper nibble of byte 1 for the
            // zone set. The same limit holds for both kinds.
            if (at > 0xFFFFF) return fail("page " + std::to_string(page) + " beyond 1 MiB");
            const size_t e = table + 4 * i;
            out[e] = i < glyphs.size() ? uint8_t(glyphs[i]->code & 0xFF) : 0;
            out[e + 1] = uint8_t((grid && i < glyphs.size() ? glyphs[i]->zoneSet << 4 : 0) | (at >> 16 & 0x0F));
            out[e + 2] = uint8_t(at >> 8);
            out[e + 3] = uint8_t(at);
            if (i == glyphs.size()) break;
            std::vector<uint8_t> block;
            const bool ok = grid ? LynEncodeGrid(*glyphs[i], font.stemWidths, off, &block)
                                 : LynEncodeDelta(*glyphs[i], font.stemWidths, &block);
            if (!ok) return fail("glyph " + std::to_string(glyphs[i]->code) + " does not fit its code");
            largest = std::max(largest, uint32_t(block.size()));
            out.insert(out.end(), block.begin(), block.end());
        }
    }
    Put32(out, base + 80, largest);
    *file = std::move(out);
    return true;
}

std::vector<uint8_t> LynName8(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

std::vector<uint8_t> LynName16(const std::u16string& s)
{
    std::vector<uint8_t> v;
    for (char16_t c : s) {
        v.push_back(uint8_t(c >> 8));
        v.push_back(uint8_t(c));
    }
    return v;
}

bool LynWriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed even after a short write. Its result counts
    // because buffered bytes may fail to reach the disk only then.
    return fclose(f) == 0 && ok;
}

// cgoutlinedecoder.cpp -- the delta and the grid byte-code decoders
//
// Values:  count, U8   2 nibbles, high first
//          V           first nibble's bit 3 clear: 2 nibbles, 7-bit two's complement (-64..63);
//                      set: 3 nibbles, 11-bit two's complement (-1024..1023)
//          W12         3 nibbles, 12-bit two's complement; bit 10 set forces the value negative
//          width code  1 nibble: 0..14 the font's stem-width table, 15 an explicit width follows
// Commands (nibble: delta code / grid code):
//   0  stems, horizontal (only at the start)   8  line-to (2 values)
//   1  stems, vertical (only at the start)     9  vh-curve (4)      10  hv-curve (4)
//   2  end                                    11  curve (6)
//   3  h-move   4  v-move   5  h-line          12  delta: hint mask; grid: packed curve, 7-bit fields
//   6  v-line   7  move-to (2 values)         13, 14  grid: packed curve, 6- and 5-bit fields
//                                             15  grid: hint mask (13-15 mean nothing in the delta code)
// A mask is (stems - 1) / 4 + 1 nibbles (1 without stems), one bit per stem.
#include "font/glyph/cgoutlinedecoder.h"

namespace {

// Thrown by the reader at the block's end; caught in Decode.
struct BlockEnd {};

} // namespace

uint32_t CgNibbleReader::Nibble()
{
    if (data >= end) throw BlockEnd();
    const uint32_t v = (count % 2 == 0) ? *data >> 4 : *data++ & 15;
    ++count;
    return v;
}

uint32_t CgNibbleReader::U8()
{
    const uint32_t hi = Nibble();
    return hi << 4 | Nibble();
}

int32_t CgNibbleReader::V()
{
    const uint32_t first = Nibble();
    if ((first & 8) == 0) {
        const int32_t f = int32_t((first << 4 | Nibble()) & 0x7F);
        return f & 0x40 ? f - 0x80 : f;
    }
    uint32_t f = first << 8;
    f |= Nibble() << 4;
    f |= Nibble();
    const int32_t v = int32_t(f & 0x7FF);
    return v & 0x400 ? v - 0x800 : v;
}

int32_t CgNibbleReader::W12()
{
    uint32_t f = Nibble() << 8;
    f |= Nibble() << 4;
    f |= Nibble();
    if (f & 0x800) f |= 0xFFFFF000u;
    if (f & 0x400) f |= 0xFFFFF800u;
    return int32_t(f);
}

void CgNibbleReader::Run(uint32_t n, uint8_t* bytes, uint32_t room)
{
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t v = Nibble();
        if (i / 2 >= room) continue;
        if (i % 2 == 0)
            bytes[i / 2] = uint8_t(v << 4);
        else
            bytes[i / 2] = uint8_t(bytes[i / 2] | v);
    }
}

template <bool kGrid>
void CgOutlineDecoderT<kGrid>::SetParameters(int32_t offset, const int32_t table[15])
{
    verticalOffset = offset;
    for (int32_t i = 0; i < 15; ++i)
        widths[i] = table[i];
}

template <bool kGrid>
int CgOutlineDecoderT<kGrid>::Decode(const uint8_t* block, uint32_t size, CgPathSinkT<kGrid>& sink)
{
    CgNibbleReader r(block, size);
    try {
        Run(r, block, sink);
        return 1;
    } catch (const BlockEnd&) {
        // The block ran out before its end command: end the glyph where it stands.
        try {
            sink.EndGlyph();
        } catch (...) {
        }
        return 0;
    } catch (...) {
        return 0;
    }
}

template <bool kGrid>
void CgOutlineDecoderT<kGrid>::Run(CgNibbleReader& r, const uint8_t* block, CgPathSinkT<kGrid>& sink)
{
    const int32_t off = verticalOffset;
    uint8_t mask[8] = {};
    if (kGrid) {
        r.U8(); // byte 0: the advance
        sink.Width(block[0]);
    } else {
        r.U8(); // byte 0: the hint-zone set, the glyph source's business
        sink.Width(r.W12());
    }
    auto value = [&]() { return kGrid ? int32_t(r.U8()) : r.V(); };
    // Stems, only at the start of the command stream.
    uint32_t cmd = r.Nibble();
    int32_t stems = 0, lastGroup = 0;
    while (cmd == 0 || cmd == 1) {
        lastGroup = int32_t(r.U8());
        for (int32_t i = 0; i < lastGroup; ++i) {
            const int32_t position = value();
            const uint32_t code = r.Nibble();
            const int32_t width = code == 15 ? value() : widths[code];
            if (cmd == 0)
                sink.HStem(kGrid ? position - off : position, width);
            else
                sink.VStem(position, width);
            ++stems;
        }
        cmd = r.Nibble();
    }
    const uint32_t maskNibbles = stems == 0 ? 1 : uint32_t((stems - 1) / 4 + 1);
    for (;; cmd = r.Nibble()) {
        if (cmd == 2) {
            sink.EndGlyph();
            return;
        }
        if (cmd == (kGrid ? 15u : 12u)) {
            r.Run(maskNibbles, mask, sizeof(mask)); // the buffer takes 16 nibbles at most
            sink.HintMask(mask, lastGroup);
            continue;
        }
        const int32_t y = kGrid ? off : 0; // subtracted from y values of the grid code
        switch (cmd) {
        case 3: sink.HMoveTo(value()); break;
        case 4: sink.VMoveTo(value() - y); break;
        case 5: sink.HLineTo(value()); break;
        case 6: sink.VLineTo(value() - y); break;
        case 7:
        case 8: {
            const int32_t a = value();
            const int32_t b = value() - y;
            if (cmd == 7)
                sink.MoveTo(a, b);
            else
                sink.LineTo(a, b);
            break;
        }
        case 9: {
            const int32_t a = value() - y, b = value(), c = value() - y, d = value();
            sink.VHCurveTo(a, b, c, d);
            break;
        }
        case 10: {
            const int32_t a = value(), b = value(), c = value() - y, d = value() - y;
            sink.HVCurveTo(a, b, c, d);
            break;
        }
        case 11: {
            int32_t v[6];
            for (int32_t i = 0; i < 6; ++i)
                v[i] = value() - (i % 2 == 1 ? y : 0);
            sink.CurveTo(v[0], v[1], v[2], v[3], v[4], v[5]);
            break;
        }
        case 12:
        case 13:
        case 14:
            if (kGrid) {
                // Packed curve: p1 absolute, then four b-bit fields in excess form.
                const int32_t b = 19 - int32_t(cmd);
                const int32_t x1 = value(), y1 = value() - off;
                uint32_t bits = 0;
                for (int32_t i = 0; i < b; ++i)
                    bits = bits << 4 | r.Nibble();
                int32_t f[4];
                for (int32_t i = 0; i < 4; ++i)
                    f[i] = int32_t(bits >> (b * (3 - i)) & ((1u << b) - 1)) - (1 << (b - 1));
                const int32_t x2 = x1 + f[0], y2 = y1 + f[1];
                sink.CurveTo(x1, y1, x2, y2, x2 + f[2], y2 + f[3]);
            }
            break;
        default: // stem commands after the stem section, and codes without a meaning
            break;
        }
    }
}

template class CgOutlineDecoderT<false>;
template class CgOutlineDecoderT<true>;

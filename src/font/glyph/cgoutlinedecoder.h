// cgoutlinedecoder.h -- decoders of glyph byte-code: a stream of 4-bit units encoding an advance
// width, stem hints, hint masks and path commands, turned into calls on an outline sink
//
// Delta code ("FWJ1"): byte 0 is the hint-zone set (read by the glyph source), then the nibbles:
// advance (W12), stems, commands with variable signed offsets (V). Grid code ("FWJM"): byte 0 is
// the advance (U8), then the nibbles: stems, commands with absolute 8-bit coordinates, y lifted
// by the vertical offset, and a packed curve form. Values are tabled in cgoutlinedecoder.cpp.
#pragma once

#include <cstdint>

#include "font/glyph/cgoutlinesink.h"

// Reads nibbles of one block, high half of each byte first; never past the block's end.
class CgNibbleReader {
public:
    CgNibbleReader(const uint8_t* start, uint32_t size) : data(start), end(start + size) {}
    virtual ~CgNibbleReader() = default;

    uint32_t Nibble();
    uint32_t U8(); // also counts
    int32_t V();
    int32_t W12();
    // n nibbles into bytes, high half first; at most `room` bytes are written (the rest are read).
    void Run(uint32_t n, uint8_t* bytes, uint32_t room);

    const uint8_t* data;
    uint32_t count = 0; // nibbles read
    const uint8_t* end;
};

template <bool kGrid>
class CgOutlineDecoderT {
public:
    virtual ~CgOutlineDecoderT() = default;
    // 1 when the end command was reached; 0 when the block ended early (the glyph is ended) or
    // the sink failed (too many contours or stems).
    virtual int Decode(const uint8_t* block, uint32_t size, CgPathSinkT<kGrid>& sink);
    void SetParameters(int32_t verticalOffset, const int32_t widths[15]);

    int32_t verticalOffset = 0; // subtracted from every y of the grid code
    int32_t widths[15] = {};

private:
    void Run(CgNibbleReader& r, const uint8_t* block, CgPathSinkT<kGrid>& sink);
};

using CgDeltaOutlineDecoder = CgOutlineDecoderT<false>;
using CgGridOutlineDecoder = CgOutlineDecoderT<true>;

extern template class CgOutlineDecoderT<false>;
extern template class CgOutlineDecoderT<true>;

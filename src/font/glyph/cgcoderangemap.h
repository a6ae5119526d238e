// cgcoderangemap.h -- 16-bit character codes to 16-bit glyph indices, stored as runs
//
// Each element says that codes first .. first + extra map to glyphs glyph .. glyph + extra.
// Elements stand in ascending order of first code; one code may own several single-code
// elements (alternatives), next to each other in ascending glyph order.
#pragma once

#include <cstdint>

#include "font/base/clcontainer.h"

struct CgCodeRange {
    uint16_t first;
    uint16_t glyph;
    uint16_t extra;
    uint16_t reserved; // not interpreted; copied along when a run is split
};
static_assert(sizeof(CgCodeRange) == 8, "code range element");

constexpr uint16_t CG_NO_GLYPH = 0xFFFF;

class CgCodeRangeMap : public ClArray {
public:
    CgCodeRangeMap();

    // The glyph of a code; 0xFFFF when the code is not mapped.
    uint16_t Lookup(uint16_t code) const;
    // Number of codes mapping to the glyph; written to out in element order when out is given.
    uint32_t CodesOfGlyph(uint16_t glyph, uint16_t* out) const;
    // Adds code -> glyph: extends or joins runs where it can. 1 when the map changed; 0 when the
    // code was mapped already (without alternatives, or to this glyph). Running out of memory
    // throws CfException -108.
    int AddCode(uint16_t code, uint16_t glyph, bool allowAlternative);

    const CgCodeRange& Range(int32_t i) const { return reinterpret_cast<const CgCodeRange*>(m_storage)[i]; }

private:
    CgCodeRange& At(int32_t i) { return reinterpret_cast<CgCodeRange*>(m_storage)[i]; }
    int Add(uint16_t code, uint16_t glyph, bool allowAlternative);
    int AddAlternative(int32_t i, uint16_t code, uint16_t glyph);

    uint32_t m_unused = 0;
};

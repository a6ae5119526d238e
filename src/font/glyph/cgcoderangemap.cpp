// cgcoderangemap.cpp -- code-range map: binary search, glyph scan, run-extending insert
//
// Run ends are taken in 32 bits: a run ending at 0xFFFF has its next code at 0x10000 and a run
// starting at 0 has none before it, so codes at either end of the range keep the map in order.
#include "font/glyph/cgcoderangemap.h"

#include "font/base/fontexception.h"

// Grows a sorted table of runs one code at a time and answers queries from it. Add walks from the
// last element down, so codes arriving in ascending order settle at the first step; it extends,
// joins or inserts, and passes a code that is already taken to AddAlternative when alternatives
// are allowed. Lookup halves the table and therefore depends on every insertion keeping the order,
// while CodesOfGlyph scans it whole because glyphs are not sorted.
CgCodeRangeMap::CgCodeRangeMap() : ClArray(sizeof(CgCodeRange), 8, 128) {}

// The search interval is lo up to but not including hi. With the run {0x41, 1, extra 25}, code
// 0x5A is the last one inside and gives 0x19 + 1 = 26. Among alternatives the midpoint decides:
// for {0x42, 2} and {0x42, 9} alone, mid is 1 and the result is 9.
uint16_t CgCodeRangeMap::Lookup(uint16_t code) const
{
    int32_t lo = 0;
    int32_t hi = m_count;
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        const CgCodeRange& r = Range(mid);
        if (code < r.first)
            hi = mid;
        else if (uint32_t(code) <= uint32_t(r.first) + r.extra)
            return uint16_t(code - r.first + r.glyph);
        else
            lo = mid + 1;
    }
    return CG_NO_GLYPH;
}

uint32_t CgCodeRangeMap::CodesOfGlyph(uint16_t glyph, uint16_t* out) const
{
    uint32_t n = 0;
    for (int32_t i = 0; i < m_count; ++i) {
        const CgCodeRange& r = Range(i);
        if (glyph >= r.glyph && glyph <= uint16_t(r.glyph + r.extra)) {
            // A run adds at most one code, since its glyphs rise with its codes: glyph 5 in {0x41,
            // 1, 25} gives 0x45.
            if (out != nullptr) out[n] = uint16_t(r.first + glyph - r.glyph);
            ++n;
        }
    }
    return n;
}

int CgCodeRangeMap::AddCode(uint16_t code, uint16_t glyph, bool allowAlternative)
{
    try {
        return Add(code, glyph, allowAlternative);
    } catch (...) {
        throw CfException(FONT_ERR_NO_MEMORY);
    }
}

int CgCodeRangeMap::Add(uint16_t c, uint16_t g, bool allow)
{
    const CgCodeRange single = {c, g, 0, 0};
    for (int32_t i = m_count - 1; i >= 0; --i) {
        CgCodeRange& e = At(i);
        const uint32_t end = uint32_t(e.first) + e.extra + 1;
        const int32_t before = int32_t(e.first) - 1;
        // Elements above i were passed because they start after c, so the slot right behind this
        // one keeps the order.
        if (c > end) {
            InsertCopyAt(&single, uint32_t(i + 1));
            return 1;
        }
        if (c == end) {
            if (g == uint16_t(e.glyph + e.extra + 1)) {
                ++e.extra;
            } else {
                InsertCopyAt(&single, uint32_t(i + 1));
            }
            return 1;
        }
        if (int32_t(c) == before && g == uint16_t(e.glyph - 1)) {
            e.first = c;
            e.glyph = g;
            ++e.extra;
            if (i > 0) {
                CgCodeRange& p = At(i - 1);
                // The code may have closed a gap. Adding 0x42 -> 2 between {0x41, 1, 0} and {0x43,
                // 3, 0} first turns the upper run into {0x42, 2, 1}; the lower then absorbs it
                // with extra 0 + 1 + 1 = 2.
                if (uint32_t(p.first) + p.extra + 1 == c && uint16_t(p.glyph + p.extra + 1) == g) {
                    p.extra = uint16_t(p.extra + e.extra + 1);
                    RemoveAt(uint32_t(i));
                }
            }
            return 1;
        }
        if (c >= e.first && c < end) {
            if (!allow || uint16_t(e.glyph + (c - e.first)) == g) return 0;
            return AddAlternative(i, c, g);
        }
    }
    // Reached with an empty map or a code below every run.
    InsertCopyAt(&single, 0);
    return 1;
}

// Both glyphs of a code become alternatives: single-code elements, ascending by glyph.
int CgCodeRangeMap::AddAlternative(int32_t i, uint16_t c, uint16_t g)
{
    // A copy, because the removal and insertions below change the storage a reference would point
    // into.
    const CgCodeRange e = At(i);
    if (e.extra == 0) {
        int32_t j = i;
        while (j > 0 && Range(j - 1).first == c && Range(j - 1).extra == 0)
            --j;
        int32_t pos = j;
        // Finds the slot behind the last smaller glyph: 5 goes between 2 and 9. Meeting g itself
        // means nothing is added.
        for (int32_t k = j; k < m_count && Range(k).first == c && Range(k).extra == 0; ++k) {
            if (Range(k).glyph == g) return 0;
            if (Range(k).glyph < g) pos = k + 1;
        }
        const CgCodeRange single = {c, g, 0, 0};
        InsertCopyAt(&single, uint32_t(pos));
        return 1;
    }
    const uint16_t own = uint16_t(e.glyph + (c - e.first));
    RemoveAt(uint32_t(i));
    uint32_t at = uint32_t(i);
    // Splitting {0x41, 1, 2} for 0x42 -> 9 leaves {0x41, 1, 0}, then {0x42, 2, 0} and {0x42, 9,
    // 0}, then {0x43, 3, 0}. The parts below and above are written only when they hold at least
    // one code, so neither length drops below zero.
    if (c > e.first) {
        const CgCodeRange below = {e.first, e.glyph, uint16_t(c - e.first - 1), e.reserved};
        InsertCopyAt(&below, at++);
    }
    const CgCodeRange a = {c, own < g ? own : g, 0, e.reserved};
    const CgCodeRange b = {c, own < g ? g : own, 0, e.reserved};
    InsertCopyAt(&a, at++);
    InsertCopyAt(&b, at++);
    if (uint32_t(c) < uint32_t(e.first) + e.extra) {
        const uint16_t left = uint16_t(e.extra - (c - e.first));
        const CgCodeRange above = {uint16_t(c + 1), uint16_t(own + 1), uint16_t(left - 1), e.reserved};
        InsertCopyAt(&above, at);
    }
    return 1;
}

// cgstemhints.h -- a glyph's stem hints: up to 64 stems in two direction groups, and the hint
// masks that say which stems apply from which point of the outline on
#pragma once

#include <cstdint>

#include "font/base/clcontainer.h"

// Base of hint records; the tag tells their kind.
class CgHintRecord {
public:
    explicit CgHintRecord(uint32_t tag) : tag(tag) {}
    virtual ~CgHintRecord() = default;
    virtual void Clear() {}

    uint32_t tag;
};

// Positions and widths in font units x 64. A negative width is a ghost stem.
struct CgStem {
    int32_t position;
    int32_t width;
};
static_assert(sizeof(CgStem) == 8, "stem");

// One hint mask record: from element `element` of contour `contour` on (-1, -1: from the start),
// the stems whose bits are set apply (bit 7 - i % 8 of byte i / 8 for stem i).
struct CgHintMask {
    int32_t contour;
    int32_t element;
    uint8_t mask[8];
};
static_assert(sizeof(CgHintMask) == 16, "hint mask record");

class CgHintMaskList : public ClArray {
public:
    CgHintMaskList() : ClArray(sizeof(CgHintMask), 8, 8) {}
    const CgHintMask& Mask(int32_t i) const { return reinterpret_cast<const CgHintMask*>(m_storage)[i]; }

private:
    uint32_t m_unused = 0;
};

// The bytes "METS" in memory order.
constexpr uint32_t CG_STEM_HINTS_TAG = 0x5354454D;
constexpr int32_t CG_STEM_DIR_H = 0;       // horizontal stems (y)
constexpr int32_t CG_STEM_DIR_V = 1;       // vertical stems (x)
constexpr int32_t CG_GHOST_BOTTOM = -1344; // a ghost width of -21 units
constexpr int32_t CG_GHOST_TOP = -1280;    // a ghost width of -20 units

class CgStemHints : public CgHintRecord {
public:
    static constexpr int32_t kMaxStems = 64;

    CgStemHints();
    // The other's masks (an initial mask first), no stems; any failure throws CfException -1.
    CgStemHints(const CgStemHints& other);
    CgStemHints& operator=(const CgStemHints&) = delete;

    void Clear() override;
    // Index of the new stem in the combined table; the 65th throws CfException -1.
    int32_t AddStem(const CgStem& stem, int32_t direction);
    // Combined index of the first stem of the direction describing the same edges, or -1.
    int32_t FindStem(const CgStem& stem, int32_t direction) const;
    void AddMask(int32_t contour, int32_t element, const uint8_t mask[8]);
    void AddInitialMask(const uint8_t mask[8]);

    int32_t GetCount(int32_t direction) const { return counts[direction]; }
    int32_t GetTotal() const { return counts[0] + counts[1]; }

    CgHintMaskList masks;
    uint32_t hintZoneSet = 0;
    int32_t counts[2] = {0, 0};
    CgStem stems[kMaxStems] = {};
};

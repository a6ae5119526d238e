// cgstemhints.cpp -- stem table kept in two direction groups, hint-mask list
#include "font/glyph/cgstemhints.h"

#include "font/base/fontexception.h"
#include "font/base/fontport.h"

// Keeps both directions' stems in one array, direction 0 first, with the two counts marking where
// each group lies, and keeps hint masks in a separate list with initial ones in front. Copying
// takes the masks alone.
CgStemHints::CgStemHints() : CgHintRecord(CG_STEM_HINTS_TAG) {}

CgStemHints::CgStemHints(const CgStemHints& other) : CgHintRecord(CG_STEM_HINTS_TAG)
{
    try {
        for (int32_t i = 0; i < other.masks.GetCount(); ++i) {
            const CgHintMask& m = other.masks.Mask(i);
            // Inserting at 0 puts an initial mask first even when the source holds it last;
            // 0xFFFFFFFF appends.
            masks.InsertCopyAt(&m, m.contour == -1 ? 0 : 0xFFFFFFFFu);
        }
    } catch (...) {
        throw CfException(FONT_ERR_GENERAL);
    }
}

void CgStemHints::Clear()
{
    counts[0] = counts[1] = 0;
    masks.Clear();
}

int32_t CgStemHints::AddStem(const CgStem& stem, int32_t direction)
{
    const int32_t total = counts[0] + counts[1];
    if (total >= kMaxStems || (direction != 0 && direction != 1)) throw CfException(FONT_ERR_GENERAL);
    const int32_t r = direction == 0 ? counts[0] : total;
    // Source comes first here. A new direction 0 stem moves the direction 1 group up by one, so
    // combined indices returned earlier for that group no longer hold.
    if (r < total) FontPortMemMove(&stems[r], &stems[r + 1], uint32_t(total - r) * sizeof(CgStem));
    stems[r] = stem;
    ++counts[direction];
    return r;
}

int32_t CgStemHints::FindStem(const CgStem& stem, int32_t direction) const
{
    const int32_t from = direction == 0 ? 0 : counts[0];
    const int32_t to = direction == 0 ? counts[0] : counts[0] + counts[1];
    for (int32_t i = from; i < to; ++i) {
        const CgStem& s = stems[i];
        if (s.position == stem.position && s.width == stem.width) return i;
        // The same edges measured from the other end: stored {120, -20} matches {100, 20}. The
        // 64-bit sum and negation cannot overflow.
        if (int64_t(s.position) + s.width == stem.position && s.width == -int64_t(stem.width)) return i;
    }
    return -1;
}

void CgStemHints::AddMask(int32_t contour, int32_t element, const uint8_t mask[8])
{
    CgHintMask m = {contour, element, {}};
    FontPortMemMove(mask, m.mask, 8);
    masks.InsertCopyAt(&m, 0xFFFFFFFFu);
}

void CgStemHints::AddInitialMask(const uint8_t mask[8])
{
    CgHintMask m = {-1, -1, {}};
    FontPortMemMove(mask, m.mask, 8);
    masks.InsertCopyAt(&m, 0);
}

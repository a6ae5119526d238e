// cghinter.cpp -- the hinting scaler's stem hinter
//
// [records]  work buffer: stem records, point records, stem lists, contour records
// [set-up]   per glyph: grids, stems, lists, points (with the hint masks), classification
// [attach]   extreme points onto stem edges, segments along the edges, proximity, rings
// [fit]      stems onto the grid, overlapping stems kept in their design relation
// [place]    references of the other points, fitted coordinates, rebuilt curve handles
//
// Design coordinates are font units x 64, fitted ones 26.6 pixels. Direction 0 is y (horizontal
// stems), direction 1 is x (vertical stems); "along" is the other coordinate.
#include "font/base/clmath.h"
#include "font/base/fontexception.h"
#include "font/base/fontport.h"
#include "font/raster/cgscaler.h"

#include <initializer_list>
#include <utility>

// [records] --------------------------------------------------------------------------------------

namespace {

constexpr uint16_t kEdgeUpper = 1;
// A virtual edge has no outline position of its own: attachment, neighbour search and interval
// splitting pass over it. Ghost stems are created with one, and FitStems sets the flag on an edge
// that ended up without points.
constexpr uint16_t kEdgeVirtual = 2;

// Point states per direction.
constexpr int16_t kOnEdge = 0;     // exactly on its edge
// The numeric order of the states carries meaning, because the code tests ranges. Up to kNearEdge
// the point owns a segment in its edge's list; up to kNearEdgeLost ref[0] names a valid edge;
// above that the point is still to be given references. A new state has to be slotted in with
// those comparisons in mind.
constexpr int16_t kNearEdge = 1;   // within the snap tolerance
constexpr int16_t kOnEdgeLost = 2; // the same after losing its segment, or found by proximity
constexpr int16_t kNearEdgeLost = 3;
constexpr int16_t kBetween = 4; // interpolated between two references
constexpr int16_t kOneRef = 5;  // follows one reference
// Its segment was dropped while the edge kept others. AttachByProximity takes kFree points only,
// so a detached point is not pulled back onto an edge, though FindReferences may still turn it
// into kBetween or kOneRef.
constexpr int16_t kDetached = 6;
constexpr int16_t kFree = 7;
// Exists only between the two loops of AttachToEdges, the second of which settles it as kNearEdge
// or returns it to kFree.
constexpr int16_t kProvisional = 8;

// The segments of an edge form a singly linked list that starts at segFirst and runs through
// HPointDir::segNext of the point records, ordered by start and then end.
struct HEdge {
    int32_t design;
    int32_t fitted;
    uint16_t flags;
    // Also counts points that lost their segment but keep the edge, so it can be positive while
    // segCount is 0. FitStems reads 0 here as "nothing rests on this edge" and collapses the edge
    // onto the other one.
    uint16_t attached; // points attached to the edge
    int16_t segCount;
    int16_t segFirst; // point whose segment comes first along the edge; -1 none
    int16_t stem;
    int16_t pad;
};

struct HStem {
    int16_t index;   // in the hint record's table
    uint8_t partner; // 255 none, 254 several, else the partner's position in list A
    // Holds the hint mask in force at the point MakePoints is working on. Its effect is saved per
    // point in HPointDir::nearest, so the value left after the last point describes just the end
    // of the glyph.
    uint8_t active;
    HEdge edge[2];                // lower, upper
    // Starts as an empty interval (INT32_MAX, INT32_MIN) and grows in DropLonelySegments. A stem
    // without facing segments keeps it empty, and FindNeighbourEdges therefore passes over that
    // stem.
    int32_t extentMin, extentMax; // along the edges, of the segments facing each other
    int32_t dir;
};
// LayOutWork reserves 60 bytes per stem by a literal number. A record that outgrew it would run
// into the regions behind, so the literals there and this limit have to change together.
static_assert(sizeof(HStem) <= 60, "stem record");

struct HPointDir {
    int32_t design, scaled, fitted;
    int16_t state;
    // Attached points and kOneRef use ref[0] alone; kBetween uses both entries.
    int16_t ref[2]; // edge ids (stem * 2 + upper), -1 none
    // Next attached point of the same contour, closing into a ring; a lone attached point links to
    // itself.
    int16_t ringNext;
    int16_t idx[4];     // last lower edge not above / first at or above (list A), the same for upper edges (list B)
    // These are positions, not stem numbers. The first two must be looked up in list A and the
    // last two in list B, since the same stem may stand at different places in the two lists.
    int16_t nearest[4]; // nearest active stem from each of them (list positions), -1 none
    int16_t nbr[2];     // nearest upper edge strictly below, nearest lower edge strictly above
    int32_t segStart, segEnd; // the point's segment along its edge
    int16_t segNext;
    int16_t pad;
};

// One record per outline point, holding the geometry common to both directions and a HPointDir for
// each. The closing element of a contour gets no record, as it ends on the first point again.
struct HPoint {
    uint8_t kindIn, kindOut; // element types of the incoming and outgoing segments
    uint16_t flags;
    // Indexed x first, the reverse of dir[], where 0 is y.
    int8_t travel[2]; // sign of travel in x and in y
    int16_t contour, index;
    ClPoint handleIn, handleOut; // curve handles next to the point (or the point itself)
    HPointDir dir[2];
};
static_assert(sizeof(HPoint) <= 164, "point record");

struct HContour {
    int32_t points;
    // Differs from `element` because a contour has one element more than points: after a first
    // contour of 5 elements the next one begins at point 4 but element 5.
    int32_t first;   // first point record
    int32_t element; // first element in the outline
    int32_t attached[2];
    int16_t ringFirst[2], ringLast[2];
};
static_assert(sizeof(HContour) <= 32, "contour record");

constexpr uint32_t kGlyphBase = 1936; // two reserved 960-byte regions and the lists' counts
constexpr uint32_t kBufferStep = 20480;

} // namespace

// State of the glyph in work. The record pointers lead into the scaler's m_buffer and own nothing,
// and outline and hints are borrowed, so both have to outlive the calls that use them.
struct CgHintWork {
    const CgGlyphList* outline = nullptr;
    const CgStemHints* hints = nullptr;
    int32_t counts[2] = {0, 0};
    // One flag per direction, 1 until FitStems finds stems that overlap, touch or crowd each
    // other. FindReferences picks its method by it.
    uint8_t clean[2] = {1, 1};
    HStem* stems = nullptr;
    int32_t nStems = 0;
    HPoint* points = nullptr;
    int32_t nPoints = 0;
    int32_t* listA[2] = {nullptr, nullptr};
    int32_t* listB[2] = {nullptr, nullptr};
    HContour* contours = nullptr;
    int32_t nContours = 0;

    // Decodes an edge id: 15 is stem 7, upper edge. The id is not checked, so callers have to rule
    // out -1 first.
    HEdge& Edge(int32_t id) { return stems[id >> 1].edge[id & 1]; }
    HStem& InA(int32_t d, int32_t pos) { return stems[listA[d][pos]]; }
    HStem& InB(int32_t d, int32_t pos) { return stems[listB[d][pos]]; }
};

namespace {

int32_t Coord(const ClPoint& p, int32_t d) { return d == 0 ? p.y : p.x; }

int32_t Along(const ClPoint& p, int32_t d) { return d == 0 ? p.x : p.y; }

int64_t Abs64(int64_t v) { return v < 0 ? -v : v; }

int32_t Sign(int64_t v) { return (v > 0) - (v < 0); }

// Relation code of intervals (a1, a2) and (b1, b2) by their ends.
int32_t Relation(int32_t a1, int32_t a2, int32_t b1, int32_t b2)
{
    // For a = (0, 10): b = (2, 8) gives 2, b = (2, 10) gives 3, b = (5, 20) gives 4, b = (10, 20)
    // gives 5 and b = (12, 20) gives 6. Swapping the intervals does not simply negate the code:
    // containing is 2 but being contained is -3, and a shared upper end is 3 one way and -2 the
    // other.
    if (a1 < b1) return a2 > b2 ? 2 : a2 == b2 ? 3 : a2 < b1 ? 6 : a2 == b1 ? 5 : 4;
    if (a1 == b1) return a2 < b2 ? -1 : a2 > b2 ? 1 : 0;
    return a2 < b2 ? -3 : a2 == b2 ? -2 : b2 < a1 ? -6 : b2 == a1 ? -5 : -4;
}

} // namespace

// The index follows the hint record, with the horizontal stems first. An index out of range, or a
// call before any glyph was prepared, yields 0 for both edges; so does a call between Prepare and
// FitStems, since the records start zeroed.
void CgHintingScaler::GetFittedStem(int32_t i, int32_t* lower, int32_t* upper) const
{
    *lower = *upper = 0;
    if (m_work == nullptr || m_work->stems == nullptr || i < 0 || i >= m_work->nStems) return;
    *lower = m_work->stems[i].edge[0].fitted;
    *upper = m_work->stems[i].edge[1].fitted;
}

// Meaningful after FitStems. Before that the flags are still at their initial 1, and without a
// prepared glyph the answer is false.
bool CgHintingScaler::IsClean(int32_t d) const { return m_work != nullptr && m_work->clean[d & 1] != 0; }

CgHintingScaler::~CgHintingScaler()
{
    if (m_buffer != nullptr) FontPortFree(m_buffer);
    m_buffer = nullptr;
    delete m_work;
}

// [set-up] ---------------------------------------------------------------------------------------

namespace {

// Element i of the outline as a point.
ClPoint EndOf(const CgGlyphList& g, int32_t i)
{
    const CgGlyphElement& e = g.At(uint32_t(i));
    return ClPoint{e.x, e.y};
}

bool Same(const ClPoint& a, const ClPoint& b) { return a.x == b.x && a.y == b.y; }

// A component much smaller than the other (under about 5 degrees) counts as 0.
void Snap(int64_t& a, int64_t& b)
{
    const int64_t ma = Abs64(a), mb = Abs64(b);
    // The limit is the ratio 7/80, about the tangent of 5 degrees. For (5, 64), 400 < 448 makes
    // the first component 0, while (6, 64) gives 480 and stays as it is. Two zeros pass through
    // unchanged.
    if (ma * 80 < mb * 7)
        a = 0;
    else if (mb * 80 < ma * 7)
        b = 0;
}

int32_t Travel(int64_t in, int64_t out)
{
    // A flat side leaves the decision to the other one: arriving level and leaving upwards counts
    // as +1. Only opposite signs, or two flat sides, give 0.
    const int32_t a = Sign(in), b = Sign(out);
    if (a == 0) return b;
    if (b == 0 || a == b) return a;
    return 0; // a turning point in this coordinate
}

} // namespace

// Runs the set-up and attach stages for one glyph. The order is fixed: the lists need the stems,
// the points search the sorted lists, and attaching needs the flags, travel signs and handles from
// Classify. FitStems and then PlacePoints continue from the state left here.
void CgHintingScaler::Prepare(CgGlyphList& outline, const CgStemHints& hints)
{
    if (m_work == nullptr) m_work = new CgHintWork();
    CgHintWork& w = *m_work;
    // Clears the pointers of the previous glyph before LayOutWork may free the buffer or throw.
    // After a failure the stems pointer is null, and GetFittedStem answers with zeros instead of
    // reading old memory.
    w = CgHintWork();
    w.outline = &outline;
    w.hints = &hints;
    UpdateCache(hints.hintZoneSet);

    // the stems of both directions, both directions clean so far
    w.counts[0] = hints.counts[0];
    w.counts[1] = hints.counts[1];
    w.nStems = w.counts[0] + w.counts[1];

    // masks: initial masks at the head are passed over
    int32_t mask = 0;
    const int32_t nMasks = hints.masks.GetCount();
    while (mask < nMasks && hints.masks.Mask(mask).contour == -1)
        ++mask;
    // With no mask left, all stems apply to the whole glyph. Otherwise they start inactive and
    // MakePoints switches them as it reaches the masks.
    const uint8_t startActive = mask == nMasks ? 1 : 0;

    LayOutWork(w, outline);
    MakeStems(w, hints, startActive);
    SortStemLists(w);
    MakePoints(w, outline, hints, mask);
    Classify(w, outline);
    // Direction 0 goes through all of its steps first. While it does, the points are still free in
    // direction 1, so they cannot confirm a near edge by the other direction; direction 1 then
    // sees the finished states of direction 0. Swapping the directions would change which points
    // attach.
    for (int32_t d = 0; d < 2; ++d) {
        AttachToEdges(w, d);
        BuildSegments(w, d);
        DropLonelySegments(w, d);
        AttachByProximity(w, d);
        LinkRings(w, d);
    }
}

// The work buffer, grown in steps: stem records, two reserved regions, point records, the stem
// lists with their counts, contour records. An empty contour has no points (never -1).
void CgHintingScaler::LayOutWork(CgHintWork& w, const CgGlyphList& outline)
{
    w.nContours = int32_t(outline.GetContourCount());
    int64_t points = 0;
    for (int32_t c = 0; c < w.nContours; ++c) {
        const uint32_t n = outline.GetContourSize(uint32_t(c));
        // The closing element adds no point, so 5 elements make 4 points. The test also keeps an
        // empty contour from wrapping the unsigned n - 1.
        points += n > 0 ? n - 1 : 0;
    }
    w.nPoints = int32_t(points);
    // The 68 bytes per stem are the 60 of its record plus one 4-byte entry in each of the two
    // lists. For 2 contours, 20 points and 5 stems this is 64 + 3280 + 340 + 1936 = 5620 bytes.
    const uint64_t need = 32ull * w.nContours + 164ull * uint64_t(points) + 68ull * w.nStems + kGlyphBase;
    // Point numbers are kept in int16_t fields with -1 as "none", hence the limit of 0x7FFF; the
    // byte count has to fit an int32_t.
    if (need > 0x7FFFFFFF || points > 0x7FFF) throw CsException(FONT_ERR_GENERAL);
    // The buffer grows but does not shrink from glyph to glyph. Nothing is copied over, since its
    // contents are rebuilt for each glyph.
    if (need > uint64_t(m_bufferSize)) {
        if (m_buffer != nullptr) FontPortFree(m_buffer);
        // Rounds up to whole steps: 5620 bytes become 20480, 25000 become 40960.
        m_bufferSize = int32_t((need + kBufferStep - 1) / kBufferStep * kBufferStep);
        m_buffer = static_cast<uint8_t*>(FontPortAlloc(uint32_t(m_bufferSize)));
        if (m_buffer == nullptr) {
            // With the size back at 0 the next glyph allocates again rather than taking the null
            // buffer for a large enough one.
            m_bufferSize = 0;
            throw CsException(FONT_ERR_GENERAL);
        }
    }
    // The counters attached and segCount and the fitted values rely on this zero fill, as nothing
    // else initialises them. Links and references need -1 instead, because 0 is a valid point or
    // edge, and are set explicitly later.
    FontPortMemSet(m_buffer, 0, uint32_t(need));
    uint8_t* at = m_buffer;
    w.stems = reinterpret_cast<HStem*>(at);
    // The strides here repeat those in `need`. The arrays are indexed by the true record size,
    // which the static assertions keep at or below the stride, so each array stays inside its
    // region.
    at += 60 * w.nStems + 2 * 960;
    w.points = reinterpret_cast<HPoint*>(at);
    at += 164 * w.nPoints;
    for (int32_t d = 0; d < 2; ++d) {
        // Each list is preceded by 8 bytes, and direction 1 follows direction 0 directly. With 5
        // stems, 3 of them horizontal, list A starts at bytes 8 and 20, list B at 36 and 48, and
        // the contour records at 56.
        w.listA[d] = reinterpret_cast<int32_t*>(at + 8 + 4 * (d == 0 ? 0 : w.counts[0]));
        w.listB[d] = reinterpret_cast<int32_t*>(at + 16 + 4 * w.nStems + 4 * (d == 0 ? 0 : w.counts[0]));
    }
    at += 16 + 8 * w.nStems;
    w.contours = reinterpret_cast<HContour*>(at);
}

// Stem records: both edges from the hint record (a ghost stem has one virtual edge).
void CgHintingScaler::MakeStems(CgHintWork& w, const CgStemHints& hints, uint8_t startActive)
{
    for (int32_t i = 0; i < w.nStems; ++i) {
        HStem& s = w.stems[i];
        const CgStem& st = hints.stems[i];
        s.index = int16_t(i);
        s.partner = 255;
        s.active = startActive;
        s.dir = i < w.counts[0] ? 0 : 1;
        s.extentMin = INT32_MAX;
        s.extentMax = INT32_MIN;
        // A negative width marks a ghost stem. Both of its edges get the same design position, so
        // Collapsed holds for it and FitStems snaps it as a single line.
        const bool ghost = st.width < 0;
        s.edge[0].design = st.position;
        s.edge[1].design = ghost ? st.position : int32_t(int64_t(st.position) + st.width);
        // Of a ghost just one edge is real: the lower one for CG_GHOST_BOTTOM, the upper one for
        // other negative widths.
        s.edge[0].flags = ghost && st.width != CG_GHOST_BOTTOM ? kEdgeVirtual : 0;
        s.edge[1].flags = kEdgeUpper | (st.width == CG_GHOST_BOTTOM ? kEdgeVirtual : 0);
        for (HEdge& e : s.edge) {
            e.segFirst = -1;
            e.stem = int16_t(i);
        }
    }
}

// Stem lists per direction: A by lower edge (ties by upper), B by upper edge (stable).
void CgHintingScaler::SortStemLists(CgHintWork& w)
{
    for (int32_t d = 0; d < 2; ++d) {
        int32_t* a = w.listA[d];
        int32_t* b = w.listB[d];
        const int32_t n = w.counts[d];
        for (int32_t i = 0; i < n; ++i)
            a[i] = (d == 0 ? 0 : w.counts[0]) + i;
        // Packs both edges into one number for the comparison: the lower edge in the high 32 bits,
        // the upper one shifted into 0..2^32-1 so that it cannot disturb the high part. Stem (640,
        // 1920) thus sorts before (640, 2560), and both before (704, 800).
        auto lowerUpper = [&](int32_t s) {
            return int64_t(w.stems[s].edge[0].design) * 0x100000000LL +
                   (int64_t(w.stems[s].edge[1].design) + 0x80000000LL);
        };
        // Bubble sort that swaps on strictly greater keys, which leaves equal stems in the order
        // of the hint record.
        for (int32_t i = n - 1; i >= 1; --i) {
            for (int32_t j = 0; j < i; ++j) {
                if (lowerUpper(a[j]) > lowerUpper(a[j + 1])) std::swap(a[j], a[j + 1]);
            }
        }
        // Starting from the sorted list A makes stems with equal upper edges appear in list B by
        // their lower edges.
        for (int32_t i = 0; i < n; ++i)
            b[i] = a[i];
        for (int32_t i = n - 1; i >= 1; --i) {
            for (int32_t j = 0; j < i; ++j) {
                if (w.stems[b[j]].edge[1].design > w.stems[b[j + 1]].edge[1].design) std::swap(b[j], b[j + 1]);
            }
        }
    }
}

// Point records, with the masks that take effect before each point, and their places in the
// stem lists.
void CgHintingScaler::MakePoints(CgHintWork& w, const CgGlyphList& outline, const CgStemHints& hints, int32_t mask)
{
    const int32_t nMasks = hints.masks.GetCount();
    int32_t p = 0, element = 0;
    for (int32_t c = 0; c < w.nContours; ++c) {
        HContour& hc = w.contours[c];
        const int32_t n = int32_t(outline.GetContourSize(uint32_t(c)));
        hc.points = n > 0 ? n - 1 : 0;
        hc.first = p;
        // Elements and points are counted separately; the element counter moves on by the full
        // contour size, closing element included.
        hc.element = element;
        hc.ringFirst[0] = hc.ringFirst[1] = hc.ringLast[0] = hc.ringLast[1] = -1;
        for (int32_t k = 0; k < hc.points; ++k, ++p) {
            // A mask counts from the element it names onwards. Several may fall due at one point,
            // and as each rewrites the flags of all stems, the last one wins. A mask placed behind
            // the last point of a contour is picked up at the first point of a later one.
            while (mask < nMasks) {
                const CgHintMask& m = hints.masks.Mask(mask);
                if (!(m.contour < c || (m.contour == c && m.element <= k))) break;
                // Bits run from the most significant end: stem 10 is found in byte 1, bit 5.
                for (int32_t i = 0; i < w.nStems; ++i)
                    w.stems[i].active = (m.mask[i / 8] >> (7 - i % 8)) & 1;
                ++mask;
            }
            HPoint& hp = w.points[p];
            hp.contour = int16_t(c);
            hp.index = int16_t(k);
            const ClPoint pt = EndOf(outline, element + k);
            for (int32_t d = 0; d < 2; ++d) {
                HPointDir& pd = hp.dir[d];
                pd.design = Coord(pt, d);
                // Design times size over units per em: with 1000 units per em and size 16, a
                // coordinate of 32000 (500 font units) becomes 512, which is 8 pixels.
                pd.scaled = ClMulDiv(pd.design, Size(d), m_unitsPerEm);
                pd.state = kFree;
                pd.ref[0] = pd.ref[1] = pd.ringNext = -1;
                pd.nbr[0] = pd.nbr[1] = pd.segNext = -1;
                const int32_t n2 = w.counts[d];
                // Number of list entries whose edge lies below c (or at it, with `orEqual`).
                auto below = [&](bool listA, bool orEqual) {
                    // Binary search over a sorted list. With lower edges 10, 20, 20, 30 and a
                    // point at 20 it returns 3 with orEqual and 1 without, so idx[0] is 2 and
                    // idx[1] is 1. For a point at 15 both counts are 1, which gives 0 and 1.
                    int32_t lo = 0, hi = n2;
                    while (lo < hi) {
                        const int32_t mid = (lo + hi) / 2;
                        const int32_t e = listA ? w.InA(d, mid).edge[0].design : w.InB(d, mid).edge[1].design;
                        if (e < pd.design || (orEqual && e == pd.design))
                            lo = mid + 1;
                        else
                            hi = mid;
                    }
                    return lo;
                };
                // The last edge not above c and the first at or above it (equal runs on both sides).
                pd.idx[0] = int16_t(below(true, true) - 1);
                pd.idx[1] = int16_t(below(true, false));
                pd.idx[2] = int16_t(below(false, true) - 1);
                pd.idx[3] = int16_t(below(false, false));
                for (int32_t q = 0; q < 4; ++q) {
                    const bool useA = q < 2;
                    const int32_t step = q % 2 == 0 ? -1 : 1;
                    int32_t pos = pd.idx[q];
                    // Walks away from the point past the stems the current mask turns off:
                    // downwards for even entries, upwards for odd ones. Leaving the list on either
                    // side is stored as -1.
                    while (pos >= 0 && pos < n2 && !(useA ? w.InA(d, pos) : w.InB(d, pos)).active)
                        pos += step;
                    // Saved now because the next mask overwrites the active flags, and the later
                    // stages need the stems that applied at this very point.
                    pd.nearest[q] = int16_t(pos >= 0 && pos < n2 ? pos : -1);
                }
            }
        }
        element += n;
    }
}

// Classification: element kinds, curve handles, the sign of travel per axis and the turn flags.
void CgHintingScaler::Classify(CgHintWork& w, const CgGlyphList& outline)
{
    for (int32_t c = 0; c < w.nContours; ++c) {
        const HContour& hc = w.contours[c];
        for (int32_t k = 0; k < hc.points; ++k) {
            HPoint& hp = w.points[hc.first + k];
            const ClPoint pt = EndOf(outline, hc.element + k);
            const ClPoint prev = EndOf(outline, hc.element + (k == 0 ? hc.points - 1 : k - 1));
            const ClPoint next = EndOf(outline, hc.element + (k + 1 == hc.points ? 0 : k + 1));
            // Element 0 is the start of the contour and draws nothing, so the segment arriving at
            // point 0 is the closing element, at index hc.points. The same element is the one
            // leaving the last point.
            const CgGlyphElement& in = outline.At(uint32_t(hc.element + (k == 0 ? hc.points : k)));
            const CgGlyphElement& out = outline.At(uint32_t(hc.element + k + 1));
            hp.kindIn = uint8_t(in.type);
            hp.kindOut = uint8_t(out.type);
            ClPoint hin = prev, hout = next;
            bool curveHandle = false;
            if (in.type == CG_CUBIC_TO || in.type == CG_QUAD_TO) {
                const ClPoint c2 = {in.c2x, in.c2y}, c1 = {in.c1x, in.c1y};
                // The control point nearest to the point gives the tangent. If it lies on the
                // point it has no direction, so the farther one of a cubic is tried, and failing
                // that the previous point set above stays. The outgoing side below mirrors this.
                const ClPoint near = in.type == CG_CUBIC_TO ? c2 : c1;
                if (!Same(near, pt))
                    hin = near, curveHandle = true;
                else if (in.type == CG_CUBIC_TO && !Same(c1, pt))
                    hin = c1, curveHandle = true;
            }
            if (out.type == CG_CUBIC_TO || out.type == CG_QUAD_TO) {
                const ClPoint c1 = {out.c1x, out.c1y}, c2 = {out.c2x, out.c2y};
                if (!Same(c1, pt))
                    hout = c1, curveHandle = true;
                else if (out.type == CG_CUBIC_TO && !Same(c2, pt))
                    hout = c2, curveHandle = true;
            }
            hp.handleIn = hin;
            hp.handleOut = hout;
            int64_t ix = int64_t(pt.x) - hin.x, iy = int64_t(pt.y) - hin.y;
            int64_t ox = int64_t(hout.x) - pt.x, oy = int64_t(hout.y) - pt.y;
            // Snapping comes before the travel and parallel tests, so a tangent a few degrees off
            // level counts as exactly horizontal.
            Snap(ix, iy);
            Snap(ox, oy);
            hp.travel[0] = int8_t(Travel(ix, ox));
            hp.travel[1] = int8_t(Travel(iy, oy));
            // Cross product of the two tangents. It is also 0 when they run in opposite
            // directions, not just when the outline passes straight through.
            const bool parallel = ix * oy == iy * ox; // no overflow: the components are below 2^33
            if (parallel && curveHandle) {
                // In both branches bit 1 makes the point a candidate for horizontal edges and bit
                // 2 one for vertical edges; AttachToEdges reads these two. A smooth curve point
                // gets a bit when its tangent is level or upright, a slanted one gets neither.
                hp.flags = iy == 0 ? 0x8001 : ix == 0 ? 0x8002 : 0x8000;
            } else {
                // For a corner, a coordinate that does not keep moving the same way on both sides
                // marks an extreme or a flat stretch. Arriving to the right and leaving upwards
                // shares neither x nor y and gets both bits; a corner that keeps moving in both
                // coordinates gets 32 and neither bit.
                const bool xShared = (ix > 0 && ox > 0) || (ix < 0 && ox < 0);
                const bool yShared = (iy > 0 && oy > 0) || (iy < 0 && oy < 0);
                hp.flags = !xShared && !yShared ? 19 : uint16_t(32 + (xShared ? 0 : 2) + (yShared ? 0 : 1));
            }
        }
    }
}

// [attach] ---------------------------------------------------------------------------------------

// Extreme points onto the stem edges of direction d: on an edge, or near one when a neighbour
// or the other direction confirms it.
void CgHintingScaler::AttachToEdges(CgHintWork& w, int32_t d)
{
    for (int32_t c = 0; c < w.nContours; ++c) {
        HContour& hc = w.contours[c];
        for (int32_t k = 0; k < hc.points; ++k) {
            HPoint& hp = w.points[hc.first + k];
            HPointDir& pd = hp.dir[d];
            if (pd.state <= kDetached) continue;
            const bool otherAttached = hp.dir[1 - d].state <= kNearEdgeLost;
            if (!otherAttached && !(hp.flags & (d == 0 ? 1 : 2))) continue;
            // Travel along the edge, not across it: x for horizontal stems, y for vertical ones.
            const int32_t t = hp.travel[d == 0 ? 0 : 1];
            if (t == 0) continue;
            // The travel sign tells which side of a stem the point can lie on. With the fill to
            // the left of the path, the bottom of a shape runs to the right and belongs to a lower
            // edge, while its left side runs downwards. List A holds those edges, list B the
            // opposite ones.
            const bool useA = d == 0 ? t > 0 : t < 0;
            const int32_t lo = pd.nearest[useA ? 0 : 2], hi = pd.nearest[useA ? 1 : 3];
            auto stemAt = [&](int32_t pos) { return useA ? w.listA[d][pos] : w.listB[d][pos]; };
            const int32_t side = useA ? 0 : 1;
            // Both searches end on the same stem only if a single active edge lies exactly at the
            // point. Two active stems sharing that position give different results, and the point
            // then goes through the tolerance test and needs confirmation.
            if (lo >= 0 && hi >= 0 && stemAt(lo) == stemAt(hi) &&
                !(w.stems[stemAt(lo)].edge[side].flags & kEdgeVirtual)) {
                pd.state = kOnEdge;
                pd.ref[0] = int16_t(stemAt(lo) * 2 + side);
                ++w.Edge(pd.ref[0]).attached;
                ++hc.attached[d];
                continue;
            }
            // The edge below is tried first and taken if it is within tolerance, even when the one
            // above is closer.
            for (int32_t cand : {lo, hi}) {
                if (cand < 0) continue;
                const HEdge& e = w.stems[stemAt(cand)].edge[side];
                if (!(e.flags & kEdgeVirtual) && Abs64(int64_t(e.design) - pd.design) <= m_snapTolerance) {
                    pd.state = kProvisional;
                    pd.ref[0] = int16_t(stemAt(cand) * 2 + side);
                    break;
                }
            }
        }
        // A second pass, because the confirmation looks at the next point as well, whose state is
        // known only after the first pass has covered the contour.
        for (int32_t k = 0; k < hc.points; ++k) {
            HPoint& hp = w.points[hc.first + k];
            HPointDir& pd = hp.dir[d];
            if (pd.state != kProvisional) continue;
            const HPointDir& pv = w.points[hc.first + (k == 0 ? hc.points - 1 : k - 1)].dir[d];
            const HPointDir& nx = w.points[hc.first + (k + 1 == hc.points ? 0 : k + 1)].dir[d];
            // A neighbour that is itself provisional counts too, so two adjacent points near the
            // same edge confirm each other. An isolated near point needs to be attached in the
            // other direction.
            const bool confirmed = hp.dir[1 - d].state <= kNearEdgeLost ||
                                   (pv.state != kFree && pv.ref[0] == pd.ref[0]) ||
                                   (nx.state != kFree && nx.ref[0] == pd.ref[0]);
            if (confirmed) {
                pd.state = kNearEdge;
                // Counted on confirmation, not when the candidate was found, so that a rejected
                // point leaves no trace in the totals.
                ++w.Edge(pd.ref[0]).attached;
                ++hc.attached[d];
            } else {
                pd.state = kFree;
                pd.ref[0] = -1;
            }
        }
    }
}

// Segments along the edges, sorted by start then end.
void CgHintingScaler::BuildSegments(CgHintWork& w, int32_t d)
{
    for (int32_t c = 0; c < w.nContours; ++c) {
        const HContour& hc = w.contours[c];
        for (int32_t k = 0; k < hc.points; ++k) {
            HPoint& hp = w.points[hc.first + k];
            HPointDir& pd = hp.dir[d];
            if (pd.state > kNearEdge) continue;
            const int32_t pi = hc.first + k;
            const HPoint& pv = w.points[hc.first + (k == 0 ? hc.points - 1 : k - 1)];
            const int32_t own = d == 0 ? hp.dir[1].design : hp.dir[0].design;
            // A segment belongs to the point at its end and reaches back to the previous point if
            // that lies on the same edge. Points at 100 and 400 on one edge give 100..100 for the
            // first and 100..400 for the second.
            const int32_t from = pv.dir[d].state <= kNearEdge && pv.dir[d].ref[0] == pd.ref[0]
                                     ? (d == 0 ? pv.dir[1].design : pv.dir[0].design)
                                     : own;
            int32_t s0 = from < own ? from : own, s1 = from < own ? own : from;
            // Handles running along the edge widen the segment.
            for (const ClPoint* h : {&hp.handleIn, &hp.handleOut}) {
                // For a straight element the handle is just the neighbouring point and must not
                // widen the segment. The test relies on the curve types being numbered from
                // CG_CUBIC_TO upwards.
                const bool curve = (h == &hp.handleIn ? hp.kindIn : hp.kindOut) >= CG_CUBIC_TO;
                if (curve && Abs64(int64_t(Coord(*h, d)) - pd.design) <= m_snapTolerance) {
                    const int32_t a = Along(*h, d);
                    s0 = a < s0 ? a : s0;
                    s1 = a > s1 ? a : s1;
                }
            }
            pd.segStart = s0;
            pd.segEnd = s1;
            HEdge& e = w.Edge(pd.ref[0]);
            // Holding the address of the link rather than a point lets insertion at the head and
            // in the middle work the same way.
            int16_t* link = &e.segFirst;
            while (*link != -1) {
                const HPointDir& o = w.points[*link].dir[d];
                if (o.segStart > s0 || (o.segStart == s0 && o.segEnd > s1)) break;
                link = &w.points[*link].dir[d].segNext;
            }
            pd.segNext = *link;
            *link = int16_t(pi);
            ++e.segCount;
        }
    }
}

// Segments without a partner across their stem go: clusters of segments on one edge that face
// none on the other, and every segment of a stem with segments on one edge only.
void CgHintingScaler::DropLonelySegments(CgHintWork& w, int32_t d)
{
    const int32_t n2 = w.counts[d];
    // A zone set outside the table falls back to set 0.
    const uint32_t zone = m_cachedSet >= 0 && m_cachedSet < kMaxZonePairs ? uint32_t(m_cachedSet) : 0;
    // Gap tolerance in design units: one and a half times the table's width for this direction.
    const int64_t t = int64_t(m_widths[zone][d]) * 3 / 2;
    // Unlinks the segment and marks the point as lost, but leaves ref[0] and the attached counts
    // alone. Whether the point may keep the edge is decided in the loop at the end, once the
    // segment counts are final.
    auto drop = [&](HEdge& e, int16_t pi) { // the segment goes; its point keeps the edge
        int16_t* link = &e.segFirst;
        while (*link != -1 && *link != pi)
            link = &w.points[*link].dir[d].segNext;
        if (*link == pi) {
            *link = w.points[pi].dir[d].segNext;
            --e.segCount;
        }
        HPointDir& pd = w.points[pi].dir[d];
        pd.state = pd.state == kOnEdge ? kOnEdgeLost : kNearEdgeLost;
    };
    for (int32_t pos = 0; pos < n2; ++pos) {
        HStem& s = w.InA(d, pos);
        HEdge& lower = s.edge[0];
        HEdge& upper = s.edge[1];
        // This takes in ghost stems, since nothing attaches to their virtual edge. After the loop
        // the edge has no segments at all, so its points keep it as lost ones and still take its
        // fitted position.
        if ((lower.segCount == 0) != (upper.segCount == 0)) {
            HEdge& e = lower.segCount != 0 ? lower : upper;
            while (e.segFirst != -1)
                drop(e, e.segFirst);
            continue;
        }
        if (lower.segCount == 0) continue;
        // Clusters: runs of segments whose gaps stay within t.
        struct Cluster {
            int16_t first, last;
            int32_t start, end;
            bool faces;
        };
        Cluster lc[64], uc[64];
        int32_t nl = 0, nu = 0;
        // At most 64 clusters per edge are told apart; further ones join the last.
        auto collect = [&](HEdge& e, Cluster* out, int32_t& n) {
            Cluster all[256];
            int32_t m = 0;
            for (int16_t q = e.segFirst; q != -1; q = w.points[q].dir[d].segNext) {
                const HPointDir& pd = w.points[q].dir[d];
                // The list is sorted by start, so comparing with the latest cluster is enough.
                // With t = 96, the segments 0..200, 250..400 and 600..700 form 0..400 and
                // 600..700: the gap of 50 is bridged, the one of 200 is not. Once 256 clusters
                // exist, further segments join the last.
                if (m > 0 && (int64_t(pd.segStart) - all[m - 1].end <= t || m == 256)) {
                    all[m - 1].last = q;
                    // Takes the larger end, because a short segment that starts later may end
                    // inside the cluster.
                    all[m - 1].end = pd.segEnd > all[m - 1].end ? pd.segEnd : all[m - 1].end;
                } else {
                    all[m++] = Cluster{q, q, pd.segStart, pd.segEnd, false};
                }
            }
            n = 0;
            for (int32_t i = 0; i < m; ++i) {
                if (n < 64)
                    out[n++] = all[i];
                else
                    out[63].end = all[i].end > out[63].end ? all[i].end : out[63].end, out[63].last = all[i].last;
            }
        };
        collect(lower, lc, nl);
        collect(upper, uc, nu);
        for (int32_t i = 0; i < nl; ++i) {
            for (int32_t j = 0; j < nu; ++j) {
                // Clusters face each other when they overlap along the edges or lie no more than t
                // apart.
                if (int64_t(lc[i].end) < int64_t(uc[j].start) - t || int64_t(uc[j].end) < int64_t(lc[i].start) - t)
                    continue;
                lc[i].faces = uc[j].faces = true;
                // The stem's extent becomes the union of the facing clusters. FindNeighbourEdges
                // uses it to decide beside which points the stem lies.
                const int32_t lo = lc[i].start < uc[j].start ? lc[i].start : uc[j].start;
                const int32_t hi = lc[i].end > uc[j].end ? lc[i].end : uc[j].end;
                s.extentMin = lo < s.extentMin ? lo : s.extentMin;
                s.extentMax = hi > s.extentMax ? hi : s.extentMax;
            }
        }
        auto removeLonely = [&](HEdge& e, Cluster* cl, int32_t n) {
            for (int32_t i = 0; i < n; ++i) {
                if (cl[i].faces) continue;
                // The cluster's members run from first to last along the edge's list.
                int16_t q = cl[i].first;
                for (;;) {
                    const int16_t next = w.points[q].dir[d].segNext;
                    const bool end = q == cl[i].last;
                    drop(e, q);
                    if (end || next == -1) break;
                    q = next;
                }
            }
        };
        removeLonely(lower, lc, nl);
        removeLonely(upper, uc, nu);
    }
    for (int32_t q = 0; q < w.nPoints; ++q) {
        HPointDir& pd = w.points[q].dir[d];
        // A lost point gives up its edge if other segments still hold that edge; if none are left,
        // it stays. The counts go down with it so that FitStems can recognise an edge without
        // points.
        if ((pd.state == kOnEdgeLost || pd.state == kNearEdgeLost) && w.Edge(pd.ref[0]).segCount > 0) {
            --w.Edge(pd.ref[0]).attached;
            --w.contours[w.points[q].contour].attached[d];
            pd.state = kDetached;
            pd.ref[0] = -1;
        }
    }
}

// Proximity: free points onto an edge within one font unit.
void CgHintingScaler::AttachByProximity(CgHintWork& w, int32_t d)
{
    for (int32_t q = 0; q < w.nPoints; ++q) {
        HPointDir& pd = w.points[q].dir[d];
        // Detached points are left out on purpose of the state test: they had an edge and lost it
        // to segments with a counterpart.
        if (pd.state != kFree) continue;
        for (int32_t which = 0; which < 4 && pd.state == kFree; ++which) {
            const int32_t pos = pd.nearest[which];
            if (pos < 0) continue;
            const int32_t si = which < 2 ? w.listA[d][pos] : w.listB[d][pos];
            HStem& s = w.stems[si];
            // Stems that kept a segment are passed over, as are those with a virtual upper edge. A
            // ghost with a virtual lower edge remains, and its upper edge can be taken.
            if (s.edge[0].segCount != 0 || s.edge[1].segCount != 0 || (s.edge[1].flags & kEdgeVirtual)) continue;
            for (int32_t side = 0; side < 2; ++side) {
                HEdge& e = s.edge[side];
                // 64 is one font unit in design coordinates. The lower edge is tried first, so in
                // a stem thin enough for both to qualify it wins.
                if ((e.flags & kEdgeVirtual) || Abs64(int64_t(e.design) - pd.design) > 64) continue;
                // The point gets a "lost" state because it owns no segment; it follows the edge
                // without being part of its list.
                pd.state = e.design == pd.design ? kOnEdgeLost : kNearEdgeLost;
                pd.ref[0] = int16_t(si * 2 + side);
                ++e.attached;
                ++w.contours[w.points[q].contour].attached[d];
                break;
            }
        }
    }
}

// Rings of the attached points of every contour.
void CgHintingScaler::LinkRings(CgHintWork& w, int32_t d)
{
    for (int32_t c = 0; c < w.nContours; ++c) {
        HContour& hc = w.contours[c];
        for (int32_t k = 0; k < hc.points; ++k) {
            const int16_t q = int16_t(hc.first + k);
            HPointDir& pd = w.points[q].dir[d];
            if (pd.state > kNearEdgeLost) continue;
            if (hc.ringFirst[d] == -1)
                hc.ringFirst[d] = q;
            else
                w.points[hc.ringLast[d]].dir[d].ringNext = q;
            hc.ringLast[d] = q;
        }
        // Closes the ring: attached points 3, 7 and 9 link 3 to 7 to 9 and back to 3.
        // FindReferences depends on this for the points before the first and after the last
        // attached one.
        if (hc.ringLast[d] != -1) w.points[hc.ringLast[d]].dir[d].ringNext = hc.ringFirst[d];
    }
}

// [fit] ------------------------------------------------------------------------------------------

namespace {

// Length of the overlap of two intervals (0 when apart).
int64_t Overlap(int64_t a1, int64_t a2, int64_t b1, int64_t b2)
{
    const int64_t lo = a1 > b1 ? a1 : b1, hi = a2 < b2 ? a2 : b2;
    return hi > lo ? hi - lo : 0;
}

// Shifts the whole stem so that its fitted width survives; MoveTopTo does the same from the other
// edge.
void MoveBottomTo(HStem& s, int32_t bottom)
{
    const int32_t width = s.edge[1].fitted - s.edge[0].fitted;
    s.edge[0].fitted = bottom;
    s.edge[1].fitted = bottom + width;
}

void MoveTopTo(HStem& s, int32_t top)
{
    const int32_t width = s.edge[1].fitted - s.edge[0].fitted;
    s.edge[1].fitted = top;
    s.edge[0].fitted = top - width;
}

// True for ghosts and for stems that FitStems reduced to one line, since it tests the design edges
// and not the fitted ones.
bool Collapsed(const HStem& s) { return s.edge[0].design == s.edge[1].design; }

} // namespace

// Needs a successful Prepare and comes before PlacePoints. For each direction it grids the stems
// one by one, then looks for overlaps by design position, and finally either repairs pairs or
// checks the fitted stems for crowding.
void CgHintingScaler::FitStems()
{
    CgHintWork& w = *m_work;
    const int32_t upem = m_unitsPerEm;
    for (int32_t d = 0; d < 2; ++d) {
        const int32_t s = Size(d);
        const CgGrid& pg = m_positionGrid[d];
        const CgGrid& wg = m_widthGrid[d];
        auto scale = [&](int64_t v) { return upem == 0 ? 0 : int32_t(int64_t(int32_t(v * s)) / upem); };
        const int32_t n = w.counts[d];
        // each stem onto the grid: an edge without points collapses onto the other; a stem with
        // segments on both edges takes the standard width when close to it, centred
        for (int32_t pos = 0; pos < n; ++pos) {
            HStem& st = w.InA(d, pos);
            HEdge& lo = st.edge[0];
            HEdge& hi = st.edge[1];
            // Writes the design position too, so later stages see the stem as a single line. If
            // neither edge has points, the lower one moves to the upper and the second test then
            // changes nothing but the flag.
            if (lo.attached == 0 && !(lo.flags & kEdgeVirtual)) {
                lo.flags |= kEdgeVirtual;
                lo.design = hi.design;
            }
            if (hi.attached == 0 && !(hi.flags & kEdgeVirtual)) {
                hi.flags |= kEdgeVirtual;
                hi.design = lo.design;
            }
            if (Collapsed(st)) {
                lo.fitted = hi.fitted = pg.Snap(scale(lo.design));
            } else if (lo.segCount > 0 && hi.segCount > 0) {
                const int64_t span = int64_t(hi.design) - lo.design;
                const int32_t u = scale(span);
                // Near the standard width, stems take its rounded value so that they come out
                // equally thick; others are rounded on their own. The next line keeps a stem at
                // least one grid unit wide.
                int32_t width = Abs64(int64_t(m_scaledWidth[d]) - u) > wg.half ? wg.Snap(u) : m_roundedWidth[d];
                width = width < wg.unit ? wg.unit : width;
                // Rounds the lower edge so that the stem stays centred on its scaled middle. With
                // half = 32, a mask clearing the low six bits, middle 300 and width 128: 300 + 32
                // - 64 = 268 becomes 256, and the upper edge lands on 384. The unsigned sums keep
                // wrap-around defined.
                lo.fitted = int32_t((uint32_t(scale(lo.design + span / 2)) + uint32_t(pg.half) - uint32_t(width / 2)) &
                                    uint32_t(pg.mask));
                hi.fitted = lo.fitted + width;
            } else {
                // At least one edge has no segment here, so no width is imposed and the edges are
                // rounded independently.
                lo.fitted = pg.Snap(scale(lo.design));
                hi.fitted = pg.Snap(scale(hi.design));
            }
        }
        // overlaps, pairwise in list A order
        bool partners = false;
        for (int32_t i = 0; i < n; ++i) {
            HStem& f = w.InA(d, i);
            for (int32_t j = i + 1; j < n; ++j) {
                HStem& g = w.InA(d, j);
                const bool fc = Collapsed(f), gc = Collapsed(g);
                if (fc || gc) {
                    // A single line has no width to overlap with. It spoils the direction if the
                    // next stem in the list starts at the same position, or if it lies at or below
                    // the upper edge of an earlier stem.
                    if ((fc && j == i + 1 && f.edge[0].design == g.edge[0].design) ||
                        (gc && g.edge[0].design <= f.edge[1].design))
                        w.clean[d] = 0;
                    continue;
                }
                const int32_t r = Relation(f.edge[0].design, f.edge[1].design, g.edge[0].design, g.edge[1].design);
                if (r == 6 || r == -6) continue;
                // Stems that merely touch make the direction unclean but do not become partners,
                // so neither is moved for it.
                if (r == 5) {
                    w.clean[d] = 0;
                    continue;
                }
                // List A is sorted by lower edge, and stems that still have two edges kept their
                // design positions, so reaching this means the order was broken.
                if (f.edge[0].design > g.edge[0].design) throw int(-1);
                w.clean[d] = 0;
                // The first overlap stores the other's position and a second one turns it into
                // 254, which excludes the stem from the repair below.
                f.partner = f.partner == 255 ? uint8_t(j) : 254;
                g.partner = g.partner == 255 ? uint8_t(i) : 254;
                partners = true;
            }
        }
        // partner pairs keep their design relation
        if (partners) {
            for (int32_t i = 0; i < n; ++i) {
                HStem& f = w.InA(d, i);
                // Keeps pairs that overlap each other and nobody else, and takes each once, from
                // its earlier member. If one stem overlaps two others it holds 254, and none of
                // the three is moved on its account.
                if (f.partner >= 254 || f.partner <= i || w.InA(d, f.partner).partner != i) continue;
                HStem& g = w.InA(d, f.partner);
                const int32_t t = Relation(f.edge[0].design, f.edge[1].design, g.edge[0].design, g.edge[1].design);
                const int32_t b = Relation(f.edge[0].fitted, f.edge[1].fitted, g.edge[0].fitted, g.edge[1].fitted);
                if (f.edge[0].design > g.edge[0].design || t == 6 || t == -6) throw int(-1);
                // t is the relation in the design, b the one after rounding. The branches below
                // act when rounding brought about one of the listed relations; other differences
                // are left alone.
                if (b == t) continue;
                auto in = [&](int32_t v, std::initializer_list<int32_t> set) {
                    for (int32_t x : set)
                        if (x == v) return true;
                    return false;
                };
                // The stems share their lower edge in the design with f the taller one, but
                // rounding pulled the lower edges apart; g moves back onto f.
                if (t == 1 && in(b, {2, 3, -5, -4})) {
                    MoveBottomTo(g, f.edge[0].fitted);
                } else if (t == 2 && in(b, {4, 5})) {
                    // g lies inside f in the design. If it now sticks out at the top, the upper
                    // edges are aligned; the next branch aligns the lower ones if it sticks out at
                    // the bottom.
                    MoveTopTo(g, f.edge[1].fitted);
                } else if (t == 2 && in(b, {-5, -4})) {
                    MoveBottomTo(g, f.edge[0].fitted);
                } else if (t == 3 && in(b, {1, 2, 4, 5})) {
                    MoveTopTo(g, f.edge[1].fitted);
                } else if (t == -1 && in(b, {4, 5, -3, -2})) {
                    // Shared lower edge with g the taller stem: the shorter one, here f, is the
                    // one that moves.
                    MoveBottomTo(f, g.edge[0].fitted);
                } else if (t == 4 && in(b, {5, 6})) {
                    // A partial overlap that rounding opened up. The design overlap, doubled to
                    // avoid halves, picks the new relation. With f = 0..100: g = 40..140 overlaps
                    // by 60, and 120 >= 100 means shared lower edges; g = 80..200 gives 40 < 120,
                    // so they touch; g = 60..120 gives 80, not below 60, so they share upper
                    // edges.
                    const int64_t dd = 2 * (int64_t(f.edge[1].design) - g.edge[0].design);
                    const int64_t fh = int64_t(f.edge[1].design) - f.edge[0].design;
                    const int64_t gh = int64_t(g.edge[1].design) - g.edge[0].design;
                    const int32_t target = dd >= fh ? 1 : dd < gh ? 5 : 3;
                    if (target == b) continue;
                    const int64_t of =
                        Overlap(f.edge[0].fitted, f.edge[1].fitted, scale(f.edge[0].design), scale(f.edge[1].design));
                    const int64_t og =
                        Overlap(g.edge[0].fitted, g.edge[1].fitted, scale(g.edge[0].design), scale(g.edge[1].design));
                    // The stem that covers less of its own scaled design position was displaced
                    // more by rounding, so it is the one to move. On a tie g moves.
                    const bool moveF = of < og;
                    HStem& m = moveF ? f : g;
                    const HStem& o = moveF ? g : f;
                    if (target == 1)
                        MoveBottomTo(m, o.edge[0].fitted);
                    else if (target == 3)
                        MoveTopTo(m, o.edge[1].fitted);
                    else if (moveF)
                        MoveTopTo(f, g.edge[0].fitted);
                    else
                        MoveBottomTo(g, f.edge[1].fitted);
                }
            }
        } else {
            // stems whose fitted edges reach each other spoil the direction
            for (int32_t i = 0; i < n; ++i) {
                for (int32_t j = i + 1; j < n; ++j) {
                    // Without design overlaps, rounding alone can still make stems meet: a fitted
                    // upper edge of 128 and a next lower edge of 128 already count. The stems stay
                    // where they are, and FindReferences switches to its ring method.
                    if (w.InA(d, i).edge[1].fitted >= w.InA(d, j).edge[0].fitted) w.clean[d] = 0;
                }
            }
        }
    }
}

// [place] ----------------------------------------------------------------------------------------

namespace {

struct HandleSettings {
    int32_t hs, vs, upem;
    int32_t handle, chord, parallel; // thresholds
};

// Subtracts in unsigned arithmetic, so an overflow wraps instead of being undefined.
int32_t Diff(int32_t a, int32_t b) { return int32_t(uint32_t(a) - uint32_t(b)); }

// k^2 / |d|^2 below the threshold: the handle runs nearly along the chord.
bool NearlyParallel(int64_t k, int64_t dd, int32_t threshold)
{
    // k is the cross product of chord and handle, so k^2 / |d|^2 is the squared distance of the
    // handle's end from the chord's line. Chord (100, 0) and handle (30, 2) give k = 200 and 40000
    // / 10000 = 4. The threshold is therefore a squared distance as well.
    if (Abs64(k) <= INT32_MAX && dd <= INT32_MAX)
        return ClInt64Div(ClMul32To64(int32_t(k), int32_t(k)), int32_t(dd), nullptr).Value() < threshold;
    // The integer path takes 32-bit operands; larger ones are compared in floating point,
    // multiplied out so that no division is needed.
    return static_cast<long double>(k) * k < static_cast<long double>(threshold) * dd;
}

// h * num / den per component; a failing division keeps the handle as it was.
ClPoint ScaleHandle(const ClPoint& h, int64_t num, int64_t den)
{
    // Factors beyond 32 bits and a zero divisor count as failures too and leave the handle alone.
    if (Abs64(num) > INT32_MAX || Abs64(den) > INT32_MAX || den == 0) return h;
    try {
        return ClPoint{ClMulDiv(h.x, int32_t(num), int32_t(den)), ClMulDiv(h.y, int32_t(num), int32_t(den))};
    } catch (const ClException&) {
        return h;
    }
}

// Control points of a cubic between the fitted anchors a0 and a1: the design handles scaled,
// collapsed when tiny, re-derived when fitting changed the chord, and kept from crossing an
// edge that both anchors stay behind.
void BuildHandles(CgHintWork& w, const HandleSettings& hs, const HPoint& a0, const HPoint& a1, const ClPoint& c1,
                  const ClPoint& c2, ClPoint* out1, ClPoint* out2)
{
    // Points are x, y while dir[] is y, x, hence the crossed indices.
    const ClPoint d0 = {a0.dir[1].design, a0.dir[0].design}, d1 = {a1.dir[1].design, a1.dir[0].design};
    const ClPoint f0 = {a0.dir[1].fitted, a0.dir[0].fitted}, f1 = {a1.dir[1].fitted, a1.dir[0].fitted};
    auto scale = [&](const ClPoint& v) {
        return ClPoint{ClMulDiv(v.x, hs.hs, hs.upem), ClMulDiv(v.y, hs.vs, hs.upem)};
    };
    // Handles are held relative to their own anchor, c1 to the first and c2 to the second. Added
    // to the fitted anchors later, they move along with them.
    ClPoint h1 = scale(ClPoint{Diff(c1.x, d0.x), Diff(c1.y, d0.y)});
    ClPoint h2 = scale(ClPoint{Diff(c2.x, d1.x), Diff(c2.y, d1.y)});
    // The corrections and the clamping apply up to size 128 in both axes. Above that the scaled
    // handles are attached to the fitted anchors as they are.
    const bool small = hs.hs <= 128 && hs.vs <= 128;
    if (small) {
        const bool col1 = int64_t(h1.x) * h1.x + int64_t(h1.y) * h1.y <= hs.handle;
        const bool col2 = int64_t(h2.x) * h2.x + int64_t(h2.y) * h2.y <= hs.handle;
        if (col1) h1 = ClPoint{0, 0};
        if (col2) h2 = ClPoint{0, 0};
        const ClPoint d = scale(ClPoint{Diff(d1.x, d0.x), Diff(d1.y, d0.y)});
        // How far fitting changed the vector from a0 to a1, compared with plain scaling. An equal
        // shift of both anchors cancels out and calls for no correction.
        const int64_t ex = (int64_t(f1.x) - f0.x) - (int64_t(a1.dir[1].scaled) - a0.dir[1].scaled);
        const int64_t ey = (int64_t(f1.y) - f0.y) - (int64_t(a1.dir[0].scaled) - a0.dir[0].scaled);
        const int64_t dd = int64_t(d.x) * d.x + int64_t(d.y) * d.y;
        if (ex * ex + ey * ey > hs.chord && dd > 0) {
            const int64_t dx2 = d.x + ex, dy2 = d.y + ey;
            const int64_t k1 = int64_t(d.y) * h1.x - int64_t(d.x) * h1.y;
            const int64_t k2 = int64_t(d.x) * h2.y - int64_t(d.y) * h2.x;
            const int64_t k1b = dy2 * h1.x - dx2 * h1.y;
            const int64_t k2b = dx2 * h2.y - dy2 * h2.x;
            const bool par1 = NearlyParallel(k1, dd, hs.parallel), par2 = NearlyParallel(k2, dd, hs.parallel);
            // The cross products have opposite sign conventions, so a negative product means that
            // both handles lie on the same side of the chord. This has to hold for the old and the
            // new chord, with neither handle running nearly along it.
            if (!par1 && !par2 && Sign(k1) * Sign(k2) < 0 && Sign(k1b) * Sign(k2b) < 0) {
                // Each handle is scaled by the other's ratio. The distance from an anchor to where
                // the two tangents meet is proportional to the cross product of the chord with the
                // opposite handle, so each handle keeps its share of that distance and its
                // direction. If the second cross product goes from 2000 to 2400, the first handle
                // (10, 20) becomes (12, 24).
                h1 = ScaleHandle(h1, k2b, k2);
                h2 = ScaleHandle(h2, k1b, k1);
            } else {
                // Otherwise both handles shrink by the new chord's projection onto the old one:
                // (100, 0) turned into (80, 0) gives 8000 / 10000. A longer or reversed chord
                // leaves them unchanged.
                const int64_t p = dx2 * d.x + dy2 * d.y;
                if (p > 0 && p < dd) {
                    if (!col1) h1 = ScaleHandle(h1, p, dd);
                    if (!col2) h2 = ScaleHandle(h2, p, dd);
                }
            }
        }
    }
    int64_t o1[2] = {int64_t(f0.y) + h1.y, int64_t(f0.x) + h1.x}; // per direction: y, x
    int64_t o2[2] = {int64_t(f1.y) + h2.y, int64_t(f1.x) + h2.x};
    if (small) {
        for (int32_t d = 0; d < 2; ++d) {
            const int32_t p0 = a0.dir[d].design, p1 = a1.dir[d].design;
            const int32_t q1 = d == 0 ? c1.y : c1.x, q2 = d == 0 ? c2.y : c2.x;
            const int32_t lo = p0 < p1 ? p0 : p1, hi = p0 < p1 ? p1 : p0;
            const int64_t g0 = a0.dir[d].fitted, g1 = a1.dir[d].fitted;
            // Where the design curve stays between its anchors in this coordinate, the fitted
            // control points may not overshoot the far anchor. With anchors at 0 and 64, a first
            // control point at 70 is pulled back to 64 and a second one at -3 to 0.
            if (q1 >= lo && q1 <= hi && q2 >= lo && q2 <= hi) {
                if (g1 >= g0) {
                    o1[d] = o1[d] > g1 ? g1 : o1[d];
                    o2[d] = o2[d] < g0 ? g0 : o2[d];
                } else {
                    o1[d] = o1[d] < g1 ? g1 : o1[d];
                    o2[d] = o2[d] > g0 ? g0 : o2[d];
                }
            }
            bool hasLow = false, hasHigh = false;
            int64_t low = 0, high = 0;
            const HPoint* anchors[2] = {&a0, &a1};
            const int32_t others[2] = {p1, p0};
            for (int32_t i = 0; i < 2; ++i) {
                const int32_t nb = anchors[i]->dir[d].nbr[0], na = anchors[i]->dir[d].nbr[1];
                // The edge lies below its own anchor already, so testing the other anchor ensures
                // that both are at or above it. Of two such edges the higher fitted one sets the
                // limit; the next test mirrors this for edges above.
                if (nb >= 0 && w.Edge(nb).design <= others[i] && (!hasLow || w.Edge(nb).fitted > low))
                    low = w.Edge(nb).fitted, hasLow = true;
                if (na >= 0 && w.Edge(na).design >= others[i] && (!hasHigh || w.Edge(na).fitted < high))
                    high = w.Edge(na).fitted, hasHigh = true;
            }
            for (int64_t* v : {&o1[d], &o2[d]}) {
                if (hasLow && *v < low) *v = low;
                // Applied after the lower limit, so the upper one prevails if fitting has brought
                // the two limits past each other.
                if (hasHigh && *v > high) *v = high;
            }
        }
    }
    *out1 = ClPoint{int32_t(o1[1]), int32_t(o1[0])};
    *out2 = ClPoint{int32_t(o2[1]), int32_t(o2[0])};
}

} // namespace

// Runs after Prepare and FitStems on the same glyph. Both directions are completed before anything
// is written, because a curve handle needs both fitted coordinates of its two anchors and their
// neighbour edges.
void CgHintingScaler::PlacePoints(CgGlyphList& source, CgGlyphList& target)
{
    CgHintWork& w = *m_work;
    for (int32_t d = 0; d < 2; ++d) {
        FindReferences(w, d);
        FindNeighbourEdges(w, d);
        FitPoints(w, d);
    }
    WriteElements(source, target);
}

// References of the points not on an edge: in a clean direction the nearest active edges below
// and above, else the edges of the ring neighbours around the point (split by an edge between).
void CgHintingScaler::FindReferences(CgHintWork& w, int32_t d)
{
    for (int32_t c = 0; c < w.nContours; ++c) {
        HContour& hc = w.contours[c];
        // Points before the first attached one lie, going round the contour, between the last and
        // the first, so the walk starts with that pair.
        int16_t prev = hc.ringLast[d], next = hc.ringFirst[d];
        // True for rings of two or more points; a single attached point links to itself.
        const bool ringOfTwo = hc.ringFirst[d] != -1 && w.points[hc.ringFirst[d]].dir[d].ringNext != hc.ringFirst[d];
        for (int32_t k = 0; k < hc.points; ++k) {
            const int16_t q = int16_t(hc.first + k);
            HPointDir& pd = w.points[q].dir[d];
            if (pd.state <= kNearEdgeLost) {
                prev = q;
                next = pd.ringNext;
                continue;
            }
            if (w.clean[d]) {
                // nearest active edges below and above: lower edges of list A, upper of list B
                int32_t below = -1, above = -1;
                // Merges the candidates of the two lists into the closest edge on each side. A
                // later candidate has to be strictly closer, so on a tie the lower edge from list
                // A stays.
                auto consider = [&](int32_t id, bool isBelow) {
                    if (id < 0) return;
                    int32_t& slot = isBelow ? below : above;
                    if (slot < 0 ||
                        (isBelow ? w.Edge(id).design > w.Edge(slot).design : w.Edge(id).design < w.Edge(slot).design))
                        slot = id;
                };
                if (pd.nearest[0] >= 0) consider(w.listA[d][pd.nearest[0]] * 2, true);
                if (pd.nearest[2] >= 0) consider(w.listB[d][pd.nearest[2]] * 2 + 1, true);
                if (pd.nearest[1] >= 0) consider(w.listA[d][pd.nearest[1]] * 2, false);
                if (pd.nearest[3] >= 0) consider(w.listB[d][pd.nearest[3]] * 2 + 1, false);
                // A point lying exactly on an edge may get the same edge for both sides; FitPoints
                // handles the zero interval. With no edge on either side the state stays as it was
                // and the neighbour edges decide.
                if (below >= 0 && above >= 0) {
                    pd.state = kBetween;
                    pd.ref[0] = int16_t(below), pd.ref[1] = int16_t(above);
                } else if (below >= 0 || above >= 0) {
                    pd.state = kOneRef;
                    pd.ref[0] = int16_t(below >= 0 ? below : above);
                }
                continue;
            }
            if (next == -1) continue; // no ring in this contour
            const int32_t ep = w.points[prev].dir[d].ref[0], en = w.points[next].dir[d].ref[0];
            // With one attached point, or with the same edge on both sides, there is no interval
            // to interpolate in.
            if (!ringOfTwo || ep == en) {
                pd.state = kOneRef;
                pd.ref[0] = int16_t(en);
                continue;
            }
            int32_t lo = ep, hi = en;
            if (w.Edge(lo).design > w.Edge(hi).design) std::swap(lo, hi);
            const int32_t cd = pd.design;
            // Outside the interval the point keeps its distance from the closer edge rather than
            // being extrapolated.
            if (cd < w.Edge(lo).design || cd > w.Edge(hi).design) {
                pd.state = kOneRef;
                pd.ref[0] = int16_t(cd > w.Edge(hi).design ? hi : lo);
                continue;
            }
            // An edge of the two stems lying between them splits the interval.
            int32_t split = -1;
            if ((lo & 1) && (hi & 1)) {
                const int32_t x = (hi & ~1);
                if (!(w.Edge(x).flags & kEdgeVirtual) && w.Edge(x).design > w.Edge(lo).design) split = x;
            } else if (!(lo & 1) && !(hi & 1)) {
                // Interpolating across a stem would mix its rounded width into the space beside
                // it. With the lower edges of two stems at 0 and 500 and the first one's upper
                // edge at 80, a point at 300 is placed between 80 and 500, one at 40 between 0 and
                // 80. The branch above does the same for two upper edges.
                const int32_t y = lo | 1;
                if (!(w.Edge(y).flags & kEdgeVirtual) && w.Edge(y).design < w.Edge(hi).design) split = y;
            }
            if (split >= 0) {
                if (cd <= w.Edge(split).design)
                    hi = split;
                else
                    lo = split;
            }
            pd.state = kBetween;
            pd.ref[0] = int16_t(lo), pd.ref[1] = int16_t(hi);
        }
    }
}

// Neighbour edges: of the stems whose extent covers the point, not its own, not virtual, the
// nearest upper edge below it and the nearest lower edge above it.
void CgHintingScaler::FindNeighbourEdges(CgHintWork& w, int32_t d)
{
    const int32_t n = w.counts[d];
    for (int32_t q = 0; q < w.nPoints; ++q) {
        HPoint& hp = w.points[q];
        HPointDir& pd = hp.dir[d];
        const int32_t along = hp.dir[1 - d].design;
        const int32_t own = pd.state <= kNearEdgeLost ? pd.ref[0] >> 1 : -1;
        for (int32_t pos = 0; pos < n; ++pos) {
            const int32_t si = w.listA[d][pos];
            const HStem& st = w.stems[si];
            // Stems that do not lie beside the point, and the one it is attached to, cannot limit
            // it. The active flag plays no part here.
            if (si == own || along < st.extentMin || along > st.extentMax) continue;
            const HEdge& up = st.edge[1];
            const HEdge& low = st.edge[0];
            if (!(up.flags & kEdgeVirtual) && up.design < pd.design &&
                (pd.nbr[0] < 0 || up.design > w.Edge(pd.nbr[0]).design))
                pd.nbr[0] = int16_t(si * 2 + 1);
            if (!(low.flags & kEdgeVirtual) && low.design > pd.design &&
                (pd.nbr[1] < 0 || low.design < w.Edge(pd.nbr[1]).design))
                pd.nbr[1] = int16_t(si * 2);
        }
    }
}

// Fitted coordinates: a point on an edge takes the edge's; the others follow their references,
// kept between their neighbour edges.
void CgHintingScaler::FitPoints(CgHintWork& w, int32_t d)
{
    const int32_t s = Size(d);
    const int32_t upem = m_unitsPerEm;
    // The edge's fitted position plus the scaled distance from it. An edge at design 6400 fitted
    // to 128 puts a point at 10400, with size 16 and 1000 units per em, at 128 + 64 = 192.
    auto shift = [&](int32_t ref, int32_t cd) {
        const HEdge& e = w.Edge(ref);
        return int32_t(int64_t(e.fitted) + ClMulDiv(int32_t(int64_t(cd) - e.design), s, upem));
    };
    // Linear interpolation: with edges 0 and 1000 fitted to 0 and 64, a point at 250 lands on 16.
    // Equal design positions would divide by zero, so such a pair falls back to a plain shift.
    auto between = [&](int32_t r1, int32_t r2, int32_t cd) {
        const HEdge& a = w.Edge(r1);
        const HEdge& b = w.Edge(r2);
        if (a.design == b.design) return shift(r1, cd);
        return int32_t(int64_t(a.fitted) + ClMulDiv(int32_t(int64_t(cd) - a.design), b.fitted - a.fitted,
                                                    int32_t(int64_t(b.design) - a.design)));
    };
    for (int32_t q = 0; q < w.nPoints; ++q) {
        HPointDir& pd = w.points[q].dir[d];
        const int32_t cd = pd.design;
        const int32_t nb = pd.nbr[0], na = pd.nbr[1];
        switch (pd.state) {
        case kOnEdge:
        case kNearEdge:
        case kOnEdgeLost:
        case kNearEdgeLost: pd.fitted = w.Edge(pd.ref[0]).fitted; break;
        case kBetween: {
            int32_t r1 = pd.ref[0], r2 = pd.ref[1];
            if (w.Edge(r1).design > w.Edge(r2).design) std::swap(r1, r2);
            // A neighbour edge closer than the reference takes its place, which keeps the point
            // from being moved through a stem that lies beside it.
            if (nb >= 0 && w.Edge(nb).design > w.Edge(r1).design) r1 = nb;
            if (na >= 0 && w.Edge(na).design < w.Edge(r2).design) r2 = na;
            pd.fitted = between(r1, r2, cd);
            break;
        }
        case kOneRef: {
            int32_t r = pd.ref[0];
            // The reference may lie on either side of the point. A closer neighbour edge on the
            // same side replaces it, and a neighbour on the far side turns the shift into an
            // interpolation, so the point stays between the two.
            if (w.Edge(r).design <= cd) {
                if (nb >= 0 && w.Edge(nb).design > w.Edge(r).design) r = nb;
                pd.fitted = na >= 0 ? between(r, na, cd) : shift(r, cd);
            } else {
                if (na >= 0 && w.Edge(na).design < w.Edge(r).design) r = na;
                pd.fitted = nb >= 0 ? between(nb, r, cd) : shift(r, cd);
            }
            break;
        }
        default: // detached and free points follow their neighbour edges, if any
            if (nb >= 0 && na >= 0)
                pd.fitted = between(nb, na, cd);
            else if (nb >= 0 || na >= 0)
                pd.fitted = shift(nb >= 0 ? nb : na, cd);
            else
                pd.fitted = pd.scaled;
            break;
        }
    }
}

// The output elements: fitted end points, rebuilt cubic handles, scaled quadratic ones.
void CgHintingScaler::WriteElements(const CgGlyphList& source, CgGlyphList& target)
{
    CgHintWork& w = *m_work;
    const int32_t upem = m_unitsPerEm;
    const int32_t o = m_offset;
    const int32_t hs = m_horizontal, vs = m_vertical;
    auto scaleX = [&](int32_t v) { return ClMulDiv(v, hs, upem); };
    auto scaleY = [&](int32_t v) { return ClMulDiv(v, vs, upem); };
    for (int32_t c = 0; c < w.nContours; ++c) {
        const HContour& hc = w.contours[c];
        const int32_t n = int32_t(source.GetContourSize(uint32_t(c)));
        auto pointOf = [&](int32_t k) -> const HPoint& { // element k's end point
            // The first element and the closing one both map to point 0, so the contour ends
            // exactly where it began after fitting.
            return w.points[hc.first + (k == 0 || k == n - 1 ? 0 : k)];
        };
        for (int32_t k = 0; k < n; ++k) {
            // The target is read as well as written: it has to come in with the source's element
            // layout and design coordinates, which are replaced element by element.
            CgGlyphElement& e = const_cast<CgGlyphElement&>(target.At(uint32_t(hc.element + k)));
            if (hc.points == 0) { // a lone move: no point record, plainly scaled
                e.x = int32_t(int64_t(scaleX(e.x)) + o);
                e.y = int32_t(int64_t(scaleY(e.y)) + o);
                continue;
            }
            const HPoint& a1 = pointOf(k);
            const int32_t fx = a1.dir[1].fitted, fy = a1.dir[0].fitted;
            if (e.type == CG_CUBIC_TO && k > 0) {
                // The start anchor comes from the point records, not from the previous element,
                // whose coordinates have already been overwritten with fitted ones.
                const HPoint& a0 = pointOf(k - 1);
                const ClPoint c1 = {e.c1x, e.c1y}, c2 = {e.c2x, e.c2y};
                ClPoint h1, h2;
                const HandleSettings settings = {
                    hs, vs, upem, m_handleThreshold, m_chordThreshold, m_parallelThreshold};
                BuildHandles(w, settings, a0, a1, c1, c2, &h1, &h2);
                e.c1x = int32_t(int64_t(h1.x) + o), e.c1y = int32_t(int64_t(h1.y) + o);
                e.c2x = int32_t(int64_t(h2.x) + o), e.c2y = int32_t(int64_t(h2.y) + o);
            } else if (e.type == CG_QUAD_TO) {
                e.c1x = int32_t(int64_t(scaleX(e.c1x)) + o);
                e.c1y = int32_t(int64_t(scaleY(e.c1y)) + o);
            }
            e.x = int32_t(int64_t(fx) + o);
            e.y = int32_t(int64_t(fy) + o);
        }
    }
}

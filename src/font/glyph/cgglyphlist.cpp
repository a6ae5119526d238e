// cgglyphlist.cpp -- glyph outline: contours over one element array, iterators
#include "font/glyph/cgglyphlist.h"

#include "font/base/fontexception.h"
#include "font/base/fontport.h"

// Keeps an outline as one flat element array, contour after contour, beside a table of contour
// sizes. A contour's start is the sum of the sizes before it, so each edit must change array and
// table together, and a contour has to be added before its elements. Iterators carry a position
// within the contour as well as one in the array and move both in step. The array is either the
// list's own or one lent by the caller, and the list empties it as if it were its own.
void CgGlyphIterator::Advance(int32_t n)
{
    position += n;
    element.container->Advance(element, n);
}

CgGlyphElement* CgGlyphIterator::GetElement() const
{
    return static_cast<CgGlyphElement*>(element.container->ElementAt(element));
}

CgGlyphList::CgGlyphList(int32_t unitsPerEm, ClArray* elements, uint32_t elementSize)
    : unitsPerEm(unitsPerEm), m_elementSize(elementSize), m_own(elementSize, 256, 16)
{
    m_elements = elements != nullptr ? elements : &m_own;
}

// The copy has its own array even when the source works on a lent one, so later edits to either do
// not reach the other.
CgGlyphList::CgGlyphList(const CgGlyphList& other)
    : unitsPerEm(other.unitsPerEm), m_elementSize(other.m_elementSize), m_own(other.m_elementSize, 256, 16)
{
    m_elements = &m_own;
    for (uint32_t c = 0; c < other.m_contourCount; ++c) {
        const uint32_t dst = AddContour();
        const uint32_t start = other.ContourStart(c);
        for (uint32_t i = 0; i < other.m_contourSizes[c]; ++i) {
            // The largest position is cut back to the contour's current size, which makes this an
            // append.
            AddElement(other.At(start + i), dst, 0xFFFFFFFFu);
        }
    }
}

CgGlyphList::~CgGlyphList()
{
    // This also releases a lent array, so that array must outlive the list.
    m_elements->Release();
    m_contourCount = 0;
}

const CgGlyphElement& CgGlyphList::At(uint32_t i) const
{
    return *static_cast<const CgGlyphElement*>(m_elements->ElementAt(ClIterator(int32_t(i), m_elements)));
}

void CgGlyphList::CheckContour(uint32_t contour) const
{
    if (contour >= m_contourCount) throw CgException(FONT_ERR_GENERAL);
}

// With sizes 4, 3 and 5, contour 2 starts at 7. Passing the contour count gives the total number
// of elements, as Equals does.
uint32_t CgGlyphList::ContourStart(uint32_t contour) const
{
    uint32_t s = 0;
    for (uint32_t c = 0; c < contour; ++c)
        s += m_contourSizes[c];
    return s;
}

void CgGlyphList::Reset()
{
    m_elements->Clear();
    m_contourCount = 0;
}

uint32_t CgGlyphList::AddContour()
{
    if (m_contourCount >= kMaxContours) throw CgException(FONT_ERR_GENERAL);
    // A new contour starts empty at the end of the array, so no element has to move.
    m_contourSizes[m_contourCount] = 0;
    return m_contourCount++;
}

CgGlyphList& CgGlyphList::AddElement(const CgGlyphElement& element, uint32_t contour, uint32_t position)
{
    CheckContour(contour);
    // A position past the end means append: with sizes 4 and 3, position 9 in contour 1 becomes 3,
    // array index 7.
    const uint32_t p = position < m_contourSizes[contour] ? position : m_contourSizes[contour];
    void* at = m_elements->InsertEmptyAt(ContourStart(contour) + p);
    FontPortMemMove(&element, at, sizeof(CgGlyphElement));
    // Counted only once the array has grown, so an exception from the insertion leaves the sizes
    // as they were.
    ++m_contourSizes[contour];
    return *this;
}

CgGlyphIterator CgGlyphList::InsertElement(uint32_t contour, uint32_t position, const CgGlyphElement* element)
{
    CheckContour(contour);
    const uint32_t p = position < m_contourSizes[contour] ? position : m_contourSizes[contour];
    ClIterator it = m_elements->InsertAt(ContourStart(contour) + p, element);
    ++m_contourSizes[contour];
    return CgGlyphIterator(int32_t(contour), int32_t(p), it, this);
}

uint32_t CgGlyphList::GetContourSize(uint32_t contour) const
{
    CheckContour(contour);
    return m_contourSizes[contour];
}

CgGlyphIterator CgGlyphList::GetContourBegin(uint32_t contour)
{
    CheckContour(contour);
    // An empty contour has no first element; the iterator would point at the next contour's
    // element or past the array.
    if (m_contourSizes[contour] == 0) throw CgException(FONT_ERR_GENERAL);
    ClIterator it = m_elements->Begin();
    m_elements->Advance(it, int32_t(ContourStart(contour)));
    return CgGlyphIterator(int32_t(contour), 0, it, this);
}

// Null while the array has no storage. The contour number is not checked here, and the pointer
// should not be kept across insertions, which may move the storage.
CgGlyphElement* CgGlyphList::GetContourData(uint32_t contour) const
{
    uint8_t* data = static_cast<uint8_t*>(m_elements->Data());
    if (data == nullptr) return nullptr;
    return reinterpret_cast<CgGlyphElement*>(data + m_elementSize * ContourStart(contour));
}

CgGlyphIterator CgGlyphList::Remove(const CgGlyphIterator& it)
{
    const uint32_t c = uint32_t(it.contour);
    CheckContour(c);
    // Without this check, a position past the contour's end would remove an element of the
    // following contour.
    if (uint32_t(it.position) >= m_contourSizes[c]) throw CgException(FONT_ERR_GENERAL);
    m_elements->Remove(it.element);
    --m_contourSizes[c];
    // The position is unchanged, so it now names the element that followed, or the contour's end
    // if the last one went.
    return it;
}

void CgGlyphList::RemoveContour(uint32_t contour)
{
    CheckContour(contour);
    if (m_contourSizes[contour] == 0) throw CgException(FONT_ERR_GENERAL);
    const uint32_t start = ContourStart(contour);
    // The index stays at start because the remaining elements slide down after each removal.
    for (uint32_t i = 0; i < m_contourSizes[contour]; ++i)
        m_elements->RemoveAt(start);
    // Closes the hole in the size table: removing contour 1 from sizes 4, 3, 5 leaves 4, 5.
    for (uint32_t c = contour + 1; c < m_contourCount; ++c)
        m_contourSizes[c - 1] = m_contourSizes[c];
    --m_contourCount;
}

int CgGlyphList::Equals(const CgGlyphList& other) const
{
    if (m_contourCount != other.m_contourCount) return 0;
    // Sizes are compared first, so sizes 4, 3 and 3, 4 differ even with the same seven elements,
    // and the flat loop below stays within both arrays. Neither units per em nor advance width
    // takes part.
    for (uint32_t c = 0; c < m_contourCount; ++c) {
        if (m_contourSizes[c] != other.m_contourSizes[c]) return 0;
    }
    const uint32_t n = ContourStart(m_contourCount);
    for (uint32_t i = 0; i < n; ++i) {
        const CgGlyphElement& a = At(i);
        const CgGlyphElement& b = other.At(i);
        if (a.type != b.type || a.x != b.x || a.y != b.y || a.c1x != b.c1x || a.c1y != b.c1y || a.c2x != b.c2x ||
            a.c2y != b.c2y)
            return 0;
    }
    return 1;
}

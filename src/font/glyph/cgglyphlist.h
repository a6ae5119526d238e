// cgglyphlist.h -- one glyph's outline: up to 72 contours of drawing elements with 26.6 points
//
// The elements of contour c occupy array positions S(c) .. S(c) + size(c) - 1, S(c) being the
// sum of the sizes of contours 0 .. c - 1. Every contour starts with a move-to and is not closed
// implicitly. The elements live in the outline's own array or in one the caller lends it.
#pragma once

#include <cstdint>

#include "font/base/clcontainer.h"

constexpr int32_t CG_MOVE_TO = 0;
constexpr int32_t CG_LINE_TO = 1;
constexpr int32_t CG_CUBIC_TO = 2;
constexpr int32_t CG_QUAD_TO = 3;

// One drawing element: end point, then the first and second control points (cubic: both;
// quadratic: the first; move and line: none, the words are 0).
struct CgGlyphElement {
    int32_t type;
    int32_t x, y;
    int32_t c1x, c1y;
    int32_t c2x, c2y;
};
static_assert(sizeof(CgGlyphElement) == 28, "outline element");

class CgGlyphList;

class CgGlyphIterator {
public:
    CgGlyphIterator() = default;
    CgGlyphIterator(int32_t contour, int32_t position, const ClIterator& element, CgGlyphList* outline)
        : contour(contour), position(position), element(element), outline(outline)
    {
    }
    virtual ~CgGlyphIterator() = default;
    CgGlyphIterator(const CgGlyphIterator&) = default;
    CgGlyphIterator& operator=(const CgGlyphIterator&) = default;

    void Advance(int32_t n);
    CgGlyphElement* GetElement() const;

    int32_t contour = 0;
    int32_t position = 0;
    ClIterator element;
    CgGlyphList* outline = nullptr;
};

class CgGlyphList {
public:
    static constexpr uint32_t kMaxContours = 72;

    CgGlyphList(int32_t unitsPerEm, ClArray* elements = nullptr, uint32_t elementSize = sizeof(CgGlyphElement));
    // Same contours and elements (the advance width is not copied); 73 contours throw.
    CgGlyphList(const CgGlyphList& other);
    CgGlyphList& operator=(const CgGlyphList&) = delete;
    // Releases the array in use, also a lent one, whose storage is then freed.
    virtual ~CgGlyphList();

    void Reset();
    // Index of a new empty contour; the 73rd throws CgException -1.
    uint32_t AddContour();
    // Inserts a copy at position (clamped to the contour's size, -1 appends).
    CgGlyphList& AddElement(const CgGlyphElement& element, uint32_t contour, uint32_t position);
    CgGlyphIterator InsertElement(uint32_t contour, uint32_t position, const CgGlyphElement* element);
    uint32_t GetContourSize(uint32_t contour) const;
    CgGlyphIterator GetContourBegin(uint32_t contour);
    // The contour's first element when the storage is contiguous, else null.
    CgGlyphElement* GetContourData(uint32_t contour) const;
    CgGlyphIterator Remove(const CgGlyphIterator& it);
    void RemoveContour(uint32_t contour);
    int Equals(const CgGlyphList& other) const;

    uint32_t GetContourCount() const { return m_contourCount; }
    ClArray* GetElements() const { return m_elements; }
    // Start of contour c in the element array.
    uint32_t ContourStart(uint32_t contour) const;

    int32_t advanceWidth = 0; // font units x 64; set by the glyph source when it decodes
    int32_t unitsPerEm;

    // Element i of the whole outline (contours one after another).
    const CgGlyphElement& At(uint32_t i) const;

private:
    void CheckContour(uint32_t contour) const;

    uint32_t m_elementSize;
    uint32_t m_contourCount = 0;
    uint32_t m_contourSizes[kMaxContours] = {};
    ClArray* m_elements;
    ClArray m_own;
};

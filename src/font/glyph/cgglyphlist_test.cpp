// cgglyphlist_test.cpp -- contour limits, element placement per contour, iterators, copies and
// the caller's element array
#include "font/glyph/cgglyphlist.h"

#include <gtest/gtest.h>

#include <vector>

#include "font/internal/font_testing.h"

namespace {

using fonttest::AllocCounter;
using fonttest::CodeOf;

CgGlyphElement El(int32_t type, int32_t x, int32_t y = 0) { return CgGlyphElement{type, x, y, 0, 0, 0, 0}; }

// x of every element, contour by contour.
std::vector<std::vector<int32_t>> Xs(CgGlyphList& g)
{
    std::vector<std::vector<int32_t>> v;
    for (uint32_t c = 0; c < g.GetContourCount(); ++c) {
        v.emplace_back();
        const CgGlyphElement* e = g.GetContourData(c);
        for (uint32_t i = 0; i < g.GetContourSize(c); ++i)
            v.back().push_back(e[i].x);
    }
    return v;
}

TEST(CgGlyphList, SeventyTwoContoursAtMost)
{
    CgGlyphList g(1000);
    for (uint32_t i = 0; i < 72; ++i)
        EXPECT_EQ(g.AddContour(), i);
    EXPECT_EQ(CodeOf<CgException>([&] { g.AddContour(); }), -1);
    EXPECT_EQ(g.GetContourCount(), 72u);
    EXPECT_EQ(CodeOf<CgException>([&] { g.AddElement(El(0, 1), 72, 0); }), -1);
    EXPECT_EQ(CodeOf<CgException>([&] { g.GetContourSize(72); }), -1);
}

TEST(CgGlyphList, ElementsLandInTheirContour)
{
    CgGlyphList g(1000);
    g.AddContour();
    g.AddContour();
    g.AddElement(El(0, 10), 0, 0xFFFFFFFFu).AddElement(El(1, 11), 0, 0xFFFFFFFFu);
    g.AddElement(El(0, 20), 1, 0xFFFFFFFFu);
    g.AddElement(El(1, 12), 0, 0xFFFFFFFFu); // before contour 1's elements
    g.AddElement(El(0, 9), 0, 0);            // first
    EXPECT_EQ(Xs(g), (std::vector<std::vector<int32_t>>{{9, 10, 11, 12}, {20}}));
    EXPECT_EQ(g.GetContourData(1), g.GetContourData(0) + 4);

    CgGlyphIterator it = g.InsertElement(1, 1, nullptr);
    *it.GetElement() = El(1, 21);
    EXPECT_EQ(it.contour, 1);
    EXPECT_EQ(it.position, 1);
    const CgGlyphElement e22 = El(1, 22);
    g.InsertElement(1, 99, &e22);
    EXPECT_EQ(Xs(g), (std::vector<std::vector<int32_t>>{{9, 10, 11, 12}, {20, 21, 22}}));

    CgGlyphIterator b = g.GetContourBegin(1);
    EXPECT_EQ(b.GetElement()->x, 20);
    b.Advance(2);
    EXPECT_EQ(b.GetElement()->x, 22);
    b.Advance(-1);
    g.Remove(b);
    EXPECT_EQ(Xs(g), (std::vector<std::vector<int32_t>>{{9, 10, 11, 12}, {20, 22}}));
    b.position = 2;
    EXPECT_EQ(CodeOf<CgException>([&] { g.Remove(b); }), -1);

    g.AddContour();
    EXPECT_EQ(g.GetContourSize(2), 0u);
    EXPECT_EQ(CodeOf<CgException>([&] { g.GetContourBegin(2); }), -1);
    EXPECT_EQ(CodeOf<CgException>([&] { g.RemoveContour(2); }), -1);
    g.AddElement(El(0, 30), 2, 0);
    g.RemoveContour(0);
    EXPECT_EQ(Xs(g), (std::vector<std::vector<int32_t>>{{20, 22}, {30}}));
}

TEST(CgGlyphList, CopiesCompareEqualAndResetReusesTheStorage)
{
    CgGlyphList g(2048);
    g.advanceWidth = 640;
    for (int c = 0; c < 3; ++c) {
        g.AddContour();
        for (int i = 0; i < 5; ++i)
            g.AddElement(CgGlyphElement{i == 0 ? 0 : 2, c, i, 1, 2, 3, 4}, uint32_t(c), 0xFFFFFFFFu);
    }
    CgGlyphList copy(g);
    EXPECT_TRUE(copy.Equals(g));
    EXPECT_EQ(copy.unitsPerEm, 2048);
    copy.Reset();
    EXPECT_FALSE(copy.Equals(g));
    {
        AllocCounter allocs;
        copy.AddContour();
        for (int i = 0; i < 15; ++i)
            copy.AddElement(El(1, i), 0, 0xFFFFFFFFu);
        EXPECT_EQ(allocs.Count(), 0u);
    }
    CgGlyphElement* e = g.GetContourData(2);
    e[4].c2y = 5;
    CgGlyphList again(g);
    EXPECT_TRUE(again.Equals(g));
    e[4].c2y = 4;
    EXPECT_FALSE(again.Equals(g));
}

TEST(CgGlyphList, TheCallersArrayIsReleasedWithTheOutline)
{
    ClArray elements(sizeof(CgGlyphElement), 256, 16, 1);
    {
        CgGlyphList g(1000, &elements);
        g.AddContour();
        g.AddElement(El(0, 1), 0, 0);
        EXPECT_EQ(elements.GetCount(), 1);
    }
    EXPECT_EQ(elements.GetCount(), 0);
    EXPECT_EQ(elements.Data(), nullptr);
    CgGlyphList g(1000, &elements);
    g.AddContour();
    g.AddElement(El(0, 1), 0, 0); // allocates again
    EXPECT_NE(elements.Data(), nullptr);
}

} // namespace

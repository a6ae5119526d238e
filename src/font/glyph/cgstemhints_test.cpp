// cgstemhints_test.cpp -- stem table order by direction, limits, lookups and mask records
#include "font/glyph/cgstemhints.h"

#include <gtest/gtest.h>

#include "font/internal/font_testing.h"

namespace {

using fonttest::CodeOf;
using fonttest::FailAllocs;

// Checks the stem table and mask list through their public fields as well as their methods, so the
// tests pin the storage order and not just the lookups.
TEST(CgStemHints, StemsKeepTheirDirectionGroups)
{
    CgStemHints h;
    EXPECT_EQ(h.tag, CG_STEM_HINTS_TAG);
    const CgStem s1{100, 10}, s2{200, 20}, s3{300, 30}, s4{400, 40};
    EXPECT_EQ(h.AddStem(s1, 0), 0);
    EXPECT_EQ(h.AddStem(s2, 0), 1);
    EXPECT_EQ(h.AddStem(s3, 1), 2);
    // The second group's stem at index 2 gives way: the newcomer takes 2 and {300, 30} moves to 3.
    EXPECT_EQ(h.AddStem(s4, 0), 2);
    const int32_t want[] = {100, 200, 400, 300};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(h.stems[i].position, want[i]);
    EXPECT_EQ(h.GetCount(0), 3);
    EXPECT_EQ(h.GetCount(1), 1);
    EXPECT_EQ(h.FindStem(CgStem{300, 30}, 1), 3);
    EXPECT_EQ(h.FindStem(CgStem{300, 30}, 0), -1);

    h.Clear();
    // With both counts back at zero the direction 1 group starts at index 0 again.
    EXPECT_EQ(h.AddStem(s3, 1), 0);
}

TEST(CgStemHints, SixtyFourStemsAtMost)
{
    CgStemHints h;
    // Even i go to direction 0, so that group holds positions 0, 2 .. 62 at indices 0 to 31.
    for (int i = 0; i < 64; ++i)
        h.AddStem(CgStem{i, 1}, i % 2);
    EXPECT_EQ(CodeOf<CfException>([&] { h.AddStem(CgStem{99, 1}, 0); }), -1);
    EXPECT_EQ(h.GetTotal(), 64);
    EXPECT_EQ(h.stems[31].position, 62); // horizontal stems first, unchanged
}

TEST(CgStemHints, FindStemMatchesTheSameEdgesFromTheOtherSide)
{
    CgStemHints h;
    h.AddStem(CgStem{0, 5}, 0);
    h.AddStem(CgStem{120, -20}, 0);
    // 120 - 20 = 100 and the widths are opposite, so the stored ghost stem matches; width 21 below
    // does not.
    EXPECT_EQ(h.FindStem(CgStem{100, 20}, 0), 1);
    EXPECT_EQ(h.FindStem(CgStem{120, -20}, 0), 1);
    EXPECT_EQ(h.FindStem(CgStem{100, 21}, 0), -1);
}

TEST(CgStemHints, MasksAndCopies)
{
    CgStemHints h;
    const uint8_t m1[8] = {1}, m2[8] = {2}, m3[8] = {3};
    h.AddMask(0, 2, m1);
    h.AddMask(1, 0, m2);
    h.AddInitialMask(m3);
    EXPECT_EQ(h.masks.Mask(0).contour, -1);
    EXPECT_EQ(h.masks.Mask(0).mask[0], 3);
    EXPECT_EQ(h.masks.Mask(1).element, 2);

    CgStemHints src;
    src.AddStem(CgStem{1, 1}, 0);
    src.AddMask(0, 1, m1);
    src.AddMask(2, 3, m2);
    src.masks.InsertCopyAt(&h.masks.Mask(0), 0xFFFFFFFFu); // an initial mask last
    CgStemHints copy(src);
    ASSERT_EQ(copy.masks.GetCount(), 3);
    EXPECT_EQ(copy.masks.Mask(0).contour, -1);
    EXPECT_EQ(copy.masks.Mask(1).mask[0], 1);
    EXPECT_EQ(copy.masks.Mask(2).mask[0], 2);
    EXPECT_EQ(copy.GetTotal(), 0);

    // Declared after the successful copy so that it hits just the next one, whose empty mask list
    // must allocate on its first insert.
    FailAllocs fail(0, 1);
    EXPECT_EQ(CodeOf<CfException>([&] { CgStemHints again(src); }), -1);
}

} // namespace

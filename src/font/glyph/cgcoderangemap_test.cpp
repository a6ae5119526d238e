// cgcoderangemap_test.cpp -- runs, joins, alternatives, codes at both ends of the range, and
// lookups against a plain map
#include "font/glyph/cgcoderangemap.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "font/internal/font_testing.h"

namespace {

using fonttest::CodeOf;
using fonttest::FailAllocs;

// Pins down how the map stores its codes as well as what it answers. Runs flattens the map into
// {first, glyph, extra} triples, so one comparison catches a missed join, a wrong split or a
// misplaced element that lookups alone could hide. Small hand-built maps cover the single
// insertion cases, and a pseudo-random one is checked against std::map over the whole 16-bit
// range.
std::vector<std::vector<int>> Runs(const CgCodeRangeMap& m)
{
    std::vector<std::vector<int>> v;
    for (int32_t i = 0; i < m.GetCount(); ++i)
        v.push_back({m.Range(i).first, m.Range(i).glyph, m.Range(i).extra});
    return v;
}

TEST(CgCodeRangeMap, AscendingCodesBuildOneRun)
{
    CgCodeRangeMap m;
    EXPECT_EQ(m.Lookup(0x41), CG_NO_GLYPH);
    EXPECT_EQ(m.CodesOfGlyph(1, nullptr), 0u);
    // Twenty-six letters with consecutive glyphs: each call after the first only raises extra,
    // which ends at 25.
    for (uint16_t c = 0x41; c <= 0x5A; ++c)
        EXPECT_EQ(m.AddCode(c, uint16_t(c - 0x40), false), 1);
    EXPECT_EQ(Runs(m), (std::vector<std::vector<int>>{{0x41, 1, 25}}));
    EXPECT_EQ(m.Lookup(0x5A), 26);
    EXPECT_EQ(m.Lookup(0x5B), CG_NO_GLYPH);
    EXPECT_EQ(m.Lookup(0x40), CG_NO_GLYPH);
    EXPECT_EQ(m.AddCode(0x45, 77, false), 0); // mapped already: unchanged
    EXPECT_EQ(Runs(m), (std::vector<std::vector<int>>{{0x41, 1, 25}}));
}

TEST(CgCodeRangeMap, AGapFilledLaterJoinsTheTwoRuns)
{
    CgCodeRangeMap m;
    m.AddCode(0x41, 1, false);
    m.AddCode(0x43, 3, false);
    EXPECT_EQ(m.GetCount(), 2);
    // This pair fits both neighbours, following 0x41 -> 1 and preceding 0x43 -> 3, so the count
    // drops from two to one.
    m.AddCode(0x42, 2, false);
    EXPECT_EQ(Runs(m), (std::vector<std::vector<int>>{{0x41, 1, 2}}));
    // Continuing the run downwards would take glyph 0, one below the run's first glyph.
    m.AddCode(0x40, 7, false); // not continuing the run downwards: an element of its own
    m.AddCode(0x30, 9, false);
    EXPECT_EQ(Runs(m), (std::vector<std::vector<int>>{{0x30, 9, 0}, {0x40, 7, 0}, {0x41, 1, 2}}));
}

TEST(CgCodeRangeMap, AlternativesSplitARun)
{
    CgCodeRangeMap m;
    for (uint16_t c = 0x41; c <= 0x43; ++c)
        m.AddCode(c, uint16_t(c - 0x40), false);
    EXPECT_EQ(m.AddCode(0x42, 2, true), 0); // the run maps it so already
    // The middle code leaves its run, and the codes on either side become elements of their own.
    EXPECT_EQ(m.AddCode(0x42, 9, true), 1);
    EXPECT_EQ(Runs(m), (std::vector<std::vector<int>>{{0x41, 1, 0}, {0x42, 2, 0}, {0x42, 9, 0}, {0x43, 3, 0}}));
    uint16_t codes[4] = {};
    EXPECT_EQ(m.CodesOfGlyph(9, codes), 1u);
    EXPECT_EQ(codes[0], 0x42);
    // Glyph 5 arrives last yet must stand between 2 and 9, so appending behind the existing
    // alternatives would fail here.
    EXPECT_EQ(m.AddCode(0x42, 5, true), 1); // between the two alternatives
    EXPECT_EQ(m.AddCode(0x42, 9, true), 0);
    EXPECT_EQ(Runs(m),
              (std::vector<std::vector<int>>{{0x41, 1, 0}, {0x42, 2, 0}, {0x42, 5, 0}, {0x42, 9, 0}, {0x43, 3, 0}}));

    CgCodeRangeMap two;
    two.AddCode(0x10, 4, false);
    two.AddCode(0x20, 4, false); // one glyph reached by two codes
    EXPECT_EQ(two.CodesOfGlyph(4, codes), 2u);
    EXPECT_EQ(codes[0], 0x10);
    EXPECT_EQ(codes[1], 0x20);
}

TEST(CgCodeRangeMap, CodesAtBothEndsOfTheRangeKeepTheMapInOrder)
{
    CgCodeRangeMap top;
    // The counter is 32 bits wide because a 16-bit one would wrap after 0xFFFF and the loop would
    // not end. The glyphs run from 10 to 25.
    for (uint32_t c = 0xFFF0; c <= 0xFFFF; ++c)
        top.AddCode(uint16_t(c), uint16_t(c - 0xFFF0 + 10), false);
    EXPECT_EQ(top.AddCode(0xFFF5, 99, false), 0);
    EXPECT_EQ(top.AddCode(0, 26, false), 1); // the glyph after the run, but no code follows 0xFFFF
    EXPECT_EQ(Runs(top), (std::vector<std::vector<int>>{{0, 26, 0}, {0xFFF0, 10, 15}}));
    EXPECT_EQ(top.Lookup(0), 26);
    EXPECT_EQ(top.Lookup(0xFFFF), 25);

    CgCodeRangeMap bottom;
    bottom.AddCode(0, 5, false);
    // Glyph 4 is just what a downward extension of 0 -> 5 would need. Computed in 16 bits, the
    // code before 0 would be 0xFFFF and the two would merge wrongly.
    EXPECT_EQ(bottom.AddCode(0xFFFF, 4, false), 1); // no code lies before 0
    EXPECT_EQ(Runs(bottom), (std::vector<std::vector<int>>{{0, 5, 0}, {0xFFFF, 4, 0}}));
    EXPECT_EQ(bottom.Lookup(0xFFFF), 4);
    EXPECT_EQ(bottom.Lookup(0), 5);
}

TEST(CgCodeRangeMap, LookupAgreesWithAPlainMap)
{
    // The fixed seed makes every run test the same maps.
    std::mt19937 rng(2);
    for (int round = 0; round < 5; ++round) {
        CgCodeRangeMap m;
        std::map<uint16_t, uint16_t> want;
        uint32_t code = rng() % 50;
        uint16_t glyph = uint16_t(rng());
        while (code <= 0xFFFF) {
            m.AddCode(uint16_t(code), glyph, false);
            want[uint16_t(code)] = glyph;
            // About three codes in four follow directly; the others skip ahead by 1 to 300. Glyphs
            // restart about one time in three, so runs break at gaps and between adjacent codes
            // alike.
            code += 1 + (rng() % 4 == 0 ? rng() % 300 : 0);
            glyph = uint16_t(rng() % 3 == 0 ? rng() : glyph + 1);
        }
        for (uint32_t c = 0; c <= 0xFFFF; ++c) {
            auto it = want.find(uint16_t(c));
            ASSERT_EQ(m.Lookup(uint16_t(c)), it == want.end() ? CG_NO_GLYPH : it->second) << c;
        }
        // No alternatives were added, so each run must start strictly after the previous one ends.
        for (int32_t i = 1; i < m.GetCount(); ++i)
            ASSERT_GT(m.Range(i).first, uint32_t(m.Range(i - 1).first) + m.Range(i - 1).extra);
    }
}

TEST(CgCodeRangeMap, RunningOutOfMemoryIsCfException108)
{
    CgCodeRangeMap m;
    // Declared after the map is built, so the failure arises in the insertion, and AddCode turns
    // it into the expected exception.
    FailAllocs fail(0, 1);
    EXPECT_EQ(CodeOf<CfException>([&] { m.AddCode(1, 1, false); }), -108);
}

} // namespace

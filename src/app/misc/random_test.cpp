// random_test.cpp -- MT19937 against the standard library, shuffles, exclusions, numeric helpers
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "app/misc/mtrandom.h"
#include "app/misc/numeric.h"
#include "app/misc/random.h"
#include "graphicscore/jbrandom.h"

namespace {

// The shared integer stream, modelled independently: state × 0x5851F42D4C957F2D + 1.
struct LcgModel {
    uint64_t state;
    // The result comes from bits 32 to 62 of the new state, reduced modulo n. The state moves on
    // the same way whatever n is.
    uint32_t Next(uint32_t n)
    {
        state = state * 0x5851F42D4C957F2DULL + 1;
        return uint32_t((state >> 32) & 0x7FFFFFFF) % n;
    }
};

// There is no plain getter in use here, so the state is read by swapping in 0 and putting the old
// value straight back.
uint64_t SharedState()
{
    const uint64_t s = jbSetRandomSeed(0);
    jbSetRandomSeed(s);
    return s;
}

// Passing 1 as the range is enough, because the range affects a draw's result but not the state
// that follows.
uint64_t StateAfterDraws(uint64_t s, int draws)
{
    LcgModel m{s};
    for (int i = 0; i < draws; i++) {
        m.Next(1);
    }
    return m.state;
}

TEST(MtRandom, MatchesTheStandardGeneratorForTheSameSeed)
{
    // 5489 is the standard generator's default seed; 0 and 0xFFFFFFFF are the ends of the seed
    // range.
    for (uint32_t seed : {1u, 5489u, 0u, 0xFFFFFFFFu, 20240101u}) {
        CMtRandom mt;
        mt.Seed(seed);
        std::mt19937 ref(seed);
        // 1879 draws run through the state three times and a little further, so words built from
        // already refreshed words and the wrapped i + 397 index are both covered.
        for (int i = 0; i < 3 * CMtRandom::N + 7; i++) {
            ASSERT_EQ(mt.Next(), ref()) << "seed " << seed << " draw " << i;
        }
    }
    CMtRandom fresh; // constructed seeded with 1, as g_MtRandom is before main
    std::mt19937 ref1(1);
    EXPECT_EQ(fresh.Next(), ref1());
}

TEST(MtRandom, SeedArrayGivesTheReferenceStream)
{
    // The first and last five of the reference generator's 1000 outputs for this key.
    const uint32_t key[] = {0x123, 0x234, 0x345, 0x456};
    const uint32_t head[] = {1067595299u, 955945823u, 477289528u, 4107218783u, 4228976476u};
    const uint32_t tail[] = {2643151863u, 3896204135u, 2416995901u, 1397735321u, 3460025646u};
    // Goes through the free function, so this also checks that it reaches g_MtRandom, whose output
    // is read below.
    WzMisc::MtSeedArray(key, 4);
    std::vector<uint32_t> out;
    for (int i = 0; i < 1000; i++) {
        out.push_back(g_MtRandom.Next());
    }
    EXPECT_TRUE(std::equal(std::begin(head), std::end(head), out.begin()));
    EXPECT_TRUE(std::equal(std::begin(tail), std::end(tail), out.end() - 5));
    // 1000 draws are one full round of 624 and 376 more.
    EXPECT_EQ(g_MtRandom.m_index, 1000 % CMtRandom::N);

    // A key longer than the state runs the first loop over the key length.
    std::vector<uint32_t> longKey(700);
    for (size_t i = 0; i < longKey.size(); i++) {
        // The product is cut to 32 bits, giving 700 differing key words.
        longKey[i] = uint32_t(i * 2654435761u);
    }
    // Only a reads key word 699. If the first loop stopped after 624 rounds, both generators would
    // give the same output.
    CMtRandom a, b;
    a.SeedArray(longKey.data(), 700);
    b.SeedArray(longKey.data(), 699);
    EXPECT_NE(a.Next(), b.Next());
}

TEST(MtRandom, EachDrawRefreshesOnlyItsOwnWord)
{
    CMtRandom mt;
    mt.Seed(42);
    EXPECT_EQ(mt.m_index, 0);
    uint32_t before[CMtRandom::N];
    memcpy(before, mt.m_state, sizeof before);
    mt.Next();
    EXPECT_EQ(mt.m_index, 1);
    // Word 0 changes and the other 623 stay as seeded, which a generator refreshing the whole
    // block at once would fail.
    EXPECT_NE(mt.m_state[0], before[0]);
    EXPECT_EQ(memcmp(mt.m_state + 1, before + 1, sizeof(uint32_t) * (CMtRandom::N - 1)), 0);
    for (int i = 1; i < CMtRandom::N; i++) {
        mt.Next();
    }
    EXPECT_EQ(mt.m_index, 0); // 623 wraps to 0
}

TEST(RandomShuffle, ConsumesOneDrawPerPositionFromTheFullRange)
{
    // n = 1 is included because it still costs a draw, although the table cannot change.
    for (int32_t n : {1, 2, 7, 40}) {
        const uint64_t seed = 0x1234567890ABCDEFULL + uint64_t(n);
        jbSetRandomSeed(seed);
        // One extra slot holding -7 shows up any write past the end of the table.
        std::vector<int32_t> t(size_t(n) + 1, -7);
        WzMisc::RandomIndexTable(t.data(), n);
        EXPECT_EQ(SharedState(), StateAfterDraws(seed, n)) << n;
        EXPECT_EQ(t[size_t(n)], -7); // nothing past n
        std::vector<int32_t> ref(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; i++) {
            ref[size_t(i)] = i;
        }
        // Replays the shuffle on the model from the same seed, so the order of swaps is checked as
        // well as the number of draws.
        LcgModel m{seed};
        for (int32_t p = 0; p < n; p++) {
            std::swap(ref[size_t(p)], ref[m.Next(uint32_t(n))]);
        }
        EXPECT_TRUE(std::equal(ref.begin(), ref.end(), t.begin())) << n;
    }
    // Counts below 1 must leave both the table and the shared stream alone.
    int32_t untouched[2] = {9, 9};
    const uint64_t s = SharedState();
    WzMisc::RandomIndexTable(untouched, 0);
    WzMisc::MtRandomIndexTable(untouched, -3);
    EXPECT_EQ(untouched[0], 9);
    EXPECT_EQ(SharedState(), s);
}

TEST(RandomShuffle, SeededTableLeavesTheSharedStreamWhereItWas)
{
    jbSetRandomSeed(777);
    // Worked out from the model, so that finding the expected value does not itself move the
    // shared stream.
    const uint32_t expectedNext = LcgModel{777}.Next(1000);
    int32_t a[10], b[10];
    // If the previous state were not restored, the draw after this call would continue from the
    // table's seed instead of 777.
    WzMisc::RandomIndexTableSeed(a, 10, 0xCAFEF00DULL);
    EXPECT_EQ(jbRandomInt(1000), expectedNext);

    // The same state set by hand must give the same table, so the seeded variant differs from the
    // plain one just in how it treats the stream.
    jbSetRandomSeed(0xCAFEF00DULL);
    WzMisc::RandomIndexTable(b, 10);
    EXPECT_EQ(memcmp(a, b, sizeof a), 0); // two cabinets with one party seed agree
}

TEST(RandomShuffle, MtTableDrawsModuloNFromTheGenerator)
{
    WzMisc::MtSeed(99);
    std::mt19937 ref(99);
    int32_t t[12];
    WzMisc::MtRandomIndexTable(t, 12);
    int32_t r[12];
    for (int32_t i = 0; i < 12; i++) {
        r[i] = i;
    }
    for (int32_t p = 0; p < 12; p++) {
        // The modulo is part of what is tested: another way of reducing the word to 0..11 would
        // give another table.
        std::swap(r[p], r[ref() % 12u]);
    }
    EXPECT_EQ(memcmp(t, r, sizeof t), 0);
    EXPECT_EQ(g_MtRandom.Next(), ref()); // exactly 12 draws were used
}

TEST(RandomHelpers, DegenerateArgumentsGiveTheirFixedValueWithoutADraw)
{
    // Each of the three generators gets its own known seed, so the checks after the table can tell
    // whether any of them was drawn from.
    jbSetRandomSeed(5);
    jbSetRandomFloatSeed(6);
    WzMisc::MtSeed(7);
    // The calls run while this array is being initialised, so they are all done before the first
    // comparison.
    struct Case {
        const char* what;
        int32_t got, want;
    } cases[] = {
        {"MtRandom(0)", WzMisc::MtRandom(0), 0},
        {"RandomSkip(0, 0)", WzMisc::RandomSkip(0, 0), 0},
        {"RandomOther(0, 0)", WzMisc::RandomOther(0, 0), 0},
        {"MtRandomOther(0, 0)", WzMisc::MtRandomOther(0, 0), 0},
        {"RandomPercent(0)", WzMisc::RandomPercent(0), 0},
        {"RandomPercent(-5)", WzMisc::RandomPercent(-5), 0},
        {"RandomPercent(100)", WzMisc::RandomPercent(100), 1},
        {"RandomPercent(250)", WzMisc::RandomPercent(250), 1},
        {"MtRandomPercent(0)", WzMisc::MtRandomPercent(0), 0},
        {"MtRandomPercent(100)", WzMisc::MtRandomPercent(100), 1},
        {"RandomRate(1.0)", WzMisc::RandomRate(1.0f), 1},
        {"RandomRate(0.0)", WzMisc::RandomRate(0.0f), 0},
        {"RandomRange(5, 5)", WzMisc::RandomRange(5, 5), 5},
        {"RandomRange(7, 3)", WzMisc::RandomRange(7, 3), 7},
        {"RandomRange(-1, 5)", WzMisc::RandomRange(-1, 5), -1}, // -1 is the largest unsigned value
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.want) << c.what;
    }
    EXPECT_EQ(WzMisc::RandomRangeF(2.0f, 1.0f), 2.0f);
    // The integer state still equals its seed, the float setter returns the 6 it was given, and
    // the Mt generator yields its first word for seed 7: none of them has moved.
    EXPECT_EQ(SharedState(), 5u);
    EXPECT_EQ(jbSetRandomFloatSeed(6), 6u);
    std::mt19937 ref(7);
    EXPECT_EQ(g_MtRandom.Next(), ref());

    // n = 1: no other value exists; the answer is still 0.
    EXPECT_EQ(WzMisc::RandomSkip(1, 0), 0);
    // Placed after the stream checks because this call does draw. The draw can only be 0, which is
    // the excluded value, and the step forward wraps to 0 again.
    EXPECT_EQ(WzMisc::MtRandomOther(1, 0), 0);
}

TEST(RandomHelpers, ExclusionsFollowTheirDrawRules)
{
    for (uint64_t seed = 1; seed < 400; seed++) {
        // n runs from 2 to 7 and ex stays within 0 to n - 1. Seed 10, for example, gives n = 6 and
        // ex = 4.
        const int32_t n = int32_t(2 + seed % 6);
        const int32_t ex = int32_t(seed % uint64_t(n));

        jbSetRandomSeed(seed);
        LcgModel m{seed};
        // With n = 6 and ex = 4 the draw is 0 to 4, and a 4 becomes 5.
        uint32_t r = m.Next(uint32_t(n - 1));
        if (r >= uint32_t(ex)) {
            r++;
        }
        ASSERT_EQ(WzMisc::RandomSkip(n, ex), int32_t(r % uint32_t(n)));
        // This second call continues from the advanced stream, so it tests the exclusion on a
        // further value.
        ASSERT_NE(WzMisc::RandomSkip(n, ex), ex);

        jbSetRandomSeed(seed);
        m = LcgModel{seed};
        uint32_t o = m.Next(uint32_t(n));
        if (o == uint32_t(ex)) {
            // With n = 6 and ex = 4, a collision gives 5 to 9 before the modulo, that is 5, 0, 1,
            // 2 or 3.
            o = o + m.Next(uint32_t(n - 1)) + 1;
        }
        const int32_t other = WzMisc::RandomOther(n, ex);
        ASSERT_EQ(other, int32_t(o % uint32_t(n)));
        ASSERT_NE(other, ex);
        // Matching states prove that the second draw is taken on a collision and left out
        // otherwise.
        ASSERT_EQ(SharedState(), m.state);

        // An excluded value outside [0, n) never costs a second draw.
        jbSetRandomSeed(seed);
        // n + 3 lies outside the range and cannot be drawn, so exactly one draw is used.
        WzMisc::RandomOther(n, n + 3);
        ASSERT_EQ(SharedState(), StateAfterDraws(seed, 1));

        WzMisc::MtSeed(uint32_t(seed));
        ASSERT_NE(WzMisc::MtRandomOther(n, ex), ex);
    }
}

TEST(RandomHelpers, PercentRateAndRangeUseOneDraw)
{
    for (uint64_t seed = 10; seed < 60; seed++) {
        jbSetRandomSeed(seed);
        EXPECT_EQ(WzMisc::RandomPercent(99), LcgModel{seed}.Next(100) < 99u ? 1 : 0);
        jbSetRandomSeed(seed);
        // The width is 20, so the results run from 3 to 22.
        EXPECT_EQ(WzMisc::RandomRange(3, 23), 3 + int32_t(LcgModel{seed}.Next(20)));

        jbSetRandomFloatSeed(seed);
        // Reads the value that the reseeded stream will give to RandomRate, so both sides judge
        // the same draw.
        const float f = jbRandomFloat(1.0f);
        jbSetRandomFloatSeed(seed);
        EXPECT_EQ(WzMisc::RandomRate(0.5f), 0.5f >= f ? 1 : 0);
        jbSetRandomFloatSeed(seed);
        const float g = WzMisc::RandomRangeF(1.0f, 3.0f);
        EXPECT_GE(g, 1.0f);
        // The upper end is accepted because the float addition can round up to it.
        EXPECT_LE(g, 3.0f);
    }
    WzMisc::MtSeed(3);
    std::mt19937 ref(3);
    EXPECT_EQ(WzMisc::MtRandom(1000), int32_t(ref() % 1000u));
    // Uses the second word after seeding, so it must stay behind the MtRandom line, which takes
    // the first on both sides.
    EXPECT_EQ(WzMisc::MtRandomPercent(50), ref() % 100u < 50u ? 1 : 0);
}

TEST(Numeric, ClampsTestTheLowerBoundFirst)
{
    struct Case {
        // The last three rows have lo above hi: 5 and 0 fall below 8 and give 8, while 9 passes
        // that test and is then cut to 2.
        int32_t v, lo, hi, want;
    } cases[] = {{5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {5, 8, 2, 8}, {0, 8, 2, 8}, {9, 8, 2, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(WzMisc::Clamp(c.v, c.lo, c.hi), c.want) << c.v << " " << c.lo << " " << c.hi;
        EXPECT_EQ(WzMisc::ClampF(float(c.v), float(c.lo), float(c.hi)), float(c.want));
        EXPECT_EQ(WzMisc::ClampF2(float(c.v), float(c.lo), float(c.hi)), float(c.want));
    }
    // 2 to the power of 40 has zeros in its low 32 bits, so any narrowing to int32_t would show in
    // the results.
    const int64_t big = int64_t(1) << 40;
    EXPECT_EQ(WzMisc::Clamp64(big, 0, big - 1), big - 1);
    EXPECT_EQ(WzMisc::Clamp64(-big, -5, 5), -5);
}

TEST(Numeric, BubbleSortRoundDigitsAndMonthGroups)
{
    int32_t a[] = {3, 1, 2};
    WzMisc::BubbleSort(a, 3);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[1], 2);
    EXPECT_EQ(a[2], 3);
    int32_t b[] = {2, 1};
    // Counts of 1 and 0 must not compare or swap anything, so the unsorted pair stays 2, 1.
    WzMisc::BubbleSort(b, 1);
    WzMisc::BubbleSort(b, 0);
    EXPECT_EQ(b[0], 2);
    // Holds negatives and two pairs of duplicates; a sort that swapped equal neighbours would not
    // finish on it.
    std::vector<int32_t> c = {5, -3, 9, 9, 0, -3, 12, 1};
    std::vector<int32_t> sorted = c;
    std::sort(sorted.begin(), sorted.end());
    WzMisc::BubbleSort(c.data(), int32_t(c.size()));
    EXPECT_EQ(c, sorted);

    // At n = 2, 2.34 scales to 23.4 and becomes 2.3. At n = 3, -1.26 scales to -126, and adding
    // 0.5 before the floor still gives -126. A negative n returns 7.77 untouched.
    struct Round {
        float x;
        int32_t n;
        float want;
    } rounds[] = {{2.345f, 3, 2.35f},  {2.5f, 0, 3.0f},    {2.5f, 1, 3.0f},  {2.34f, 2, 2.3f},
                  {-1.26f, 3, -1.26f}, {7.77f, -1, 7.77f}, {-2.5f, 0, -2.0f}};
    for (const Round& r : rounds) {
        EXPECT_FLOAT_EQ(WzMisc::RoundDigits(r.x, r.n), r.want) << r.x << " " << r.n;
    }

    // Indexed by the value itself; entries 0 and 16 lie just outside the valid range.
    const int32_t groups[17] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 0};
    for (int32_t v = 0; v <= 16; v++) {
        EXPECT_EQ(WzMisc::GetMonthGroup(v), groups[v]) << v;
    }
    EXPECT_EQ(WzMisc::GetMonthGroup(-4), 0);
}

TEST(Numeric, BitArrayKeepsBitsLeastSignificantFirst)
{
    CBitArray bits;
    // Needed before anything else: the record starts with an indeterminate pointer, which the
    // calls below would read or free.
    WzMisc::InitBits(&bits);
    EXPECT_EQ(WzMisc::TestBit(&bits, 3), 0);
    WzMisc::SetBit(&bits, 3, 1); // no data: nothing happens
    WzMisc::FillBits(&bits);

    // 0 / 8 + 1 gives one zeroed byte, so an empty array is distinct from an unallocated one.
    WzMisc::AllocBits(&bits, 0);
    ASSERT_NE(bits.m_pData, nullptr);
    EXPECT_EQ(bits.m_iByteCount, 1);
    EXPECT_EQ(bits.m_pData[0], 0);

    // Reuses the record without an explicit FreeBits, since AllocBits releases the earlier byte
    // itself.
    WzMisc::AllocBits(&bits, 20);
    EXPECT_EQ(bits.m_iBitCount, 20);
    EXPECT_EQ(bits.m_iByteCount, 3);
    WzMisc::SetBit(&bits, 9, 1);
    // A flag of 7 counts as set and must touch just bit 0, giving 0x01.
    WzMisc::SetBit(&bits, 0, 7);
    EXPECT_EQ(bits.m_pData[0], 0x01);
    EXPECT_EQ(bits.m_pData[1], 0x02);
    EXPECT_EQ(WzMisc::TestBit(&bits, 9), 1);
    EXPECT_EQ(WzMisc::TestBit(&bits, 8), 0);
    WzMisc::SetBit(&bits, 9, 0);
    EXPECT_EQ(WzMisc::TestBit(&bits, 9), 0);
    WzMisc::FillBits(&bits);
    // Byte 2 covers bits 16 to 23. All eight are set although the count is 20, because filling
    // works on whole bytes.
    EXPECT_EQ(bits.m_pData[2], 0xFF);
    WzMisc::ClearBits(&bits);
    EXPECT_EQ(bits.m_pData[2], 0x00);

    WzMisc::AllocBits(&bits, -9); // a negative count leaves the record empty
    EXPECT_EQ(bits.m_pData, nullptr);
    EXPECT_EQ(bits.m_iByteCount, 0);
    // Freeing a record that is already empty must be harmless.
    WzMisc::FreeBits(&bits);
    EXPECT_EQ(bits.m_iBitCount, 0);
}

} // namespace

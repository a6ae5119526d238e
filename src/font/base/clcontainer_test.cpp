// clcontainer_test.cpp -- array growth, insert and remove rules, fixed arrays, failed growth,
// scratch element, and the two sorts against std::stable_sort
#include "font/base/clcontainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "font/internal/font_testing.h"

namespace {

using fonttest::AllocCounter;
using fonttest::CodeOf;
using fonttest::FailAllocs;

// The rows append one element more than firstCapacity, so the last append forces exactly one
// growth.
struct Growth {
    uint32_t size, initial, step, allocateNow;
    uint32_t firstCapacity; // after the first element
    uint32_t appends;       // then this many elements in all ...
    uint32_t capacity;      // ... leave this capacity
};

TEST(ClArray, GrowsByItsStepBeyondTheElementThatAskedForIt)
{
    // Traced for capacity 0 and step 1: the first element gets capacity 2, since growth ends above
    // the element asked for; the third then takes 2 to 4.
    const Growth rows[] = {
        {28, 256, 16, 1, 256, 257, 272},      // outline elements of the text renderer
        {8, 4096, 4096, 1, 4096, 4097, 8192}, // raster cells
        {8, 0, 16, 1, 16, 17, 32},            // allocate now with capacity 0 ...
        {8, 1, 16, 1, 17, 18, 33},            // ... and 1: the growth rule for one element
        {8, 0, 1, 1, 2, 3, 4},
        {16, 8, 8, 0, 8, 9, 16},   // hint masks: nothing until the first element
        {8, 8, 128, 0, 8, 9, 136}, // code-range maps
    };
    for (const Growth& g : rows) {
        ClArray a(g.size, g.initial, g.step, g.allocateNow);
        // With allocateNow the constructor already reaches the capacity that the first append
        // would give; otherwise there is no storage yet.
        EXPECT_EQ(a.GetCapacity(), g.allocateNow ? g.firstCapacity : 0u);
        a.Append();
        EXPECT_EQ(a.GetCapacity(), g.firstCapacity) << g.size << "/" << g.initial;
        for (uint32_t i = 1; i < g.appends; ++i)
            a.Append();
        EXPECT_EQ(a.GetCount(), int32_t(g.appends));
        EXPECT_EQ(a.GetCapacity(), g.capacity) << g.size << "/" << g.initial;
    }
}

// Works for 4-byte elements: GetAt copies a whole element into an int32_t, so a larger size would
// write past it.
std::vector<int32_t> Values(ClFixedArray& a)
{
    std::vector<int32_t> v(size_t(a.GetCount()));
    for (int32_t i = 0; i < a.GetCount(); ++i)
        a.GetAt(uint32_t(i), &v[size_t(i)]);
    return v;
}

TEST(ClArray, InsertsClampToTheEndAndRemovesCheckTheIndex)
{
    ClArray a(4, 2, 2);
    for (int32_t v : {1, 2, 3})
        a.InsertCopyAt(&v, 0xFFFFFFFFu);
    const int32_t four = 4, five = 5, zero = 0;
    ClIterator it = a.InsertAt(5, &four); // beyond the count: appended
    EXPECT_EQ(it.index, 3);
    EXPECT_EQ(*static_cast<int32_t*>(ClIterElement(it)), 4);
    a.InsertCopyAt(&five, uint32_t(-1));
    // From 1 2 3 4 5, this insert at 0 shifts everything up by one; the gap at 2 below then pushes
    // 2 3 4 5 up and makes room for the 9.
    a.InsertCopyAt(&zero, 0);
    *static_cast<int32_t*>(a.InsertEmptyAt(2)) = 9;
    EXPECT_EQ(Values(a), (std::vector<int32_t>{0, 1, 9, 2, 3, 4, 5}));

    // The returned index stays 2 and now names the element that held index 3.
    it = a.RemoveAt(2);
    EXPECT_EQ(it.index, 2);
    a.Remove(ClIterator(5, &a)); // the last one
    EXPECT_EQ(Values(a), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    // 5 equals the count, one past the last element; insertion would append there, removal throws
    // 1 and changes nothing.
    EXPECT_EQ(CodeOf<ClException>([&] { a.RemoveAt(5); }), 1);
    EXPECT_EQ(a.GetCount(), 5);

    ClIterator walk = a.Begin();
    ClIterForward(walk, 4);
    EXPECT_EQ(*static_cast<int32_t*>(ClIterElement(walk)), 4);
    ClIterBack(walk, 3);
    EXPECT_EQ(*static_cast<int32_t*>(ClIterElement(walk)), 1);

    ClArray empty(4, 2, 2);
    EXPECT_EQ(CodeOf<ClException>([&] { empty.RemoveAt(0); }), 1);
}

TEST(ClArray, ClearKeepsTheStorageAndReleaseGivesItBack)
{
    ClArray a(8, 4, 4, 1);
    for (int i = 0; i < 4; ++i)
        a.Append();
    void* storage = a.Data();
    a.Clear();
    {
        // Capacity 4 survives Clear, and an 8-byte scratch element is inline, so refilling has no
        // reason to allocate.
        AllocCounter allocs;
        for (int i = 0; i < 4; ++i)
            a.Append();
        EXPECT_EQ(allocs.Count(), 0u);
    }
    EXPECT_EQ(a.Data(), storage);
    a.Release();
    EXPECT_EQ(a.Data(), nullptr);
    EXPECT_EQ(a.GetCapacity(), 0u);
    EXPECT_EQ(a.GetCount(), 0);
    // Without storage the append starts again from the initial capacity.
    a.Append(); // usable again
    EXPECT_EQ(a.GetCount(), 1);
}

TEST(ClArray, SetElementSizeKeepsTheBytesAndEmptiesTheArray)
{
    ClArray a(8, 100, 10, 1);
    a.Append();
    // 100 elements of 8 bytes are 800 bytes, room for 50 of 16.
    a.SetElementSize(16);
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(a.GetCapacity(), 50u);
    EXPECT_EQ(a.GetElementSize(), 16u);
}

TEST(ClArray, FailedGrowthLeavesAnEmptyArrayWithoutStorage)
{
    ClArray a(4, 2, 2);
    a.Append();
    a.Append();
    {
        // The array is full at 2, so this append has to resize. The guard ends with the block,
        // which lets the append below allocate again.
        FailAllocs fail(0, 1);
        EXPECT_EQ(CodeOf<ClException>([&] { a.Append(); }), -108);
    }
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(a.GetCapacity(), 0u);
    EXPECT_EQ(a.Data(), nullptr);
    a.Append(); // and grows again from its initial capacity
    EXPECT_EQ(a.GetCapacity(), 2u);

    FailAllocs fail(0, 1);
    EXPECT_EQ(CodeOf<ClException>([] { ClArray b(8, 16, 16, 1); }), -108);
}

TEST(ClFixedArray, NeverGrows)
{
    int32_t block[3] = {7, 8, 9};
    ClFixedArray a(4, block, 3);
    EXPECT_EQ(Values(a), (std::vector<int32_t>{7, 8, 9}));
    EXPECT_EQ(CodeOf<ClException>([&] { a.Append(); }), -108);
    EXPECT_EQ(a.GetCount(), 3);
    // Leaves 2 of 3 places in use.
    a.RemoveAt(0);
    a.Append(); // room again
    EXPECT_EQ(a.GetCount(), 3);

    ClFixedArray own(4, 2);
    EXPECT_EQ(own.GetCount(), 0);
    own.Append();
    own.Append();
    EXPECT_EQ(CodeOf<ClException>([&] { own.Append(); }), -108);
    ClFixedArray none(4, 0u);
    EXPECT_EQ(none.Data(), nullptr);
}

TEST(ClContainer, ScratchElementIsInlineUpTo64Bytes)
{
    {
        AllocCounter allocs;
        ClArray a(64, 1, 1);
        EXPECT_EQ(allocs.Count(), 0u);
    }
    {
        AllocCounter allocs;
        // Without allocateNow the array has no block yet, so the one allocation is the scratch
        // element.
        ClArray a(65, 1, 1);
        EXPECT_EQ(allocs.Count(), 1u);
    }
    FailAllocs fail(0, 1);
    EXPECT_EQ(CodeOf<ClException>([] { ClArray a(65, 1, 1); }), -108);
}

// seq is the position at input and takes no part in ByKey, so it reveals whether equal keys
// changed order.
struct Item {
    int32_t key;
    int32_t seq;
};

int ByKey(const void* a, const void* b, void*)
{
    const int32_t x = static_cast<const Item*>(a)->key, y = static_cast<const Item*>(b)->key;
    // Yields -1, 0 or 1; x - y could overflow for distant keys.
    return (x > y) - (x < y);
}

std::vector<Item> Items(ClArray& a)
{
    std::vector<Item> v(size_t(a.GetCount()));
    for (int32_t i = 0; i < a.GetCount(); ++i)
        a.GetAt(uint32_t(i), &v[size_t(i)]);
    return v;
}

// Clear keeps the storage, so one array serves the many rounds.
void Fill(ClArray& a, const std::vector<Item>& v)
{
    a.Clear();
    for (const Item& it : v)
        a.InsertCopyAt(&it, 0xFFFFFFFFu);
}

TEST(ClContainer, SortsAgreeWithStableSort)
{
    std::mt19937 rng(5);
    ClArray a(sizeof(Item), 16, 16);
    // Sizes 0 to 59 cover the empty and single cases and both sides of the switch at 10. The fixed
    // seed repeats the same inputs on each run.
    for (int n = 0; n < 60; ++n) {
        for (int round = 0; round < 5; ++round) {
            std::vector<Item> v;
            // Rounds 0 and 1 draw from five keys, -3 to 1, so ties are frequent; the others spread
            // over -3 to 996.
            for (int i = 0; i < n; ++i)
                v.push_back({int32_t(rng() % (round < 2 ? 5 : 1000)) - 3, i});
            std::vector<Item> want(v);
            std::stable_sort(want.begin(), want.end(), [](const Item& x, const Item& y) { return x.key < y.key; });

            Fill(a, v);
            a.SortBubble(ByKey, nullptr);
            const std::vector<Item> bubble = Items(a);
            for (size_t i = 0; i < want.size(); ++i) {
                ASSERT_EQ(bubble[i].key, want[i].key);
                ASSERT_EQ(bubble[i].seq, want[i].seq); // equal elements keep their order
            }
            Fill(a, v);
            a.Sort(ByKey, nullptr);
            const std::vector<Item> heap = Items(a);
            // Just the keys are compared, because the heap sort may reorder equal elements.
            for (size_t i = 0; i < want.size(); ++i)
                ASSERT_EQ(heap[i].key, want[i].key) << n;
        }
    }
}

TEST(ClContainer, SortTurnsToTheHeapAtElevenElements)
{
    // Equal keys show the method: the exchange passes keep their order, the heap does not.
    ClArray a(sizeof(Item), 16, 16);
    // With 11 equal keys, building the heap moves nothing, but its first exchange puts seq 0 in
    // the last place, where it stays.
    for (int n : {10, 11}) {
        std::vector<Item> v;
        for (int i = 0; i < n; ++i)
            v.push_back({1, i});
        Fill(a, v);
        a.Sort(ByKey, nullptr);
        const std::vector<Item> got = Items(a);
        const bool inOrder =
            std::is_sorted(got.begin(), got.end(), [](const Item& x, const Item& y) { return x.seq < y.seq; });
        EXPECT_EQ(inOrder, n == 10) << n;
    }
}

} // namespace

// pof0_test.cpp -- the relocation walk and the list builder
#include "anim/scene/pof0.h"

#include <gtest/gtest.h>

#include "tools/anim/animwriter.h"

#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "testing/testing.h"

namespace {

// The tests drive the relocation list in both directions: the builder records pointer words and
// writes a list, and apply and unapply walk that list over a block in memory. Offsets become
// addresses by adding the block's own address, so expected values are computed from Base at run
// time. The small helpers read and write four-byte words at byte offsets and put the length word
// in front of hand-made entries. The builder tests first open an AnimRuntimeScope, which stays
// alive until the builders are deleted.
uint32_t Word(const uint8_t* b, uint32_t at)
{
    uint32_t v;
    memcpy(&v, b + at, 4);
    return v;
}

void SetWord(uint8_t* b, uint32_t at, uint32_t v) { memcpy(b + at, &v, 4); }

std::vector<uint8_t> List(std::vector<uint8_t> entries)
{
    std::vector<uint8_t> l(4);
    l.insert(l.end(), entries.begin(), entries.end());
    const auto n = static_cast<uint32_t>(l.size());
    memcpy(l.data(), &n, 4);
    return l;
}

uintptr_t Base(const void* p) { return reinterpret_cast<uintptr_t>(p); }

} // namespace

TEST(Pof0Test, BuilderEncodesDistancesInWords)
{
    AnimRuntimeScope runtime(4u << 20);
    alignas(4) uint8_t block[0x20000] = {};
    CAnimPof0Builder* b = new CAnimPof0Builder(block);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(AnimPof0Builder_AddAddress(b, block + 300), 1); // out of order on purpose
    EXPECT_EQ(AnimPof0Builder_AddAddress(b, block + 8), 1);
    EXPECT_EQ(AnimPof0Builder_AddAddress(b, block + 12), 1);
    EXPECT_EQ(AnimPof0Builder_AddAddress(b, block + 12), 0);
    EXPECT_EQ(AnimPof0Builder_AddAddress(b, nullptr), 1);
    EXPECT_EQ(AnimPof0Builder_Contains(b, block + 8), 1);
    // Sorted, the records are words 2, 3 and 75, so the distances are 2, 1 and 72. The first two
    // fit six bits and take one byte each, 72 needs the two-byte form: 4 + 1 + 1 + 2 = 8.
    ASSERT_EQ(AnimPof0Builder_Measure(b), 8);
    uint8_t list[8];
    ASSERT_EQ(AnimPof0Builder_Write(b, list), 1);
    const uint8_t want[8] = {8, 0, 0, 0, 0x42, 0x41, 0x80, 0x48};
    EXPECT_EQ(0, memcmp(list, want, 8));

    // 16,384 words on needs the four-byte form.
    EXPECT_EQ(AnimPof0Builder_AddAddress(b, block + 300 + 0x10000), 1);
    // The added record lies 0x10000 / 4 = 0x4000 words after the last one. The two-byte form ends
    // at 0x3FFF, so this distance is the first to need four bytes, and the size grows from 8 to
    // 12.
    ASSERT_EQ(AnimPof0Builder_Measure(b), 12);
    uint8_t longer[12];
    AnimPof0Builder_Write(b, longer);
    const uint8_t tail[6] = {0x80, 0x48, 0xC0, 0x00, 0x40, 0x00};
    EXPECT_EQ(longer[0], 12);
    // The comparison starts after the length word and the two one-byte entries.
    EXPECT_EQ(0, memcmp(longer + 4 + 2, tail, 6));
    delete b;

    CAnimPof0Builder* empty = new CAnimPof0Builder(block);
    uint8_t untouched[4] = {9, 9, 9, 9};
    EXPECT_EQ(AnimPof0Builder_Measure(empty), 4);
    EXPECT_EQ(AnimPof0Builder_Write(empty, untouched), 0);
    EXPECT_EQ(untouched[0], 9);
    delete empty;
    // Without a base address the builder is not enabled, so it records nothing and measures 0,
    // unlike the enabled empty builder with its 4.
    CAnimPof0Builder* off = new CAnimPof0Builder(nullptr);
    EXPECT_EQ(AnimPof0Builder_AddAddress(off, block), 0);
    EXPECT_EQ(AnimPof0Builder_MeasureEnabled(off), 0);
    delete off;
}

TEST(Pof0Test, ApplyEntryForms)
{
    alignas(4) uint8_t block[2048] = {};
    SetWord(block, 4 * 5, 100);
    SetWord(block, 4 * 5 + 4 * 256, 200);
    // Both distances are written in a longer form than they need: 5 in two bytes, then 256 in
    // four. The second counts from the first word, so it names word 5 + 256 = 261, byte 1044. The
    // final zero ends the list.
    const std::vector<uint8_t> list = List({0x80, 0x05, 0xC0, 0x00, 0x01, 0x00, 0x00});
    ASSERT_EQ(Anim_ApplyPof0(block, sizeof(block), list.data(), static_cast<uint32_t>(list.size())), 1);
    EXPECT_EQ(Word(block, 20), Base(block) + 100);
    EXPECT_EQ(Word(block, 20 + 1024), Base(block) + 200);
    ASSERT_EQ(Anim_UnapplyPof0(block, list.data()), 1);
    EXPECT_EQ(Word(block, 20), 100u);
    EXPECT_EQ(Anim_ApplyPof0(nullptr, 16, list.data(), 16), 0);
    EXPECT_EQ(Anim_UnapplyPof0(block, nullptr), 0);
}

// Lists that would write outside the image, or move a word twice, are refused whole.
TEST(Pof0Test, HostileListsWriteNothing)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> list;
        uint32_t listSize; // 0: the list's own size
    };
    // Names words 1 and 2, which hold 16 and 32 below. The bad cases build on this list, so an
    // entry that passes comes before the one refused, and a walk that wrote as it went would show
    // in the comparison.
    const std::vector<uint8_t> good = List({0x41, 0x41});
    std::vector<uint8_t> longWord = good;
    longWord[0] = 200;
    const Case cases[] = {
        {"word past the end", List({0x41, 0x7F}), 0},
        {"four-byte distance past the end", List({0x41, 0xFF, 0xFF, 0xFF, 0xFF}), 0},
        {"word holding an offset past the end", List({0x41, 0x41, 0x41}), 0},
        {"word named twice", List({0x41, 0x40}), 0},
        {"length word beyond the list's bytes", longWord, 0},
        {"list shorter than its length word", good, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        alignas(4) uint8_t block[256] = {};
        SetWord(block, 4, 16);
        SetWord(block, 8, 32);
        SetWord(block, 12, 9999); // an offset outside the 256 bytes
        uint8_t before[256];
        memcpy(before, block, sizeof(block));
        wztest::StderrCapture cap;
        const uint32_t n = c.listSize ? c.listSize : static_cast<uint32_t>(c.list.size());
        EXPECT_EQ(Anim_ApplyPof0(block, sizeof(block), c.list.data(), n), 0);
        EXPECT_EQ(cap.Take(), "[Vdk][Err]POF0 entry is out of the chunk.\n");
        EXPECT_EQ(0, memcmp(block, before, sizeof(block)));
    }
    // A list inside the image may not name its own words: moving them would change the list
    // under the walk (and the walk back would read another list).
    for (const uint8_t named : {0x54, 0x55}) { // 20 words: the length word at 80; 21: the entries
        SCOPED_TRACE(named);
        alignas(4) uint8_t image[128] = {};
        // The named word's value passes the offset check in both rounds: the length word holds 12,
        // the first entry word 0x55, both below 128. Only the overlap with the list can cause the
        // refusal.
        const std::vector<uint8_t> inside = List({named, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
        memcpy(image + 80, inside.data(), inside.size());
        uint8_t before[128];
        memcpy(before, image, sizeof(image));
        wztest::StderrCapture cap;
        EXPECT_EQ(Anim_ApplyPof0(image, sizeof(image), image + 80, 48), 0);
        EXPECT_EQ(cap.Take(), "[Vdk][Err]POF0 entry is out of the chunk.\n");
        EXPECT_EQ(0, memcmp(image, before, sizeof(image)));
    }
    // A zero byte and a length of 4 end the list: nothing to relocate, and that is no error.
    alignas(4) uint8_t block[64] = {};
    // The 0x41 after the terminator must not be reached; otherwise word 1 would receive the
    // block's address, which the last check would show.
    const std::vector<uint8_t> ended = List({0x00, 0x41});
    EXPECT_EQ(Anim_ApplyPof0(block, sizeof(block), ended.data(), 6), 1);
    EXPECT_EQ(Anim_ApplyPof0(block, sizeof(block), List({}).data(), 4), 1);
    EXPECT_EQ(Word(block, 4), 0u);
}

// A block whose pointer words are recorded in random order: written, applied and unapplied, the
// pointers come back, and so do the offsets.
TEST(Pof0Test, WriteApplyUnapplyRestoresRandomBlocks)
{
    AnimRuntimeScope runtime(4u << 20);
    srand(5);
    for (int round = 0; round < 20; ++round) {
        const uint32_t size = 4 * (64 + static_cast<uint32_t>(rand() % 20000));
        std::vector<uint32_t> words(size / 4);
        for (uint32_t& w : words) {
            w = static_cast<uint32_t>(rand() % 1000); // not pointers: left alone
        }
        auto* block = reinterpret_cast<uint8_t*>(words.data());
        std::set<uint32_t> pointers;
        for (int i = 0; i < 50; ++i) {
            const uint32_t at = 4 * static_cast<uint32_t>(rand() % (size / 4));
            // The target stays below the image size, so the offset it turns into passes the range
            // check of the apply step.
            SetWord(block, at, static_cast<uint32_t>(Base(block)) + 4 * static_cast<uint32_t>(rand() % (size / 4)));
            // Random positions can repeat. The set keeps each one once, because adding a word
            // again would not answer 1, and hands them over in ascending order.
            pointers.insert(at);
        }
        // Taken while the words still hold pointers; AddPointer below turns them into offsets in
        // place.
        const std::vector<uint32_t> original = words;
        CAnimPof0Builder* b = new CAnimPof0Builder(block);
        for (uint32_t at : pointers) {
            ASSERT_EQ(AnimPof0Builder_AddPointer(b, at), 1);
        }
        std::vector<uint8_t> list(static_cast<size_t>(AnimPof0Builder_Measure(b)));
        ASSERT_EQ(AnimPof0Builder_Write(b, list.data()), 1);
        delete b;
        const std::vector<uint32_t> offsets = words;
        ASSERT_EQ(Anim_ApplyPof0(block, size, list.data(), static_cast<uint32_t>(list.size())), 1);
        ASSERT_EQ(words, original) << "round " << round;
        Anim_UnapplyPof0(block, list.data());
        ASSERT_EQ(words, offsets);
    }
}

TEST(Pof0Test, FixedImagesAreRememberedBySize)
{
    int a = 0, b = 0;
    EXPECT_EQ(Anim_FixedSize(&a), 0u);
    Anim_MarkFixed(&a, 64);
    Anim_MarkFixed(&b, 32);
    EXPECT_EQ(Anim_FixedSize(&a), 64u);
    Anim_ForgetFixed(&a);
    EXPECT_EQ(Anim_FixedSize(&a), 0u);
    EXPECT_EQ(Anim_FixedSize(&b), 32u);
    // The record belongs to the process, not to the test, so an entry left behind could match a
    // later object at the same address.
    Anim_ForgetFixed(&b);
}

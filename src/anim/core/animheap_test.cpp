// animheap_test.cpp -- the runtime heap: placement, merging, lists, references, checks, compaction
// and its exact texts
#include "anim/core/animheap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "testing/testing.h"

namespace {

// An area of its own, 32-byte aligned like the runtime's block.
struct Area {
    // The 32 spare bytes cover the rounding in Start, which skips at most 31, so size bytes remain
    // behind the aligned address.
    explicit Area(uint32_t size) : bytes(size + 32) {}
    // Rounds up to a multiple of 32 by adding 31 and clearing the low five bits: an address ending
    // in 0x08 moves to 0x20, and one already on a multiple stays.
    void* Start() { return reinterpret_cast<void*>((reinterpret_cast<uintptr_t>(bytes.data()) + 31) & ~uintptr_t(31)); }
    std::vector<uint8_t> bytes;
};

// Steps back over the 48-byte header in front of the user bytes, so p must be the start of a
// block.
VqHeapBlock* Header(void* p) { return reinterpret_cast<VqHeapBlock*>(static_cast<uint8_t*>(p) - 48); }

AnimHeapInfo Info(const CAnimHeap& h)
{
    AnimHeapInfo i;
    h.GetInfo(&i);
    return i;
}

} // namespace

TEST(AnimHeapTest, FormatRefusesSmallAndMissingAreas)
{
    Area a(256);
    // The capture opens before the first constructor because both refusals are printed while the
    // area is being formatted.
    wztest::StderrCapture cap;
    CAnimHeap tiny(a.Start(), 112, 32);
    EXPECT_EQ(tiny.m_pArea, nullptr);
    EXPECT_EQ(tiny.Alloc(8), nullptr); // no area: no line either
    CAnimHeap none(nullptr, 4096, 32);
    EXPECT_EQ(none.m_pArea, nullptr);
    EXPECT_EQ(cap.Take(), "too small heap area @ 0\nIllegal memory area @ 0\n");
    CAnimHeap ok(a.Start(), 256, 32);
    EXPECT_NE(ok.m_pArea, nullptr);
    EXPECT_EQ(ok.GetSize(), 256u);
    EXPECT_EQ(ok.GetAlignment(), 32u);
    EXPECT_EQ(ok.GetOwnerTag(), 0u);
}

// One row per rule of placement and release, each on a fresh 4 KiB area.
TEST(AnimHeapTest, PlacementAndReleaseRules)
{
    struct Case {
        const char* rule;
        std::function<void(CAnimHeap&)> run;
    };
    const Case cases[] = {
        {"blocks come from the top end: the second lies below the first",
         [](CAnimHeap& h) {
             const uint32_t before = Info(h).largestFree;
             uint8_t* p1 = static_cast<uint8_t*>(h.Alloc(100));
             uint8_t* p2 = static_cast<uint8_t*>(h.Alloc(100));
             // A failed ASSERT returns from the lambda only, so the loop below still runs its
             // checks on this heap.
             ASSERT_TRUE(p1 && p2);
             EXPECT_LT(p2, p1);
             EXPECT_EQ(reinterpret_cast<uintptr_t>(p1) % 32, 0u);
             EXPECT_LT(Info(h).largestFree, before);
             // With both blocks cut from the top, the free rest is the lowest block: its header is
             // the area's first, and its user bytes start 48 further on.
             EXPECT_EQ(static_cast<uint8_t*>(h.FirstFreeBlock()), reinterpret_cast<uint8_t*>(h.m_pArea->first) + 48);
         }},
        {"a request leaving 48 bytes or less takes the whole free block",
         [](CAnimHeap& h) {
             const uint32_t whole = Info(h).largestFree;
             // At most 40 bytes would be left over, too few for a header and any data, so the
             // block keeps them and reports the whole size.
             void* p = h.Alloc(whole - 40);
             ASSERT_NE(p, nullptr);
             EXPECT_EQ(h.GetBlockSize(p), whole);
             EXPECT_EQ(Info(h).freeCount, 0u);
             EXPECT_EQ(Info(h).blockCount, 1u);
         }},
        {"freeing between two free neighbours merges three blocks into one",
         [](CAnimHeap& h) {
             void* p1 = h.Alloc(64);
             void* p2 = h.Alloc(64);
             void* p3 = h.Alloc(64);
             void* p4 = h.Alloc(64);
             // Freeing p1 and p3 first puts a free block on each side of p2, while p4 stays in use
             // and separates p3 from the free space below.
             h.Free(p1);
             h.Free(p3);
             const AnimHeapInfo before = Info(h);
             h.Free(p2);
             // Five blocks (free, p2, free, p4, free rest) become three, and three free blocks
             // become two.
             EXPECT_EQ(Info(h).blockCount, before.blockCount - 2);
             EXPECT_EQ(Info(h).freeCount, before.freeCount - 1);
             EXPECT_EQ(h.GetBlockState(p4), 2);
             EXPECT_EQ(h.GetBlockState(p2), 0); // absorbed: no block starts there any more
         }},
        {"the free list runs from the smallest block up",
         [](CAnimHeap& h) {
             std::vector<void*> p;
             // The 8-byte blocks stay in use between the larger ones, so the freed blocks cannot
             // merge with each other or with the rest.
             for (uint32_t s : {400u, 8u, 96u, 8u, 200u, 8u}) {
                 p.push_back(h.Alloc(s));
             }
             h.Free(p[0]);
             h.Free(p[2]);
             h.Free(p[4]);
             uint32_t last = 0;
             int n = 0;
             for (void* b = h.FirstFreeBlock(); b; b = h.NextBlock(b), ++n) {
                 EXPECT_GE(h.GetBlockSize(b), last);
                 last = h.GetBlockSize(b);
             }
             // The three freed blocks and the untouched rest of the area.
             EXPECT_EQ(n, 4);
         }},
        {"serial numbers start at 16; the used list is newest first",
         [](CAnimHeap& h) {
             void* a = h.Alloc(8);
             void* b = h.Alloc(8);
             EXPECT_EQ(h.GetBlockSerial(a), 16u);
             EXPECT_EQ(h.GetBlockSerial(b), 17u);
             EXPECT_EQ(h.FirstUsedBlock(), b);
             EXPECT_EQ(h.NextBlock(b), a);
             EXPECT_EQ(h.GetBlockTag(b), 0u);
         }},
        {"a reference costs one more free",
         [](CAnimHeap& h) {
             void* p = h.Alloc(32);
             h.Alloc(32); // keeps p apart from the free space below
             EXPECT_EQ(h.AddRef(p), p);
             // The count holds extra references only: it is 1 after AddRef and back to 0 while the
             // block is still in use.
             EXPECT_EQ(h.GetRefCount(p), 1u);
             h.Free(p);
             EXPECT_EQ(h.GetBlockState(p), 2);
             EXPECT_EQ(h.GetRefCount(p), 0u);
             h.Free(p);
             // State 1 also shows that p did not merge into a lower block; it would then read 0,
             // as no block would start there.
             EXPECT_EQ(h.GetBlockState(p), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        Area a(4096);
        CAnimHeap h(a.Start(), 4096, 32);
        // Opened after the heap is built, so it holds only what the rule and the final Check
        // print.
        wztest::StderrCapture cap;
        c.run(h);
        EXPECT_EQ(h.Check(), 1);
        EXPECT_EQ(cap.Take(), ""); // none of the rules says anything
    }
}

TEST(AnimHeapTest, RefusalsAndTheirTexts)
{
    Area a(4096);
    CAnimHeap h(a.Start(), 4096, 32);
    void* p = h.Alloc(100);
    int local = 0;
    wztest::StderrCapture cap;
    h.Free(p);
    const AnimHeapInfo after = Info(h);
    h.Free(p); // twice
    const AnimHeapInfo again = Info(h);
    // The whole report is compared, so a refused free may not change a single count or size.
    EXPECT_EQ(memcmp(&after, &again, sizeof(after)), 0);
    h.Free(nullptr);
    h.Free(&local);
    // Twice the area's size, so it cannot fit. Alloc drops the framework's own lines, which leaves
    // only the runtime's text.
    EXPECT_EQ(h.Alloc(8192), nullptr);
    EXPECT_EQ(h.AddRef(nullptr), nullptr);
    EXPECT_EQ(h.GetBlockSize(&local), 0u);
    EXPECT_EQ(h.GetBlockState(&local), 0);
    // Seven refused calls give six lines, since GetBlockState stays silent. The last two lines
    // come from AddRef and GetBlockSize.
    EXPECT_EQ(cap.Take(), "Illegal free call @ 0.\n"
                          "INFO: pointer is NULL. @ 0.\n"
                          "Illegal free call @ 0.\n"
                          "heap alloc fail @ 0\n"
                          "Illegal heap block @ 0\n"
                          "Illegal heap block @ 0\n");
}

TEST(AnimHeapTest, CheckNamesTheFirstFault)
{
    struct Case {
        const char* damage;
        std::function<void(CAnimHeap&, void*, void*)> apply;
        const char* line;
    };
    // A state that is neither used nor free breaks the chain of all blocks, while a valid state on
    // the wrong block is reported for the used or the free list it sits in.
    const Case cases[] = {
        {"counts disagree", [](CAnimHeap& h, void*, void*) { h.m_pArea->used += 1; }, "Bad heap block count @ 0\n"},
        {"a block header overwritten", [](CAnimHeap&, void* used, void*) { Header(used)->state = 0x12345678; },
         "Bad heap block chain @ 0\n"},
        {"a used block marked free", [](CAnimHeap&, void* used, void*) { Header(used)->state = VQHEAP_STATE_FREE; },
         "Bad heap use block chain @ 0\n"},
        {"a free block marked used",
         [](CAnimHeap& h, void*, void*) { Header(h.FirstFreeBlock())->state = VQHEAP_STATE_USED; },
         "Bad heap free block chain @ 0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        Area a(4096);
        CAnimHeap h(a.Start(), 4096, 32);
        void* used = h.Alloc(64);
        void* other = h.Alloc(64);
        wztest::StderrCapture cap;
        // The heap must pass before the damage, so that the line captured afterwards can come only
        // from the damage.
        EXPECT_EQ(h.Check(), 1);
        EXPECT_EQ(cap.Text(), "");
        c.apply(h, used, other);
        EXPECT_EQ(h.Check(), 0);
        EXPECT_EQ(cap.Take(), c.line);
    }
}

namespace {

// Travels through Compact as the user pointer: Ask records each question and gives the fixed
// answer, and Moved records each finished move.
struct MoveLog {
    uint32_t answer;
    std::vector<std::pair<void*, void*>> asked, moved;
};

uint32_t Ask(void* from, void* to, void* user)
{
    auto* log = static_cast<MoveLog*>(user);
    log->asked.push_back({from, to});
    return log->answer;
}

void Moved(void* from, void* to, void* user) { static_cast<MoveLog*>(user)->moved.push_back({from, to}); }

} // namespace

TEST(AnimHeapTest, CompactionFollowsTheAnswers)
{
    // 4 moves the block and goes on, 2 stops without a move, and 6 sets both bits, so one block
    // moves and the walk ends.
    for (uint32_t answer : {4u, 2u, 6u}) {
        SCOPED_TRACE(answer);
        Area a(4096);
        CAnimHeap h(a.Start(), 4096, 32);
        // Holds the top end, so that freeing gap leaves a hole between two used blocks.
        h.Alloc(64);
        void* gap = h.Alloc(128);
        void* low = h.Alloc(64);
        // A second candidate below low: without it, a single question would not show that bit 2
        // ended the walk.
        void* lower = h.Alloc(64);
        h.Free(gap);
        // Marks the block up to offset 63, the byte read back at the new address to show that the
        // copy reached the end of the request.
        memset(low, 0x5A, 64);
        MoveLog log{answer, {}, {}};
        const uint32_t moves = h.Compact(Ask, Moved, &log);
        ASSERT_FALSE(log.asked.empty());
        EXPECT_EQ(log.asked[0].first, low); // the block right below the gap is asked first
        if (answer & 4) {
            EXPECT_GE(moves, 1u);
            ASSERT_EQ(log.moved.size(), moves);
            EXPECT_EQ(log.moved[0].first, low);
            EXPECT_GT(log.moved[0].second, low);
            EXPECT_EQ(static_cast<uint8_t*>(log.moved[0].second)[63], 0x5A); // the data moved along
        } else {
            EXPECT_EQ(moves, 0u);
            EXPECT_EQ(h.GetBlockState(low), 2);
        }
        if (answer & 2) {
            EXPECT_EQ(log.asked.size(), 1u); // the walk stops after the first answer
        }
        (void)lower;
        EXPECT_EQ(h.Check(), 1);
    }
}

// The debug fill: a plain fill byte on allocation, the masked random fill on release, and none for a
// block that another reference still holds.
TEST(AnimHeapTest, FillOfNewAndFreedBlocks)
{
    Area a(4096);
    CAnimHeap h(a.Start(), 4096, 32);
    h.m_fillFlags = 1;
    // m_fillMask is still 0, so Fill takes its memset path and draws no random numbers.
    h.m_fillByte = 0xA5;
    uint8_t* p = static_cast<uint8_t*>(h.Alloc(40));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(h.Alloc(40), nullptr); // below p: the freed block has no free neighbour to merge with
    // Fill covers the block's real size, which may exceed the 40 bytes asked for, so the
    // comparisons use that size too.
    const uint32_t size = h.GetBlockSize(p);
    for (uint32_t i = 0; i < size; i++) {
        ASSERT_EQ(p[i], 0xA5) << i;
    }

    h.m_fillFlags = 2;
    h.m_fillMask = 0x0F;
    // A filled byte would lie between 0xA0 and 0xAF under this mask, so a zero left after the next
    // Free proves that no fill ran.
    memset(p, 0, size);
    h.AddRef(p);
    h.Free(p); // one reference left: still in use, untouched
    EXPECT_EQ(h.GetBlockState(p), 2);
    EXPECT_EQ(p[0], 0);
    // The high half of every byte comes from the fill byte, the low half from the random state.
    srand(7);
    // Taken before the release, because Fill writes the advanced state back when it ends.
    uint32_t state = h.m_fillState;
    std::vector<uint8_t> expect(size);
    for (uint32_t i = 0; i < size; i++) {
        // Repeats the private FillRandom, so the two must change together: a remainder of 15000
        // gives 127, and the largest, 29999, gives 255, which wraps to 0.
        state ^= uint32_t((rand() % 30000) * 255 / 29999) % 255;
        // A state of 0x7F gives 0x0F from the mask and 0xA0 from the fill byte, so 0xAF.
        expect[i] = uint8_t((0x0F & state) | (0xA5 & ~0x0F));
    }
    // Seeds again so that Fill draws the same sequence; another rand call before the release would
    // shift it.
    srand(7);
    h.Free(p);
    EXPECT_EQ(h.GetBlockState(p), 1);
    // The bytes can still be read after the release because the area belongs to the test, and p,
    // unmerged, still starts its own block.
    EXPECT_EQ(std::vector<uint8_t>(p, p + size), expect);
    EXPECT_EQ(h.m_fillState, state);
    EXPECT_EQ(h.Check(), 1);
}

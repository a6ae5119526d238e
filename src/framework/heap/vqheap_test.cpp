// vqheap_test.cpp -- placement, splitting, merging, reference counts, refused releases, checks,
// compaction and the malloc fallback
#include "framework/heap/vqheap.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "testing/testing.h"

// Checks the heap through its calls against addresses, counters and log text worked out by hand. A
// VqHeap is formatted over a 64-aligned Area, so expected addresses are fixed offsets, and whole
// VqHeapInfo records are compared byte by byte. The global calls depend on which heap is current,
// so the fixture resets that shared state around each test. The page test has no fixture: it
// resets the state itself and measures residency on its own mapping.
inline bool operator==(const VqHeapInfo& x, const VqHeapInfo& y) { return memcmp(&x, &y, sizeof(x)) == 0; }

namespace {

using wztest::LogCapture;

// The block header lies directly in front of the data. Tests step back to it to read fields that
// they then compare, or to damage them on purpose.
VqHeapBlock* Hdr(void* p) { return reinterpret_cast<VqHeapBlock*>(static_cast<uint8_t*>(p) - VQHEAP_HEADER_SIZE); }

struct alignas(64) Area {
    uint8_t bytes[8192];
    uint8_t* at(uint32_t off) { return bytes + off; }
};

class Heap : public ::testing::Test {
protected:
    // MallocFallbackWhileNoHeapIsCurrent counts on no heap being current once this has run.
    void SetUp() override { VqHeapResetGlobal(); }
    void TearDown() override { VqHeapResetGlobal(); }

    static VqHeapInfo Info(const VqHeap& h)
    {
        VqHeapInfo i;
        h.GetInfo(&i);
        return i;
    }

    std::unique_ptr<Area> m_a = std::make_unique<Area>();
    std::unique_ptr<Area> m_b = std::make_unique<Area>();
};

TEST_F(Heap, FormatPutsTheFirstDataOnTheAlignment)
{
    VqHeap h(m_a->bytes, 1024, 64);
    EXPECT_EQ(h.GetTag(), VQ_TAG_HEAP);
    EXPECT_TRUE(h.m_uFlags & VQHEAP_FORMATTED);
    EXPECT_EQ(h.GetFirstFree(), m_a->at(128)); // first multiple of 64 at least 112 in
    // Headers and alignment take the first 128 bytes, which leaves 1024 - 128 = 896 in a single
    // free block.
    EXPECT_EQ(Info(h), (VqHeapInfo{1024, 1, 0, 0, 0, 896, 896, 1}));
    EXPECT_EQ(memcmp(m_a->bytes, "VQHL", 4), 0);
    EXPECT_EQ(h.GetArea()->serial, 16u);

    // Alignment applies to the address, not to the distance from the start: 8 + 112 = 120 rounds
    // up to 128, which is 120 bytes into this area.
    VqHeap shifted(m_b->at(8), 1024, 64);
    EXPECT_EQ(shifted.GetFirstFree(), m_b->at(128));
    EXPECT_EQ(Info(shifted).freeBytes, 1024u - 120u);

    LogCapture log;
    // The first data would fall at offset 128, the very end of this area, so no room is left for a
    // block.
    VqHeap small(m_b->at(2048), 128, 64);
    EXPECT_TRUE(small.IsUnusable());
    EXPECT_EQ(small.GetArea(), nullptr);
    EXPECT_TRUE(log.Contains("too small heap area @ 0"));
    EXPECT_EQ(small.Alloc(16), nullptr);

    VqHeap none(nullptr, 1024, 16);
    EXPECT_TRUE(log.Contains("Illegal memory area @ 0"));
    EXPECT_FALSE(log.Contains("vqheap alloc fail")); // a heap without an area fails silently
}

TEST_F(Heap, AllocationsTakeTheTopOfTheFreeBlock)
{
    VqHeap h(m_a->bytes, 1024, 64);
    void* p1 = h.Alloc(100, 3);
    void* p2 = h.Alloc(100);
    EXPECT_EQ(p1, m_a->at(896)); // (1024 - 100) rounded down to 64
    EXPECT_EQ(p2, m_a->at(704)); // (848 - 100) rounded down to 64
    EXPECT_EQ(Hdr(p1)->state, VQHEAP_STATE_USED);
    EXPECT_EQ(memcmp(Hdr(p1), "VQH\x80", 4), 0);
    EXPECT_EQ(VqHeapGetBlockSize(p1), 128u);
    EXPECT_EQ(VqHeapGetBlockSize(p2), 144u);
    EXPECT_EQ(VqHeapGetBlockTag(p1), 3u);
    EXPECT_EQ(VqHeapGetBlockSerial(p1), 16u);
    EXPECT_EQ(VqHeapGetBlockSerial(p2), 17u);
    EXPECT_EQ(h.GetFirstUsed(), p2);
    EXPECT_EQ(VqHeapGetNextBlock(p2), p1);
    EXPECT_EQ(VqHeapGetNextBlock(p1), nullptr);
    // Rounding slack counts as used: 1024 - 896 = 128 and 848 - 704 = 144 make 272. The lower
    // header starts at 656, so 656 - 128 = 528 bytes stay free.
    EXPECT_EQ(Info(h), (VqHeapInfo{1024, 3, 272, 144, 2, 528, 528, 1}));
    EXPECT_EQ(h.Check(), 1);
}

TEST_F(Heap, SplitOnlyWhenTheRemainderKeepsMoreThanAHeader)
{
    // Alignment 16 over a 64-aligned area: free header at 64, data 112..1024 (912 bytes).
    struct Case {
        uint32_t size;
        uint32_t dataOffset;
        uint32_t blockSize;
        uint32_t blocks;
    } cases[] = {
        {800, 224, 800, 2}, // header at 176: 112 above the free header, 64 data bytes remain below
        {816, 112, 912, 1}, // header would be at 160: only 48 would remain, the whole block goes
        {912, 112, 912, 1},
    };
    for (const Case& c : cases) {
        VqHeap h(m_a->bytes, 1024, 16);
        void* p = h.Alloc(c.size);
        EXPECT_EQ(p, m_a->at(c.dataOffset)) << c.size;
        EXPECT_EQ(VqHeapGetBlockSize(p), c.blockSize) << c.size;
        EXPECT_EQ(Info(h).blockCount, c.blocks) << c.size;
        EXPECT_EQ(h.Check(), 1);
    }
    LogCapture log;
    VqHeap h(m_a->bytes, 1024, 16);
    // One byte more than the single free block holds.
    EXPECT_EQ(h.Alloc(913, 5), nullptr);
    EXPECT_TRUE(log.Contains("vqheap alloc fail @ 5"));
}

TEST_F(Heap, ReleasesMergeWithEitherNeighbourInAnyOrder)
{
    // next_permutation visits all six orders only when it starts from the sorted one.
    int order[3] = {0, 1, 2};
    do {
        VqHeap h(m_a->bytes, 4096, 16);
        const VqHeapInfo fresh = Info(h);
        void* p[3] = {h.Alloc(200), h.Alloc(300), h.Alloc(50)};
        ASSERT_EQ(Info(h).blockCount, 4u);
        for (int i : order) {
            EXPECT_EQ(h.Free(p[i]), 1);
            ASSERT_EQ(h.Check(), 1);
        }
        // A missed merge would leave an extra block and keep its header's bytes out of the free
        // total, so the record would differ from the fresh one.
        EXPECT_EQ(Info(h), fresh) << order[0] << order[1] << order[2];
    } while (std::next_permutation(order, order + 3));
}

TEST_F(Heap, TheSmallestSufficientFreeBlockIsTaken)
{
    VqHeap h(m_a->bytes, 4096, 16);
    // The 64-byte blocks stay in use and keep the two gaps from merging with each other or with
    // the free rest below.
    void* p[5] = {h.Alloc(64), h.Alloc(256), h.Alloc(64), h.Alloc(128), h.Alloc(64)};
    h.Free(p[3]);
    h.Free(p[1]);                  // the larger gap released last still sorts behind the smaller one
    // The gap's data spans 3440 to 3568. A split would put the new data at 3456 and its header at
    // 3408, below the start of the gap, so there is nothing to split off.
    EXPECT_EQ(h.Alloc(100), p[3]); // the 128-byte gap, taken whole
    EXPECT_EQ(h.Alloc(200), p[1]);
    EXPECT_EQ(h.Check(), 1);
}

TEST_F(Heap, ExtraReferencesDelayTheRelease)
{
    VqHeap h(m_a->bytes, 4096, 16);
    void* p = h.Alloc(40);
    EXPECT_EQ(VqHeapAddRef(p), p);
    EXPECT_EQ(VqHeapAddRef(p), p);
    // The count holds extra owners only: it is 0 after Alloc, so two added references mean three
    // releases.
    EXPECT_EQ(VqHeapGetRefCount(p), 2u);
    h.Free(p);
    h.Free(p);
    EXPECT_EQ(VqHeapGetBlockKind(p), 2);
    h.Free(p);
    EXPECT_EQ(VqHeapGetBlockKind(p), 0); // merged away
    EXPECT_EQ(Info(h).usedCount, 0u);

    LogCapture log(3);
    void* q = h.Alloc(40);
    // Set to the highest value by hand. One more reference would wrap the count to 0, and the next
    // release would then free a block that still has owners.
    Hdr(q)->refs = 0xFFFFFFFFu;
    EXPECT_EQ(VqHeapAddRef(q, 9), nullptr);
    EXPECT_TRUE(log.Contains("INFO: Too many references. @ 9"));
}

// Every bad release is refused with the message and leaves the heap exactly as it was.
TEST_F(Heap, BadReleasesAreRefusedAndTouchNothing)
{
    VqHeap h(m_a->bytes, 4096, 16);
    VqHeapSetCurrent(&h);
    // The middle block is the one released. With used blocks on both sides it can't merge, so its
    // header stays in place for the double free case.
    void* keep = h.Alloc(64);
    void* freed = h.Alloc(64);
    void* below = h.Alloc(256);
    h.Free(freed);
    // A header forged inside a block's data, naming the area.
    VqHeapBlock forged = *Hdr(keep);
    // The copy carries the state and area pointer of a live block, so those fields alone can't
    // give it away.
    memcpy(below, &forged, sizeof(forged));
    void* forgedData = static_cast<uint8_t*>(below) + VQHEAP_HEADER_SIZE;
    int local = 0;
    auto plain = std::make_unique<uint8_t[]>(64);

    VqHeapSetCurrent(nullptr);
    // With no heap current this comes from malloc. It can be released only in the same situation,
    // which is why the end of the test clears the current heap again.
    void* mallocBlock = VqHeapAlloc(32);
    VqHeapSetCurrent(&h);

    struct Case {
        const char* what;
        void* p;
    } cases[] = {
        {"double free", freed},
        {"inside a block", static_cast<uint8_t*>(keep) + 16},
        {"forged header", forgedData},
        {"stack", &local},
        {"plain new", plain.get()},
        {"area header", m_a->bytes},
        {"malloc block while a heap is current", mallocBlock},
    };
    // Taken after all the preparation, forged header included, so that a difference can only come
    // from a refused release.
    std::vector<uint8_t> before(m_a->bytes, m_a->bytes + 4096);
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(VqHeapFree(c.p, 7), 0) << c.what;
        EXPECT_EQ(log.Text(), "00000000/Illegal free call @ 7.\n") << c.what;
        EXPECT_EQ(memcmp(before.data(), m_a->bytes, 4096), 0) << c.what;
        EXPECT_EQ(h.Free(c.p), 0) << c.what;
    }
    EXPECT_EQ(h.Check(), 1);
    EXPECT_EQ(VqHeapGetBlockKind(mallocBlock), 2); // still allocated

    LogCapture log(3);
    // With a heap current, null gets an INFO line. With none current it gets the illegal free
    // message, as the fallback test shows.
    EXPECT_EQ(VqHeapFree(nullptr, 4), 0);
    EXPECT_EQ(log.Text(), "INFO: pointer is NULL. @ 4.\n");
    log.Clear();
    EXPECT_EQ(VqHeapGetBlockSize(&local, 2), 0u);
    EXPECT_TRUE(log.Contains("Illegal heap block @ 2"));
    EXPECT_EQ(VqHeapGetBlockKind(&local), 0);

    VqHeapSetCurrent(nullptr);
    EXPECT_EQ(VqHeapFree(mallocBlock), 1);
}

TEST_F(Heap, CheckFindsEachBrokenChain)
{
    VqHeap h(m_a->bytes, 4096, 16);
    void* p[4] = {h.Alloc(64), h.Alloc(64), h.Alloc(64), h.Alloc(64)};
    // p[1] stays a gap between used blocks while p[3] merges with the free rest, so the used and
    // the free list hold two blocks each.
    h.Free(p[1]);
    h.Free(p[3]);
    VqHeapArea* a = h.GetArea();
    // The links are absolute addresses and the area doesn't move, so copying these bytes back
    // restores a sound heap after each case.
    std::vector<uint8_t> good(m_a->bytes, m_a->bytes + 4096);
    ASSERT_EQ(h.Check(), 1);

    struct Case {
        const char* message;
        void (*breakIt)(VqHeapArea*, void**);
    } cases[] = {
        {"Bad heap area @ 1", [](VqHeapArea* a, void**) { a->tag = 0; }},
        {"Bad heap block count @ 1", [](VqHeapArea* a, void**) { a->used++; }},
        {"Bad heap block chain @ 1", [](VqHeapArea*, void** p) { Hdr(p[0])->state = VqTag("junk"); }},
        {"Bad heap block chain @ 1", [](VqHeapArea*, void** p) { Hdr(p[0])->addrNext = Hdr(p[2]); }},
        {"Bad heap block chain @ 1",
         [](VqHeapArea*, void** p) { Hdr(p[0])->addrPrev = reinterpret_cast<VqHeapBlock*>(0x1000); }},
        {"Bad heap use block chain @ 1", [](VqHeapArea* a, void**) { a->usedHead = a->freeHead; }},
        {"Bad heap free block chain @ 1", [](VqHeapArea* a, void**) { a->freeHead->listNext = a->usedHead; }},
    };
    for (const Case& c : cases) {
        LogCapture log(3);
        c.breakIt(a, p);
        EXPECT_EQ(h.Check(1), 0) << c.message;
        EXPECT_EQ(log.Text(), std::string(c.message) + "\n");
        memcpy(m_a->bytes, good.data(), good.size());
        EXPECT_EQ(h.Check(1), 1);
    }
}

// Reaches both callbacks through the user pointer of Compact. The pairs hold old and new address,
// in the order of the calls.
struct Moves {
    uint32_t answer;
    std::vector<std::pair<void*, void*>> asked, moved;
};

// Gives the same answer to each offer, so one number selects the behaviour: in the test below 0
// refuses the move, 4 allows it and goes on, and 6 allows it and ends the run.
uint32_t Ask(void* o, void* n, void* u)
{
    auto* m = static_cast<Moves*>(u);
    m->asked.emplace_back(o, n);
    return m->answer;
}

void Moved(void* o, void* n, void* u) { static_cast<Moves*>(u)->moved.emplace_back(o, n); }

TEST_F(Heap, CompactionMovesBlocksUpWithConsent)
{
    // Top down: A, gap X, B, gap Y, C, then the free rest.
    auto build = [this](VqHeap& h, void*(&p)[5]) {
        // Blocks are cut from the top, so rising index means falling address. Equal sizes let a
        // moved block land exactly on an earlier block's address.
        for (void*& q : p) {
            q = h.Alloc(96);
        }
        memset(p[2], 0xB2, 96);
        memset(p[4], 0xC4, 96);
        h.Free(p[1]);
        h.Free(p[3]);
    };
    {
        VqHeap h(m_a->bytes, 4096, 16);
        void* p[5];
        build(h, p);
        Moves m{0, {}, {}};
        EXPECT_EQ(h.Compact(Ask, Moved, &m), 0u);
        // C is still offered its gap after B was refused. A is already at the top and isn't asked
        // about.
        EXPECT_EQ(m.asked.size(), 2u);
        EXPECT_TRUE(m.moved.empty());
    }
    {
        VqHeap h(m_a->bytes, 4096, 16);
        void* p[5];
        build(h, p);
        Moves m{6, {}, {}};
        EXPECT_EQ(h.Compact(Ask, Moved, &m), 1u);
        ASSERT_EQ(m.moved.size(), 1u);
        EXPECT_EQ(m.moved[0], std::make_pair(p[2], p[1])); // B into X, then stop
        EXPECT_EQ(static_cast<uint8_t*>(p[1])[95], 0xB2);
        EXPECT_EQ(VqHeapGetBlockKind(p[4]), 2);
        EXPECT_EQ(h.Check(), 1);
    }
    {
        VqHeap h(m_a->bytes, 4096, 16);
        void* p[5];
        build(h, p);
        // Read before the run, because p[2] holds C afterwards.
        const uint64_t serialB = VqHeapGetBlockSerial(p[2]);
        Moves m{4, {}, {}};
        EXPECT_EQ(h.Compact(Ask, Moved, &m), 2u);
        ASSERT_EQ(m.moved.size(), 2u);
        // The place B left joins gap Y into free data from 3568 to 3808, so C lands at 3808 - 96 =
        // 3712, where B was.
        EXPECT_EQ(m.moved[1], std::make_pair(p[4], p[2])); // C follows B up
        EXPECT_EQ(static_cast<uint8_t*>(p[2])[0], 0xC4);
        EXPECT_EQ(VqHeapGetBlockSerial(p[1]), serialB);
        EXPECT_EQ(Info(h).freeCount, 1u); // every gap gathered at the bottom
        EXPECT_EQ(Info(h).blockCount, 4u);
        EXPECT_EQ(h.Check(), 1);
    }
}

TEST_F(Heap, MallocFallbackWhileNoHeapIsCurrent)
{
    void* p = VqHeapAlloc(100, 6);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 32, 0u);
    EXPECT_EQ(memcmp(Hdr(p), "!USE", 4), 0);
    EXPECT_EQ(Hdr(p)->area, nullptr);
    // A malloc block reports the size asked for, while a heap block reports its whole extent with
    // the rounding slack.
    EXPECT_EQ(VqHeapGetBlockSize(p), 100u);
    EXPECT_EQ(VqHeapGetBlockTag(p), 6u);
    EXPECT_EQ(VqHeapGetBlockSerial(p), 0u);
    EXPECT_EQ(VqHeapGetBlockKind(p), 2);
    EXPECT_EQ(VqHeapGetNextBlock(p), nullptr);

    void* q = VqHeapAllocAlign(10, 256);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(q) % 256, 0u);
    VqHeapAddRef(q);
    // Giving up one of two references counts as success, although the memory stays allocated.
    EXPECT_EQ(VqHeapFree(q), 1);
    EXPECT_EQ(memcmp(Hdr(q), "!USE", 4), 0); // one owner left
    EXPECT_EQ(VqHeapFree(q), 1);
    EXPECT_EQ(VqHeapFree(p), 1);

    LogCapture log;
    EXPECT_EQ(VqHeapFree(p), 0); // second release
    EXPECT_EQ(VqHeapFree(nullptr), 0);
    EXPECT_EQ(log.Text(), "00000000/Illegal free call @ 0.\n00000000/Illegal free call @ 0.\n");

    VqHeapInfo info;
    VqHeapGetInfo(&info);
    EXPECT_EQ(info, (VqHeapInfo{}));
}

TEST_F(Heap, CurrentHeapServesTheGlobalsAndAnyAreaTakesItsOwnBlocks)
{
    VqHeap outer(m_a->bytes, 8192, 64);
    VqHeapSetCurrent(&outer);
    // 8192 - 10 = 8182 rounds down to offset 8128, a multiple of 64 but not of 256.
    void* p = VqHeapAllocAlign(10, 256); // the heap's own alignment holds
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u);
    EXPECT_EQ(Hdr(p)->area, outer.GetArea());

    // A heap formatted inside a block of the current heap.
    void* space = VqHeapAlloc(2048);
    {
        VqHeap inner(space, 2048, 16);
        void* q = inner.Alloc(100);
        // outer is current here, so the area is chosen by the block and not by the current heap.
        EXPECT_EQ(VqHeapFree(q), 1); // released into its own area
        EXPECT_EQ(inner.Check(), 1);
        EXPECT_EQ(Info(inner).usedCount, 0u);
        void* r = inner.Alloc(100);
        VqHeapSetCurrent(nullptr);
        EXPECT_EQ(VqHeapFree(r), 1); // heap blocks also go home with no heap current
        VqHeapSetCurrent(&outer);
        EXPECT_EQ(Info(inner).usedCount, 0u);
        // Left current on purpose: the closing brace destroys inner, and its destructor has to
        // clear the current heap.
        VqHeapSetCurrent(&inner);
    }
    EXPECT_EQ(VqHeapGetCurrent(), nullptr); // a destroyed heap is never left current
    VqHeapSetCurrent(&outer);
    EXPECT_EQ(VqHeapFree(space), 1);
    EXPECT_EQ(VqHeapFree(p), 1);
    EXPECT_EQ(Info(outer).usedCount, 0u);
}

TEST_F(Heap, FillsOfNewAndReleasedBlocks)
{
    VqHeapSetFillFlags(VQHEAP_FILL_NEW);
    VqHeapSetFill(0xCD, 0);
    auto* p = static_cast<uint8_t*>(VqHeapAlloc(64));
    EXPECT_EQ(std::count(p, p + 64, 0xCD), 64);
    VqHeapSetFill(0xCD, 0xF0); // masked bits come from the fill state, which stays 0
    auto* q = static_cast<uint8_t*>(VqHeapAlloc(64));
    // Mask 0xF0 takes the high four bits from the state, 0, and the low four still come from 0xCD,
    // which gives 0x0D.
    EXPECT_EQ(std::count(q, q + 64, 0x0D), 64);
    VqHeapFree(p);
    VqHeapFree(q);

    VqHeap h(m_a->bytes, 4096, 16);
    h.SetFillFlags(VQHEAP_FILL_NEW | VQHEAP_FILL_RELEASED);
    h.SetFill(0x11, 0);
    auto* r = static_cast<uint8_t*>(h.Alloc(48));
    EXPECT_EQ(std::count(r, r + 48, 0x11), 48);
    // Changed between Alloc and Free because one fill value serves both events; the two patterns
    // tell them apart.
    h.SetFill(0xEE, 0);
    h.Free(r);
    EXPECT_EQ(std::count(r, r + 48, 0xEE), 48);
}

} // namespace

namespace {

// Resident pages of [p, p + n) (page-aligned p).
size_t Resident(const uint8_t* p, size_t n)
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    // mincore writes one byte per page, a part page counting as whole, and its lowest bit says
    // whether the page is resident.
    std::vector<unsigned char> v((n + page - 1) / page);
    if (mincore(const_cast<uint8_t*>(p), n, v.data()) != 0) {
        return size_t(-1);
    }
    return size_t(std::count_if(v.begin(), v.end(), [](unsigned char c) { return (c & 1) != 0; }));
}

TEST(HeapPages, FreeBlocksOfTheSizeAskedGiveTheirPagesBackUnlessReleasesAreFilled)
{
    VqHeapResetGlobal();
    const size_t size = 16u << 20, page = size_t(sysconf(_SC_PAGESIZE));
    // Dropped pages of a private anonymous mapping read as zeros when touched again, which the
    // last read in the loop relies on.
    auto* area = static_cast<uint8_t*>(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(area, MAP_FAILED);
    {
        VqHeap h(area, uint32_t(size), 64);
        const struct {
            const char* name;
            uint32_t bytes;
            uint32_t fill;
            bool given;
        } kCases[] = {{"large", 3u << 20, 0, true},
                      {"small", 512u << 10, 0, false},
                      {"filled", 3u << 20, VQHEAP_FILL_RELEASED, false}};
        for (const auto& c : kCases) {
            h.SetFillFlags(c.fill);
            // A used block after it keeps it from merging with the rest of the area.
            auto* p = static_cast<uint8_t*>(h.Alloc(c.bytes));
            void* fence = h.Alloc(64);
            ASSERT_NE(p, nullptr) << c.name;
            // Untouched pages of the mapping need not be resident, so each one is written before
            // residency is measured.
            memset(p, 0xAB, c.bytes);
            const uint8_t* inner =
                reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(p) + page - 1) / page * page);
            // Rounding p up costs less than a page, so one page is taken off: with 4096-byte
            // pages, 3 MiB is 768 pages and 767 are counted.
            const size_t pages = (c.bytes - page) / page; // whole pages inside the block
            h.Free(p);
            ASSERT_EQ(Resident(inner, pages * page), pages) << c.name << ": kept while only freed";
            // The 1 MiB threshold lies between the case sizes: 3 MiB qualifies, 512 KiB doesn't.
            const uint32_t given = h.ReleaseFreePages(1u << 20);
            EXPECT_EQ(Resident(inner, pages * page), c.given ? 0u : pages) << c.name;
            EXPECT_EQ(given == 0, c.fill != 0) << c.name << ": the rest of the area goes too, unless filled";
            // The memory is the heap's again either way: it reads as zeros when it was given back.
            auto* q = static_cast<uint8_t*>(h.Alloc(c.bytes));
            ASSERT_EQ(q, p) << c.name;
            EXPECT_EQ(inner[page], c.given ? 0 : (c.fill ? inner[page] : 0xAB)) << c.name;
            // With both blocks back, the next case starts from one free block and again gets the
            // top of the area.
            h.Free(q);
            h.Free(fence);
        }
    }
    munmap(area, size);
}

} // namespace

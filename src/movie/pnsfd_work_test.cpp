// pnsfd_work_test.cpp -- movie work memory: regions, heaps, the framework heap; no overlaps
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "framework/heap/vqheap.h"
#include "movie/sfd_testing.h"

namespace {

using wztest::LogCapture;
using wztest::SfdTest;

// Checks how PnSfdWork lends and takes back movie work memory. No movie is started: the fixture
// makes a WorkOnly, whose output side is stubbed out, and the tests call its allocator directly.
// They register regions or heaps, allocate, then read the entry lists to see where a block came
// from and how much counts as used. The newest allocation heads its list, so GetAllocations()
// right after Alloc describes the block just lent.
class WorkOnly : public PnSfdWork {
public:
    int CreateOutput() override { return 1; }
    void ReleaseOutput() override {}
    void OnFrame(MWPLY, MwsfdFrmInf*) override {}
};

class SfdWorkTest : public SfdTest {
protected:
    void SetUp() override
    {
        SfdTest::SetUp();
        w = new WorkOnly;
    }
    void TearDown() override
    {
        w->SetTtl(-1);
        // The object goes before the base TearDown, which destroys the movie system it was created
        // under.
        delete w;
        SfdTest::TearDown();
    }
    WorkOnly* w = nullptr;
};

TEST_F(SfdWorkTest, ARegionLendsFromItsStart)
{
    const uint32_t mib16 = 16u << 20;
    // The area has the same 64-byte alignment as the first Alloc, so no padding is needed and both
    // the address and the use size come out exact.
    void* area = aligned_alloc(64, mib16);
    ASSERT_EQ(w->RegistMemory(area, mib16, mib16, 4096, 0x7F), 1);
    void* p = w->Alloc(1000000, 64);
    EXPECT_EQ(p, area);
    EXPECT_EQ(w->GetRegions()->useSize, 1000000u);
    EXPECT_EQ(w->GetAllocations()->type, PNSFDW_USER_AREA);
    // The limit is the largest single block, not the space left: 16 MiB still passes although
    // 1,000,000 bytes are lent.
    EXPECT_EQ(w->IsTooLarge(mib16 + 1), 1);
    EXPECT_EQ(w->IsTooLarge(mib16), 0);
    EXPECT_EQ(w->IsMemoryInUse(area, mib16), 1);

    LogCapture log;
    EXPECT_EQ(w->UnregistMemory(area), 0);
    EXPECT_TRUE(log.Contains("[pnsfd]err: UnregistMemory fail.\n"));
    // Re-registering: not above the use size is refused, above it updates the entry.
    EXPECT_EQ(w->RegistMemory(area, 1000000, mib16, 0, 1), 0);
    EXPECT_EQ(w->RegistMemory(area, 2000000, mib16, 0, 1), 1);
    EXPECT_EQ(w->GetRegions()->size, 2000000u);
    // The max one of 16 MiB passed in is cut to the new size.
    EXPECT_EQ(w->GetRegions()->maxOne, 2000000u);

    // Smaller than every min one: the framework heap.
    w->RegistMemory(area, mib16, mib16, 4096, 1);
    void* small = w->Alloc(100, 64);
    EXPECT_EQ(w->GetAllocations()->type, PNSFDW_SYSTEM_HEAP);

    log.Clear();
    // An address inside a block does not identify it: the call logs and leaves the use size alone.
    w->Free(reinterpret_cast<uint8_t*>(p) + 1);
    EXPECT_TRUE(log.Contains("is not exist.\n"));
    EXPECT_EQ(w->GetRegions()->useSize, 1000000u);
    w->Free(small);
    w->Free(p);
    EXPECT_EQ(w->GetAllocations(), nullptr);
    EXPECT_EQ(w->UnregistMemory(area), 1);
    EXPECT_EQ(w->UnregistMemory(area), 1); // not registered: fine
    free(area);
}

TEST_F(SfdWorkTest, RegionsGoByPriorityThenHeaps)
{
    std::vector<uint8_t> a(8192), b(8192), heapArea(1 << 16);
    VqHeap heap(heapArea.data(), uint32_t(heapArea.size()), 16);
    ASSERT_EQ(w->RegistMemory(a.data(), 8192, 8192, 0, 5), 1);
    // Registered second but with the lower number, b goes to the head of the list.
    ASSERT_EQ(w->RegistMemory(b.data(), 8192, 8192, 0, 1), 1);
    ASSERT_EQ(w->RegistHeap(&heap, 4096, 1000, 0, 0), 1);
    EXPECT_EQ(w->GetRegions()->buffer, b.data());

    void* p1 = w->Alloc(8192, 1); // region b (priority 1) first
    void* p2 = w->Alloc(8192, 1); // b is full: region a
    EXPECT_EQ(p1, b.data());
    EXPECT_EQ(p2, a.data());
    void* p3 = w->Alloc(100, 64); // regions full: the heap, 112 + 64 bytes
    EXPECT_EQ(w->GetAllocations()->type, PNSFDW_USER_HEAP);
    // 100 goes up to 112, the next multiple of 16, and 64 for the alignment makes 176. The heap's
    // use size counts this, not the 100 requested.
    EXPECT_EQ(w->GetAllocations()->blockSize, 176u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p3) % 64, 0u);
    EXPECT_EQ(w->GetHeaps()->useSize, 176u);
    EXPECT_EQ(w->IsHeapInUse(&heap), 1);
    void* p4 = w->Alloc(2000, 1); // above the heap's max one: the framework heap
    EXPECT_EQ(w->GetAllocations()->type, PNSFDW_SYSTEM_HEAP);

    LogCapture log;
    EXPECT_EQ(w->UnregistAllHeaps(), 0);
    EXPECT_TRUE(log.Contains("[pnsfd]err: UnregistHeap fail.\n"));
    for (void* p : {p1, p2, p3, p4}) {
        w->Free(p);
    }
    EXPECT_EQ(w->GetHeaps()->useSize, 0u);
    EXPECT_EQ(w->UnregistAllHeaps(), 1);
    EXPECT_EQ(w->UnregistAllMemory(), 1);
    // The framework heap does not count here, even though Alloc can fall back on it.
    EXPECT_EQ(w->IsTooLarge(1), 1); // nothing registered
}

// Blocks freed in any order never let a later block overlap a live one.
TEST_F(SfdWorkTest, BlocksOfARegionNeverOverlap)
{
    const uint32_t size = 1 << 16;
    std::vector<uint8_t> area(size);
    ASSERT_EQ(w->RegistMemory(area.data(), size, size, 0, 0), 1);
    // The fixed seed repeats the same sequence on each run, so a reported step can be reproduced.
    std::mt19937 rng(7);
    struct Live {
        uint8_t* p;
        uint32_t n;
    };
    std::vector<Live> live;
    for (int step = 0; step < 2000; step++) {
        // With 13 blocks live a free is forced; otherwise it is an even chance.
        if (!live.empty() && (rng() % 2 == 0 || live.size() > 12)) {
            size_t i = rng() % live.size();
            w->Free(live[i].p);
            live.erase(live.begin() + long(i));
        } else {
            uint32_t n = 1 + rng() % 6000;
            auto* p = static_cast<uint8_t*>(w->Alloc(n, 1u << (rng() % 7)));
            ASSERT_NE(p, nullptr);
            // A block the region could not take comes from the framework heap. The bounds do not
            // apply to it, so it is given back at once.
            if (w->GetAllocations()->type == PNSFDW_USER_AREA) {
                ASSERT_GE(p, area.data());
                ASSERT_LE(p + n, area.data() + size);
                for (const Live& l : live) {
                    // Ends are exclusive, so blocks that merely touch pass.
                    ASSERT_TRUE(p + n <= l.p || l.p + l.n <= p) << "overlap at step " << step;
                }
                live.push_back({p, n});
            } else {
                w->Free(p);
            }
        }
    }
    for (const Live& l : live) {
        w->Free(l.p);
    }
    EXPECT_EQ(w->GetRegions()->useSize, 0u);

    // The top block freed first gives back its space; a lower one freed first does not.
    void* a = w->Alloc(1000, 1);
    void* b = w->Alloc(1000, 1);
    w->Free(a);
    EXPECT_EQ(w->GetRegions()->useSize, 2000u);
    void* c = w->Alloc(1000, 1);
    EXPECT_EQ(c, area.data() + 2000);
    w->Free(c);
    EXPECT_EQ(w->GetRegions()->useSize, 2000u);
    // Freeing b drops the use size from 2000 to 0, not to 1000: the space of a, freed earlier
    // below it, comes back too.
    w->Free(b);
    EXPECT_EQ(w->GetRegions()->useSize, 0u);
}

TEST_F(SfdWorkTest, DestroyingWithWorkLeftWarns)
{
    std::vector<uint8_t> area(4096);
    w->RegistMemory(area.data(), 4096, 4096, 0, 0);
    void* p = w->Alloc(100, 1);
    w->Dump();
    LogCapture log;
    // Refused while p is lent; the same call succeeds once p is freed.
    EXPECT_EQ(w->UnregistAllMemory(), 0);
    w->Free(p);
    EXPECT_EQ(w->UnregistAllMemory(), 1);
    EXPECT_TRUE(log.Contains("[pnsfd]err: UnregistMemory fail.\n"));
    EXPECT_EQ(w->GetTag(), PNSFD_TAG_WORK);
}

} // namespace

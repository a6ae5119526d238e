// vqheap_index_test.cpp -- the free-list index changes nothing a caller can see: long random runs
// of allocations, releases, extra references and compactions over the same area, once with the
// index and once walking the list, give the same addresses, answers, free-list order, checks and
// area bytes
#include "framework/heap/vqheap_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/heap/vqheap.h"
#include "testing/testing.h"

namespace {

struct Rng {
    uint32_t x;
    uint32_t Next() { return x = x * 1103515245u + 12345u, x >> 8; }
    uint32_t Below(uint32_t n) { return n ? Next() % n : 0; }
};

struct Config {
    uint32_t areaSize;
    uint32_t align;
    uint32_t largest; // largest request
    uint32_t steps;
    uint32_t seed;
};

class RandomRun {
public:
    RandomRun(const Config& c, uint8_t* area, bool indexed) : m_c(c), m_area(area), m_rng{c.seed}
    {
        memset(area, 0, c.areaSize);
        VqHeapUseFreeIndex(indexed);
        m_heap = std::make_unique<VqHeap>(area, c.areaSize, c.align);
        VqHeapUseFreeIndex(true);
    }
    ~RandomRun() { VqHeapSetCurrent(nullptr); }

    std::vector<uint64_t> Play()
    {
        for (uint32_t step = 0; step < m_c.steps; ++step) {
            Step(step);
            if (step % 997 == 0) {
                Snapshot();
            }
        }
        Snapshot();
        return m_out;
    }

private:
    uint64_t Off(const void* p) const { return p ? uint64_t(static_cast<const uint8_t*>(p) - m_area) : ~0ull; }

    uint32_t Size()
    {
        static const uint32_t kCommon[] = {0, 1, 16, 48, 64, 100, 256, 1000, 4096};
        switch (m_rng.Below(20)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4: return kCommon[m_rng.Below(sizeof(kCommon) / sizeof(kCommon[0]))]; // runs of equal sizes
        case 5: return m_rng.Below(m_c.largest + 1);
        case 6:
        case 7: return m_rng.Below(4097);
        default: return m_rng.Below(321);
        }
    }

    // Releases alternate between the heap object and the global function, with and without a
    // current heap, so that every path finds the block's area itself.
    int Release(void* p)
    {
        switch (m_rng.Below(3)) {
        case 0: return m_heap->Free(p);
        case 1: VqHeapSetCurrent(m_heap.get()); return VqHeapFree(p);
        default: VqHeapSetCurrent(nullptr); return VqHeapFree(p);
        }
    }

    void Step(uint32_t step)
    {
        // The balance between allocating and releasing drifts, so the lists grow and shrink.
        const uint32_t allocShare = (step / 2000) % 2 == 0 ? 11 : 6;
        const uint32_t pick = m_rng.Below(20);
        if (pick < allocShare || m_live.empty()) {
            void* p = m_heap->Alloc(Size(), step);
            m_out.push_back(Off(p));
            if (p) {
                memset(p, int(step), std::min<uint32_t>(VqHeapGetBlockSize(p), 64));
                m_live.push_back(p);
            }
            return;
        }
        const size_t i = m_rng.Below(uint32_t(m_live.size()));
        void* p = m_live[i];
        if (pick < 17) {
            const bool last = VqHeapGetRefCount(p) == 0;
            m_out.push_back(uint64_t(Release(p)));
            if (last) {
                m_live.erase(m_live.begin() + ptrdiff_t(i));
            }
        } else if (pick < 19) {
            m_out.push_back(Off(VqHeapAddRef(p)));
        } else {
            m_out.push_back(m_heap->Compact(Ask, Moved, this));
        }
    }

    static uint32_t Ask(void* oldData, void* newData, void* user)
    {
        auto* run = static_cast<RandomRun*>(user);
        run->m_out.push_back(run->Off(oldData) << 32 | run->Off(newData));
        static const uint32_t kAnswers[] = {0, 4, 4, 4, 5, 6, 2};
        return kAnswers[run->m_rng.Below(7)];
    }

    static void Moved(void* oldData, void* newData, void* user)
    {
        auto* run = static_cast<RandomRun*>(user);
        std::replace(run->m_live.begin(), run->m_live.end(), oldData, newData);
    }

    // The free list in order, the used list's head, the usage record, the check and a hash of
    // every byte of the area.
    void Snapshot()
    {
        m_out.push_back(0xF2EEF2EEull);
        for (void* f = m_heap->GetFirstFree(); f; f = VqHeapGetNextBlock(f)) {
            m_out.push_back(Off(f) << 32 | VqHeapGetBlockSize(f));
        }
        m_out.push_back(Off(m_heap->GetFirstUsed()));
        VqHeapInfo info;
        m_heap->GetInfo(&info);
        const uint32_t* words = reinterpret_cast<const uint32_t*>(&info);
        m_out.insert(m_out.end(), words, words + sizeof(info) / 4);
        EXPECT_EQ(m_heap->Check(), 1);
        m_out.push_back(uint64_t(m_heap->Check()));
        uint64_t h = 1469598103934665603ull;
        for (uint32_t k = 0; k + 4 <= m_c.areaSize; k += 4) {
            uint32_t w;
            memcpy(&w, m_area + k, 4);
            h = (h ^ w) * 1099511628211ull;
        }
        m_out.push_back(h);
        m_out.push_back(m_log.Text().size()); // the failed allocations' messages
        m_log.Clear();
    }

    wztest::LogCapture m_log;
    Config m_c;
    uint8_t* m_area;
    Rng m_rng;
    std::unique_ptr<VqHeap> m_heap;
    std::vector<void*> m_live;
    std::vector<uint64_t> m_out;
};

TEST(HeapFreeIndex, SameResultsWithAndWithoutTheIndex)
{
    const Config configs[] = {
        {256 << 10, 16, 16 << 10, 30000, 1}, // the thread registry's alignment; allocations fail now and then
        {1 << 20, 64, 64 << 10, 30000, 2},   // the main heap's
        {200 << 10, 24, 8 << 10, 20000, 3},  // an alignment that is no power of two
        {16 << 20, 64, 4 << 20, 4000, 4},    // sizes in the upper classes
    };
    for (const Config& c : configs) {
        auto area = std::make_unique<uint8_t[]>(c.areaSize + 64);
        uint8_t* base = area.get() + (64 - reinterpret_cast<uintptr_t>(area.get()) % 64);
        const std::vector<uint64_t> with = RandomRun(c, base, true).Play();
        const std::vector<uint64_t> without = RandomRun(c, base, false).Play();
        const auto diff = std::mismatch(with.begin(), with.end(), without.begin(), without.end());
        EXPECT_TRUE(diff.first == with.end() && diff.second == without.end())
            << "seed " << c.seed << ": first difference at event " << (diff.first - with.begin()) << " of "
            << with.size() << "/" << without.size();
        EXPECT_GT(with.size(), c.steps);
    }
}

} // namespace

// vqheap_index.h -- an index beside a heap area's free list, so that finding the smallest
// sufficient block and putting a block back in size order need no walk of the whole list
//
// The free list stays as it is (sorted by size, a new block before the others of its size); the
// index changes it only the way the walk would. Sizes fall into classes: one per size below 64,
// then 64 per power of two. The index remembers the first block of each class in the list and
// keeps a bitmap of the classes that have one. A class holds at most one size where its width
// does not exceed the alignment (below 4 KiB for the main heap's 64), so a search steps over at
// most the smaller blocks of one class. The index lives outside the area: the area's bytes are the
// same with or without it.
#pragma once

#include <cstdint>

#include "framework/heap/vqheap.h"

class VqHeapFreeIndex {
public:
    // Sizes below 64 have a class each, then 64 classes per power of two: the class is the size
    // shifted down to its top 7 bits, plus 64 for every bit shifted away.
    static uint32_t ClassOf(uint32_t size)
    {
        const uint32_t shift = uint32_t(31 - kSubBits - __builtin_clz(size | (1u << kSubBits)));
        return (shift << kSubBits) + (size >> shift);
    }

    // The first block of the list whose data size is at least size (which falls in class c);
    // null when there is none.
    VqHeapBlock* FirstAtLeast(uint32_t size, uint32_t c) const
    {
        for (VqHeapBlock* b = m_first[c]; b; b = b->listNext) {
            if (b->size >= size) {
                return b; // the list is sorted: the first one found is the answer, in any class
            }
        }
        const uint32_t next = NextClass(c + 1);
        return next < kClasses ? m_first[next] : nullptr;
    }

    // The last block of the list.
    VqHeapBlock* Last() const { return m_pLast; }

    // b, of class c, was just linked in before every block of its size or larger.
    void Linked(VqHeapBlock* b, uint32_t c)
    {
        if (b->listNext == nullptr) {
            m_pLast = b;
        }
        Enter(b, c);
    }

    // b has just taken the place of old in the list, with its size.
    void Replaced(VqHeapBlock* old, VqHeapBlock* b)
    {
        if (m_pLast == old) {
            m_pLast = b;
        }
        VqHeapBlock*& first = m_first[ClassOf(b->size)];
        if (first == old) {
            first = b;
        }
    }

    // b is about to leave the list; its links are still intact.
    void Unlinking(VqHeapBlock* b)
    {
        if (b == m_pLast) {
            m_pLast = b->listPrev;
        }
        Forget(b, ClassOf(b->size));
    }

    // Gives b the new size where that keeps its place in the list (the blocks before it stay
    // smaller, the ones after it stay at least as large), as a removal and insertion would;
    // false, and nothing changed, otherwise.
    bool ResizeInPlace(VqHeapBlock* b, uint32_t size)
    {
        if ((b->listPrev && b->listPrev->size >= size) || (b->listNext && b->listNext->size < size)) {
            return false;
        }
        const uint32_t was = ClassOf(b->size);
        const uint32_t c = ClassOf(size);
        b->size = size;
        if (c != was) {
            Forget(b, was);
            Enter(b, c);
        }
        return true;
    }

private:
    static constexpr uint32_t kSubBits = 6; // 64 classes per power of two
    static constexpr uint32_t kClasses = (32 - kSubBits + 1) << kSubBits;
    static constexpr uint32_t kWords = kClasses / 32;
    static constexpr uint32_t kSummaryWords = (kWords + 31) / 32;

    // The first class at or above c that has blocks; kClasses when there is none.
    uint32_t NextClass(uint32_t c) const
    {
        if (c >= kClasses) {
            return kClasses;
        }
        const uint32_t w = c / 32;
        const uint32_t here = m_bits[w] & (~0u << (c % 32));
        if (here != 0) {
            return w * 32 + uint32_t(__builtin_ctz(here));
        }
        // The first word above w that has classes, found through the summary.
        for (uint32_t sw = (w + 1) / 32, from = (w + 1) % 32; sw < kSummaryWords; ++sw, from = 0) {
            const uint32_t above = m_summary[sw] & (~0u << from);
            if (above != 0) {
                const uint32_t v = sw * 32 + uint32_t(__builtin_ctz(above));
                return v * 32 + uint32_t(__builtin_ctz(m_bits[v]));
            }
        }
        return kClasses;
    }

    // b, in its place in the list, joins class c: it becomes the class's first block unless a
    // smaller one comes before it.
    void Enter(VqHeapBlock* b, uint32_t c)
    {
        VqHeapBlock*& first = m_first[c];
        if (first == nullptr) {
            m_bits[c / 32] |= 1u << (c % 32);
            m_summary[c / 1024] |= 1u << (c / 32 % 32);
            first = b;
        } else if (first->size >= b->size) {
            first = b;
        }
    }

    // b, still linked, leaves class c.
    void Forget(VqHeapBlock* b, uint32_t c)
    {
        VqHeapBlock*& first = m_first[c];
        if (first != b) {
            return;
        }
        VqHeapBlock* next = b->listNext;
        if (next && ClassOf(next->size) == c) {
            first = next;
            return;
        }
        first = nullptr;
        m_bits[c / 32] &= ~(1u << (c % 32));
        if (m_bits[c / 32] == 0) {
            m_summary[c / 1024] &= ~(1u << (c / 32 % 32));
        }
    }

    VqHeapBlock* m_first[kClasses] = {};
    uint32_t m_bits[kWords] = {};
    uint32_t m_summary[kSummaryWords] = {}; // bit w: m_bits[w] is not zero
    VqHeapBlock* m_pLast = nullptr;
};

// Heaps formatted afterwards keep their free list with (the default) or without the index;
// the equivalence test runs both.
void VqHeapUseFreeIndex(bool on);

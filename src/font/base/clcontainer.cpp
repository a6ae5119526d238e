// clcontainer.cpp -- container base with its scratch element and sorts; fixed and growable arrays
#include "font/base/clcontainer.h"

#include "font/base/fontexception.h"
#include "font/base/fontport.h"

// ClContainer ------------------------------------------------------------------------------------

ClContainer::ClContainer(uint32_t elementSize) : m_elementSize(elementSize) { Scratch(); }

ClContainer::~ClContainer() { FreeScratch(); }

// An inline scratch belongs to the object, so it is never passed to FontPortFree. The null left
// behind makes Scratch() choose a place again.
void ClContainer::FreeScratch()
{
    if (m_scratch != nullptr && m_scratch != m_inline) FontPortFree(m_scratch);
    m_scratch = nullptr;
}

// The scratch element lives inline up to 64 bytes; larger ones come from the port layer. After a
// release it is set up again on first use.
void* ClContainer::Scratch()
{
    if (m_scratch == nullptr) {
        if (m_elementSize <= sizeof(m_inline)) {
            m_scratch = m_inline;
        } else {
            m_scratch = FontPortAlloc(m_elementSize);
            if (m_scratch == nullptr) throw ClException(FONT_ERR_NO_MEMORY);
        }
    }
    return m_scratch;
}

// The base class stores no elements, so its insert, remove and lookup defaults do nothing; sorting
// needs Advance and ElementAt from a derived class.
ClIterator ClContainer::InsertAt(uint32_t, const void*) { return ClIterator(); }

void ClContainer::InsertCopyAt(const void*, uint32_t) {}

void* ClContainer::InsertEmptyAt(uint32_t) { return nullptr; }

void* ClContainer::Append() { return nullptr; }

ClIterator ClContainer::RemoveAt(uint32_t) { return ClIterator(); }

ClIterator ClContainer::Remove(const ClIterator&) { return ClIterator(); }

void ClContainer::Release()
{
    FreeScratch();
    m_count = 0;
}

void ClContainer::Clear() { m_count = 0; }

void ClContainer::SetElementSize(uint32_t size)
{
    // Old elements have no meaning at the new size. Scratch() must follow the change of
    // m_elementSize, which decides between the inline buffer and the heap.
    ClContainer::Clear();
    FreeScratch();
    m_elementSize = size;
    Scratch();
}

void ClContainer::GetAt(uint32_t, void*) const {}

ClIterator ClContainer::Begin() { return ClIterator(0, this); }

void* ClContainer::Data() const { return nullptr; }

void ClContainer::Advance(ClIterator&, int32_t) {}

void* ClContainer::ElementAt(const ClIterator&) const { return nullptr; }

void* ClContainer::At(int32_t i)
{
    ClIterator it = Begin();
    Advance(it, i);
    return ElementAt(it);
}

// FontPortMemMove takes the source first, unlike memmove. The exchange overwrites the scratch
// element, so it must not run while SiftDown keeps its node there.
void ClContainer::Swap(void* a, void* b)
{
    void* t = Scratch();
    FontPortMemMove(a, t, m_elementSize);
    FontPortMemMove(b, a, m_elementSize);
    FontPortMemMove(t, b, m_elementSize);
}

void ClContainer::SortBubble(ClCompareFn compare, void* user)
{
    for (int32_t i = m_count - 1; i >= 1; --i) {
        ClIterator a = Begin();
        ClIterator b = Begin();
        Advance(b, 1);
        for (int32_t j = 0; j < i; ++j) {
            void* pa = ElementAt(a);
            void* pb = ElementAt(b);
            // Strictly greater: swapping on 0 would reverse equal elements and lose their order.
            if (compare(pa, pb, user) > 0) Swap(pa, pb);
            Advance(a, 1);
            Advance(b, 1);
        }
    }
}

// Sift node k down within nodes 0..last of the ternary heap (children 3k+1 .. 3k+3).
void ClContainer::SiftDown(int32_t k, int32_t last, ClCompareFn compare, void* user)
{
    // The node waits in the scratch element while larger children move up into the gap, one copy
    // per level instead of three.
    void* t = Scratch();
    FontPortMemMove(At(k), t, m_elementSize);
    while (3 * k + 1 <= last) {
        int32_t best = 3 * k + 1;
        // The last parent may have fewer than three children: with k = 3 and last = 10 they would
        // be 10..12, but end is 10.
        const int32_t end = 3 * k + 3 < last ? 3 * k + 3 : last;
        for (int32_t c = best + 1; c <= end; ++c) {
            if (compare(At(best), At(c), user) < 0) best = c;
        }
        if (compare(t, At(best), user) >= 0) break;
        FontPortMemMove(At(best), At(k), m_elementSize);
        k = best;
    }
    FontPortMemMove(t, At(k), m_elementSize);
}

void ClContainer::Sort(ClCompareFn compare, void* user)
{
    if (m_count < 2) return;
    if (m_count <= 10) {
        SortBubble(compare, user);
        return;
    }
    // Start at the last node that has a child, so that subtrees are heaps before their parent is
    // sifted. For 11 elements (11 + 1) / 3 - 1 = 3, whose first child is node 10.
    for (int32_t k = (m_count + 1) / 3 - 1; k >= 0; --k)
        SiftDown(k, m_count - 1, compare, user);
    // The root is the largest of 0..last; it goes to the end and the heap shrinks by one.
    for (int32_t last = m_count - 1; last >= 1; --last) {
        Swap(At(0), At(last));
        SiftDown(0, last - 1, compare, user);
    }
}

ClIterator& ClIterForward(ClIterator& it, int32_t n)
{
    it.container->Advance(it, n);
    return it;
}

ClIterator& ClIterBack(ClIterator& it, int32_t n)
{
    it.container->Advance(it, -n);
    return it;
}

void* ClIterElement(const ClIterator& it) { return it.container->ElementAt(it); }

// ClFixedArray -----------------------------------------------------------------------------------

ClFixedArray::ClFixedArray(uint32_t elementSize) : ClContainer(elementSize) {}

ClFixedArray::ClFixedArray(uint32_t elementSize, void* block, uint32_t n)
    : ClContainer(elementSize), m_capacity(n), m_storage(static_cast<uint8_t*>(block))
{
    m_count = int32_t(n);
}

ClFixedArray::ClFixedArray(uint32_t elementSize, uint32_t n) : ClContainer(elementSize)
{
    if (n == 0) return;
    // Checked in 64 bits because the 32-bit product below could wrap and give too small a block.
    if (uint64_t(n) * elementSize > 0xFFFFFFFFu) throw ClException(FONT_ERR_NO_MEMORY);
    m_storage = static_cast<uint8_t*>(FontPortAlloc(n * elementSize));
    if (m_storage == nullptr) throw ClException(FONT_ERR_NO_MEMORY);
    m_capacity = n;
    m_ownsStorage = 1;
}

ClFixedArray::~ClFixedArray() { FreeStorage(); }

void ClFixedArray::FreeStorage()
{
    if (m_ownsStorage && m_storage != nullptr) FontPortFree(m_storage);
    m_storage = nullptr;
    m_capacity = 0;
    m_ownsStorage = 0;
}

// Insert relies on this throw: it comes before any element moves or the count changes, so a full
// array stays as it was.
void ClFixedArray::Reserve(uint32_t) { throw ClException(FONT_ERR_NO_MEMORY); }

// Opens a gap for one element without setting its bytes. With 5 elements of 4 bytes, index 2 moves
// 12 bytes from offset 8 to offset 12; index 9 is clamped to 5 and moves nothing.
uint8_t* ClFixedArray::Insert(uint32_t index)
{
    const uint32_t count = uint32_t(m_count);
    const uint32_t pos = index < count ? index : count;
    if (count + 1 > m_capacity) Reserve(count + 1);
    uint8_t* at = m_storage + pos * m_elementSize;
    if (pos < count) FontPortMemMove(at, at + m_elementSize, (count - pos) * m_elementSize);
    ++m_count;
    return at;
}

// Null data leaves the new element unset. data is read after Insert may have moved the storage, so
// it must not point into this array. The returned index is the clamped one.
ClIterator ClFixedArray::InsertAt(uint32_t index, const void* data)
{
    uint8_t* at = Insert(index);
    if (data != nullptr) FontPortMemMove(data, at, m_elementSize);
    return ClIterator(int32_t((at - m_storage) / m_elementSize), this);
}

void ClFixedArray::InsertCopyAt(const void* data, uint32_t index)
{
    uint8_t* at = Insert(index);
    if (data != nullptr) FontPortMemMove(data, at, m_elementSize);
}

void* ClFixedArray::InsertEmptyAt(uint32_t index) { return Insert(index); }

void* ClFixedArray::Append() { return Insert(uint32_t(m_count)); }

ClIterator ClFixedArray::RemoveAt(uint32_t index)
{
    const uint32_t count = uint32_t(m_count);
    // Unlike insertion, removal doesn't clamp; index 0 of an empty array throws too.
    if (index >= count) throw ClException(FONT_ERR_INDEX);
    if (index + 1 < count) {
        uint8_t* at = m_storage + index * m_elementSize;
        FontPortMemMove(at + m_elementSize, at, (count - index - 1) * m_elementSize);
    }
    --m_count;
    return ClIterator(int32_t(index), this);
}

// The returned iterator keeps its index, which now names the element that followed the removed
// one, or the end.
ClIterator ClFixedArray::Remove(const ClIterator& it)
{
    RemoveAt(uint32_t(it.index));
    return it;
}

void ClFixedArray::Release()
{
    FreeStorage();
    ClContainer::Release();
}

void ClFixedArray::Clear() { m_count = 0; }

void ClFixedArray::SetElementSize(uint32_t size)
{
    // The block stays and its bytes are divided anew: 100 elements of 8 bytes become 50 of 16.
    // This needs the old m_elementSize, so it must precede the base call.
    m_capacity = size == 0 ? 0 : uint32_t(uint64_t(m_elementSize) * m_capacity / size);
    ClContainer::SetElementSize(size);
}

void ClFixedArray::GetAt(uint32_t index, void* out) const
{
    FontPortMemMove(m_storage + index * m_elementSize, out, m_elementSize);
}

ClIterator ClFixedArray::Begin() { return ClIterator(0, this); }

void* ClFixedArray::Data() const { return m_storage; }

void ClFixedArray::Advance(ClIterator& it, int32_t n) { it.index += n; }

void* ClFixedArray::ElementAt(const ClIterator& it) const { return m_storage + it.index * int32_t(m_elementSize); }

// ClArray ----------------------------------------------------------------------------------------

namespace {

// The smallest base + k * step above needed; 0 when it does not fit in 32 bits.
uint32_t Grown(uint32_t base, uint32_t step, uint32_t needed)
{
    // Here base already exceeds needed. When they are equal, one more step is taken: base 1, step
    // 16, needed 1 gives 17. step must not be 0, which the ClArray constructor ensures.
    if (needed < base) return base;
    const uint64_t cap = uint64_t(base) + uint64_t(step) * ((uint64_t(needed) - base + step) / step);
    return cap > 0xFFFFFFFFu ? 0 : uint32_t(cap);
}

} // namespace

ClArray::ClArray(uint32_t elementSize, uint32_t initialCapacity, uint32_t growthStep, uint32_t allocateNow)
    : ClFixedArray(elementSize), m_initialCapacity(initialCapacity), m_growthStep(growthStep == 0 ? 1 : growthStep)
{
    if ((allocateNow & 0xFF) == 0) return;
    uint32_t cap = initialCapacity;
    // Gives the capacity a first append would, so early and late allocation agree.
    if (cap <= 1) cap = Grown(cap, m_growthStep, 1);
    const uint64_t bytes = uint64_t(cap) * elementSize;
    void* block = cap == 0 || bytes > 0xFFFFFFFFu ? nullptr : FontPortAlloc(uint32_t(bytes));
    if (block == nullptr) throw ClException(FONT_ERR_NO_MEMORY);
    m_storage = static_cast<uint8_t*>(block);
    m_capacity = cap;
    m_ownsStorage = 1;
}

ClArray::~ClArray() = default;

void ClArray::Reserve(uint32_t needed)
{
    const bool have = m_storage != nullptr;
    const uint32_t cap = Grown(have ? m_capacity : m_initialCapacity, m_growthStep, needed);
    const uint64_t bytes = uint64_t(cap) * m_elementSize;
    void* block = nullptr;
    if (cap != 0 && bytes <= 0xFFFFFFFFu) {
        block = have ? FontPortRealloc(uint32_t(bytes), m_storage) : FontPortAlloc(uint32_t(bytes));
    } else if (have) {
        // A size that is too large never reaches the realloc, so the block is freed here to end as
        // a failed resize does.
        FontPortFree(m_storage);
    }
    if (block == nullptr) {
        // The old block is gone with a failed resize: leave an empty array, never a count over
        // missing storage.
        m_storage = nullptr;
        m_ownsStorage = 0;
        m_capacity = 0;
        m_count = 0;
        throw ClException(FONT_ERR_NO_MEMORY);
    }
    m_storage = static_cast<uint8_t*>(block);
    m_ownsStorage = 1;
    m_capacity = cap;
}

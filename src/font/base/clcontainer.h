// clcontainer.h -- element containers of the font engine: the container interface with its
// scratch element, iterators, the two sorts; fixed and growable element arrays
//
// Every variable-length collection of the engine (outline elements, raster cells, hint masks,
// code ranges) is an array of fixed-size elements behind this interface, so that generic code
// (sorts, iterators) works on any of them. Index and count comparisons are unsigned: an index of
// -1 (or any at or beyond the count) appends.
#pragma once

#include <cstdint>

class ClContainer;

// A position in a container; moved and read through the container.
class ClIterator {
public:
    ClIterator() = default;
    ClIterator(int32_t i, ClContainer* c) : index(i), container(c) {}
    virtual ~ClIterator() = default;
    ClIterator(const ClIterator&) = default;
    ClIterator& operator=(const ClIterator&) = default;

    int32_t index = 0;
    ClContainer* container = nullptr;
};

// Comparison of two elements: positive when a must come after b.
using ClCompareFn = int (*)(const void* a, const void* b, void* user);

class ClContainer {
public:
    explicit ClContainer(uint32_t elementSize);
    virtual ~ClContainer();
    ClContainer(const ClContainer&) = delete;
    ClContainer& operator=(const ClContainer&) = delete;

    virtual ClIterator InsertAt(uint32_t index, const void* data);
    virtual void InsertCopyAt(const void* data, uint32_t index);
    virtual void* InsertEmptyAt(uint32_t index);
    virtual void* Append();
    virtual ClIterator RemoveAt(uint32_t index);
    virtual ClIterator Remove(const ClIterator& it);
    virtual void Release();
    virtual void Clear();
    virtual void SetElementSize(uint32_t size);
    virtual void GetAt(uint32_t index, void* out) const;
    virtual ClIterator Begin();
    virtual void* Data() const;
    virtual void Advance(ClIterator& it, int32_t n);
    virtual void* ElementAt(const ClIterator& it) const;

    uint32_t GetElementSize() const { return m_elementSize; }
    int32_t GetCount() const { return m_count; }

    // Ascending order by the comparison: exchange passes, which keep equal elements in order.
    void SortBubble(ClCompareFn compare, void* user);
    // The same contract; a ternary heap sort above 10 elements.
    void Sort(ClCompareFn compare, void* user);

protected:
    uint32_t m_elementSize;
    int32_t m_count = 0;

private:
    void* Scratch();
    void Swap(void* a, void* b);
    void SiftDown(int32_t k, int32_t last, ClCompareFn compare, void* user);
    void* At(int32_t i);
    void FreeScratch();

    void* m_scratch = nullptr;
    alignas(8) uint8_t m_inline[64];
};

ClIterator& ClIterForward(ClIterator& it, int32_t n);
ClIterator& ClIterBack(ClIterator& it, int32_t n);
void* ClIterElement(const ClIterator& it);

// An array whose storage never grows: a caller's block, or one block of its own.
class ClFixedArray : public ClContainer {
public:
    // Over the caller's block of n elements (count = capacity = n; never freed here).
    ClFixedArray(uint32_t elementSize, void* block, uint32_t n);
    // n > 0: one block of n elements of its own (count 0); n = 0: no storage.
    ClFixedArray(uint32_t elementSize, uint32_t n);
    ~ClFixedArray() override;

    ClIterator InsertAt(uint32_t index, const void* data) override;
    void InsertCopyAt(const void* data, uint32_t index) override;
    void* InsertEmptyAt(uint32_t index) override;
    void* Append() override;
    ClIterator RemoveAt(uint32_t index) override;
    ClIterator Remove(const ClIterator& it) override;
    void Release() override;
    void Clear() override;
    void SetElementSize(uint32_t size) override;
    void GetAt(uint32_t index, void* out) const override;
    ClIterator Begin() override;
    void* Data() const override;
    void Advance(ClIterator& it, int32_t n) override;
    void* ElementAt(const ClIterator& it) const override;
    // Makes room for needed elements; a fixed array never grows (ClException -108).
    virtual void Reserve(uint32_t needed);

    uint32_t GetCapacity() const { return m_capacity; }

protected:
    ClFixedArray(uint32_t elementSize);
    void FreeStorage();
    uint8_t* Insert(uint32_t index);

    uint32_t m_capacity = 0;
    uint8_t* m_storage = nullptr;
    uint8_t m_ownsStorage = 0;
};

// A growable array: storage grows by a fixed step of elements.
class ClArray : public ClFixedArray {
public:
    // The low byte of allocateNow set: the first block is allocated at once.
    ClArray(uint32_t elementSize, uint32_t initialCapacity, uint32_t growthStep, uint32_t allocateNow = 0);
    ~ClArray() override;

    void Reserve(uint32_t needed) override;

protected:
    uint32_t m_initialCapacity;
    uint32_t m_growthStep;
};

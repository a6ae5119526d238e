// net_array.h -- the library's small array holders: an owned array, and an array of owned objects
#pragma once

#include <cstddef>

// An array made with array new and freed with the holder.
template <class T>
class CNetArray {
public:
    explicit CNetArray(int count) : m_pArray(new T[count > 0 ? size_t(count) : 0]()) {}
    virtual ~CNetArray() { delete[] m_pArray; }
    CNetArray(const CNetArray&) = delete;
    CNetArray& operator=(const CNetArray&) = delete;

protected:
    T* m_pArray;
};

// Object pointers with a capacity and a count; the holder deletes every object it still holds
// (T has a virtual destructor, so a subclass is deleted whole).
template <class T>
class CNetPtrArray {
public:
    explicit CNetPtrArray(int capacity)
        : m_ppItems(new T*[capacity > 0 ? size_t(capacity) : 0]()), m_iCapacity(capacity > 0 ? capacity : 0)
    {
    }
    virtual ~CNetPtrArray()
    {
        for (int i = 0; i < m_iCount; ++i) {
            delete m_ppItems[i];
        }
        delete[] m_ppItems;
    }
    CNetPtrArray(const CNetPtrArray&) = delete;
    CNetPtrArray& operator=(const CNetPtrArray&) = delete;

    // 1 with the object appended (the holder owns it from now on); 0 when full.
    int Append(T* item)
    {
        if (m_iCount >= m_iCapacity) {
            return 0;
        }
        m_ppItems[m_iCount++] = item;
        return 1;
    }
    // Takes the last object out and hands it back (null when empty); the caller owns it.
    T* RemoveLast() { return m_iCount > 0 ? m_ppItems[--m_iCount] : nullptr; }
    // Object i, or null outside 0 .. count - 1.
    T* Get(int i) const { return (i >= 0 && i < m_iCount) ? m_ppItems[i] : nullptr; }
    int GetCount() const { return m_iCount; }
    int GetCapacity() const { return m_iCapacity; }

private:
    T** m_ppItems;
    int m_iCapacity;
    int m_iCount = 0;
};

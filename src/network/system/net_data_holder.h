// net_data_holder.h -- CNetDataHolder: received messages kept as entries until their owner takes them
//
// Up to 1024 entries in insertion order, their bytes back to back in a 65536-byte area inside the
// object. No lock of its own: the owner guards it.
#pragma once

#include <cstdint>

class CNetDataHolder {
public:
    static constexpr int ENTRY_MAX = 1024;
    static constexpr int DATA_SIZE = 65536;

    CNetDataHolder();
    virtual ~CNetDataHolder();
    CNetDataHolder(const CNetDataHolder&) = delete;
    CNetDataHolder& operator=(const CNetDataHolder&) = delete;

    // 1 with the entry appended; 0 (logged) when the bytes or the entry do not fit.
    int Add(const void* src, int n);
    int GetCount() const { return m_iCount; }
    // Size and address of entry i; 0 and null (logged) for an index outside 0 .. count - 1.
    int GetSize(int i) const;
    uint8_t* GetAddress(int i);
    // 1 with entry i removed and the later ones moved down; 0 (logged) for a bad index.
    int Delete(int i);
    void Clear();

private:
    struct Entry {
        int32_t offset;
        int32_t size;
    };
    Entry* m_pEntries;
    int m_iCapacity;
    int m_iCount;
    uint8_t m_data[DATA_SIZE];
    int m_iTotal;
};

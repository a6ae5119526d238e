// datablock.h -- data blocks ("DBLK") of the sprite-layout assets, the block reader and the record
// interface every payload class (cell charts, sprite scenes, key tracks) implements
//
// Block layout (offsets from the first byte, little-endian):
//   off  size  field
//   0    4     tag "DBLK"
//   4    4     block name: "SCNE" sprite scene, "TEXC" cell chart (shorter names zero-padded)
//   8    4     header word (signed, kept, not interpreted)
//   12   4     payload size in bytes (signed; at most 16,777,216 and at most what was loaded)
//   16   size  payload
// Payload values follow one another unaligned: byte, u16, int, float, colour (bytes r, g, b, a),
// int and float pairs, strings ("S>", u16 length, the bytes, no zero) and u16-counted arrays.
//
//   CDataBlockReader r;
//   if (DataBlock_Open(&r, memory, loadedBytes)) { ... DataBlock_ReadU16(&r, &count, 1) ... }
//
// A read that runs past the payload copies what there is, leaves the position at the end and
// fails, and so does every later read of one or more values.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "payload values are copied as they lie");

constexpr int32_t kDataBlockHeaderSize = 16;
constexpr int32_t kDataBlockMaxPayload = 0x1000000;

class CDataBlock {
public:
    CDataBlock() = default;
    virtual ~CDataBlock() = default;
    CDataBlock(const CDataBlock&) = delete;
    CDataBlock& operator=(const CDataBlock&) = delete;

    char m_szName[5] = {};
    int32_t m_iHeaderWord = 0;
    const uint8_t* m_pData = nullptr; // not owned, except by CDataBlockBuffer
    int32_t m_iSize = 0;
    int32_t m_iLimit = 0; // no read passes this position
    int32_t m_iPos = 0;
    int32_t m_iMode = 0;
    uint8_t m_bOpen = 0;
};

// Reads a block in memory it does not own; made on the stack for one load.
class CDataBlockReader : public CDataBlock {};

// Owns its payload buffer (for tools that build blocks).
class CDataBlockBuffer : public CDataBlock {
public:
    ~CDataBlockBuffer() override;
    uint8_t* Buffer() { return const_cast<uint8_t*>(m_pData); } // its own allocation
};

// A single record of a payload.
class CBlockRecord {
public:
    CBlockRecord() = default;
    virtual ~CBlockRecord() = default;
    CBlockRecord(const CBlockRecord&) = delete;
    CBlockRecord& operator=(const CBlockRecord&) = delete;
    virtual bool Read(CDataBlock* /*reader*/) { return true; }
};

// An array of records or values. Clear frees the elements but keeps the count, so lookups check
// the element pointer as well as the count.
class CBlockArray {
public:
    CBlockArray() = default;
    virtual ~CBlockArray() = default;
    CBlockArray(const CBlockArray&) = delete;
    CBlockArray& operator=(const CBlockArray&) = delete;
    virtual bool Read(CDataBlock* /*reader*/) { return true; }
    virtual void Resize(int32_t /*count*/) {}
    virtual void Clear() {}

    int32_t m_iCount = 0;
};

// The owned-array behaviour every array class shares: Resize clears, stores the count and makes
// that many default-constructed (value types: zeroed) elements.
template <class T>
class TBlockArray : public CBlockArray {
public:
    ~TBlockArray() override { Free(); }
    void Resize(int32_t count) override
    {
        Clear();
        m_iCount = count;
        if (count > 0) {
            m_pItems = new T[count]();
        }
    }
    void Clear() override { Free(); }
    // Element i; null out of range or without elements.
    T* Get(int32_t i) const { return (m_pItems != nullptr && i >= 0 && i < m_iCount) ? &m_pItems[i] : nullptr; }

    T* m_pItems = nullptr;

protected:
    void Free()
    {
        delete[] m_pItems;
        m_pItems = nullptr;
    }
};

// Opens a fresh reader on the block at memory, of which size bytes were loaded. Refuses (false,
// reader open with nothing to read) a block shorter than its header, a tag other than "DBLK", and
// a payload size below 0, above 16,777,216 or above what was loaded.
bool DataBlock_Open(CDataBlock* reader, const void* memory, size_t size);
// Opens a reader on memory and runs record->Read; false when the block does not open.
bool DataBlock_LoadRecord(CBlockRecord* record, const void* memory, size_t size);
bool DataBlock_LoadRecord(CBlockArray* record, const void* memory, size_t size);

// Typed reads of n values into consecutive memory at dst; true when all n were read.
bool DataBlock_ReadBytes(CDataBlock* reader, void* dst, int32_t n);
bool DataBlock_ReadU16(CDataBlock* reader, void* dst, int32_t n);
bool DataBlock_ReadInt(CDataBlock* reader, void* dst, int32_t n);
bool DataBlock_ReadFloat(CDataBlock* reader, void* dst, int32_t n);
bool DataBlock_ReadColor(CDataBlock* reader, void* dst, int32_t n);
bool DataBlock_ReadIntPair(CDataBlock* reader, void* dst, int32_t n);
bool DataBlock_ReadFloatPair(CDataBlock* reader, void* dst, int32_t n);
// Copies up to itemSize * count bytes; returns the number of whole items copied.
int32_t DataBlock_ReadItems(CDataBlock* reader, void* dst, int32_t itemSize, int32_t count);
// Reads a string into a new zero-filled buffer handed to *target at once (any old buffer there is
// freed); length 0 leaves *target alone. After a short read the buffer stays, terminated.
bool DataBlock_ReadString(CDataBlock* reader, char** target);
// Zero-fills the buffer, then reads a string into it; a length not below bufferSize fails
// without writing.
bool DataBlock_ReadStringInto(CDataBlock* reader, char* buffer, int32_t bufferSize);

bool DataBlock_GetName(const CDataBlock* block, char out[5]);
bool DataBlock_SetName(CDataBlock* block, const char* text);
const uint8_t* DataBlock_GetData(const CDataBlock* block);
int32_t DataBlock_GetPosition(const CDataBlock* block);
int32_t DataBlock_Seek(CDataBlock* block, int32_t position);
bool DataBlock_IsEnd(const CDataBlock* block);
bool DataBlock_IsOpen(const CDataBlock* block);
int32_t DataBlock_GetHeaderWord(const CDataBlock* block);
int32_t DataBlock_SetHeaderWord(CDataBlock* block, int32_t value);
// Replaces the buffer by size bytes (zeroed when zeroFill); 0 when the allocation fails.
int32_t DataBlock_Allocate(CDataBlockBuffer* block, int32_t size, bool zeroFill, int32_t mode);
int32_t DataBlock_Release(CDataBlockBuffer* block);

// Runs each element's Read in order, false at the first failure.
template <class T>
bool BlockList_ReadEach(TBlockArray<T>* list, CDataBlock* reader)
{
    for (int32_t i = 0; i < list->m_iCount; i++) {
        T* item = list->Get(i);
        if (item == nullptr || !item->Read(reader)) {
            return false;
        }
    }
    return true;
}

// Reads a u16 count, resizes the list to it and reads each element.
template <class T>
bool BlockList_Read(TBlockArray<T>* list, CDataBlock* reader)
{
    uint16_t count;
    if (!DataBlock_ReadU16(reader, &count, 1)) {
        return false;
    }
    list->Resize(count);
    return BlockList_ReadEach(list, reader);
}

// Frees *slot and stores a copy of text there (null for a null text).
void DataBlock_SetString(char** slot, const char* text);

// True when the reader's block carries the given name.
bool DataBlock_IsNamed(const CDataBlock* reader, const char* name);

// datablock.cpp -- the block reader: opening, bounded typed reads, strings, names and positions
#include "anim/sprite/datablock.h"

#include <cstdlib>
#include <cstring>

namespace {

// Copies min(bytes, what is left before the limit) and advances; the number of bytes copied.
int64_t CopyOut(CDataBlock* r, void* dst, int64_t bytes)
{
    // A reader whose block was refused has position and limit 0 and ends here, before its null
    // data pointer is used.
    if (!r->m_bOpen || r->m_iPos >= r->m_iLimit || bytes <= 0) {
        return 0;
    }
    const int64_t left = int64_t(r->m_iLimit) - r->m_iPos;
    const int64_t n = bytes < left ? bytes : left;
    memcpy(dst, r->m_pData + r->m_iPos, size_t(n));
    r->m_iPos += int32_t(n);
    return n;
}

bool ReadValues(CDataBlock* r, void* dst, int32_t width, int32_t n)
{
    // Zero values succeed even at the end of the data, a negative count fails.
    if (n <= 0) {
        return n == 0;
    }
    // A short read still copies what is left and moves to the limit. With 10 bytes left, three
    // ints asked for give 10 / 4 = 2, not 3: the answer is false, yet dst has received 10 bytes.
    return CopyOut(r, dst, int64_t(n) * width) / width == n;
}

template <class Record>
bool LoadRecord(Record* record, const void* memory, size_t size)
{
    CDataBlockReader reader;
    return DataBlock_Open(&reader, memory, size) && record->Read(&reader);
}

// The "S>" marker and the u16 length of a string.
bool ReadStringHead(CDataBlock* r, uint16_t* length)
{
    uint8_t mark[2];
    // A wrong marker is not put back: the position stays behind the two bytes.
    if (!DataBlock_ReadBytes(r, mark, 2) || mark[0] != 'S' || mark[1] != '>') {
        return false;
    }
    return DataBlock_ReadU16(r, length, 1);
}

} // namespace

CDataBlockBuffer::~CDataBlockBuffer() { DataBlock_Release(this); }

bool DataBlock_Open(CDataBlock* reader, const void* memory, size_t size)
{
    // A refused block leaves the reader open with nothing to read.
    reader->m_bOpen = 1;
    reader->m_pData = nullptr;
    reader->m_iSize = reader->m_iLimit = reader->m_iPos = 0;
    // This must come before the payload test, whose subtraction would wrap around for a smaller
    // size.
    if (memory == nullptr || size < size_t(kDataBlockHeaderSize)) {
        return false;
    }
    const auto* p = static_cast<const uint8_t*>(memory);
    if (memcmp(p, "DBLK", 4) != 0) {
        return false;
    }
    // The name and header word are stored before the payload length is checked, so a block refused
    // for its length still answers to its name.
    memcpy(reader->m_szName, p + 4, 4);
    reader->m_szName[4] = '\0';
    memcpy(&reader->m_iHeaderWord, p + 8, 4);
    int32_t payload;
    memcpy(&payload, p + 12, 4);
    // The sign is tested first, since a negative length would turn into a huge value in the
    // conversion to size_t.
    if (payload < 0 || payload > kDataBlockMaxPayload || size_t(payload) > size - kDataBlockHeaderSize) {
        return false;
    }
    reader->m_iPos = 0;
    reader->m_iMode = 1;
    // The payload is not copied: the memory must outlive the reader.
    reader->m_pData = p + kDataBlockHeaderSize;
    reader->m_iSize = reader->m_iLimit = payload;
    return true;
}

bool DataBlock_LoadRecord(CBlockRecord* record, const void* memory, size_t size)
{
    return LoadRecord(record, memory, size);
}

bool DataBlock_LoadRecord(CBlockArray* record, const void* memory, size_t size)
{
    return LoadRecord(record, memory, size);
}

bool DataBlock_ReadBytes(CDataBlock* reader, void* dst, int32_t n) { return ReadValues(reader, dst, 1, n); }
bool DataBlock_ReadU16(CDataBlock* reader, void* dst, int32_t n) { return ReadValues(reader, dst, 2, n); }
bool DataBlock_ReadInt(CDataBlock* reader, void* dst, int32_t n) { return ReadValues(reader, dst, 4, n); }
bool DataBlock_ReadFloat(CDataBlock* reader, void* dst, int32_t n) { return ReadValues(reader, dst, 4, n); }
bool DataBlock_ReadColor(CDataBlock* reader, void* dst, int32_t n) { return ReadValues(reader, dst, 4, n); }
bool DataBlock_ReadIntPair(CDataBlock* reader, void* dst, int32_t n) { return ReadValues(reader, dst, 8, n); }
bool DataBlock_ReadFloatPair(CDataBlock* reader, void* dst, int32_t n) { return ReadValues(reader, dst, 8, n); }

int32_t DataBlock_ReadItems(CDataBlock* reader, void* dst, int32_t itemSize, int32_t count)
{
    if (itemSize <= 0 || count <= 0) {
        return 0;
    }
    // Counts whole items only, though the bytes of a cut item are consumed too: with 20 bytes
    // left, three items of 8 give 2 and the position is at the end.
    return int32_t(CopyOut(reader, dst, int64_t(itemSize) * count) / itemSize);
}

bool DataBlock_ReadString(CDataBlock* reader, char** target)
{
    uint16_t length;
    if (!ReadStringHead(reader, &length)) {
        return false;
    }
    // An empty string leaves the target as it was, so a caller that wants null for it must clear
    // the target first, as CellTexture_Read does.
    if (length == 0) {
        return true;
    }
    // Zero-filled, so a short read still leaves a terminated string.
    char* buffer = new char[size_t(length) + 1]();
    delete[] * target;
    *target = buffer;
    return DataBlock_ReadBytes(reader, buffer, length);
}

bool DataBlock_ReadStringInto(CDataBlock* reader, char* buffer, int32_t bufferSize)
{
    // Cleared before anything can fail, so an early refusal leaves an empty string instead of old
    // text.
    if (buffer != nullptr && bufferSize > 0) {
        memset(buffer, 0, size_t(bufferSize));
    }
    uint16_t length;
    if (!ReadStringHead(reader, &length)) {
        return false;
    }
    if (length == 0) {
        return true;
    }
    // One byte must remain for the terminator: a buffer of 8 takes 7 characters. On refusal the
    // length has been consumed but the characters have not.
    if (buffer == nullptr || length >= bufferSize) {
        return false;
    }
    return DataBlock_ReadBytes(reader, buffer, length);
}

bool DataBlock_GetName(const CDataBlock* block, char out[5])
{
    const size_t n = strnlen(block->m_szName, sizeof(block->m_szName));
    // Four characters and the terminator are all that out can hold; it stays unwritten on failure.
    if (n > 4) {
        return false;
    }
    memcpy(out, block->m_szName, n);
    out[n] = '\0';
    return true;
}

bool DataBlock_SetName(CDataBlock* block, const char* text)
{
    if (strlen(text) > 4) {
        return false;
    }
    memset(block->m_szName, 0, sizeof(block->m_szName));
    memcpy(block->m_szName, text, strlen(text));
    return true;
}

const uint8_t* DataBlock_GetData(const CDataBlock* block) { return block->m_pData; }
int32_t DataBlock_GetPosition(const CDataBlock* block) { return block->m_iPos; }

// Positions outside the block are clamped, not refused; the returned value tells where the reader
// really stands.
int32_t DataBlock_Seek(CDataBlock* block, int32_t position)
{
    if (position > block->m_iSize) {
        position = block->m_iSize;
    }
    if (position < 0) {
        position = 0;
    }
    block->m_iPos = position;
    return position;
}

bool DataBlock_IsEnd(const CDataBlock* block) { return block->m_iPos >= block->m_iSize; }
bool DataBlock_IsOpen(const CDataBlock* block) { return block->m_bOpen != 0; }
int32_t DataBlock_GetHeaderWord(const CDataBlock* block) { return block->m_iHeaderWord; }

int32_t DataBlock_SetHeaderWord(CDataBlock* block, int32_t value)
{
    block->m_iHeaderWord = value;
    return 1;
}

int32_t DataBlock_Allocate(CDataBlockBuffer* block, int32_t size, bool zeroFill, int32_t mode)
{
    // The old buffer goes first, so a failed allocation leaves the block closed and its former
    // content lost.
    DataBlock_Release(block);
    const size_t n = size > 0 ? size_t(size) : 0;
    // At least one byte is requested, because a request for zero may return null and would look
    // like a failure. The recorded size still is 0.
    void* buffer = zeroFill ? calloc(n ? n : 1, 1) : malloc(n ? n : 1);
    if (buffer == nullptr) {
        return 0;
    }
    block->m_pData = static_cast<uint8_t*>(buffer);
    block->m_bOpen = 1;
    block->m_iMode = mode;
    block->m_iSize = int32_t(n);
    block->m_iPos = 0;
    return 1;
}

int32_t DataBlock_Release(CDataBlockBuffer* block)
{
    // The open flag guards against a second free: after an explicit release the destructor's call
    // finds it cleared and does nothing.
    if (!block->m_bOpen) {
        return 0;
    }
    free(block->Buffer());
    block->m_pData = nullptr;
    block->m_bOpen = 0;
    return 1;
}

bool DataBlock_IsNamed(const CDataBlock* reader, const char* name)
{
    char own[5];
    return DataBlock_GetName(reader, own) && strcmp(own, name) == 0;
}

void DataBlock_SetString(char** slot, const char* text)
{
    char* copy = nullptr;
    if (text != nullptr) {
        // The copy is finished before the old string is deleted, so text may point into the string
        // held by the slot. A null text empties the slot, while an empty one stores an allocated
        // empty string.
        copy = new char[strlen(text) + 1];
        memcpy(copy, text, strlen(text) + 1);
    }
    delete[] * slot;
    *slot = copy;
}

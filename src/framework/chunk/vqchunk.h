// vqchunk.h -- chunk chains, the chunk container "VQCA" (reader, checker and writer) and the chunk-type registry
//
// A chunk file is a chain of tagged chunks ending with an "EOFC" chunk. A container groups chunks
// into numbered lists behind an offset table, so a whole file loads with one read, is relocated
// in place (offsets become addresses) and is walked by list and index:
//
//   if (VqChunkContainerLoad(buf, size)) {             // checks, then relocates; logs a refusal
//       void* chunk = VqChunkContainerGetChunk(buf, list, index);
//   }
//
// Data from outside must pass VqChunkCheckChain or VqChunkContainerCheck first: the walks and the
// relocation trust the offsets they are given. A container read from a file or the network is
// taken in with VqChunkContainerLoad, which never relocates one the check refused.
//
// Container layout (offsets from the container start, little-endian 32-bit words):
//   off          size     field
//   0            16       chunk header: "VQCA", data size, header size H = 16 + U, flags, 0
//   16           U        user header (opaque)
//   H            4        number of lists L
//   H + 4        4        0
//   H + 8        8 * L    per list: offset of its chunk array (0 when empty), number of entries
//   H + 8 + 8L   4 * N    the chunk arrays of all lists in list order: offset of each chunk, 0 for none
//   ...                   zero padding to the alignment, then the chunks, each at an aligned offset
//   end          16       "EOFC" (after the container, not counted in its data size)
// Flag 0x100 is set in memory while the offsets are addresses; a file always has it clear.
#pragma once

#include <cstdint>

#include "framework/mem/vqmem.h"
#include "host/vqobject.h"

static_assert(sizeof(void*) == 4, "relocated containers hold 32-bit addresses");

constexpr uint32_t VQCHUNK_TAG_EOFC = VqChunkTag("EOFC");
constexpr uint32_t VQCHUNK_TAG_VQCA = VqChunkTag("VQCA");
constexpr uint32_t VQCHUNK_HEADER_SIZE = 16;
constexpr uint16_t VQCA_FLAG_RELOCATED = 0x100;

class VqChunkUtility;

// A chunk type's routines: (chunk, utility, two user words); any may be null.
using VqChunkRoutine = int (*)(void* chunk, VqChunkUtility* utility, uintptr_t user0, uintptr_t user1);

struct VqChunkType {
    uint32_t tag; // first character in the most significant byte
    VqChunkRoutine initializer;
    VqChunkRoutine releaser;
    VqChunkRoutine clearAddress;
};
static_assert(sizeof(VqChunkType) == 16, "16-byte type record");

// The tag of a chunk as a number (first character most significant).
uint32_t VqChunkGetTag(const void* chunk);

// ---- reading a loaded container ----

int VqChunkContainerRelocate(void* container, VqChunkUtility* utility = nullptr, uintptr_t user0 = 0,
                             uintptr_t user1 = 0);
int VqChunkContainerUnrelocate(void* container, VqChunkUtility* utility = nullptr, uintptr_t user0 = 0,
                               uintptr_t user1 = 0);
int VqChunkContainerRelease(void* container, VqChunkUtility* utility, uintptr_t user0 = 0, uintptr_t user1 = 0);
uint32_t VqChunkContainerGetListCount(const void* container);
uint32_t VqChunkContainerGetListSize(const void* container, uint32_t list);
// The chunk of an entry, or null for an empty entry or an index outside the lists.
void* VqChunkContainerGetChunk(const void* container, uint32_t list, uint32_t index);
uint32_t VqChunkContainerCountChunks(const void* container);
// Prints a container's lists and sizes to standard output.
void VqChunkContainerDump(const void* container);
// The container's own type record, so containers nest in chains and containers.
const VqChunkType* VqChunkContainerType();

// ---- checks for data from outside (each refusal logs one line) ----

// The chain within size bytes: every chunk fits, the chain ends with "EOFC", and every container
// in it is well formed (tables in their place, chunks inside it, in order and apart).
int VqChunkCheckChain(const void* first, uint32_t size);
// A container at the start of size bytes, followed by the rest of its chain up to "EOFC".
int VqChunkContainerCheck(const void* container, uint32_t size);
// A container read from outside (size bytes): VqChunkContainerCheck, then VqChunkContainerRelocate
// with the utility. 1, or 0 when the check refused it (the bytes are left as they were).
int VqChunkContainerLoad(void* buffer, uint32_t size, VqChunkUtility* utility = nullptr, uintptr_t user0 = 0,
                         uintptr_t user1 = 0);

// ---- chains and the type registry ----

class VqChunkUtility : public VqObject {
public:
    struct Entry {
        Entry* prev;
        Entry* next;
        VqChunkType type;
    };
    static constexpr int kLists = 5;

    // Registers the end chunk, with no routines.
    VqChunkUtility();
    ~VqChunkUtility() override;

    static int IsEnd(const void* chunk);
    // The next chunk, or null when the next one is the end chunk.
    static void* NextChunk(const void* chunk);
    static uint32_t GetChunkSize(const void* chunk);
    // Bytes up to and including the end chunk.
    static uint32_t GetChainSize(const void* first);
    // The n-th (from 0) chunk with the tag before the end chunk, or null.
    static void* FindChunk(const void* first, uint32_t tag, uint32_t n);

    int InitializeChain(void* first, uintptr_t user0, uintptr_t user1);
    int ReleaseChain(void* first, uintptr_t user0, uintptr_t user1);
    int ClearChain(void* first, uintptr_t user0, uintptr_t user1);
    int InitializeChunk(void* chunk, uintptr_t user0, uintptr_t user1);
    int ReleaseChunk(void* chunk, uintptr_t user0, uintptr_t user1);
    int ClearChunk(void* chunk, uintptr_t user0, uintptr_t user1);
    // Clears the source chain's addresses, moves it (overlap-safe) and initializes it at dst.
    int MoveChain(void* dst, void* src);

    int Register(const VqChunkType* record);
    int Unregister(uint32_t tag);
    Entry* Find(uint32_t tag, int* listIndex = nullptr) const;
    static int CopyEntry(VqChunkType* out, const VqChunkType* record);
    void Clear();
    void Dump() const;

private:
    enum Which { INIT, RELEASE, CLEAR };
    int RunChunk(void* chunk, Which which, uintptr_t user0, uintptr_t user1);
    int RunChain(void* first, Which which, uintptr_t user0, uintptr_t user1);

    Entry* m_lists[kLists] = {};
};

// ---- the writer ----

class VqChunkContainer : public VqObject {
public:
    VqChunkContainer();
    ~VqChunkContainer() override;

    int SetAlignment(uint32_t alignment);
    int SetUserHeader(const void* data, uint32_t size);
    // Makes lists 0 to n exist.
    int ReserveLists(uint32_t n);
    // Appends a copy of the chunk (or an empty entry for null) to the list.
    int AddChunk(const void* chunk, uint32_t list);
    uint32_t GetListCount() const;
    uint32_t GetChunkCount() const;
    uint32_t GetListChunkCount(uint32_t list) const;
    uint32_t GetTableSize() const;
    uint32_t AlignSize(uint32_t n) const;
    // Bytes Build writes: the container and its end chunk.
    uint32_t GetTotalSize();
    // Remembers the buffer (GetTotalSize bytes) and clears it.
    int SetOutputBuffer(void* buffer);
    // Assigns the offsets; returns the total size.
    uint32_t Layout();
    int Build();
    int Clear();

private:
    struct Entry {
        Entry* next;
        uint8_t* chunk;
        uint32_t offset;
    };
    struct List {
        List* next;
        Entry* first;
        uint32_t arrayOffset;
        uint32_t count;
    };
    List* ListAt(uint32_t index) const;

    bool m_bValid = true;
    List* m_pLists = nullptr;
    uint8_t* m_pOutput = nullptr;
    uint8_t* m_pUserHeader = nullptr;
    uint32_t m_uUserSize = 0;
    uint32_t m_uAlign = 4;
};

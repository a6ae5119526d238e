// vqchunk.cpp -- chunk chains, the container reader (relocation in place, lists, dump) and the type registry
#include "framework/chunk/vqchunk.h"

#include <cstdio>
#include <cstring>

#include "framework/chunk/internal/vqchunk_words.h"

using namespace vqchunk;

// Walks chunk chains and containers in memory and runs the routines registered for chunk tags on
// them. The container functions reach chunks through the list table behind the header, and the
// relocated flag decides whether a table word is read as an offset or as an address. Relocation
// turns the words into addresses and then hands each chunk to the utility. The utility looks up
// the chunk's tag in its registry and calls the matching routine, which for a nested container is
// one of the container functions again. Both walks rely on the sizes and offsets in the data, so
// outside data has to be checked beforehand.
uint32_t VqChunkGetTag(const void* chunk) { return VqSwap32(Get32(chunk, 0)); }

// ---- container reader ----

namespace {

// Null counts as "not a container", so the public functions that start with this test accept a
// null pointer.
bool IsContainer(const void* c) { return c && VqChunkGetTag(c) == VQCHUNK_TAG_VQCA; }

bool IsRelocated(const void* c) { return (Get16(c, 12) & VQCA_FLAG_RELOCATED) != 0; }

// The header size doubles as the table's offset because the table starts right behind the header:
// with a 4-byte user header it is 20.
uint32_t TableOffset(const void* c) { return Get32(c, 8); }

// Where a stored word (an offset, or an address once relocated) points.
uint8_t* Target(const void* c, uint32_t word)
{
    // Depends on the flag alone, so the flag and the stored words have to change together; in
    // between, this gives a wrong pointer.
    if (IsRelocated(c)) {
        return reinterpret_cast<uint8_t*>(uintptr_t(word));
    }
    return const_cast<uint8_t*>(static_cast<const uint8_t*>(c)) + word;
}

// Calls fn(chunk) for every nonempty entry of every list, in list and entry order.
template <typename Fn>
void ForEachChunk(void* c, Fn fn)
{
    uint32_t table = TableOffset(c);
    uint32_t lists = Get32(c, table);
    for (uint32_t i = 0; i < lists; i++) {
        // Each list has an (array, count) pair behind the two leading table words. With the table
        // at 16, list 1 has its array word at 32 and its count at 36.
        uint32_t array = Get32(c, table + 8 + 8 * i);
        uint32_t count = Get32(c, table + 12 + 8 * i);
        // Zero marks an empty list in both states, since ShiftWords leaves zero words alone.
        if (!array) {
            continue;
        }
        uint8_t* a = Target(c, array);
        for (uint32_t j = 0; j < count; j++) {
            if (uint32_t word = Get32(a, 4 * j)) {
                fn(Target(c, word));
            }
        }
    }
}

// Adds delta to every nonzero list and chunk word: offsets to addresses and back.
void ShiftWords(void* c, uint32_t delta, bool toAddresses)
{
    uint32_t table = TableOffset(c);
    uint32_t lists = Get32(c, table);
    for (uint32_t i = 0; i < lists; i++) {
        uint32_t at = table + 8 + 8 * i;
        uint32_t array = Get32(c, at);
        if (!array) {
            continue;
        }
        uint32_t count = Get32(c, at + 4);
        // The flag can't tell which state the words are in while they are being shifted, so the
        // caller says it. The array is reached through the word's old value, read before it is
        // changed below.
        uint8_t* a = toAddresses ? static_cast<uint8_t*>(c) + array : reinterpret_cast<uint8_t*>(uintptr_t(array));
        for (uint32_t j = 0; j < count; j++) {
            if (uint32_t word = Get32(a, 4 * j)) {
                // The sum wraps modulo 2^32, which makes one addition serve both ways: base 0x1000
                // turns offset 52 into 0x1034, and adding 0xFFFFF000 gives 52 again.
                Put32(a, 4 * j, word + delta);
            }
        }
        Put32(c, at, array + delta);
    }
}

uint32_t Base(const void* c) { return uint32_t(reinterpret_cast<uintptr_t>(c)); }

} // namespace

int VqChunkContainerRelocate(void* container, VqChunkUtility* utility, uintptr_t user0, uintptr_t user1)
{
    if (!IsContainer(container)) {
        return 0;
    }
    // A second call must not add the base again. It reports success and does not run the
    // initializers a second time.
    if (IsRelocated(container)) {
        return 1;
    }
    ShiftWords(container, Base(container), true);
    // Has to precede the walk below, because ForEachChunk reads the words as addresses only once
    // the flag is set.
    Put16(container, 12, uint16_t(Get16(container, 12) | VQCA_FLAG_RELOCATED));
    if (utility) {
        // Runs after all words of this container are addresses, so an initializer can already use
        // the container's lists. Its result is not looked at.
        ForEachChunk(container, [&](uint8_t* chunk) { utility->InitializeChunk(chunk, user0, user1); });
    }
    return 1;
}

int VqChunkContainerUnrelocate(void* container, VqChunkUtility* utility, uintptr_t user0, uintptr_t user1)
{
    if (!IsContainer(container)) {
        return 0;
    }
    if (!IsRelocated(container)) {
        return 1;
    }
    // The reverse order of relocation: the routines run while the addresses still hold, then the
    // words go back to offsets, and the flag is cleared last.
    if (utility) {
        ForEachChunk(container, [&](uint8_t* chunk) { utility->ClearChunk(chunk, user0, user1); });
    }
    // The negated base in unsigned arithmetic undoes the earlier addition, provided the container
    // still lies where it was relocated. Move it only after this call.
    ShiftWords(container, 0u - Base(container), false);
    Put16(container, 12, uint16_t(Get16(container, 12) & ~VQCA_FLAG_RELOCATED));
    return 1;
}

int VqChunkContainerRelease(void* container, VqChunkUtility* utility, uintptr_t user0, uintptr_t user1)
{
    if (!IsContainer(container)) {
        return 0;
    }
    // Runs the releasers and leaves the words and the flag as they are, so it works on a relocated
    // and an unrelocated container alike. Without a utility nothing is released, yet the result is
    // 1.
    if (utility) {
        ForEachChunk(container, [&](uint8_t* chunk) { utility->ReleaseChunk(chunk, user0, user1); });
    }
    return 1;
}

uint32_t VqChunkContainerGetListCount(const void* container)
{
    return IsContainer(container) ? Get32(container, TableOffset(container)) : 0;
}

uint32_t VqChunkContainerGetListSize(const void* container, uint32_t list)
{
    // The list count is 0 for null or a foreign chunk, so this one comparison also covers those.
    if (list >= VqChunkContainerGetListCount(container)) {
        return 0;
    }
    return Get32(container, TableOffset(container) + 12 + 8 * list);
}

void* VqChunkContainerGetChunk(const void* container, uint32_t list, uint32_t index)
{
    if (index >= VqChunkContainerGetListSize(container, list)) {
        return nullptr;
    }
    uint32_t array = Get32(container, TableOffset(container) + 8 + 8 * list);
    // An empty list or an empty entry ends in null here; Target is not applied to a zero word,
    // which would otherwise yield the container itself when unrelocated.
    uint32_t word = array ? Get32(Target(container, array), 4 * index) : 0;
    return word ? Target(container, word) : nullptr;
}

uint32_t VqChunkContainerCountChunks(const void* container)
{
    uint32_t n = 0;
    uint32_t lists = VqChunkContainerGetListCount(container);
    for (uint32_t i = 0; i < lists; i++) {
        // Adds up the entry counts, so empty entries are included: lists of 3 (one of them empty),
        // 0 and 1 entries give 4.
        n += VqChunkContainerGetListSize(container, i);
    }
    return n;
}

void VqChunkContainerDump(const void* container)
{
    if (!IsContainer(container)) {
        return;
    }
    printf("//***** VQCA Informations. *****//\n");
    uint32_t lists = VqChunkContainerGetListCount(container);
    for (uint32_t i = 0; i < lists; i++) {
        uint32_t count = VqChunkContainerGetListSize(container, i);
        printf("List No.%03d(%3d) : ", int(i), int(count));
        for (uint32_t j = 0; j < count; j++) {
            // Breaks the line after five entries; the 19 spaces match the width of the "List
            // No.000(  6) : " prefix, so the sixth entry lines up under the first.
            if (j > 0 && j % 5 == 0) {
                printf("\n                   ");
            }
            const void* chunk = VqChunkContainerGetChunk(container, i, j);
            if (chunk) {
                const char* t = static_cast<const char*>(chunk);
                printf("[%c%c%c%c] ", t[0], t[1], t[2], t[3]);
            } else {
                printf("[----] ");
            }
        }
        printf("\n");
    }
    uint32_t header = Get32(container, 8);
    uint32_t data = Get32(container, 4);
    // Points just behind the container, where a chunk file continues its chain. The tag there is
    // read, so the buffer must reach at least that far.
    const uint8_t* after = static_cast<const uint8_t*>(container) + header + data;
    printf("\nSize\n");
    printf("  Header : %d\n", int(header));
    printf("  Data   : %d\n", int(data));
    uint32_t end = 0;
    if (VqChunkUtility::IsEnd(after)) {
        end = VqChunkUtility::GetChunkSize(after);
        printf("  EOFC   : %d\n", int(end));
    } else {
        printf("  EOFC   : none\n");
    }
    printf("  Total  : %d\n", int(header + data + end));
}

const VqChunkType* VqChunkContainerType()
{
    // Pairs the roles with the container functions: initializing relocates, clearing addresses
    // unrelocates. They receive the calling utility too, so a nested container passes it on to its
    // own chunks.
    static const VqChunkType kType = {VQCHUNK_TAG_VQCA, VqChunkContainerRelocate, VqChunkContainerRelease,
                                      VqChunkContainerUnrelocate};
    return &kType;
}

// ---- chains ----

int VqChunkUtility::IsEnd(const void* chunk) { return chunk && VqChunkGetTag(chunk) == VQCHUNK_TAG_EOFC; }

// Header size plus data size, with no rounding: 16 + 2 gives 18, and the next chunk of a chain
// starts right there.
uint32_t VqChunkUtility::GetChunkSize(const void* chunk) { return Get32(chunk, 8) + Get32(chunk, 4); }

void* VqChunkUtility::NextChunk(const void* chunk)
{
    // Null comes back both for the end chunk itself and for the last chunk before it, so a loop
    // over NextChunk never sees the end chunk.
    if (!chunk || IsEnd(chunk)) {
        return nullptr;
    }
    const uint8_t* next = static_cast<const uint8_t*>(chunk) + GetChunkSize(chunk);
    return IsEnd(next) ? nullptr : const_cast<uint8_t*>(next);
}

uint32_t VqChunkUtility::GetChainSize(const void* first)
{
    if (!first) {
        return 0;
    }
    uint32_t size = 0;
    const uint8_t* c = static_cast<const uint8_t*>(first);
    // Stops only at an end chunk and advances by the stored sizes, so the chain has to be
    // terminated and its sizes valid. Chunks of 20, 18, 16 and 17 bytes plus the 16-byte end chunk
    // give 87.
    for (;;) {
        uint32_t n = GetChunkSize(c);
        size += n;
        if (IsEnd(c)) {
            return size;
        }
        c += n;
    }
}

void* VqChunkUtility::FindChunk(const void* first, uint32_t tag, uint32_t n)
{
    for (const uint8_t* c = static_cast<const uint8_t*>(first); c && !IsEnd(c); c += GetChunkSize(c)) {
        // The counter drops only on a tag match, since && skips the right side otherwise. With n =
        // 1 the first match fails and leaves 0, and the second match is returned.
        if (VqChunkGetTag(c) == tag && n-- == 0) {
            return const_cast<uint8_t*>(c);
        }
    }
    return nullptr;
}

// ---- registry ----

VqChunkUtility::VqChunkUtility() : VqObject(VQ_TAG_BASE)
{
    // A local record is enough because Register stores a copy. The entry makes the end tag known
    // to Find, while its null routines make running it a no-op.
    VqChunkType end = {VQCHUNK_TAG_EOFC, nullptr, nullptr, nullptr};
    Register(&end);
}

VqChunkUtility::~VqChunkUtility() { Clear(); }

int VqChunkUtility::CopyEntry(VqChunkType* out, const VqChunkType* record)
{
    if (!out || !record) {
        return 0;
    }
    memcpy(out, record, sizeof(VqChunkType));
    return 1;
}

int VqChunkUtility::Register(const VqChunkType* record)
{
    if (!record) {
        return 0;
    }
    // The entry belongs to the utility until Unregister or Clear deletes it.
    auto* e = new Entry{nullptr, nullptr, {}};
    CopyEntry(&e->type, record);
    Entry** link = &m_lists[record->tag % kLists];
    // Goes to the tail so that a later record with the same tag stands behind the earlier one,
    // which Find then keeps returning. Following the link pointer makes an empty list need no
    // special case, and prev ends up as the last entry passed.
    while (*link) {
        e->prev = *link;
        link = &(*link)->next;
    }
    *link = e;
    return 1;
}

VqChunkUtility::Entry* VqChunkUtility::Find(uint32_t tag, int* listIndex) const
{
    // Scans the lists one after another. Equal tags share a list and keep their order there, so
    // the earliest registration wins. On failure listIndex is left untouched.
    for (int i = 0; i < kLists; i++) {
        for (Entry* e = m_lists[i]; e; e = e->next) {
            if (e->type.tag == tag) {
                if (listIndex) {
                    *listIndex = i;
                }
                return e;
            }
        }
    }
    return nullptr;
}

int VqChunkUtility::Unregister(uint32_t tag)
{
    int list = 0;
    Entry* e = Find(tag, &list);
    if (!e) {
        return 0;
    }
    // No predecessor means the entry heads its list, and then the list index from Find is needed
    // to move the head. Only the first match is removed, so a later duplicate takes over.
    if (e->prev) {
        e->prev->next = e->next;
    } else {
        m_lists[list] = e->next;
    }
    if (e->next) {
        e->next->prev = e->prev;
    }
    delete e;
    return 1;
}

void VqChunkUtility::Clear()
{
    // The reference lets the loop move the stored head itself, so each list ends up null and the
    // utility can be used again. The end chunk's entry goes too, but chain walks still stop, as
    // IsEnd compares the tag only.
    for (Entry*& head : m_lists) {
        while (head) {
            Entry* e = head;
            head = e->next;
            delete e;
        }
    }
}

void VqChunkUtility::Dump() const
{
    printf("//***** VqChunkUtility Debug Informations. *****//\n");
    for (int i = 0; i < kLists; i++) {
        printf("Hash list No.%d\n", i);
        for (const Entry* e = m_lists[i]; e; e = e->next) {
            uint32_t t = e->type.tag;
            printf("\tTag         : %c%c%c%c\n", char(t >> 24), char(t >> 16), char(t >> 8), char(t));
            printf("\tInitializer : %s\n", e->type.initializer ? "Exist" : "Not found");
            printf("\tReleaser    : %s\n", e->type.releaser ? "Exist" : "Not found");
            printf("\tClrAdrInfo  : %s\n", e->type.clearAddress ? "Exist" : "Not found");
            printf("\n");
        }
    }
}

int VqChunkUtility::RunChunk(void* chunk, Which which, uintptr_t user0, uintptr_t user1)
{
    if (!chunk) {
        return 0;
    }
    // An unknown tag or a missing routine is no error: the chunk is left as it is and the result
    // is still 1. The routine's own return value is dropped.
    if (const Entry* e = Find(VqChunkGetTag(chunk))) {
        VqChunkRoutine r = which == INIT      ? e->type.initializer
                           : which == RELEASE ? e->type.releaser
                                              : e->type.clearAddress;
        if (r) {
            r(chunk, this, user0, user1);
        }
    }
    return 1;
}

int VqChunkUtility::RunChain(void* first, Which which, uintptr_t user0, uintptr_t user1)
{
    if (!first) {
        return 0;
    }
    // The size is read after the routine has run, so a routine must leave the chunk's header and
    // data sizes intact. The end chunk gets no call.
    for (uint8_t* c = static_cast<uint8_t*>(first); !IsEnd(c); c += GetChunkSize(c)) {
        RunChunk(c, which, user0, user1);
    }
    return 1;
}

int VqChunkUtility::InitializeChunk(void* chunk, uintptr_t user0, uintptr_t user1)
{
    return RunChunk(chunk, INIT, user0, user1);
}

int VqChunkUtility::ReleaseChunk(void* chunk, uintptr_t user0, uintptr_t user1)
{
    return RunChunk(chunk, RELEASE, user0, user1);
}

int VqChunkUtility::ClearChunk(void* chunk, uintptr_t user0, uintptr_t user1)
{
    return RunChunk(chunk, CLEAR, user0, user1);
}

int VqChunkUtility::InitializeChain(void* first, uintptr_t user0, uintptr_t user1)
{
    return RunChain(first, INIT, user0, user1);
}

int VqChunkUtility::ReleaseChain(void* first, uintptr_t user0, uintptr_t user1)
{
    return RunChain(first, RELEASE, user0, user1);
}

int VqChunkUtility::ClearChain(void* first, uintptr_t user0, uintptr_t user1)
{
    return RunChain(first, CLEAR, user0, user1);
}

int VqChunkUtility::MoveChain(void* dst, void* src)
{
    if (!dst || !src) {
        return 0;
    }
    // Must run at the old place: a nested container subtracts its current base, which would be
    // wrong once the bytes have moved. Chunks without a registered routine move as plain bytes.
    ClearChain(src, 0, 0);
    VqMemMove(dst, src, GetChainSize(src));
    // The addresses are made anew from the position at dst. Both passes give the routines 0 for
    // the two user words.
    InitializeChain(dst, 0, 0);
    return 1;
}

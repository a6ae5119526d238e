// vqchunk_writer.cpp -- VqChunkContainer: builds a container and its end chunk from copies of chunks
#include "framework/chunk/vqchunk.h"

#include "framework/chunk/internal/vqchunk_words.h"
#include "framework/heap/vqheap.h"
#include "host/log/vqlog.h"

using namespace vqchunk;

// Collects copies of chunks in numbered lists and writes them as one block: a 16-byte header, an
// optional user header, a table of lists, the chunk offsets, the aligned chunks and an end chunk.
// Settings and chunks come first, then GetTotalSize gives the size the caller's buffer needs,
// SetOutputBuffer clears that buffer and Build fills it. Layout is the one place that assigns
// offsets, and both the size query and Build go through it. A failed chunk copy clears m_bValid,
// after which the other calls refuse or return 0 until Clear resets the container.
VqChunkContainer::VqChunkContainer() : VqObject(VQ_TAG_BASE) {}

VqChunkContainer::~VqChunkContainer() { Clear(); }

int VqChunkContainer::Clear()
{
    while (List* l = m_pLists) {
        m_pLists = l->next;
        while (Entry* e = l->first) {
            l->first = e->next;
            if (e->chunk) {
                VqHeapFree(e->chunk, 0);
            }
            delete e;
        }
        delete l;
    }
    if (m_pUserHeader) {
        VqHeapFree(m_pUserHeader, 0);
        m_pUserHeader = nullptr;
    }
    m_uUserSize = 0;
    // The output buffer belongs to the caller, so it is forgotten and not freed. The alignment is
    // left as it was set.
    m_pOutput = nullptr;
    m_bValid = true;
    return 1;
}

int VqChunkContainer::SetAlignment(uint32_t alignment)
{
    if (!m_bValid || alignment == 0 || alignment % 4 != 0) {
        return 0;
    }
    m_uAlign = alignment;
    return 1;
}

int VqChunkContainer::SetUserHeader(const void* data, uint32_t size)
{
    if (!m_bValid || !data || size == 0) {
        return 0;
    }
    // The new copy is made before the old header is freed, so a failed allocation leaves the old
    // header in place.
    auto* copy = static_cast<uint8_t*>(VqHeapAlloc(size, 0));
    if (!copy) {
        return 0;
    }
    VqMemMove(copy, data, size);
    if (m_pUserHeader) {
        VqHeapFree(m_pUserHeader, 0);
    }
    m_pUserHeader = copy;
    m_uUserSize = size;
    return 1;
}

int VqChunkContainer::ReserveLists(uint32_t n)
{
    if (!m_bValid) {
        return 0;
    }
    List** link = &m_pLists;
    // The bound is inclusive because n is an index: ReserveLists(3) on an empty container makes
    // lists 0 to 3, and lists that get no chunk stay empty but still count.
    for (uint32_t i = 0; i <= n; i++) {
        if (!*link) {
            *link = new List{nullptr, nullptr, 0, 0};
        }
        link = &(*link)->next;
    }
    return 1;
}

VqChunkContainer::List* VqChunkContainer::ListAt(uint32_t index) const
{
    List* l = m_pLists;
    for (; l && index > 0; index--) {
        l = l->next;
    }
    return l;
}

int VqChunkContainer::AddChunk(const void* chunk, uint32_t list)
{
    if (!m_bValid || !ReserveLists(list)) {
        return 0;
    }
    // A null chunk still becomes an entry, with a null copy. It keeps its place in the list and is
    // written as offset 0.
    uint8_t* copy = nullptr;
    if (chunk) {
        uint32_t size = VqChunkUtility::GetChunkSize(chunk);
        copy = static_cast<uint8_t*>(VqHeapAlloc(size, 0));
        if (!copy) {
            m_bValid = false; // a lost chunk would shift every later offset
            return 0;
        }
        VqMemMove(copy, chunk, size);
    }
    List* l = ListAt(list);
    Entry** link = &l->first;
    while (*link) {
        link = &(*link)->next;
    }
    *link = new Entry{nullptr, copy, 0};
    l->count++;
    return 1;
}

uint32_t VqChunkContainer::GetListCount() const
{
    uint32_t n = 0;
    for (List* l = m_pLists; l; l = l->next) {
        n++;
    }
    return m_bValid ? n : 0;
}

uint32_t VqChunkContainer::GetChunkCount() const
{
    uint32_t n = 0;
    for (List* l = m_pLists; l; l = l->next) {
        n += l->count;
    }
    return m_bValid ? n : 0;
}

uint32_t VqChunkContainer::GetListChunkCount(uint32_t list) const
{
    List* l = ListAt(list);
    return m_bValid && l ? l->count : 0;
}

uint32_t VqChunkContainer::GetTableSize() const { return m_bValid ? 8 + 8 * GetListCount() + 4 * GetChunkCount() : 0; }

uint32_t VqChunkContainer::AlignSize(uint32_t n) const
{
    // Rounds up to the next multiple: with alignment 32, 48 becomes 64 and 64 stays 64.
    return m_bValid ? (n + m_uAlign - 1) / m_uAlign * m_uAlign : 0;
}

uint32_t VqChunkContainer::Layout()
{
    if (!m_bValid) {
        return 0;
    }
    uint32_t table = 16 + m_uUserSize;
    // With no user header and two lists of 2 and 0 chunks, the table starts at 16 and the offset
    // arrays at 16 + 8 + 16 = 40. The first list's array takes 40 to 47, the empty list gets
    // offset 0, and with alignment 32 the first chunk goes to 64.
    uint32_t array = table + 8 + 8 * GetListCount();
    for (List* l = m_pLists; l; l = l->next) {
        l->arrayOffset = l->count ? array : 0;
        array += 4 * l->count;
    }
    uint32_t pos = AlignSize(array);
    for (List* l = m_pLists; l; l = l->next) {
        for (Entry* e = l->first; e; e = e->next) {
            e->offset = e->chunk ? pos : 0;
            if (e->chunk) {
                pos = AlignSize(pos + VqChunkUtility::GetChunkSize(e->chunk));
            }
        }
    }
    return pos + VQCHUNK_HEADER_SIZE;
}

uint32_t VqChunkContainer::GetTotalSize() { return Layout(); }

int VqChunkContainer::SetOutputBuffer(void* buffer)
{
    if (!m_bValid || !buffer) {
        return 0;
    }
    m_pOutput = static_cast<uint8_t*>(buffer);
    // The size is taken now, so add the chunks and set the alignment and user header before this
    // call. The clearing also gives the gaps between aligned chunks their zeros, since Build does
    // not write them.
    VqMemSet(m_pOutput, 0, GetTotalSize());
    return 1;
}

int VqChunkContainer::Build()
{
    if (!m_bValid || !m_pLists || !m_pOutput) {
        return 0;
    }
    uint32_t total = Layout();
    uint32_t header = 16 + m_uUserSize;
    uint8_t* out = m_pOutput;
    VqMemMove(out, "VQCA", 4);
    // The stored size leaves out both the headers at the front and the end chunk.
    Put32(out, 4, total - header - VQCHUNK_HEADER_SIZE);
    Put32(out, 8, header);
    Put16(out, 12, 0);
    Put16(out, 14, 0);
    if (m_uUserSize) {
        VqMemMove(out + 16, m_pUserHeader, m_uUserSize);
    }
    Put32(out, header, GetListCount());
    Put32(out, header + 4, 0);
    uint32_t i = 0;
    for (List* l = m_pLists; l; l = l->next, i++) {
        Put32(out, header + 8 + 8 * i, l->arrayOffset);
        Put32(out, header + 12 + 8 * i, l->count);
        uint32_t j = 0;
        for (Entry* e = l->first; e; e = e->next, j++) {
            Put32(out, l->arrayOffset + 4 * j, e->offset);
            if (e->chunk) {
                VqMemMove(out + e->offset, e->chunk, VqChunkUtility::GetChunkSize(e->chunk));
            }
        }
    }
    VqChunkSetEnd(out + total - VQCHUNK_HEADER_SIZE);
    return 1;
}

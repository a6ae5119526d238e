// gpu.cpp -- moving a model's vertex and index data into GL buffer objects, releasing them, and
// copies of a model whose meshes and primitive sets get buffer objects of their own
//
// Copy layout: header (88 bytes, flags 0x80 and 0x1000000 added), materials, mesh table and mesh
// records (descriptors; client data only for skinned meshes kept in memory; palettes), primitive-set
// table and records (header, counts, offsets; the index data stays shared), nodes, draw groups.
#include <algorithm>

#include "graphicscore/copy/block.h"
#include "graphicscore/internal/gl.h"
#include "graphicscore/jbcopy.h"

using jbcopy::Block;
using jbcopy::Count;
using jbcopy::Round4;
using jbimpl::Gl;

namespace jbcopy {

// Moves vertex and index data from client memory into GL buffers, either in the model itself or in
// a copy of it. UploadMesh and UploadIndices take a source record and a record to write, which are
// the same for jbUploadModel and differ for the copies. In both cases addresses turn into offsets
// from the start of the buffer, which may happen once per record. UploadMesh fills whichever array
// buffer its caller has bound. The copy functions run first with a null destination to count bytes
// and then with a block and the same options to write; buffers are made in the second run.
void UploadMesh(const jbMesh* src, jbMesh* out, bool byStream)
{
    const int32_t streams = Count(src->streamCount);
    const uintptr_t block = reinterpret_cast<uintptr_t>(src->data);
    if (!byStream) {
        // The block goes up whole, so the streams keep their spacing, gaps included.
        Gl().glBufferData(GL_ARRAY_BUFFER, Count(src->dataSize), src->data, GL_STATIC_DRAW);
        for (int32_t s = 0; s < streams; ++s) {
            // With the block at address 1000 and a stream at 1028, the offset becomes 28.
            out->streams[s].offset = static_cast<uint32_t>(src->streams[s].offset - block);
        }
        return;
    }
    // Each stream starts on a multiple of 4; a data size that does not allow for that rounding
    // would let the last streams run past the buffer, so the buffer gets what the streams need.
    int32_t need = 0;
    for (int32_t s = 0; s < streams; ++s) {
        // Rounds before adding, so the last stream gets no padding: 27, 36 and 24 bytes give 27,
        // then 64, then 88.
        need = Round4(need) + StreamBytes(src, src->streams[s]);
    }
    // Null data reserves the storage without filling it; the mapping below writes the contents.
    Gl().glBufferData(GL_ARRAY_BUFFER, std::max(need, Count(src->dataSize)), nullptr, GL_STATIC_DRAW);
    unsigned char* to = static_cast<unsigned char*>(Gl().glMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY));
    int32_t at = 0;
    for (int32_t s = 0; s < streams; ++s) {
        const jbVertexStream& st = src->streams[s];
        const int32_t bytes = StreamBytes(src, st);
        // If mapping fails the bytes are skipped, but the offsets are still set.
        if (to && bytes > 0) {
            std::memcpy(to + at, reinterpret_cast<const void*>(static_cast<uintptr_t>(st.offset)),
                        static_cast<size_t>(bytes));
        }
        // Must follow the memcpy: when out is src, st refers to this same descriptor and its
        // address is lost here.
        out->streams[s].offset = static_cast<uint32_t>(at);
        at += Round4(bytes);
    }
    if (to) {
        Gl().glUnmapBuffer(GL_ARRAY_BUFFER);
    }
}

} // namespace jbcopy

namespace {

// Adds stream-by-stream upload when the model asks for it, unless the model is itself a copy. An
// option the caller passed is never removed.
uint32_t UploadOptions(const jbModel* model, uint32_t options)
{
    if ((model->flags & kJbModelStreamUpload) && !(model->flags & kJbModelIsCopy)) {
        options |= kJbGpuByStream;
    }
    return options;
}

// Index data of a set into a new element buffer; the list addresses become offsets.
void UploadIndices(const jbPrimSet* src, jbPrimSet* out)
{
    // The new buffer is left bound as the element array buffer on return.
    GLuint name = 0;
    Gl().glGenBuffers(1, &name);
    Gl().glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
    Gl().glBufferData(GL_ELEMENT_ARRAY_BUFFER, Count(src->indexDataSize), src->indexData, GL_STATIC_DRAW);
    const uintptr_t base = reinterpret_cast<uintptr_t>(src->indexData);
    for (int32_t k = 0; k < Count(src->listCount); ++k) {
        // Subtracts from out's own list, which holds the source addresses in both uses: in place
        // it is the source list, and in a copy it was copied beforehand. Running this twice on one
        // set would subtract the base twice, hence the callers' check for an existing buffer.
        out->offsets[k] = static_cast<uint32_t>(out->offsets[k] - base);
    }
    out->elementBuffer = name;
}

} // namespace

// Works in place and can be repeated: records that already have a buffer are left alone. Tuple
// models are returned unchanged.
void jbUploadModel(jbModel* model, uint32_t options)
{
    if (model->flags & kJbModelTuple) {
        return;
    }
    options = UploadOptions(model, options);
    for (int32_t i = 0; i < Count(model->meshCount); ++i) {
        jbMeshEntry& e = model->meshes[i];
        if (!(e.kind & kJbEntryMesh) || !e.data) {
            continue;
        }
        jbMesh* mesh = static_cast<jbMesh*>(e.data);
        // A name of 0 means the stream offsets are still addresses. Without this check a second
        // call would subtract the block address from real offsets.
        if (mesh->arrayBuffer == 0) {
            GLuint name = 0;
            Gl().glGenBuffers(1, &name);
            Gl().glBindBuffer(GL_ARRAY_BUFFER, name);
            jbcopy::UploadMesh(mesh, mesh, (options & kJbGpuByStream) != 0);
            mesh->arrayBuffer = name;
        }
        // Set outside the check, so an entry whose mesh record already had a buffer, for instance
        // because two entries share it, is marked too.
        e.kind |= kJbEntryMeshInBuffer;
    }
    for (int32_t i = 0; i < Count(model->primSetCount); ++i) {
        jbPrimSetEntry& e = model->primSets[i];
        if (!(e.kind & kJbEntryPrimSet) || !e.data) {
            continue;
        }
        jbPrimSet* set = static_cast<jbPrimSet*>(e.data);
        if (set->elementBuffer == 0) {
            UploadIndices(set, set);
        }
        e.kind |= kJbEntryPrimSetInBuffer;
    }
    model->flags |= kJbModelOwnsBuffers;
}

// Goes by the in-buffer bit of each entry. The names become 0, so releasing again deletes nothing,
// but the entry kinds and offsets keep their uploaded form and do not turn back into client
// addresses.
void jbReleaseModelBuffers(jbModel* model)
{
    for (int32_t i = 0; i < Count(model->meshCount); ++i) {
        const jbMeshEntry& e = model->meshes[i];
        if ((e.kind & kJbEntryMeshInBuffer) && e.data) {
            jbMesh* mesh = static_cast<jbMesh*>(e.data);
            Gl().glDeleteBuffers(1, &mesh->arrayBuffer);
            mesh->arrayBuffer = 0;
        }
    }
    for (int32_t i = 0; i < Count(model->primSetCount); ++i) {
        const jbPrimSetEntry& e = model->primSets[i];
        if ((e.kind & kJbEntryPrimSetInBuffer) && e.data) {
            jbPrimSet* set = static_cast<jbPrimSet*>(e.data);
            Gl().glDeleteBuffers(1, &set->elementBuffer);
            set->elementBuffer = 0;
        }
    }
}

// Copies the entry table first and then, for each plain mesh, its record, any data kept in memory,
// and its palette. Calls for size and for writing need equal options, since these decide whether
// skinned data takes room in the block.
int32_t jbCopyMeshesGpu(void* dst, const jbMeshEntry* table, int32_t count, uint32_t options)
{
    count = Count(count);
    Block out(dst);
    jbMeshEntry* entries = reinterpret_cast<jbMeshEntry*>(out.Take(count * 8, table));
    for (int32_t i = 0; i < count; ++i) {
        const jbMeshEntry& e = table[i];
        if (!(e.kind & kJbEntryMesh) || !e.data) {
            continue; // other entries stay shared with the source
        }
        const jbMesh* src = static_cast<const jbMesh*>(e.data);
        const int32_t streams = Count(src->streamCount);
        const jbcopy::MeshCopy copy = jbcopy::CopyMeshRecord(out, src);
        jbMesh* m = copy.mesh;
        jbVertexStream* d = copy.streams;
        if (m) {
            entries[i] = {e.kind, m};
        }
        const bool skinned = (src->flags & (kJbStreamWeights | kJbStreamIndices)) != 0;
        // Three routes follow: into a buffer, which takes no block space for vertices; into the
        // block as one piece; or into the block stream by stream. The last two serve skinned
        // meshes when kJbGpuKeepSkinned is set, so that their vertices stay in client memory.
        if (!(options & kJbGpuKeepSkinned) || !skinned) {
            if (m) {
                if (m->arrayBuffer == 0) {
                    GLuint name = 0;
                    Gl().glGenBuffers(1, &name);
                    Gl().glBindBuffer(GL_ARRAY_BUFFER, name);
                    // Reads data and stream addresses from the source and writes offsets to the
                    // new descriptors, so the source mesh is not changed.
                    jbcopy::UploadMesh(src, m, (options & kJbGpuByStream) != 0);
                    m->arrayBuffer = name;
                }
                entries[i].kind |= kJbEntryMeshInBuffer;
            }
        } else if (!(options & kJbGpuByStream)) {
            // Taken outside the check for m, so the size pass counts these bytes as well.
            unsigned char* data = out.Take(Count(src->dataSize), src->data);
            out.Round();
            if (m) {
                const uintptr_t from = reinterpret_cast<uintptr_t>(src->data);
                for (int32_t s = 0; s < streams; ++s) {
                    // Each stream keeps its distance from the start of the block: one that lay 28
                    // bytes in is again 28 bytes into the new data.
                    d[s].offset =
                        static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data) + (src->streams[s].offset - from));
                }
                m->data = data;
            }
        } else {
            jbcopy::CopyStreamData(out, src, copy);
        }
        // Three palette entries take 6 bytes; the rounding after them brings the next record back
        // into alignment.
        if (src->paletteCount > 0 && src->palette) {
            unsigned char* p = out.Take(src->paletteCount * 2, src->palette);
            out.Round();
            if (m) {
                m->palette = reinterpret_cast<uint16_t*>(p);
            }
        }
    }
    return out.Pos();
}

// Copies each set's record, counts and offsets into the block. Index data takes no space there,
// since it goes straight from the source into the new buffer.
int32_t jbCopyPrimSetsGpu(void* dst, const jbPrimSetEntry* table, int32_t count)
{
    count = Count(count);
    Block out(dst);
    jbPrimSetEntry* entries = reinterpret_cast<jbPrimSetEntry*>(out.Take(count * 8, table));
    for (int32_t i = 0; i < count; ++i) {
        const jbPrimSetEntry& e = table[i];
        if (!(e.kind & kJbEntryPrimSet) || !e.data) {
            continue; // tuple lists stay shared with the source
        }
        const jbPrimSet* src = static_cast<const jbPrimSet*>(e.data);
        const int32_t lists = Count(src->listCount);
        jbPrimSet* s = reinterpret_cast<jbPrimSet*>(out.Take(sizeof(jbPrimSet), src));
        int32_t* counts = reinterpret_cast<int32_t*>(out.Take(lists * 4, src->counts));
        uint32_t* offsets = reinterpret_cast<uint32_t*>(out.Take(lists * 4, src->offsets));
        // In the size pass the three takes above have already counted everything for this set.
        if (!s) {
            continue;
        }
        entries[i] = {e.kind | kJbEntryPrimSetInBuffer, s};
        // The raw record still points at the source's arrays. It must be redirected before
        // UploadIndices, which would otherwise turn the source's own addresses into offsets.
        s->counts = counts;
        s->offsets = offsets;
        if (s->elementBuffer == 0) {
            UploadIndices(src, s);
        }
    }
    return out.Pos();
}

// Tuple models have no buffers to make and take the plain copy. For others the options are settled
// once here, so both passes follow the same route for every mesh.
int32_t jbCopyModelGpu(void* dst, const jbModel* model, uint32_t options)
{
    if (model->flags & kJbModelTuple) {
        return jbCopyModel(dst, model);
    }
    options = UploadOptions(model, options);
    return jbcopy::CopyModelWith(
        dst, model, kJbModelIsCopy | kJbModelOwnsBuffers,
        [&](void* p) { return jbCopyMeshesGpu(p, model->meshes, model->meshCount, options); },
        [&](void* p) { return jbCopyPrimSetsGpu(p, model->primSets, model->primSetCount); });
}

// The options matter for the size: kJbGpuKeepSkinned brings the data of skinned meshes into the
// block.
int32_t jbCopyModelGpuSize(const jbModel* model, uint32_t options) { return jbCopyModelGpu(nullptr, model, options); }

// deform.cpp -- deform copies: per instance of a skinned model, new meshes whose position, normal,
// tangent and binormal streams processor skinning rewrites, plus copies of the streams the draw needs
//
// Layout:  jbDeformCopy head (flags, model, size, mesh table pointer)
//          mesh table (one entry per mesh of the model: kind 1 [+0x10 in a buffer] and the mesh, or 0)
//          one signed word per mesh (owner node for format version 3 and above, else skinning marks)
//          per skinned mesh: jbMesh, stream descriptors, and (client memory) the arrays
#include "graphicscore/copy/block.h"
#include "graphicscore/internal/gl.h"
#include "graphicscore/jbcopy.h"

using jbcopy::Block;
using jbcopy::Count;
using jbimpl::Gl;

namespace {

// Builds the deform copy with a single walk that serves as both size pass and write pass.
// jbDeformCopySize runs jbMakeDeformCopy with a null destination, where the block just counts; a
// second call with the same flags writes. CopyMesh handles each skinned mesh and has to take the
// same bytes in the same order in both passes. Streams that skinning rewrites start as zeros,
// while the other kept streams receive the source's bytes. The copy holds a pointer to its model,
// which must still exist when the words are looked up or the buffers released.
constexpr uint32_t kKeptKinds = 0xFF9;   // all but blend weights and indices
constexpr uint32_t kSkinnedKinds = 0xC9; // position, normal, tangent, binormal: rewritten as floats
// A mesh with the constant-frame flag gains these streams where it lacks them, so that skinning
// has a place to write a frame per vertex.
constexpr uint32_t kAddedKinds[] = {kJbStreamNormal, kJbStreamTangent, kJbStreamBinormal};

// Either the weights or the indices flag is enough. The kind is tested before the cast because
// other kinds of entry keep different records behind the same data pointer.
bool IsSkinned(const jbMeshEntry& e)
{
    if (!(e.kind & kJbEntryMesh) || !e.data) {
        return false;
    }
    return (static_cast<const jbMesh*>(e.data)->flags & (kJbStreamWeights | kJbStreamIndices)) != 0;
}

// Looks at the stream descriptors, not the mesh flags, so the answer matches the streams CopyMesh
// will really walk.
bool HasKind(const jbMesh* m, uint32_t kind)
{
    for (int32_t s = 0; s < Count(m->streamCount); ++s) {
        if (m->streams[s].kind == kind) {
            return true;
        }
    }
    return false;
}

// In the size pass entry is null and nothing but the block position changes. In the write pass the
// streams are laid end to end in source order, followed by the added frame streams.
void CopyMesh(Block& out, const jbMeshEntry& srcEntry, uint32_t flags, jbMeshEntry* entry)
{
    const jbMesh* src = static_cast<const jbMesh*>(srcEntry.data);
    const int32_t vertices = Count(src->vertexCount);
    const bool frame = (src->flags & kJbMeshConstantFrame) != 0;

    // Streams and their sizes.
    int32_t streams = 0;
    int32_t dataSize = 0;
    for (int32_t s = 0; s < Count(src->streamCount); ++s) {
        const jbVertexStream& st = src->streams[s];
        if (st.kind & kKeptKinds) {
            ++streams;
            // A rewritten stream takes three floats, 12 bytes, per vertex whatever its source
            // format. Two vertices with a position and an 8-byte texture coordinate need 24 + 16 =
            // 40 bytes.
            dataSize += (st.kind & kSkinnedKinds) ? vertices * 12 : vertices * Count(st.stride);
        }
    }
    if (frame) {
        for (uint32_t k : kAddedKinds) {
            if (!HasKind(src, k)) {
                ++streams;
                dataSize += vertices * 12;
            }
        }
    }
    const bool inBuffer = (flags & kJbDeformInBuffers) != 0;

    jbMesh* m = reinterpret_cast<jbMesh*>(out.Take(sizeof(jbMesh)));
    jbVertexStream* d = reinterpret_cast<jbVertexStream*>(out.Take(streams * 20));
    // The size pass leaves before any GL call. What it takes here must equal what the write pass
    // takes for dstBase below, or the two sizes would differ.
    if (!out.Writing()) {
        if (!inBuffer) {
            out.Take(dataSize);
            out.Round(); // keeps the next mesh record aligned
        }
        return;
    }

    // Source and destination data.
    const bool srcMapped = (srcEntry.kind & kJbEntryMeshInBuffer) != 0;
    const unsigned char* srcBase = nullptr;
    if (srcMapped) {
        // Mapping acts on the bound buffer. The source stays mapped while the destination is bound
        // and mapped, since a mapping belongs to the buffer and not to the binding.
        Gl().glBindBuffer(GL_ARRAY_BUFFER, src->arrayBuffer);
        srcBase = static_cast<const unsigned char*>(Gl().glMapBuffer(GL_ARRAY_BUFFER, GL_READ_ONLY));
    }
    uint32_t name = 0;
    unsigned char* dstBase = nullptr;
    // Stays 0 for a buffer, so descriptors hold offsets from its start; in client memory it
    // becomes the address of the data.
    uintptr_t base = 0;
    if (inBuffer) {
        name = jbcopy::NewArrayBuffer(dataSize);
        dstBase = static_cast<unsigned char*>(Gl().glMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY));
    } else {
        dstBase = out.Take(dataSize);
        out.Round();
        base = reinterpret_cast<uintptr_t>(dstBase);
    }

    *m = {};
    // The mask drops the weights and indices bits, so the copy no longer counts as skinned. The
    // palette fields stay zero from the clearing above.
    m->flags = (src->flags & kKeptKinds) | (frame ? 0xC8u : 0u);
    m->vertexCount = src->vertexCount;
    m->streamCount = streams;
    m->streams = d;
    m->dataSize = dataSize;
    m->data = inBuffer ? nullptr : dstBase;
    m->arrayBuffer = name;

    int32_t n = 0;
    int32_t at = 0;
    // Writes the next descriptor, fills its bytes and moves on. A null source means zeros; that
    // covers the rewritten streams and a source buffer that could not be mapped.
    auto put = [&](uint32_t kind, int32_t comps, uint32_t type, int32_t stride, const void* from) {
        d[n++] = {kind, comps, type, stride, static_cast<uint32_t>(base + static_cast<uintptr_t>(at))};
        const int32_t bytes = vertices * stride;
        if (dstBase && bytes > 0) {
            if (from) {
                std::memcpy(dstBase + at, from, static_cast<size_t>(bytes));
            } else {
                std::memset(dstBase + at, 0, static_cast<size_t>(bytes));
            }
        }
        // Advances even when nothing was written, so the offsets agree with the sizes counted at
        // the top if mapping the destination fails.
        at += bytes;
    };
    // The filter and the order must match the counting loop above, because both the descriptor
    // array and the data were sized from it.
    for (int32_t s = 0; s < Count(src->streamCount); ++s) {
        const jbVertexStream& st = src->streams[s];
        if (!(st.kind & kKeptKinds)) {
            continue;
        }
        if (st.kind & kSkinnedKinds) {
            put(st.kind, 3, GL_FLOAT, 12, nullptr);
        } else {
            const void* from = nullptr;
            if (!srcMapped) {
                // A client-memory offset is already an address; for a mapped source it is added to
                // the start of the mapping.
                from = reinterpret_cast<const void*>(static_cast<uintptr_t>(st.offset));
            } else if (srcBase) {
                from = srcBase + st.offset;
            }
            put(st.kind, st.components, st.type, Count(st.stride), from);
        }
    }
    if (frame) {
        for (uint32_t k : kAddedKinds) {
            if (!HasKind(src, k)) {
                put(k, 3, GL_FLOAT, 12, nullptr);
            }
        }
    }
    if (entry) {
        *entry = {kJbEntryMesh | (inBuffer ? kJbEntryMeshInBuffer : 0u), m};
    }
    if (srcMapped) {
        // The destination may be the bound buffer by now, so the source is bound again before it
        // is unmapped.
        Gl().glBindBuffer(GL_ARRAY_BUFFER, src->arrayBuffer);
        if (srcBase) {
            Gl().glUnmapBuffer(GL_ARRAY_BUFFER);
        }
    }
    if (inBuffer) {
        Gl().glBindBuffer(GL_ARRAY_BUFFER, name);
        if (dstBase) {
            Gl().glUnmapBuffer(GL_ARRAY_BUFFER);
        }
    }
}

} // namespace

// Returns the bytes used, in either pass. With a null dst the head, table and words pointers are
// null, and each write below is guarded by one of them.
int32_t jbMakeDeformCopy(void* dst, const jbModel* model, uint32_t flags)
{
    const int32_t meshes = Count(model->meshCount);
    Block out(dst);
    jbDeformCopy* head = reinterpret_cast<jbDeformCopy*>(out.Take(sizeof(jbDeformCopy)));
    jbMeshEntry* table = reinterpret_cast<jbMeshEntry*>(out.Take(meshes * 8));
    int32_t* words = reinterpret_cast<int32_t*>(out.Take(meshes * 4));
    if (words && model->formatVersion >= 3) {
        for (int32_t i = 0; i < meshes; ++i) {
            // -1 remains for a mesh that no draw entry names.
            words[i] = -1;
        }
        for (int32_t g = 0; g < Count(model->drawGroupCount); ++g) {
            const jbDrawGroup& group = model->drawGroups[g];
            for (int32_t j = 0; j < Count(group.entryCount); ++j) {
                const jbDrawEntry& e = group.entries[j];
                if (e.mesh >= 0 && e.mesh < meshes) {
                    // The last entry wins: if mesh 0 is drawn by node 2 and later by node 5, its
                    // word is 5. The range check keeps a stray mesh index from writing outside the
                    // words.
                    words[e.mesh] = e.node;
                }
            }
        }
    }
    for (int32_t i = 0; i < meshes; ++i) {
        jbMeshEntry* entry = table ? &table[i] : nullptr;
        if (entry) {
            *entry = {0, nullptr};
        }
        // The entry was cleared first, so a mesh that is not skinned reads as absent; CopyMesh
        // overwrites the entry of a skinned one.
        if (IsSkinned(model->meshes[i])) {
            CopyMesh(out, model->meshes[i], flags, entry);
        }
    }
    // Filled last, because the position is the total size only after the last mesh.
    if (head) {
        *head = {flags, model, out.Pos(), table};
    }
    return out.Pos();
}

// Pass the flags that the real call will use: with kJbDeformInBuffers the vertex data takes no
// room in the block.
int32_t jbDeformCopySize(const jbModel* model, uint32_t flags) { return jbMakeDeformCopy(nullptr, model, flags); }

int32_t* jbDeformCopyMeshWords(const jbDeformCopy* copy)
{
    // The words begin right behind the mesh table, which relies on the order of the takes in
    // jbMakeDeformCopy.
    return reinterpret_cast<int32_t*>(copy->meshes + Count(copy->model->meshCount));
}

// Deletes the buffers but leaves the block and the entry kinds as they are. The names are zeroed,
// and GL ignores deletion of name 0, so a second call does no harm.
void jbReleaseDeformCopy(jbDeformCopy* copy)
{
    for (int32_t i = 0; i < Count(copy->model->meshCount); ++i) {
        const jbMeshEntry& e = copy->meshes[i];
        if (!(e.kind & kJbEntryMeshInBuffer) || !e.data) {
            continue;
        }
        jbMesh* m = static_cast<jbMesh*>(e.data);
        if (m->arrayBuffer != 0) {
            Gl().glBindBuffer(GL_ARRAY_BUFFER, m->arrayBuffer);
            // Giving the buffer a size of zero lets go of its storage before the name is deleted.
            Gl().glBufferData(GL_ARRAY_BUFFER, 0, nullptr, GL_STATIC_DRAW);
        }
        Gl().glDeleteBuffers(1, &m->arrayBuffer);
        m->arrayBuffer = 0;
    }
}

void jbReleaseDeformCopyB(jbDeformCopy* copy) { jbReleaseDeformCopy(copy); }

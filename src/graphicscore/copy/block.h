// block.h -- the writer that the copies lay records out with: one position that both passes advance,
// and writes only when the block exists; plus the GL buffer helpers the copies share
#pragma once

#include <cstdint>
#include <cstring>

#include "graphicscore/jbcopy.h"
#include "graphicscore/jbmesh.h"

namespace jbcopy {

// Counts from file data are never negative here: a negative count copies nothing.
inline int32_t Count(int32_t n) { return n < 0 ? 0 : n; }
inline int32_t Round4(int32_t n) { return (n + 3) & ~3; }

class Block {
public:
    explicit Block(void* base) : m_base(static_cast<unsigned char*>(base)) {}
    bool Writing() const { return m_base != nullptr; }
    int32_t Pos() const { return m_pos; }
    // Address of the current position (null in the size pass).
    unsigned char* Here() const { return m_base ? m_base + m_pos : nullptr; }
    // Reserves n bytes, copying them from src when given; returns where they went.
    unsigned char* Take(int32_t n, const void* src = nullptr)
    {
        unsigned char* p = Here();
        if (p && src && n > 0) {
            std::memcpy(p, src, static_cast<size_t>(n));
        }
        m_pos += n < 0 ? 0 : n;
        return p;
    }
    void Round() { m_pos = Round4(m_pos); }
    // A nested copy writes at the current position and returns its size.
    template <class F>
    unsigned char* Nested(F f)
    {
        unsigned char* p = Here();
        m_pos += f(p);
        return p;
    }

private:
    unsigned char* m_base;
    int32_t m_pos = 0;
};

// Bytes of one packed stream.
inline int32_t StreamBytes(const jbMesh* mesh, const jbVertexStream& s)
{
    return Count(mesh->vertexCount) * Count(s.stride);
}

// A mesh record and its stream descriptors copied into the block; the record's streams point at
// the copied descriptors.
struct MeshCopy {
    jbMesh* mesh;            // null in the size pass
    jbVertexStream* streams; // likewise
};
MeshCopy CopyMeshRecord(Block& out, const jbMesh* src);

// The client vertex data of src copied stream by stream, each stream packed and rounded to 4;
// the stream offsets and the data words of the copy follow.
void CopyStreamData(Block& out, const jbMesh* src, const MeshCopy& copy);

// A new array buffer with the contents of src (size bytes), copied by mapping both.
uint32_t DuplicateBuffer(uint32_t src, int32_t size);
// A new array buffer of size bytes with no data, bound on GL_ARRAY_BUFFER; returns its name.
uint32_t NewArrayBuffer(int32_t size);
// Uploads a client-memory mesh into the bound array buffer, whole or stream by stream, rewriting
// the stream offsets of out (which may be the mesh itself) to buffer offsets.
void UploadMesh(const jbMesh* src, jbMesh* out, bool byStream);

// A whole model in the deep-copy layout, its mesh and primitive-set tables copied by meshes(p) and
// sets(p) (each returning its size); flags are added to the header's. Returns the size.
template <class Meshes, class Sets>
int32_t CopyModelWith(void* dst, const jbModel* model, uint32_t flags, Meshes meshes, Sets sets)
{
    Block out(dst);
    jbModel* m = reinterpret_cast<jbModel*>(out.Take(sizeof(jbModel), model));
    unsigned char* materials =
        out.Nested([&](void* p) { return jbCopyMaterials(p, model->materials, model->materialCount); });
    unsigned char* meshTable = out.Nested(meshes);
    unsigned char* setTable = out.Nested(sets);
    unsigned char* nodes = out.Take(Count(model->nodeCount) * static_cast<int32_t>(sizeof(jbNode)), model->nodes);
    unsigned char* groups =
        out.Nested([&](void* p) { return jbCopyDrawGroups(p, model->drawGroups, model->drawGroupCount); });
    if (m) {
        m->flags |= flags;
        m->materials = reinterpret_cast<jbMaterialEntry*>(materials);
        m->meshes = reinterpret_cast<jbMeshEntry*>(meshTable);
        m->primSets = reinterpret_cast<jbPrimSetEntry*>(setTable);
        m->nodes = reinterpret_cast<jbNode*>(nodes);
        m->drawGroups = reinterpret_cast<jbDrawGroup*>(groups);
    }
    return out.Pos();
}

} // namespace jbcopy

// copy_testing.h -- small models built in memory by the copy, skinning and morph tests: owned storage
// for every record, so that a test names only what it checks
#pragma once

#include <cstring>
#include <deque>
#include <vector>

#include "graphicscore/internal/gl.h"

#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbmesh.h"
#include "graphicscore/jbnode.h"

namespace jbfix {

// Builds small models in memory that own their storage, so a test can hand them to the copy and
// skinning code as if they had been loaded. Mesh and Strip store their data through Keep and
// return a finished record; the test pushes that record into the public tables, and Finish then
// stores the tables and points the model at them. The records hold raw pointers into the builder's
// blocks, so the builder must outlive the model and the copies that still share its data.
// CopyBlock supplies the destination of a copy, sized by an earlier size pass.
class ModelBuilder {
public:
    // Storage that never moves.
    template <class T>
    T* Keep(std::vector<T> v)
    {
        // The 4 spare bytes keep data() non-null even for an empty vector, so a kept block has an
        // address.
        m_blocks.emplace_back(v.size() * sizeof(T) + 4, 0);
        if (!v.empty()) {
            // The elements are moved as raw bytes and never destroyed as T, so T has to be
            // trivially copyable.
            std::memcpy(m_blocks.back().data(), v.data(), v.size() * sizeof(T));
        }
        return reinterpret_cast<T*>(m_blocks.back().data());
    }
    template <class T>
    T* New(const T& value = T{})
    {
        // The copy is shallow: pointers inside value must already lead to kept storage.
        return Keep(std::vector<T>{value});
    }

    // A client-memory mesh whose streams lie one after another in one data block.
    struct Stream {
        uint32_t kind;
        int32_t components;
        uint32_t type;
        int32_t stride;
        std::vector<unsigned char> bytes; // vertexCount * stride
    };
    // The mesh flags are extraFlags plus the kind bit of each stream. Streams start on multiples
    // of 4: sizes of 27, 36 and 24 bytes give starts 0, 28 and 64 and a total of 88.
    jbMesh* Mesh(int32_t vertices, const std::vector<Stream>& streams, std::vector<uint16_t> palette = {},
                 uint32_t extraFlags = 0)
    {
        size_t total = 0;
        for (const Stream& s : streams) {
            total += (s.bytes.size() + 3) & ~size_t(3);
        }
        unsigned char* data = Keep(std::vector<unsigned char>(total + 4, 0));
        std::vector<jbVertexStream> d;
        size_t at = 0;
        uint32_t flags = extraFlags;
        for (const Stream& s : streams) {
            std::memcpy(data + at, s.bytes.data(), s.bytes.size());
            // For client memory the offset field holds the stream's address, not its distance from
            // data; uploading subtracts the block address later.
            d.push_back({s.kind, s.components, s.type, s.stride,
                         static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data + at))});
            at += (s.bytes.size() + 3) & ~size_t(3);
            flags |= s.kind;
        }
        jbMesh m{};
        m.flags = flags;
        m.vertexCount = vertices;
        m.streamCount = static_cast<int32_t>(d.size());
        m.streams = d.empty() ? nullptr : Keep(d);
        m.dataSize = static_cast<int32_t>(total);
        m.data = data;
        m.paletteCount = static_cast<int32_t>(palette.size());
        m.palette = palette.empty() ? nullptr : Keep(palette);
        return New(m);
    }

    // One index list of unsigned shorts.
    jbPrimSet* Strip(std::vector<uint16_t> indices, uint32_t mode = GL_TRIANGLE_STRIP)
    {
        // The indices are stored first because the list's offset below is the address of this
        // stored copy.
        uint16_t* data = Keep(indices);
        jbPrimSet s{};
        s.mode = mode;
        s.counts = Keep(std::vector<int32_t>{static_cast<int32_t>(indices.size())});
        s.indexType = GL_UNSIGNED_SHORT;
        s.offsets = Keep(std::vector<uint32_t>{static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data))});
        s.listCount = 1;
        s.indexDataSize = static_cast<int32_t>(indices.size() * 2);
        s.indexData = data;
        return New(s);
    }

    // Fill the tables below before calling Finish. A later push_back does not reach the model
    // until Finish runs again.
    jbModel model{};
    std::vector<jbMeshEntry> meshes;
    std::vector<jbPrimSetEntry> sets;
    std::vector<jbMaterialEntry> materials;
    std::vector<jbDrawGroup> groups;
    std::vector<jbNode> nodes;

    // Points the model at the tables as they stand.
    jbModel* Finish(int32_t skinMatrices = 0, int32_t version = 3)
    {
        model.meshCount = static_cast<int32_t>(meshes.size());
        // The table is copied, so changes a function makes to the model's entries show in
        // model.meshes and not in this vector.
        model.meshes = meshes.empty() ? nullptr : Keep(meshes);
        model.primSetCount = static_cast<int32_t>(sets.size());
        model.primSets = sets.empty() ? nullptr : Keep(sets);
        model.materialCount = static_cast<int32_t>(materials.size());
        model.materials = materials.empty() ? nullptr : Keep(materials);
        model.drawGroupCount = static_cast<int32_t>(groups.size());
        model.drawGroups = groups.empty() ? nullptr : Keep(groups);
        model.nodeCount = static_cast<int32_t>(nodes.size());
        model.nodes = nodes.empty() ? nullptr : Keep(nodes);
        model.skinMatrixCount = skinMatrices;
        model.formatVersion = version;
        // The result points into the builder itself and is valid for as long as the builder is.
        return &model;
    }

private:
    // Appending to a deque leaves existing elements where they are, so pointers handed out by Keep
    // stay valid as blocks are added.
    std::deque<std::vector<unsigned char>> m_blocks;
};

template <class T>
std::vector<unsigned char> Bytes(const std::vector<T>& v)
{
    std::vector<unsigned char> b(v.size() * sizeof(T));
    std::memcpy(b.data(), v.data(), b.size());
    return b;
}

// A block for a copy, with a canary after the size the size pass gave.
struct CopyBlock {
    // The block is filled with 0xCD rather than zeros, so a field the copy forgets to write does
    // not pass for zero.
    explicit CopyBlock(int32_t size) : bytes(static_cast<size_t>(size) + 64, 0xCD), size(size) {}
    void* data() { return bytes.data(); }
    bool CanaryIntact() const
    {
        // With size 10 the block has 74 bytes and this checks bytes 10 to 73.
        for (size_t i = static_cast<size_t>(size); i < bytes.size(); ++i) {
            if (bytes[i] != 0xCD) {
                return false;
            }
        }
        return true;
    }
    std::vector<unsigned char> bytes;
    int32_t size;
};

inline uintptr_t Addr(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// n bytes counting up from first (wrapping), so that any misplaced byte shows.
inline std::vector<unsigned char> Counting(size_t n, unsigned char first)
{
    std::vector<unsigned char> v(n);
    for (size_t i = 0; i < n; ++i) {
        // The cast gives the wrap: starting from 254 the bytes run 254, 255, 0, 1.
        v[i] = static_cast<unsigned char>(first + i);
    }
    return v;
}

} // namespace jbfix

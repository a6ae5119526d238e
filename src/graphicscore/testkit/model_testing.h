// model_testing.h -- small drawable models made in the tests: coloured quads in client memory (or, once
// uploaded, in buffer objects), plain materials, draw groups and entries
#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

#include <GL/gl.h>

#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbmesh.h"

namespace jbtest {

// One quad of two triangles: positions (3 floats), colours (4 floats), six 16-bit indices.
struct QuadMesh {
    // The two attributes are not interleaved: floats 0 to 11 hold four positions and floats 12 to
    // 27 four colours, 112 bytes in total.
    float data[4 * 3 + 4 * 4];
    // Both triangles share the diagonal from corner 0 to corner 2 and have the same winding.
    uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    jbVertexStream streams[2];
    jbMesh mesh = {};
    int32_t counts[1] = {6};
    uint32_t offsets[1];
    jbPrimSet set = {};
    uint16_t palette[1] = {0};

    QuadMesh(float x0, float y0, float x1, float y1, const float color[4])
    {
        // The corners go round the quad at z = 0, counter-clockwise when x0 < x1 and y0 < y1.
        const float p[12] = {x0, y0, 0, x1, y0, 0, x1, y1, 0, x0, y1, 0};
        std::memcpy(data, p, sizeof p);
        for (int v = 0; v < 4; ++v) {
            // Each corner gets the same colour; corner 3 fills floats 24 to 27, the end of the
            // array.
            std::memcpy(&data[12 + 4 * v], color, 4 * sizeof(float));
        }
        // The strides of 12 and 16 bytes are the tight sizes of three and four floats. Both
        // addresses point into this object's own data.
        streams[0] = {kJbStreamPosition, 3, GL_FLOAT, 12, Address(&data[0])};
        streams[1] = {kJbStreamColor, 4, GL_FLOAT, 16, Address(&data[12])};
        mesh.flags = kJbStreamPosition | kJbStreamColor;
        mesh.vertexCount = 4;
        mesh.streamCount = 2;
        mesh.streams = streams;
        mesh.dataSize = sizeof data;
        mesh.data = data;
        offsets[0] = Address(indices);
        set.mode = GL_TRIANGLES;
        // The set refers to this object's own counts, offsets and indices, so it is usable only
        // while the QuadMesh lives and stays where it is.
        set.counts = counts;
        set.indexType = GL_UNSIGNED_SHORT;
        set.offsets = offsets;
        set.listCount = 1;
        set.indexDataSize = sizeof indices;
        set.indexData = indices;
    }
    // A copy would carry pointers into the object it was copied from, so copying is ruled out.
    QuadMesh(const QuadMesh&) = delete;
    QuadMesh& operator=(const QuadMesh&) = delete;

    static uint32_t Address(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
};

// A model of quads, plain materials (lighting off, no culling, no blending) and groups.
class DrawModel {
public:
    DrawModel()
    {
        white.diffuse[0] = white.diffuse[1] = white.diffuse[2] = white.diffuse[3] = 1.0f;
        plain.renderFlags = kJbRenderNoLighting | kJbRenderNoCull;
        // The plain material points at the white member of the same DrawModel and is valid only as
        // long as that object.
        plain.front = &white;
    }

    // A quad mesh with its own primitive set (same index); returns the index.
    int AddQuad(float x0, float y0, float x1, float y1, const float color[4])
    {
        // Built in place, since a QuadMesh cannot be copied or moved.
        quads.emplace_back(x0, y0, x1, y1, color);
        return static_cast<int>(quads.size()) - 1;
    }
    int AddMaterial(uint32_t kind, void* data)
    {
        // Only the pointer is stored, so the caller's material data has to outlive the model.
        materials.push_back({kind, data});
        return static_cast<int>(materials.size()) - 1;
    }
    // Each entry added here refers to the same plain member, so changing it affects them all.
    int AddPlainMaterial() { return AddMaterial(kJbEntryMaterialTexEnv, &plain); }
    int AddGroup(uint32_t flags)
    {
        groups.push_back({flags, {}});
        return static_cast<int>(groups.size()) - 1;
    }
    void AddEntry(int group, int node, int slot, int material, int mesh, int primSet)
    {
        jbDrawEntry e = {};
        e.node = node;
        e.skinSlot = slot;
        e.material = material;
        e.mesh = mesh;
        e.primSet = primSet;
        // The group must be an index returned by AddGroup; neither it nor the other indices are
        // checked here.
        groups[static_cast<size_t>(group)].entries.push_back(e);
    }
    // Ties the tables together; call after the last Add.
    jbModel* Build(int nodes = 1, int skinSlots = 1)
    {
        // The derived tables are rebuilt from scratch, so Build can be called again. That is
        // needed after a later Add, because growing a vector may move its storage and leave the
        // model pointing at the old one.
        meshEntries.clear();
        setEntries.clear();
        for (QuadMesh& q : quads) {
            // Quad i becomes both mesh i and primitive set i, which is why AddQuad can return one
            // index for the two.
            meshEntries.push_back({kJbEntryMesh, &q.mesh});
            setEntries.push_back({kJbEntryPrimSet, &q.set});
        }
        drawGroups.clear();
        for (Group& g : groups) {
            drawGroups.push_back({g.flags, static_cast<int32_t>(g.entries.size()), g.entries.data(), 0, nullptr});
        }
        // The nodes start from zero at each Build, so edits to them must come afterwards and are
        // lost on the next call.
        nodeArray.assign(static_cast<size_t>(nodes), jbNode{});
        model = {};
        model.materialCount = static_cast<int32_t>(materials.size());
        model.materials = materials.data();
        model.meshCount = static_cast<int32_t>(meshEntries.size());
        model.meshes = meshEntries.data();
        model.primSetCount = static_cast<int32_t>(setEntries.size());
        model.primSets = setEntries.data();
        model.nodeCount = nodes;
        model.nodes = nodeArray.data();
        // This is the limit that the tuple code checks skin slots against while the model is the
        // one being drawn.
        model.skinMatrixCount = skinSlots;
        model.drawGroupCount = static_cast<int32_t>(drawGroups.size());
        model.drawGroups = drawGroups.data();
        return &model;
    }

    struct Group {
        uint32_t flags;
        std::vector<jbDrawEntry> entries;
    };

    jbMaterial white = {};
    jbTexEnvMaterial plain = {};
    // A deque does not move its elements when it grows at the end, which keeps the pointers inside
    // each QuadMesh valid.
    std::deque<QuadMesh> quads;
    std::vector<jbMaterialEntry> materials;
    std::vector<Group> groups;
    std::vector<jbMeshEntry> meshEntries;
    std::vector<jbPrimSetEntry> setEntries;
    std::vector<jbDrawGroup> drawGroups;
    std::vector<jbNode> nodeArray;
    jbModel model = {};
};

} // namespace jbtest

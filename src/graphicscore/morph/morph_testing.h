// morph_testing.h -- the morph tests' model: a mesh that targets change and one that none changes,
// with targets added per test
#pragma once

#include <gtest/gtest.h>

#include "graphicscore/copy/copy_testing.h"
#include "graphicscore/jbmorph.h"

namespace jbfix {

struct MorphModel : ModelBuilder {
    // Mesh 0: float positions (one vertex at the origin), unsigned-byte colours, signed-byte texture
    // coordinates. Mesh 1: changed by no target.
    MorphModel()
    {
        meshes.push_back({1, Mesh(1, {{kJbStreamPosition, 3, GL_FLOAT, 12, Bytes(std::vector<float>{0, 0, 0})},
                                      {kJbStreamColor, 2, GL_UNSIGNED_BYTE, 2, {250, 10}},
                                      {kJbStreamTexCoord0, 2, GL_BYTE, 2, {0, 5}},
                                      {kJbStreamNormal, 3, GL_FLOAT, 12, Bytes(std::vector<float>{0, 0, 1})}})});
        meshes.push_back({1, Mesh(1, {{kJbStreamPosition, 3, GL_FLOAT, 12, Bytes(std::vector<float>{7, 7, 7})}})});
        Finish();
    }
    // A target changing mesh 0 with the given attribute records.
    void AddTarget(std::vector<jbVertexStream> attributes)
    {
        uint32_t mask = 0;
        for (const jbVertexStream& a : attributes) {
            mask |= a.kind & ~kJbMorphDelta;
        }
        const jbMorphMesh* mm = New<jbMorphMesh>({mask, 0, static_cast<int32_t>(attributes.size()), Keep(attributes)});
        const jbMorphMeshEntry* entries = Keep(std::vector<jbMorphMeshEntry>{{kJbMorphChangesMesh, mm}, {0, nullptr}});
        targets.push_back({0, entries});
        set = {static_cast<int32_t>(targets.size()), Keep(targets)};
    }
    template <class T>
    uint32_t Data(std::vector<T> v)
    {
        return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(Keep(v)));
    }
    jbModel* MakeCopy(uint32_t mask)
    {
        block = CopyBlock(jbMorphCopySize(&model, &set, mask));
        EXPECT_EQ(jbMakeMorphCopy(block.data(), &model, &set, mask), block.size);
        EXPECT_TRUE(block.CanaryIntact());
        return static_cast<jbModel*>(block.data());
    }
    template <class T>
    const T* Work(jbModel* work, uint32_t kind, int mesh = 0)
    {
        const jbMesh* m = static_cast<const jbMesh*>(work->meshes[mesh].data);
        for (int s = 0; s < m->streamCount; ++s) {
            if (m->streams[s].kind == kind) {
                return reinterpret_cast<const T*>(m->streams[s].offset);
            }
        }
        return nullptr;
    }
    std::vector<jbMorphTarget> targets;
    jbMorphSet set{};
    CopyBlock block{0};
};

} // namespace jbfix

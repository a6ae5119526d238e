// avatar_display_test.cpp -- on Mesa: a skinned and morphed model placed as an object instance,
// queued into an environment and drawn when it renders, through the draw records, the pose from the
// motion, the morph work set its motion pose builds, processor skinning and the core's draw loops;
// its silhouette is read back against the shape worked out by hand
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <string>

#include "graphics/core/jbmaterial.h"
#include "graphics/core/jbmorph.h"
#include "graphics/core/jbshader.h"
#include "graphics/core/jbstate.h"
#include "graphics/core/motion/motion_testing.h"
#include "graphics/core/testkit/glenv_testing.h"
#include "graphics/objects/hyobject.h"
#include "graphics/objects/hyobjects.h"
#include "graphics/objects/hyresource.h"
#include "graphics/objects/testkit/jcif_testing.h"
#include "graphics/objects/testkit/objects_testing.h"

namespace {

using jbtest::kSurface;
using jbtest::ReadPixel;
using jbtest::Rgba;

uint32_t Address(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// The avatar: two bones (0 the body at the origin, 1 the head under it, both at rest at the origin
// with identity inverse binds) and one red quad whose lower corners hang on bone 0 and upper corners
// on bone 1, from (-0.5, -0.5) to (0.5, 0); a morph target moves the upper corners by (0.25, 0, 0).
struct Avatar {
    float positions[12] = {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.0f, 0, -0.5f, 0.0f, 0};
    float colours[16] = {1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1};
    uint8_t bones[4] = {0, 0, 1, 1}; // palette indices, one influence each
    uint16_t palette[2] = {0, 1};
    uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    jbVertexStream streams[3];
    jbMesh mesh{};
    int32_t counts[1] = {6};
    uint32_t offsets[1];
    jbPrimSet set{};
    jbMaterial white{};
    jbTexEnvMaterial plain{};
    jbMaterialEntry material{};
    jbMeshEntry meshEntry{};
    jbPrimSetEntry setEntry{};
    jbDrawEntry entry{};
    jbDrawGroup group{};
    jbNode nodes[2] = {};
    jbModel model{};

    float shift[12] = {0, 0, 0, 0, 0, 0, 0.25f, 0, 0, 0.25f, 0, 0}; // deltas of the upper corners
    jbVertexStream shiftRecord{};
    jbMorphMesh morphMesh{};
    jbMorphMeshEntry morphEntries[1] = {};
    jbMorphTarget target{};
    jbMorphSet targets{};

    Avatar()
    {
        streams[0] = {kJbStreamPosition, 3, GL_FLOAT, 12, Address(positions)};
        streams[1] = {kJbStreamColor, 4, GL_FLOAT, 16, Address(colours)};
        streams[2] = {kJbStreamIndices, 1, GL_UNSIGNED_BYTE, 1, Address(bones)};
        mesh.flags = kJbStreamPosition | kJbStreamColor | kJbStreamIndices;
        mesh.vertexCount = 4;
        mesh.streamCount = 3;
        mesh.streams = streams;
        mesh.paletteCount = 2;
        mesh.palette = palette;
        offsets[0] = Address(indices);
        set.mode = GL_TRIANGLES;
        set.counts = counts;
        set.indexType = GL_UNSIGNED_SHORT;
        set.offsets = offsets;
        set.listCount = 1;
        set.indexDataSize = sizeof indices;
        set.indexData = indices;
        for (int i = 0; i < 4; ++i) {
            white.diffuse[i] = 1.0f;
        }
        plain.renderFlags = kJbRenderNoLighting | kJbRenderNoCull;
        plain.front = &white;
        material = {kJbEntryMaterialTexEnv, &plain};
        meshEntry = {kJbEntryMesh, &mesh};
        setEntry = {kJbEntryPrimSet, &set};
        entry.node = 0;
        entry.material = 0;
        group = {kJbGroupSkinned | 1, 1, &entry, 0, nullptr};
        for (int n = 0; n < 2; ++n) {
            nodes[n].parent = nodes[n].child = nodes[n].sibling = -1;
            nodes[n].scale = {1, 1, 1};
            nodes[n].skinIndex = static_cast<int16_t>(n);
            jbIdentityMatrix(&nodes[n].inverseBind);
        }
        nodes[0].child = 1;
        nodes[1].parent = 0;
        model.flags = 1;
        model.materialCount = 1;
        model.materials = &material;
        model.meshCount = 1;
        model.meshes = &meshEntry;
        model.primSetCount = 1;
        model.primSets = &setEntry;
        model.nodeCount = 2;
        model.nodes = nodes;
        model.skinMatrixCount = 2;
        model.drawGroupCount = 1;
        model.drawGroups = &group;

        shiftRecord = {kJbStreamPosition | kJbMorphDelta, 3, GL_FLOAT, 12, Address(shift)};
        morphMesh = {kJbStreamPosition, 0, 1, &shiftRecord};
        morphEntries[0] = {kJbMorphChangesMesh, &morphMesh};
        target = {0, morphEntries};
        targets = {1, &target};
    }
};

// Inside the quad the avatar becomes: its lower edge stays at y = -0.5 (bone 0), its upper edge
// rises with bone 1, the upper corners shift right by the morph weight's share of 0.25, and the sides
// run straight between them. Distance from the nearest edge, negative outside.
float Inside(float x, float y, float rise, float weight)
{
    const float top = rise, bottom = -0.5f;
    const float t = (y - bottom) / (top - bottom);
    const float left = -0.5f + 0.25f * weight * t, right = 0.5f + 0.25f * weight * t;
    return std::fmin(std::fmin(y - bottom, top - y), std::fmin(x - left, right - x));
}

class AvatarDisplayTest : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        jbShaderProfile p;
        jbDefaultShaderProfile(&p);
        jbInitShaderTable(&p, nullptr, 0);
        jbSetStateFlags(0, 0, 0, 0);
        HyObjManagerCreate(nullptr);
        HySetCurrentEnv(&m_env);
        // The surface spans -1 to 1 on both axes.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1, 1, -1, 1, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
    }
    void TearDown() override
    {
        HySetCurrentEnv(nullptr);
        HyObjManagerDestroy();
    }
    hytest::FrameAreasScope m_areas;
    HyEnv m_env;
};

TEST_F(AvatarDisplayTest, SkinnedMorphedAvatarDrawnWhereItsBonesAndTargetPutIt)
{
    struct Case {
        const char* name;
        float rise;   // bone 1's height from its motion
        float weight; // the morph target's weight
    };
    const Case cases[] = {
        {"at rest, no morph", 0.0f, 0.0f},
        {"head raised", 0.5f, 0.0f},
        {"head raised and morphed", 0.5f, 1.0f},
        {"half morphed", 0.25f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Avatar avatar;
        std::unique_ptr<HyModel> model = hytest::LoadModel(&avatar.model);
        ASSERT_NE(model->GetData(), nullptr);
        model->GetData()->mtRecord = &avatar.targets; // the model file's morph targets
        const jbKeyF1 rise[] = {{0, {.f = c.rise}}};
        jbtest::TestMotion motion(kJbMotionNodes | jbtest::kFree, 0, 10);
        motion.Add(kJbTargetTransY, kJbInterpLinear | jbtest::kFree, 1, rise, 1);
        HyMotion motionObject(motion.get());
        HyObject object(model.get(), &motionObject);
        HyMotionPose pose;
        object.SetMotionPose(&pose);
        ASSERT_EQ(pose.Bind(&motionObject), 1);
        ASSERT_NE(pose.GetMorph(), nullptr) << "the pose builds its morph work set from the targets";
        pose.SetNodeValue(0, c.weight);

        std::vector<HyDrawCall> trace;
        HySetDrawRecorder(&trace);
        object.Draw();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        EXPECT_EQ(m_env.Render(1), 1);
        glFinish();
        HySetDrawRecorder(nullptr);
        hytest::StartFrame();

        // The record posed from the motion, morphed the work copy, skinned its deform copy on the
        // processor and drew the copy.
        std::string services;
        for (const HyDrawCall& call : trace) {
            services += std::string(call.service) + " ";
        }
        EXPECT_EQ(services, "HyComposeMotion HyMorphApply HyPrepareSecondObject HyDrawMorphWeights ");

        int inside = 0, outside = 0;
        for (int py = 0; py < kSurface; ++py) {
            for (int px = 0; px < kSurface; ++px) {
                const float x = (float(px) + 0.5f) / (kSurface / 2) - 1.0f;
                const float y = (float(py) + 0.5f) / (kSurface / 2) - 1.0f;
                const float d = Inside(x, y, c.rise, c.weight);
                if (std::fabs(d) < 1.5f / (kSurface / 2)) {
                    continue; // an edge's pixels: the rasteriser's rule
                }
                const Rgba want = d > 0 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 0, 255};
                EXPECT_EQ(ReadPixel(px, py), want) << "pixel (" << px << ", " << py << ")";
                (d > 0 ? inside : outside)++;
            }
        }
        EXPECT_GT(inside, 20);
        EXPECT_GT(outside, 200);
    }
}

} // namespace

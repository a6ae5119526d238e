// avatar_display_test.cpp -- on Mesa: a skinned and morphed model placed as an object instance,
// queued into an environment and drawn when it renders, through the draw records, the pose from the
// motion, the morph work set its motion pose builds, processor skinning and the core's draw loops;
// its silhouette is read back against the shape worked out by hand
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <string>

#include "graphics/hyobject.h"
#include "graphics/hyobjects.h"
#include "graphics/hyresource.h"
#include "graphics/testkit/jcif_testing.h"
#include "graphics/testkit/objects_testing.h"
#include "graphicscore/jbmorph.h"
#include "graphicscore/jbshader.h"
#include "graphicscore/jbstate.h"
#include "graphicscore/motion/motion_testing.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "graphicscore/testkit/model_testing.h"

namespace {

using jbtest::kSurface;
using jbtest::ReadPixel;
using jbtest::Rgba;

// The avatar: two bones (0 the body at the origin, 1 the head under it, both at rest at the origin
// with identity inverse binds) and one red quad from (-0.5, -0.5) to (0.5, 0) in a skinned group,
// whose lower corners hang on bone 0 and upper corners on bone 1; a morph target moves the upper
// corners by (0.25, 0, 0).
struct Avatar {
    jbtest::DrawModel parts;
    uint8_t bones[4] = {0, 0, 1, 1}; // palette indices, one influence each
    uint16_t palette[2] = {0, 1};
    jbVertexStream streams[3];
    jbModel* model = nullptr;

    float shift[12] = {0, 0, 0, 0, 0, 0, 0.25f, 0, 0, 0.25f, 0, 0}; // deltas of the upper corners
    jbVertexStream shiftRecord{};
    jbMorphMesh morphMesh{};
    jbMorphMeshEntry morphEntries[1] = {};
    jbMorphTarget target{};
    jbMorphSet targets{};

    Avatar()
    {
        const float red[4] = {1, 0, 0, 1};
        const int quad = parts.AddQuad(-0.5f, -0.5f, 0.5f, 0.0f, red);
        parts.AddEntry(parts.AddGroup(kJbGroupSkinned | 1), 0, 0, parts.AddPlainMaterial(), quad, quad);
        model = parts.Build(2, 2);
        model->flags = 1;
        jbtest::QuadMesh& q = parts.quads[size_t(quad)];
        streams[0] = q.streams[0];
        streams[1] = q.streams[1];
        streams[2] = {kJbStreamIndices, 1, GL_UNSIGNED_BYTE, 1, jbtest::QuadMesh::Address(bones)};
        q.mesh.flags |= kJbStreamIndices;
        q.mesh.streamCount = 3;
        q.mesh.streams = streams;
        q.mesh.paletteCount = 2;
        q.mesh.palette = palette;
        for (int n = 0; n < 2; ++n) {
            jbNode& node = parts.nodeArray[size_t(n)];
            node.parent = node.child = node.sibling = -1;
            node.scale = {1, 1, 1};
            node.skinIndex = static_cast<int16_t>(n);
            jbIdentityMatrix(&node.inverseBind);
        }
        parts.nodeArray[0].child = 1;
        parts.nodeArray[1].parent = 0;

        shiftRecord = {kJbStreamPosition | kJbMorphDelta, 3, GL_FLOAT, 12, jbtest::QuadMesh::Address(shift)};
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
        std::unique_ptr<HyModel> model = hytest::LoadModel(avatar.model);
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

// drawrecords_display_test.cpp -- a record drawn at flush reaches the pixels where its pose puts it
#include <gtest/gtest.h>

#include "graphics/hyobjects.h"
#include "graphics/testkit/jcif_testing.h"
#include "graphicscore/jbshader.h"
#include "graphicscore/jbstate.h"
#include "graphicscore/motion/motion_testing.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "graphicscore/testkit/model_testing.h"

namespace {

using jbtest::ReadPixel;
using jbtest::Rgba;

const float kRed[4] = {1, 0, 0, 1};
const Rgba kRedPx = {255, 0, 0, 255}, kBlackPx = {0, 0, 0, 255};
const jbKeyF1 kOne[] = {{0, {.f = 1.0f}}};

// TearDown clears the current environment pointer because env is a member and is destroyed with
// the fixture.
class DrawRecordsDisplayTest : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        jbShaderProfile p;
        jbDefaultShaderProfile(&p);
        jbInitShaderTable(&p, nullptr, 0);
        HySetCurrentEnv(&env);
        // The zero keep mask replaces the whole word. The record walk later rewrites just its low
        // three bits, so 0x300 stays in force during the draw.
        HySetDrawWordA(0, 0x300);
        jbSetStateFlags(0, 0, 0, 0);
        HyObjManagerCreate(nullptr);
    }
    void TearDown() override
    {
        HyObjManagerDestroy();
        HySetCurrentEnv(nullptr);
    }
    HyEnv env;
};

// A red quad over the left half, one rigid node at rest at the origin: the static path places it
// with the modelview, the posed path with its node matrix.
TEST_F(DrawRecordsDisplayTest, RecordIsDrawnWhereItsPosePutsIt)
{
    jbtest::DrawModel t;
    const int quad = t.AddQuad(-1, -1, 0, 1, kRed);
    const int material = t.AddPlainMaterial();
    t.AddEntry(t.AddGroup(0x101), 0, 0, material, quad, quad);
    jbModel* model = t.Build(1, 1);
    model->flags = 1;
    jbNode& node = t.nodeArray[0];
    node.parent = node.child = node.sibling = -1;
    node.scale = {1, 1, 1};
    jbIdentityMatrix(&node.inverseBind);
    jbtest::TestMotion motion(kJbMotionNodes | jbtest::kFree, 0, 10);
    motion.Add(kJbTargetTransX, kJbInterpLinear | jbtest::kFree, 0, kOne, 1);
    std::unique_ptr<HyModel> object = hytest::LoadModel(model);
    HyMotion motionObject(motion.get());

    // Both rounds shift the quad from x -1..0 to 0..1. At rest the modelview in slot[1] carries
    // the translation; with the motion the modelview is the identity and the key value 1.0 moves
    // the node. Pixel 24 must then be red, and pixel 8, in the half the quad left, black.
    for (bool posed : {false, true}) {
        SCOPED_TRACE(posed ? "motion" : "rest");
        jbMatrix world, skin;
        uint16_t user = 0;
        uint32_t drawFlags = 0;
        // One entry per array fits the one-node model; a smaller count or a null array would have
        // the record refused.
        jbPoseBuffer pose = {1, 0, &world, &skin, &user, &drawFlags};
        jbDrawRecord rec{};
        rec.model = object.get();
        rec.pose = &pose;
        rec.motion = posed ? &motionObject : nullptr;
        jbMatrix slot[2] = {};
        HyPrimNode prim;
        prim.m_pMatrices = slot;
        jbMakeTranslationMatrix(&slot[1], posed ? 0.0f : 1.0f, 0, 0);
        prim.m_userData = &rec;
        // Without this clear, red pixels left by the first round could satisfy the second.
        glClear(GL_COLOR_BUFFER_BIT);
        jbDrawRecords(&prim, &env, 0);
        EXPECT_EQ(ReadPixel(24, 16), kRedPx);
        EXPECT_EQ(ReadPixel(8, 16), kBlackPx);
    }
}

} // namespace

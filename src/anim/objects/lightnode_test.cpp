// lightnode_test.cpp -- the light node's slot: point and directional lights, full slots, other
// types, attaching again
#include "anim/objects/lightnode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "anim/core/animenv.h"
#include "anim/objects/animchunk.h"
#include "graphicscore/jbmotioncopy.h"
#include "graphicscore/motion/motion_testing.h"

namespace {

class LightNodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Anim_Init(m_block.data(), uint32_t(m_block.size()));
        AnimEnv_ClearLights(AnimEnv_GetCurrent());
    }
    void TearDown() override
    {
        AnimEnv_ClearLights(AnimEnv_GetCurrent());
        Anim_Final();
    }
    std::vector<uint8_t> m_block = std::vector<uint8_t>(1u << 20);
};

TEST_F(LightNodeTest, PointAndDirectionalLightsFillTheFirstFreeSlot)
{
    // Point: colour (1, 0.5, 0.25, 1), parameters 2, 10, 50, position (1, 2, 3) (44-byte block).
    const std::vector<float> point = {0, 1, 0.5f, 0.25f, 1, 2.0f, 1, 2, 3, 10.0f, 50.0f};
    const AnimLightDesc pointDesc = {2 | 0x100, point.data()}; // other bits are flags
    CAnimLightRes res;
    res.m_tag = ANIM_TAG_JXLD;
    res.m_pDesc = const_cast<AnimLightDesc*>(&pointDesc);
    CSpriteBase* node = AnimLightNode_Create(nullptr);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->m_tag, ANIM_TAG_SBLT);
    node->Apply(); // nothing attached: nothing
    EXPECT_EQ(AnimEnv_GetCurrent()->m_pSlots[0].inUse, 0u);
    EXPECT_EQ(node->AttachResource(&res), 1);
    AnimEnv* env = AnimEnv_GetCurrent();
    env->m_pSlots[0].inUse = 1; // taken by someone else
    node->Apply();
    const AnimLightSlot& s = env->m_pSlots[1];
    EXPECT_EQ(s.inUse, 1u);
    EXPECT_EQ(s.type, 1u);
    EXPECT_EQ(s.colour[1], 0.5f);
    EXPECT_EQ(s.colour[2], 0.25f);
    EXPECT_EQ(s.params[0], 2.0f);
    EXPECT_EQ(s.params[1], 10.0f);
    EXPECT_EQ(s.params[2], 50.0f);
    const float pos[4] = {1, 2, 3, 10.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.position[i], pos[i]) << i;
    }

    // Attaching again replaces the description: a directional light of a 36-byte block.
    const std::vector<float> dir = {0, 1, 1, 1, 1, 0.5f, 0, -1, 0};
    const AnimLightDesc dirDesc = {1, dir.data()};
    res.m_pDesc = const_cast<AnimLightDesc*>(&dirDesc);
    node->AttachResource(&res);
    node->Apply();
    EXPECT_EQ(env->m_pSlots[2].type, 0u);
    EXPECT_EQ(env->m_pSlots[2].direction[1], -1.0f);
    EXPECT_EQ(env->m_pSlots[2].params[0], 0.5f);

    ASSERT_EQ(env->m_slotCount, 3u) << "each layer root has three light slots";
    env->m_pSlots[0].inUse = 1;
    const std::vector<AnimLightSlot> before(env->m_pSlots, env->m_pSlots + env->m_slotCount);
    node->Apply(); // every slot in use: nothing changes
    EXPECT_EQ(std::memcmp(before.data(), env->m_pSlots, before.size() * sizeof(AnimLightSlot)), 0);

    AnimEnv_ClearLights(env);
    const AnimLightDesc spot = {4, point.data()};
    res.m_pDesc = const_cast<AnimLightDesc*>(&spot);
    node->AttachResource(&res);
    node->Apply();
    EXPECT_EQ(env->m_pSlots[0].inUse, 0u); // other types add no light
    CAnimCameraRes camera;
    EXPECT_EQ(node->AttachResource(&camera), 0);
    delete node;
}

TEST_F(LightNodeTest, MotionEvaluatedAtFrameZero)
{
    // A point light whose motion drives the intensity (parameter 1) from 7 at frame 0 to 9 at 10,
    // and a second light resource without a motion.
    const std::vector<float> point = {0, 1, 1, 1, 1, 2.0f, 1, 2, 3, 10.0f, 50.0f};
    const AnimLightDesc desc = {2, point.data()};
    const jbKeyF1 keys[] = {jbtest::F(0, 7.0f), jbtest::F(10, 9.0f)};
    jbtest::TestMotion motion(kJbMotionLight | jbtest::kFree, 0, 100);
    motion.Add(kJbLightTargetIntensity, kJbInterpLinear | jbtest::kFree, 0, keys, 2);
    CAnimLightRes res;
    res.m_tag = ANIM_TAG_JXLD;
    res.m_pDesc = const_cast<AnimLightDesc*>(&desc);
    res.m_pMotion = const_cast<jbMotion*>(motion.get());
    CSpriteBase* node = AnimLightNode_Create(nullptr);
    node->AttachResource(&res);
    node->SetFrame(5.0f); // the light node has no frame of its own
    AnimEnv* env = AnimEnv_GetCurrent();
    node->Apply();
    EXPECT_EQ(env->m_pSlots[0].params[0], 7.0f) << "the motion's state at frame 0";
    EXPECT_EQ(env->m_pSlots[0].position[2], 3.0f);
    EXPECT_EQ(point[5], 2.0f) << "the description is not changed";

    res.m_pMotion = nullptr;
    node->AttachResource(&res);
    node->Apply();
    EXPECT_EQ(env->m_pSlots[1].params[0], 2.0f) << "a second attachment replaces the motion too";
    delete node;
}

} // namespace

// cameranode_test.cpp -- the camera node: placement 100 units ahead in the node's space, the up
// vector by kind, the motion's channel mask and the items a motion writes, frames
#include "anim/objects/cameranode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "anim/core/layerroot.h"
#include "anim/objects/animchunk.h"
#include "graphicscore/jbcamera.h"
#include "graphicscore/jbmotion.h"

namespace {

// Attaches a camera resource to a node and checks what reaches the current camera, first for a
// whole description and then for the items of a motion. The fixture opens the Anim heap and links
// one resource to m_desc and on to m_params, so a test changes single parameter words in place and
// attaches again. The motion test builds raw track records, moves the camera away by hand and then
// looks at which values Apply brings back.
class CameraNodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Anim_Init(m_block.data(), uint32_t(m_block.size()));
        m_camera = Anim_GetCurrentCamera();
        ASSERT_NE(m_camera, nullptr);
        // Kind 639: fov 9000, extra 7, near 0.5, far 500, position (0, 0, 10), target 0, up (0, 1, 0).
        m_params = {0, 9000, 7, Bits(0.5f), Bits(500.0f), 0, 0, Bits(10.0f), 0, 0, 0, 0, Bits(1.0f), 0};
        m_desc = {639, m_params.data()};
        m_res.m_tag = ANIM_TAG_JXMC;
        m_res.m_pDesc = &m_desc;
    }
    void TearDown() override { Anim_Final(); }
    // Gives a float's bit pattern, since the parameter block mixes integers and floats in 32-bit
    // words.
    static uint32_t Bits(float f)
    {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        return u;
    }
    std::vector<uint8_t> m_block = std::vector<uint8_t>(1u << 20);
    CAnimCamera* m_camera = nullptr;
    std::vector<uint32_t> m_params;
    jbCameraDesc m_desc = {};
    CAnimCameraRes m_res;
};

// The tolerance is there because the target passes through angles and a matrix, which does not
// return exact values.
void ExpectVec(const AnimVec4& v, float x, float y, float z)
{
    EXPECT_NEAR(v.x, x, 1e-4f);
    EXPECT_NEAR(v.y, y, 1e-4f);
    EXPECT_NEAR(v.z, z, 1e-4f);
}

TEST_F(CameraNodeTest, AttachPlacesTheCameraAHundredAheadInTheNodesSpace)
{
    CSpriteBase* node = AnimCameraNode_Create(nullptr);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->m_tag, ANIM_TAG_SBCM);
    ASSERT_EQ(node->AttachResource(&m_res), 1);
    ExpectVec(m_camera->m_position, 0, 0, 10);
    // The described target is the origin, but the aim lies 100 units ahead of z = 10.
    ExpectVec(m_camera->m_target, 0, 0, -90);
    ExpectVec(m_camera->m_up, 0, 1, 0);
    EXPECT_EQ(m_camera->m_fovy, 9000);
    EXPECT_EQ(m_camera->m_near, 0.5f);
    EXPECT_EQ(m_camera->m_far, 500.0f);
    EXPECT_EQ(m_camera->m_extra, 7u);

    AnimMatrix_Identity(&node->m_matrix);
    node->m_matrix.m[12] = 5; // the node moves by (5, 0, 0): so does the camera, not its up vector
    m_params[13] = Bits(0.0f);
    m_params[12] = Bits(0.0f);
    m_params[11] = Bits(1.0f);
    // The node works on its own copy of the parameters, so the new up vector counts only after
    // attaching again.
    node->AttachResource(&m_res);
    ExpectVec(m_camera->m_position, 5, 0, 10);
    ExpectVec(m_camera->m_target, 5, 0, -90);
    ExpectVec(m_camera->m_up, 1, 0, 0);

    CAnimLightRes light;
    EXPECT_EQ(node->AttachResource(&light), 0);
    // The part number is ignored: any part's frame becomes the node's single frame.
    node->SetPartFrame(7, 12.5f);
    EXPECT_EQ(static_cast<CAnimCameraNode*>(node)->m_frame, 12.5f);
    delete node;
}

TEST_F(CameraNodeTest, MotionMaskAndTheItemsItWrites)
{
    // Three blank 40-byte tracks of which only the first word is filled, all that the mask reads.
    std::vector<uint8_t> tracks(40 * 3, 0);
    const uint32_t words[3] = {0x10000000u, 0x00000100u | 0x10000000u, 0x80000000u};
    for (int i = 0; i < 3; ++i) {
        std::memcpy(tracks.data() + 40 * i, &words[i], 4);
    }
    jbMotion motion = {0, 0, 0, 1, reinterpret_cast<const jbMotionChannel*>(tracks.data())};
    EXPECT_EQ(AnimCameraNode_MotionMask(&motion), ANIMCAM_FOV);
    motion.channelCount = 3; // the second counts as position only (first group wins)
    EXPECT_EQ(AnimCameraNode_MotionMask(&motion), ANIMCAM_FOV | ANIMCAM_POSITION | ANIMCAM_EXTRA);
    motion.channelCount = 0;
    EXPECT_EQ(AnimCameraNode_MotionMask(&motion), 0u);

    motion.channelCount = 1; // the field of view only
    m_res.m_pMotion = &motion;
    auto* node = static_cast<CAnimCameraNode*>(AnimCameraNode_Create(nullptr));
    node->AttachResource(&m_res);
    const AnimVec elsewhere = {1, 2, 3};
    // Position, field of view and near distance are set to values the description does not have,
    // so the checks show which of them Apply writes.
    AnimCamera_SetPosition(m_camera, &elsewhere);
    m_camera->m_fovy = 1;
    m_camera->m_near = 3;
    node->Apply();
    // The track has no keys, so the description's own 9000 comes back.
    EXPECT_EQ(m_camera->m_fovy, 9000);
    ExpectVec(m_camera->m_position, 1, 2, 3);
    EXPECT_EQ(m_camera->m_near, 3.0f);
    delete node;
}

} // namespace

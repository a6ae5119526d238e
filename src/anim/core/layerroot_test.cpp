// layerroot_test.cpp -- runtime camera, matrix stack and layer root
#include "anim/core/layerroot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tools/anim/animwriter.h"

// Checks the runtime camera, matrix stack and layer root through the root and camera that
// AnimRuntimeScope makes current, plus two roots built by hand. One test follows a point through
// the lazy view matrix to a pixel, one turns the camera by a roll, and one drives the stack and
// the view slots to their limits.
TEST(AnimLayerRootTest, DefaultCameraAndProjection)
{
    AnimRuntimeScope runtime(1u << 20);
    CAnimLayerRoot* root = Anim_GetCurrentRoot();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->m_pCamera, nullptr);
    EXPECT_EQ(root->m_pCamera->m_tag, ANIM_TAG_SPCM);
    EXPECT_EQ(root->m_width, 1024u);
    EXPECT_EQ(root->m_height, 768u);
    EXPECT_EQ(root->m_renderFlags, 0x80000CC0u);
    EXPECT_EQ(root->m_slotCount, 3u);

    AnimVec origin = {0, 0, 0};
    AnimMatrix_TransformPoint(&origin, AnimCamera_GetViewMatrix(root->m_pCamera), nullptr);
    EXPECT_NEAR(origin.x, 0.0f, 1e-6f);
    EXPECT_NEAR(origin.y, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(origin.z, -200.0f);
    // Reading the view matrix above recomputed it and cleared the dirty word.
    EXPECT_EQ(root->m_pCamera->m_dirty, 0u);

    float x = 0, y = 0;
    const AnimVec onAxis = {0, 0, 0};
    EXPECT_EQ(root->Project(&onAxis, 0.0f, &x, &y), 1);
    EXPECT_FLOAT_EQ(x, 512.0f);
    EXPECT_FLOAT_EQ(y, 384.0f);
    const AnimVec behind = {0, 0, 200}; // at the eye: depth 0
    EXPECT_EQ(root->Project(&behind, 0.0f, &x, &y), 0);
    const AnimVec aside = {5000, 0, 0};
    // With a field of view of about 45 degrees, half the view height at depth 200 is about 83
    // units, so a radius of 10 cannot bring x = 5000 back on screen.
    EXPECT_EQ(root->Project(&aside, 10.0f, nullptr, nullptr), 0);

    root->SetRenderFlags(0xFFFFFFFFu);
    EXPECT_EQ(root->m_renderFlags, 0x80000CC0u);
    root->SetRenderFlags(0);
    EXPECT_EQ(root->m_renderFlags, 0x40u);
}

TEST(AnimLayerRootTest, RollIsFoldedIntoTheUpVector)
{
    AnimRuntimeScope runtime(1u << 20);
    CAnimCamera* c = Anim_GetCurrentCamera();
    // Empties the changed word first, so the 1 read below can only come from AnimCamera_SetRoll.
    AnimCamera_TakeChanged(c);
    EXPECT_EQ(AnimCamera_SetRoll(c, 16384), 1);
    EXPECT_EQ(AnimCamera_GetRoll(c), 0);
    AnimVec4 up;
    AnimCamera_GetUp(c, &up);
    // Only the size of x is checked, so the test does not fix the direction of the turn.
    EXPECT_NEAR(std::fabs(up.x), 1.0f, 1e-4f); // a quarter turn about the view axis
    EXPECT_NEAR(up.y, 0.0f, 1e-4f);
    EXPECT_NEAR(up.z, 0.0f, 1e-4f);
    EXPECT_EQ(AnimCamera_TakeChanged(c), 1u);
    EXPECT_EQ(AnimCamera_TakeChanged(c), 0u);
    const AnimVec side = {0, 100, 0};
    AnimVec v = side;
    AnimMatrix_TransformPoint(&v, AnimCamera_GetViewMatrix(c), nullptr);
    EXPECT_NEAR(std::fabs(v.x), 100.0f, 0.1f); // what was up now lies across the screen
}

TEST(AnimLayerRootTest, MatrixStackAndSlots)
{
    AnimRuntimeScope runtime(1u << 20);
    CAnimLayerRoot* root = new CAnimLayerRoot(-1, 2);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->m_pStack->m_capacity, 64);
    EXPECT_EQ(root->PopMatrix(), nullptr); // at the bottom
    AnimMatrix m;
    AnimMatrix_Identity(&m);
    m.m[12] = 7.0f;
    root->LoadMatrix(&m);
    // Depth starts at 0 and must stay below the capacity of 64, so 63 pushes succeed and the next
    // one returns null without moving the top.
    for (int i = 0; i < 63; ++i) {
        ASSERT_NE(root->PushMatrix(), nullptr) << i;
    }
    EXPECT_EQ(root->PushMatrix(), nullptr);
    EXPECT_EQ(root->GetMatrix()->m[12], 7.0f); // each push copied the top
    EXPECT_NE(root->PopMatrix(), nullptr);
    EXPECT_EQ(root->m_pStack->m_depth, 62);

    AnimViewSlot* s = root->FindFreeSlot();
    ASSERT_EQ(s, &root->m_pSlots[0]);
    s->inUse = 1;
    EXPECT_EQ(root->FindFreeSlot(), &root->m_pSlots[1]);
    root->m_pSlots[1].inUse = 1;
    EXPECT_EQ(root->FindFreeSlot(), nullptr);
    delete root;
    // With no slots the search has nothing to return, even though no slot is in use.
    CAnimLayerRoot* none = new CAnimLayerRoot(4, 0);
    EXPECT_EQ(none->FindFreeSlot(), nullptr);
    delete none;
}

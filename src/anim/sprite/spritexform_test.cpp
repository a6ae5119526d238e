// spritexform_test.cpp -- the element transform stack: products, the dropped parts, colours, depth
#include <gtest/gtest.h>

#include "anim/sprite/spritexform.h"

namespace {

// Checks the transform stack's arithmetic and limits, giving each test its own stack rather than
// the global one. The fixture clears the program-wide marks before and after every test, because a
// mark left set would change the parts computed in the next. The tests cover point mapping, the
// resetting of scale and rotation parts, colour products, and saving and restoring at full and
// empty depth.
class SpriteXformTest : public ::testing::Test {
protected:
    void SetUp() override { SpriteXform_SetMarks(false, false); }
    void TearDown() override { SpriteXform_SetMarks(false, false); }
    CSpriteXformStack stack;
};

// Exact comparison works here because a dropped part is copied from constants, not computed.
bool IsIdentity(const float m[9])
{
    const float id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 9; i++) {
        if (m[i] != id[i]) {
            return false;
        }
    }
    return true;
}

TEST_F(SpriteXformTest, PointsThroughRotateTranslateScale)
{
    SpriteXform_Rotate(&stack, 90.0f);
    float p[2] = {1, 0};
    SpriteXform_TransformPoint(p, SpriteXformStack_Current(&stack));
    // The matrix is (0, 1 / -1, 0) only up to rounding: the cosine of 90 degrees in floats is not
    // exactly zero, hence the tolerance.
    EXPECT_NEAR(p[0], 0.0f, 1e-5f);
    EXPECT_NEAR(p[1], -1.0f, 1e-5f);

    SpriteXformStack_Reset(&stack);
    SpriteXform_Translate(&stack, 10, 20);
    SpriteXform_Scale(&stack, 2, 2);
    float q[2] = {1, 1};
    // The scale was added last, so it acts first: 1 x 2 + 10 = 12 and 1 x 2 + 20 = 22.
    SpriteXform_TransformPoint(q, SpriteXformStack_Current(&stack));
    EXPECT_EQ(q[0], 12.0f);
    EXPECT_EQ(q[1], 22.0f);
    EXPECT_EQ(SpriteXformStack_Current(&stack)->colour, kSpriteWhite);
    EXPECT_EQ(SpriteXformStack_Current(&stack)->visible, 1);
}

TEST_F(SpriteXformTest, ComposingDropsTheOtherPart)
{
    SpriteXform_Scale(&stack, 2, 3);
    SpriteXform_Rotate(&stack, 30);
    EXPECT_TRUE(IsIdentity(stack.m_Current.scale)); // rotating after scaling
    EXPECT_FALSE(IsIdentity(stack.m_Current.rotation));
    SpriteXform_Scale(&stack, 2, 3);
    EXPECT_TRUE(IsIdentity(stack.m_Current.rotation)); // scaling after rotating
    // 2 and not 4: the rotation in between had already reset the scale part.
    EXPECT_EQ(stack.m_Current.scale[0], 2.0f);
    EXPECT_EQ(stack.m_Current.scale[4], 3.0f);

    // The scale mark keeps the scale part at identity; both marks the rotation part as well.
    SpriteXform_SetMarks(false, true);
    SpriteXformStack_Reset(&stack);
    SpriteXform_Scale(&stack, 2, 3);
    EXPECT_TRUE(IsIdentity(stack.m_Current.scale));
    SpriteXform_Rotate(&stack, 30);
    EXPECT_FALSE(IsIdentity(stack.m_Current.rotation));
    SpriteXform_SetMarks(true, true);
    SpriteXform_Rotate(&stack, 30);
    EXPECT_TRUE(IsIdentity(stack.m_Current.rotation));
}

TEST_F(SpriteXformTest, ColoursAndVisibility)
{
    uint32_t c = 0;
    SpriteColor_Multiply(&c, 0xFF0080FF, 0xFFFF8080);
    EXPECT_EQ(c, 0xFF004080u); // (255,128,0,255) x (128,128,255,255)
    c = 0x80FFFFFF;
    SpriteColor_Multiply(&c, c, 0x800000FF);
    EXPECT_EQ(c, 0x400000FFu) << "into one of its own operands";
    SpriteXform a, b, r;
    SpriteXform_Identity(&a);
    SpriteXform_Identity(&b);
    a.colour = 0x80FFFFFF;
    b.visible = 0;
    SpriteXform_ComposeAll(&r, &a, &b);
    EXPECT_EQ(r.colour, 0x80FFFFFFu);
    EXPECT_EQ(r.visible, 0);
    SpriteXform_Compose(&r, &a, &b, false, true, true);
    EXPECT_EQ(r.colour, kSpriteWhite);
    EXPECT_EQ(r.visible, 1);
    // A value that no product here would give, so its survival shows that ComposeBasic left the
    // part alone.
    r.scale[0] = 5;
    b.full[2] = 7;
    SpriteXform_ComposeBasic(&r, &a, &b);
    EXPECT_EQ(r.scale[0], 5.0f); // kept
    EXPECT_EQ(r.full[2], 7.0f);
    EXPECT_EQ(r.visible, 0);
}

TEST_F(SpriteXformTest, ThirtyTwoLevels)
{
    for (int i = 0; i < kSpriteXformDepth; i++) {
        SpriteXform_Translate(&stack, 1, 0);
        ASSERT_NE(SpriteXformStack_Push(&stack), nullptr) << i;
    }
    // Current is now at x = 132, unsaved; the refused push leaves it so, and LoadParent then
    // replaces it with the top slot's 32.
    SpriteXform_Translate(&stack, 100, 0);
    EXPECT_EQ(SpriteXformStack_Push(&stack), nullptr); // the 33rd
    EXPECT_EQ(stack.m_iCount, kSpriteXformDepth);
    SpriteXformStack_LoadParent(&stack);
    EXPECT_EQ(SpriteXformStack_Current(&stack)->full[2], 32.0f); // saved transform 31
    for (int i = kSpriteXformDepth; i > 0; i--) {
        ASSERT_NE(SpriteXformStack_Pop(&stack), nullptr);
        EXPECT_EQ(SpriteXformStack_Current(&stack)->full[2], float(i));
    }
    // The refused pop keeps x at 1; only LoadParent, finding nothing saved, goes back to the
    // identity.
    EXPECT_EQ(SpriteXformStack_Pop(&stack), nullptr);
    SpriteXformStack_LoadParent(&stack);
    EXPECT_TRUE(IsIdentity(SpriteXformStack_Current(&stack)->full));
}

} // namespace

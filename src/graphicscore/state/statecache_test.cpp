// statecache_test.cpp -- the state cache's setters and valid bits, without sending anything
#include <gtest/gtest.h>

#include <cmath>

#include "graphicscore/jbstate.h"

namespace {

// Checks the state cache's stored blocks and valid bits through its setters and getters, with no
// GL call made. The fixture resets the cache and then marks the render and light blocks as
// applied, so a case sees a setter's effect as a valid bit that drops. Where a case needs several
// such checks, it marks the block applied again between them. The block pointers refer to the live
// cache, so a value set after fetching one is visible through it. A last test, outside the
// fixture, covers whole-name matching in extension lists.
class StateCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        jbResetStateCache();
        jbMarkAllStateDirty();
        jbMarkStateApplied(kJbStateRender | kJbStateLights);
    }
    bool RenderClean() { return jbIsStateApplied(kJbStateRender) != 0; }
};

TEST_F(StateCacheTest, DefaultsAfterReset)
{
    // SetUp left both valid bits on, so a second reset is needed to show that a reset itself
    // clears them.
    jbResetStateCache();
    const jbRenderStateBlock* b = jbGetRenderStateBlock();
    EXPECT_EQ(*jbGetStateValidWord(), 0u);
    EXPECT_EQ(b->depthWrite[0], 1);
    EXPECT_EQ(b->depthWrite[2], 0);
    EXPECT_EQ(b->depthTest[2], 1);
    EXPECT_EQ(b->fogStart, 0.0f);
    EXPECT_FLOAT_EQ(b->fogEnd, 1000.0f);
    EXPECT_FLOAT_EQ(b->fogDensity, 0.0005f);
    EXPECT_EQ(b->fogColor, 0xFFFFFFu);
    EXPECT_EQ(b->stencilMask, 255u);
    EXPECT_EQ(b->stencilFunc, 7);
}

TEST_F(StateCacheTest, FogRangeFormula)
{
    // With the end before the start, both distances are stored as given and the density becomes 1.
    jbSetFogRange(100.0f, 50.0f, 3.0f, 4.0f);
    const jbRenderStateBlock* b = jbGetRenderStateBlock();
    EXPECT_EQ(b->fogStart, 100.0f);
    EXPECT_EQ(b->fogEnd, 50.0f);
    EXPECT_EQ(b->fogDensity, 1.0f);
    // The gap is 110 - 10 = 100 and the slope (8 - 2) / 100 = 0.06, so the start moves to about
    // -23.33 and the end to about 143.33.
    jbSetFogRange(-10.0f, 110.0f, 2.0f, 8.0f); // |a| = 10, g = 100, s = 0.06
    EXPECT_FLOAT_EQ(b->fogDensity, 0.06f);
    EXPECT_FLOAT_EQ(b->fogStart, 10.0f - 2.0f / 0.06f);
    EXPECT_FLOAT_EQ(b->fogEnd, 10.0f + 8.0f / 0.06f);
}

TEST_F(StateCacheTest, OnlyOffsetsAndTheFogSwitchCompareBeforeDirtying)
{
    // The pair is still at its reset value of zero, so this call changes nothing and the block
    // stays clean.
    jbSetTexOffsetPair(3, 0.0f, 0.0f);
    EXPECT_TRUE(RenderClean()) << "same offset pair";
    jbEnableFogState();
    EXPECT_FALSE(RenderClean());
    jbMarkStateApplied(kJbStateRender);
    jbEnableFogState();
    EXPECT_TRUE(RenderClean()) << "fog switch unchanged";
    jbSetTexOffsetPair(3, NAN, 0.0f);
    EXPECT_FALSE(RenderClean()) << "a NaN always differs";
    jbMarkStateApplied(kJbStateRender);
    // NaN compares unequal even to itself, so repeating the very same call dirties the block
    // again.
    jbSetTexOffsetPair(3, NAN, 0.0f);
    EXPECT_FALSE(RenderClean());
    jbMarkStateApplied(kJbStateRender);
    jbSetStencilRef(jbGetRenderStateBlock()->stencilRef);
    EXPECT_FALSE(RenderClean()) << "plain setters dirty unconditionally";
    // The render setters above must leave the light block's own bit alone.
    EXPECT_TRUE(jbIsStateApplied(kJbStateLights));
    jbSetLightBlockEnable(4, 1);
    EXPECT_FALSE(jbIsStateApplied(kJbStateLights));
    jbSetLightBlockEnable(11, 1); // outside the block: ignored
    EXPECT_EQ(jbGetLightBlockEnable(11), 0);
}

// Shader parameters 1-7 keep their bits and dirty the render state; an index outside 1-7 is
// ignored: it reads 0, leaves the others and the render state as they were.
TEST_F(StateCacheTest, ShaderParametersOneToSevenOnly)
{
    for (int32_t i = 1; i <= 7; ++i) {
        // Marked clean on each pass, so that each index has to dirty the block by itself.
        jbMarkStateApplied(kJbStateRender);
        jbSetShaderParam(i, 0xA0u + uint32_t(i));
        EXPECT_FALSE(RenderClean()) << i;
    }
    for (int32_t i : {-1, 0, 8, 9}) {
        jbMarkStateApplied(kJbStateRender);
        jbSetShaderParam(i, 0xFFu);
        EXPECT_TRUE(RenderClean()) << i;
        EXPECT_EQ(jbGetShaderParam(i), 0u) << i;
    }
    // Read after the out-of-range writes of 0xFF; the values differ per index, so a stray write or
    // a mixed-up slot would show.
    for (int32_t i = 1; i <= 7; ++i) {
        EXPECT_EQ(jbGetShaderParam(i), 0xA0u + uint32_t(i)) << i;
    }
    jbResetStateCache();
    EXPECT_EQ(jbGetShaderParam(1), 0u) << "a reset clears them";
    EXPECT_EQ(jbGetShaderParam(7), 0u);
}

TEST_F(StateCacheTest, PackedValues)
{
    const jbRenderStateBlock* b = jbGetRenderStateBlock();
    // Each argument keeps its low byte: 0x112 gives 0x12 and -1 gives 0xFF.
    jbSetFogColorBytes(0x112, 0x34, -1);
    EXPECT_EQ(b->fogColor, 0x1234FFu);
    const float c[3] = {1.0f, 0.5f, 0.999f};
    jbSetFogColorFloat(c);
    // Scaling by 255 truncates: 127.5 becomes 0x7F and 254.7 becomes 0xFE, where rounding would
    // give 0x80 and 0xFF.
    EXPECT_EQ(b->fogColor, 0xFF7FFEu);
    // The switches are stored inverted: a non-zero argument such as 1 or 7 stores 0, and 0 stores
    // 1.
    jbSetDepthWriteSwitches(1, 0, 7);
    EXPECT_EQ(b->depthWrite[0], 0);
    EXPECT_EQ(b->depthWrite[1], 1);
    EXPECT_EQ(b->depthWrite[2], 0);
    jbSetTextureMaskFlags(0xFFFFFFFF, 0xFFFFFFFF);
    EXPECT_EQ(b->textureOff, 0x800u);
    // The kinds keep bits 10 to 25, so neither argument can spill into other flag bits.
    EXPECT_EQ(b->textureKinds, 0x3FFFC00u);
    jbSetDrawObjectProfile(0x1FF);
    EXPECT_EQ(b->drawObjectProfile, 0x7F);
}

TEST(CapsTest, ExtensionNamesMatchWhole)
{
    const char* name = "GL_NV_light_max_exponent";
    EXPECT_TRUE(jbExtensionListHas("GL_NV_light_max_exponent", name));
    EXPECT_TRUE(jbExtensionListHas("GL_A GL_NV_light_max_exponent GL_B", name));
    // The search must go on past a longer name that merely begins with the wanted one.
    EXPECT_TRUE(jbExtensionListHas("GL_NV_light_max_exponent_x GL_NV_light_max_exponent", name));
    EXPECT_FALSE(jbExtensionListHas("GL_NV_light_max_exponent_x", name));
    // A match inside a word does not count; it has to start the list or follow a space.
    EXPECT_FALSE(jbExtensionListHas("GL_XGL_NV_light_max_exponent", name));
    EXPECT_FALSE(jbExtensionListHas("", name));
    EXPECT_FALSE(jbExtensionListHas(nullptr, name));
}

} // namespace

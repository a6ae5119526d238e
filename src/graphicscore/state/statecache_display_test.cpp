// statecache_display_test.cpp -- the state cache pushing its blocks into GL, and fog
#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbstate.h"
#include "graphicscore/testkit/glenv_testing.h"

#include <GL/gl.h>

namespace {

using jbtest::GlCallRecorder;

// The pair as it is (keep everything, set nothing).
jbStateFlags CurrentFlags() { return jbSetStateFlags(~0u, ~0u, 0, 0); }

// These cases read values back with glGet calls or count recorded calls, so they check what
// reached GL and not just what the cache holds.
class StateCacheGlTest : public jbtest::GlTest {};

TEST_F(StateCacheGlTest, ASecondApplySendsNothing)
{
    jbSetLightBlockEnable(3, 1);
    jbApplyState();
    // The recorder is created after the first apply, so what it holds comes from the second one
    // alone.
    GlCallRecorder rec;
    jbApplyState();
    EXPECT_TRUE(rec.Calls().empty());
    jbSetStencilRef(0);
    jbApplyState();
    EXPECT_FALSE(rec.Calls().empty()) << "a setter call is pushed even with the same value";
    // Emptied here so that the light calls counted below cannot be left over from the stencil
    // push.
    rec.Clear();
    jbMarkAllStateDirty();
    jbApplyState();
    EXPECT_GT(rec.Count("glLightfv"), 0) << "both blocks again";
}

TEST_F(StateCacheGlTest, StencilCodes)
{
    struct Case {
        int32_t func, op;
        GLint glFunc, glOp;
    };
    // The codes do not follow GL's numbering: 2 means GL_LEQUAL, which is GL_NEVER + 3, and 6
    // means GL_NOTEQUAL, GL_NEVER + 5, so adding the code to GL_NEVER would fail here. Function -1
    // falls back to GL_ALWAYS, and operations 0 and 9 fall back to GL_KEEP.
    const Case cases[] = {{0, 1, GL_NEVER, GL_INCR},
                          {2, 2, GL_LEQUAL, GL_DECR},
                          {6, 3, GL_NOTEQUAL, GL_REPLACE},
                          {7, 9, GL_ALWAYS, GL_KEEP},
                          {-1, 0, GL_ALWAYS, GL_KEEP}};
    for (const Case& c : cases) {
        jbSetStencilFunc(c.func);
        jbSetStencilOp(c.op);
        jbSetStencilRef(5);
        jbSetStencilMask(0x0F);
        jbApplyRenderState();
        // Zero differs from each expected result, so a query that wrote nothing would fail the
        // checks.
        GLint func = 0, op = 0, ref = 0, mask = 0, fail = 0;
        glGetIntegerv(GL_STENCIL_FUNC, &func);
        glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &op);
        glGetIntegerv(GL_STENCIL_FAIL, &fail);
        glGetIntegerv(GL_STENCIL_REF, &ref);
        glGetIntegerv(GL_STENCIL_VALUE_MASK, &mask);
        EXPECT_EQ(func, c.glFunc) << c.func;
        EXPECT_EQ(op, c.glOp) << c.op;
        // The operation code moves the depth-pass action alone; the stencil-fail action stays at
        // keep in each row.
        EXPECT_EQ(fail, GL_KEEP);
        EXPECT_EQ(ref, 5);
        EXPECT_EQ(mask, 0x0F);
    }
}

TEST_F(StateCacheGlTest, RenderStatePushesFogOverridesAndDrawFlags)
{
    jbEnableFogState();
    // Bytes become fractions of 255, so 51 must read back as 51 / 255 = 0.2.
    jbSetFogColorBytes(255, 0, 51);
    jbSetLodBias(0.5f);
    jbSetTextureMaskFlags(0x800, 0x400);
    jbSetDrawObjectProfile(5);
    jbSetMaterialHookState(jbApplyMaterial);
    jbApplyRenderState();
    EXPECT_EQ(jbGetFogEnabled(), 1);
    float c[4];
    glGetFloatv(GL_FOG_COLOR, c);
    EXPECT_EQ(c[0], 1.0f);
    EXPECT_FLOAT_EQ(c[2], 0.2f);
    GLint mode = 0;
    glGetIntegerv(GL_FOG_MODE, &mode);
    EXPECT_EQ(mode, GL_LINEAR);
    EXPECT_EQ(jbGetMaterialHook(), &jbApplyMaterial);
    jbStateFlags f = CurrentFlags();
    EXPECT_EQ(f.low & 0x10000000u, 0u) << "all offsets zero";
    // This bit stands for the non-zero LOD bias of 0.5 and drops again at the end, once the bias
    // is 0.
    EXPECT_EQ(f.low & 0x4000000u, 0x4000000u);
    EXPECT_EQ(f.low & 0x800u, 0x800u);
    EXPECT_EQ(f.high & 0x3FFFC00u, 0x400u);
    // The profile sits in the seven bits from bit 2 up: 5 << 2 = 0x14, inside the mask 0x1FC.
    EXPECT_EQ(f.high & 0x1FCu, 5u << 2);

    jbSetTexOffsetPair(1, 0.0f, 0.5f);
    jbSetTextureMaskFlags(0, 0);
    jbApplyRenderState();
    f = CurrentFlags();
    // One non-zero component in one pair is enough to raise the offset bit.
    EXPECT_EQ(f.low & 0x10000000u, 0x10000000u);
    EXPECT_EQ(f.low & 0x800u, 0u);
    EXPECT_EQ(f.high & 0x3FFFC00u, 0u);

    // The kind override reaches a base stage (kind index 1): stage offset + (0, 0.5).
    jbDrawContext ctx = {};
    // The stage gets the low flag word just pushed, so it sees the offset bit as the render state
    // left it.
    ctx.drawFlagsLow = f.low;
    jbShaderTexStage stage = {};
    stage.flags = 0x2;
    stage.offset[0] = 0.25f;
    stage.wrapS = stage.wrapT = GL_REPEAT;
    jbApplyShaderTexStage(0, &ctx, &stage);
    float m[16];
    glGetFloatv(GL_TEXTURE_MATRIX, m);
    // Elements 12 and 13 are the translation of GL's column-major matrix: 0.25 + 0 in s and 0 +
    // 0.5 in t.
    EXPECT_EQ(m[12], 0.25f);
    EXPECT_EQ(m[13], 0.5f);
    jbSetTexOffsetPair(1, 0.0f, 0.0f);
    jbSetLodBias(0.0f);
    jbApplyRenderState();
    // 0x14000000 joins the offset bit 0x10000000 and the LOD bias bit 0x4000000, so both must be
    // gone.
    EXPECT_EQ(CurrentFlags().low & 0x14000000u, 0u);
}

TEST_F(StateCacheGlTest, LightBlockAmbientsAndSlots)
{
    jbLightBlock* b = jbGetLightBlock();
    const float ambient[4] = {0.2f, 0.3f, 0.4f, 1}, second[4] = {0.1f, 0.1f, 0.1f, 1};
    jbLightRecord r = {};
    jbLightRecordMakeColor(&r, ambient);
    jbSetLightBlockRecord(1, &r);
    jbSetLightBlockEnable(1, 1);
    jbApplyLightBlock();
    float a[4];
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, a);
    EXPECT_FLOAT_EQ(a[0], 0.2f);
    EXPECT_FLOAT_EQ(a[2], 0.4f);

    // The same record variable is refilled for each slot, so the sums below come out right only if
    // the block keeps its own copies.
    jbLightRecordMakeColor(&r, second);
    jbSetLightBlockRecord(2, &r);
    jbSetLightBlockEnable(2, 1);
    // Slot 3: a point light; slot 4: kind 0, switched on as the slot stands; slot 5 off.
    const float white[4] = {1, 1, 1, 1};
    jbLightRecordMakePoint(&r, 1, 2, 3, 1, 5, white, white);
    r.intensity = 1.0f;
    jbSetLightBlockRecord(3, &r);
    jbSetLightBlockEnable(3, 1);
    jbLightRecord ambientKind = {};
    jbSetLightBlockRecord(4, &ambientKind);
    jbSetLightBlockEnable(4, 1);
    // Set directly on light 1 before the apply; it must survive, because a kind 0 record switches
    // the light on without replacing its parameters.
    jbSetLightDiffuse(1, 0.3f, 0.3f, 0.3f);
    jbApplyLightBlock();
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, a);
    EXPECT_FLOAT_EQ(a[0], 0.3f) << "the second ambient raised by the first one's red";
    // Blue is 0.1 + 0.2, the first ambient's red once more; adding channel by channel would give
    // 0.5.
    EXPECT_FLOAT_EQ(a[2], 0.3f);
    EXPECT_EQ(jbGetLight(1)->enabled, 1);
    EXPECT_EQ(jbGetLight(1)->kind, JB_LIGHT_PARALLEL) << "kind 0 keeps the slot's parameters";
    EXPECT_EQ(jbGetLight(1)->diffuse[0], 0.3f);
    EXPECT_EQ(jbGetLight(2)->enabled, 0);
    float p[4];
    glGetLightfv(GL_LIGHT1, GL_POSITION, p); // the point follows the parallel light
    // This is the z of the point (1, 2, 3). GL returns light positions in eye space, so the check
    // needs a modelview matrix that leaves z alone.
    EXPECT_EQ(p[2], 3.0f);
    EXPECT_EQ(b->enable[5], 0);
}

TEST_F(StateCacheGlTest, FogFollowsTheSettingAndTheFarClip)
{
    jbSetClipRange(1.0f, 500.0f);
    jbSetFogLinear(50.0f, 300.0f);
    jbApplyFog(jbGetFogEnabled());
    // Density starts at -1 so that the 0 expected below must have come from GL.
    float start = 0, end = 0, density = -1;
    glGetFloatv(GL_FOG_START, &start);
    glGetFloatv(GL_FOG_END, &end);
    glGetFloatv(GL_FOG_DENSITY, &density);
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    // With fog off, the range is parked at the far clip, 500 to 501, and the stored 50 to 300
    // comes back when fog is switched on.
    EXPECT_EQ(start, 500.0f);
    EXPECT_EQ(end, 501.0f);
    EXPECT_EQ(density, 0.0f);
    jbSetFogEnabled(1);
    jbApplyFog(jbGetFogEnabled());
    glGetFloatv(GL_FOG_START, &start);
    glGetFloatv(GL_FOG_END, &end);
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    EXPECT_EQ(start, 50.0f);
    EXPECT_EQ(end, 300.0f);

    jbSetFogColor(0.5f, 0.25f, 1.0f);
    float c[4];
    glGetFloatv(GL_FOG_COLOR, c);
    EXPECT_EQ(c[3], 1.0f);
    // Created after the colour was set, so it sees just what jbApplyFog itself sends.
    GlCallRecorder rec;
    jbApplyFog(1);
    EXPECT_EQ(rec.Count("glFogfv"), 0) << "the colour is not sent again";

    jbSetFogExp(0.125f);
    jbSetFogLinear(10.0f, 20.0f);
    GLint mode = 0;
    // Read before the next jbApplyFog, so the setter alone must already have put GL back in linear
    // mode.
    glGetIntegerv(GL_FOG_MODE, &mode);
    EXPECT_EQ(mode, GL_LINEAR);
    jbApplyFog(1);
    glGetFloatv(GL_FOG_DENSITY, &density);
    EXPECT_EQ(density, 0.125f) << "the exponential density stays stored";
    jbSetFogEnabled(0);
}

} // namespace

// material_display_test.cpp -- the default material hook against GL: caches, culling, blending and
// colour rules, texture stages with the unit limits, and the debug display modes
#include "graphicscore/internal/caps.h"
#include "graphicscore/internal/gl.h"
#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbshader.h"
#include "graphicscore/testkit/glenv_testing.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace {

using jbimpl::Gl;
using jbtest::GlCallRecorder;

// Every test draws through one context whose pointers lead into the fixture itself: ctx to entry,
// entry to tex, tex to white and blend. Editing those members is enough to change the material,
// but the hook only looks at them again when the material index differs from ctx.currentMaterial.
class MaterialTest : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        jbShaderProfile p;
        jbDefaultShaderProfile(&p);
        jbInitShaderTable(&p, nullptr, 0); // no variants: fixed-function drawing
        white.diffuse[0] = white.diffuse[1] = white.diffuse[2] = white.diffuse[3] = 1.0f;
        tex.front = &white;
        tex.blend = &blend;
        entry = {kJbEntryMaterialTexEnv, &tex};
        ctx.materialEntry = &entry;
        // Material indices here start at 0, so -1 matches none and the first Apply always sends
        // the material. Tests write it again whenever they change flags or records but keep the
        // same index.
        ctx.currentMaterial = -1;
        glGenTextures(static_cast<GLsizei>(names.size()), names.data());
    }
    void TearDown() override
    {
        glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
        // The caps and both colour overrides are library state that outlives the fixture. Tests
        // force small unit counts through SetCaps, and those would otherwise carry over into the
        // next test.
        jbimpl::ResetCaps();
        jbInitGraphicsCaps(jbtest::kSurface, jbtest::kSurface);
        jbSetAmbientOverride(0, 0, 0, 0);
        jbSetSpecularOverride(0, 0, 0, 0);
    }

    // One entry of the draw loop: the hook, then what the loop records after a drawn entry.
    void Apply(int material = 0)
    {
        // The order matters: the hook compares materialIndex with currentMaterial, so
        // currentMaterial may only take the new index after the hook has run. Written earlier,
        // every entry would look like a repeat.
        ctx.materialIndex = material;
        jbCallMaterialHook(&ctx);
        ctx.currentMaterial = material;
        ctx.currentMesh = ctx.meshIndex;
    }
    // Leaves the queried unit active, so later calls that act on the active unit must select
    // theirs first.
    static GLint Bound(int unit)
    {
        Gl().glActiveTexture(GL_TEXTURE0 + unit);
        GLint name = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        return name;
    }
    // GL returns the matrix by columns: elements 0 and 5 are the s and t scale, 12 and 13 the s
    // and t translation. The unit must be one with fixed-function state, or the query itself
    // raises a GL error.
    static std::array<float, 16> TextureMatrix(int unit)
    {
        Gl().glActiveTexture(GL_TEXTURE0 + unit);
        std::array<float, 16> m;
        glGetFloatv(GL_TEXTURE_MATRIX, m.data());
        return m;
    }
    static std::array<float, 4> MaterialColor(GLenum face, GLenum pname)
    {
        std::array<float, 4> c;
        glGetMaterialfv(face, pname, c.data());
        return c;
    }
    // The name argument is an index into names, not a GL name. The stage keeps a pointer to that
    // array element, so it stays valid as long as the fixture does.
    jbShaderTexStage ShaderStage(uint32_t flags, int name)
    {
        jbShaderTexStage s = {};
        s.flags = flags;
        s.texture = &names[static_cast<size_t>(name)];
        s.wrapS = s.wrapT = GL_REPEAT;
        return s;
    }

    std::array<GLuint, 12> names{};
    jbMaterial white = {};
    jbBlendState blend = {};
    jbTexEnvMaterial tex = {};
    jbMaterialEntry entry = {};
    jbDrawContext ctx = {};
};

// The recorder starts after the first Apply, so it sees the repeat alone, which must make no GL
// call at all.
TEST_F(MaterialTest, TheSameMaterialAgainChangesNothing)
{
    Apply(0);
    GlCallRecorder rec;
    Apply(0);
    EXPECT_TRUE(rec.Calls().empty());
    ctx.drawFlagsHigh = 0x2;
    ctx.meshIndex = 1; // shader path and another mesh: only the program set-up runs
    Apply(0);
    EXPECT_EQ(rec.Calls().size(), 3u) << "unbind: no program, no ARB targets";
    EXPECT_EQ(rec.Count("glUseProgramObjectARB"), 1);
}

TEST_F(MaterialTest, SharedBlendAndColourRecordsAreSentOnce)
{
    // Copying tex copies its pointers, so both materials share the same blend and colour records
    // while their render flags differ. That sharing is what lets the hook skip the resend.
    jbTexEnvMaterial other = tex;
    other.renderFlags = kJbRenderNoLighting;
    const jbMaterialEntry second = {kJbEntryMaterialTexEnv, &other};
    blend.flags = 0x1;
    blend.src = GL_SRC_ALPHA;
    blend.dst = GL_ONE;
    blend.equation = GL_FUNC_ADD;
    GlCallRecorder rec;
    Apply(0);
    EXPECT_EQ(rec.Count("glBlendFunc"), 1);
    EXPECT_EQ(rec.Count("glMaterialfv"), 4);
    rec.Clear();
    ctx.materialEntry = &second;
    Apply(1);
    EXPECT_EQ(rec.Count("glBlendFunc"), 0) << "same blend record";
    EXPECT_EQ(rec.Count("glMaterialfv"), 0) << "same colour record";
    EXPECT_EQ(rec.Count("glDepthMask"), 1) << "render flags differ";
    // The skipped calls must leave the first material's blending in force, so the state is read
    // back from GL as well as counted.
    GLint dst = 0;
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(dst, GL_ONE);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

TEST_F(MaterialTest, CullingTable)
{
    struct Case {
        uint32_t low, renderFlags;
        bool cull;
        GLint face;
    };
    // Low draw flags 0x60 act as a two-bit choice: 0 follows the material's own no-cull flag, 0x20
    // turns culling off, 0x40 culls front faces and 0x60 back faces. The 0x40 row sets
    // kJbRenderNoCull to show that the draw flag beats the material.
    const Case cases[] = {{0x20, 0, false, 0},
                          {0x00, kJbRenderNoCull, false, 0},
                          {0x00, 0, true, GL_BACK},
                          {0x40, kJbRenderNoCull, true, GL_FRONT},
                          {0x60, 0, true, GL_BACK}};
    for (const Case& c : cases) {
        // The index stays 0 through the loop, so without this reset the hook would skip every row
        // after the first.
        ctx.currentMaterial = -1;
        ctx.drawFlagsLow = c.low;
        tex.renderFlags = c.renderFlags;
        Apply(0);
        EXPECT_EQ(glIsEnabled(GL_CULL_FACE) == GL_TRUE, c.cull) << std::hex << c.low << " " << c.renderFlags;
        if (c.cull) {
            GLint face = 0;
            glGetIntegerv(GL_CULL_FACE_MODE, &face);
            EXPECT_EQ(face, c.face);
        }
    }
}

TEST_F(MaterialTest, RenderFlagsLightingTwoSidedAndWrites)
{
    jbMaterial back = white;
    back.diffuse[0] = 0.25f;
    tex.back = &back;
    tex.renderFlags = 0x10 | kJbRenderNoDepthWrite | 0x400;
    Apply(0);
    GLint twoSide = 0;
    glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &twoSide);
    EXPECT_EQ(twoSide, 1);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    // With a back record present each face takes its own colours: red 1.0 from white in front,
    // 0.25 from the copy behind.
    EXPECT_EQ(MaterialColor(GL_FRONT, GL_DIFFUSE)[0], 1.0f);
    EXPECT_EQ(MaterialColor(GL_BACK, GL_DIFFUSE)[0], 0.25f);
    GLboolean mask[4], depth = GL_TRUE;
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depth);
    EXPECT_EQ(depth, GL_FALSE);
    EXPECT_EQ(mask[0], GL_TRUE);
    // The mask is in red, green, blue, alpha order, so these flags leave red writable and close
    // green.
    EXPECT_EQ(mask[1], GL_FALSE);

    // A shader material with flag 0x8 is two-sided too; draw flag 0x80 turns lighting off.
    jbShaderMaterial sm = {};
    sm.renderFlags = 0x8;
    const jbMaterialEntry se = {kJbEntryMaterialShader, &sm};
    ctx.materialEntry = &se;
    ctx.currentMaterial = -1;
    // Bit 0x80 turns lighting off, and the top bit closes all four colour channels, which the OR
    // below checks in one go.
    ctx.drawFlagsLow = 0x80 | 0x80000000u;
    Apply(1);
    glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &twoSide);
    EXPECT_EQ(twoSide, 1);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_EQ(mask[0] | mask[1] | mask[2] | mask[3], GL_FALSE);
}

TEST_F(MaterialTest, ColourOverridesAndLimits)
{
    white.ambient[0] = 0.25f;
    white.ambient[3] = 0.3f;
    white.specular[0] = white.specular[1] = white.specular[2] = 0.5f;
    white.specular[3] = 1.0f;
    white.flags = 0x2;
    white.specularLevel = 2.0f;
    white.shininess = 200.0f;
    // The last argument is the shininess limit: the material asks for 200 and GL must receive 128.
    jbimpl::SetCaps(16, 8, 128.0f);

    jbSetAmbientOverride(1, 0.5f, 0.5f, 0.5f);
    ctx.drawFlagsLow = 0x200000;
    Apply(0);
    // Override mode 1 replaces the material's ambient outright, alpha included: 0.3 becomes 1.0.
    EXPECT_EQ(MaterialColor(GL_FRONT, GL_AMBIENT), (std::array<float, 4>{0.5f, 0.5f, 0.5f, 1.0f}));
    // Specular 0.5 times level 2.0 gives 1.0 in each colour channel.
    EXPECT_EQ(MaterialColor(GL_FRONT, GL_SPECULAR), (std::array<float, 4>{1, 1, 1, 1})) << "scaled by the level";
    float shininess = 0;
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    EXPECT_EQ(shininess, 128.0f);

    jbSetAmbientOverride(2, 0.5f, 0.5f, 0.5f);
    // Changing an override does not change the material index, so the reset is needed for the new
    // mode to reach GL.
    ctx.currentMaterial = -1;
    Apply(0);
    // Mode 2 adds to the material's colour and keeps its alpha: red 0.25 + 0.5 = 0.75, green and
    // blue 0 + 0.5, alpha still 0.3.
    EXPECT_EQ(MaterialColor(GL_FRONT, GL_AMBIENT), (std::array<float, 4>{0.75f, 0.5f, 0.5f, 0.3f}));

    jbSetSpecularOverride(1, 0.2f, 0.2f, 0.2f);
    // Both the specular override and the bit that removes specular are set; removal wins and
    // leaves black with alpha 1.
    ctx.drawFlagsLow = 0x400 | 0x400000;
    ctx.currentMaterial = -1;
    Apply(0);
    EXPECT_EQ(MaterialColor(GL_FRONT, GL_SPECULAR), (std::array<float, 4>{0, 0, 0, 1})) << "no specular wins";
}

TEST_F(MaterialTest, UnitsRunOutForStagesThenShadowsThenExtras)
{
    jbimpl::SetCaps(4, 4, 128.0f);
    jbMatrix shadowMatrix;
    jbMakeScaleMatrix(&shadowMatrix, 3, 3, 3);
    jbSetShadowTexture(0, names[8], &shadowMatrix, 0, 0, 0);
    jbSetShadowTexture(1, names[9], &shadowMatrix, 0, 0, 0);
    jbSetExtraTexture(0, names[10]);
    std::vector<jbShaderTexStage> stages;
    for (int i = 0; i < 4; ++i) {
        stages.push_back(ShaderStage(0x2, i));
    }
    jbShaderMaterial sm = {};
    // The pointer is taken once all stages have been added, because a later push_back could move
    // the vector's storage.
    sm.stages = stages.data();
    const jbMaterialEntry se = {kJbEntryMaterialShader, &sm};
    ctx.materialEntry = &se;
    ctx.drawFlagsLow = 2u << 29;
    ctx.drawFlagsHigh = 0x4000000;

    struct Case {
        int stages;
        GLuint unit3;
    };
    // Four units are filled in order by stages, shadows, then the extra texture. With 2 stages on
    // units 0 and 1 the shadows take 2 and 3, so unit 3 holds names[9]; with 1 stage the shadows
    // take 1 and 2 and the extra texture gets unit 3.
    const Case cases[] = {{4, names[3]}, {3, names[8]}, {2, names[9]}, {1, names[10]}};
    for (const Case& c : cases) {
        // Unbinding every unit first keeps a binding left by the previous case from passing as
        // this one's result.
        for (int u = 0; u < 4; ++u) {
            Gl().glActiveTexture(GL_TEXTURE0 + u);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        sm.stageCount = c.stages;
        ctx.currentMaterial = -1;
        Apply(0);
        EXPECT_EQ(Bound(3), static_cast<GLint>(c.unit3)) << c.stages << " stages";
        EXPECT_EQ(Bound(0), static_cast<GLint>(names[0]));
    }
    // These checks read the state the last case left behind, the one with a single stage.
    EXPECT_EQ(Bound(1), static_cast<GLint>(names[8])) << "one stage: shadows on units 1 and 2";
    EXPECT_EQ(TextureMatrix(1)[0], 3.0f) << "a shadow loads its matrix";
}

TEST_F(MaterialTest, UnitsPastTheFixedFunctionOnesAreBoundForShadersOnly)
{
    // Mesa: 32 image units, 8 with fixed-function state.
    ASSERT_GT(jbGetTextureUnitCount(), 10);
    // An assertion that stops the test, since the checks below only make sense when units 8 and 9
    // exist and lack fixed-function state.
    ASSERT_EQ(jbGetFixedTextureUnitCount(), 8);
    std::vector<jbShaderTexStage> stages;
    for (int i = 0; i < 10; ++i) {
        stages.push_back(ShaderStage(0x2, i));
        // The offset gives every stage a texture matrix that is not the identity, so a hook that
        // tried to load one on unit 8 or 9 would raise a GL error.
        stages.back().offset[1] = 0.5f;
    }
    jbShaderMaterial sm = {};
    sm.stageCount = 10;
    sm.stages = stages.data();
    const jbMaterialEntry se = {kJbEntryMaterialShader, &sm};
    ctx.materialEntry = &se;
    Apply(0);
    EXPECT_EQ(jbtest::TakeGlError(), 0u) << "no fixed-function call on units 8 and 9";
    EXPECT_EQ(Bound(9), static_cast<GLint>(names[9]));
    EXPECT_EQ(TextureMatrix(7)[13], 0.5f);
}

TEST_F(MaterialTest, StageRules)
{
    // Draw flags high 0x400 removes kind 0x1: a plain sphere-map stage goes, 0x10001 stays.
    jbTexEnvStage env[2] = {};
    env[0].flags = 0x1;
    env[0].texture = &names[0];
    env[0].envMode = GL_MODULATE;
    env[1].flags = 0x10001;
    env[1].texture = &names[1];
    env[1].envMode = GL_ADD;
    env[1].scale[0] = env[1].scale[1] = 2.0f;
    env[1].wrapS = env[1].wrapT = GL_CLAMP_TO_EDGE;
    tex.stageCount = 2;
    tex.stages = env;
    ctx.drawFlagsHigh = 0x400;
    Apply(0);
    // The removed stage leaves no gap: the survivor, second in the array, moves down to unit 0.
    EXPECT_EQ(Bound(0), static_cast<GLint>(names[1]));
    GLint mode = 0;
    Gl().glActiveTexture(GL_TEXTURE0);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_ADD);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_S)) << "sphere map";
    const std::array<float, 16> m = TextureMatrix(0);
    EXPECT_EQ(m[0], 2.0f);
    // The flip (v to 1 - v) applies to the coordinates first, then the stage's scale.
    EXPECT_EQ(m[5], -2.0f);
    // Worked through: 2 * (1 - v) = 2 - 2v, hence scale -2 and translation 2.
    EXPECT_EQ(m[13], 2.0f);

    // A dual-paraboloid stage keeps the identity; with offset overrides a stage without one kind
    // bit gets no translation; a LOD record with maximum level 1000 leaves the texture's alone.
    glBindTexture(GL_TEXTURE_2D, names[2]);
    // Set on the texture object itself, to a value that a LOD record applied in full would
    // overwrite.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 7);
    const jbTexLod lod = {0, 1000, -100, 100, 0};
    // Flags 0x6 carry two kind bits at once, so jbTexKindIndex gives -1 and no kind's offset
    // override can be chosen.
    jbShaderTexStage stages[2] = {ShaderStage(0x400, 2), ShaderStage(0x6, 3)};
    for (jbShaderTexStage& s : stages) {
        s.offset[0] = 0.5f;
        s.scale[0] = 3.0f;
        s.flags |= 0x20000000;
        s.matrixMode = -1;
    }
    stages[0].lod = &lod;
    jbShaderMaterial sm = {};
    sm.stageCount = 2;
    sm.stages = stages;
    const jbMaterialEntry se = {kJbEntryMaterialShader, &sm};
    ctx.materialEntry = &se;
    ctx.drawFlagsHigh = 0;
    ctx.drawFlagsLow = 0x10000000;
    ctx.currentMaterial = -1;
    Apply(0);
    const std::array<float, 16> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The stage's offset 0.5 and scale 3 must both be ignored here.
    EXPECT_EQ(TextureMatrix(0), identity);
    const std::array<float, 16> unit1 = TextureMatrix(1);
    EXPECT_EQ(unit1[12], 0.0f) << "no translation without a kind index";
    // Only the translation is dropped; the stage's own scale still applies.
    EXPECT_EQ(unit1[0], 3.0f);
    Gl().glActiveTexture(GL_TEXTURE0);
    GLint maxLevel = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    EXPECT_EQ(maxLevel, 7);
}

TEST_F(MaterialTest, DebugModesReplaceTheMaterial)
{
    jbTexEnvStage env[3] = {};
    tex.stageCount = 3;
    tex.stages = env;
    // This mode colours by the number of texture stages, so the zeroed stages serve only to be
    // counted.
    ctx.drawFlagsLow = 0x2000;
    Apply(0);
    float c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    EXPECT_EQ(c[0], 0.0f);
    EXPECT_EQ(c[1], 1.0f) << "three stages: green";
    EXPECT_EQ(c[2], 0.0f);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE)) << "culling by the material";

    ctx.drawFlagsLow = 0x5000 | 0x20;
    // Each Apply in this test uses an index different from the one before (0, 7, 0), so no reset
    // of currentMaterial is needed.
    Apply(7);
    // The colour is random but repeatable: seeding with the material index times this factor and
    // drawing once gives the same red that the hook computed. The unsigned product may wrap
    // without harm.
    std::srand(7u * 0x3AD3C18Fu);
    const float r = static_cast<float>(std::rand()) * 4.656613e-10f;
    glGetFloatv(GL_CURRENT_COLOR, c);
    // The tolerance is one step of an 8-bit colour channel.
    EXPECT_NEAR(c[0], r, 1.0 / 255);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));

    // This mode tests depth with GL_LEQUAL and turns culling off, although the material itself
    // would cull back faces.
    ctx.drawFlagsLow = 0x100;
    Apply(0);
    GLint func = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &func);
    EXPECT_EQ(func, GL_LEQUAL);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
}

} // namespace

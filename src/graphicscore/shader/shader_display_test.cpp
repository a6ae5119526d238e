// shader_display_test.cpp -- shader variants built for real: GLSL compiles on Mesa with the switch
// preamble, the fallback to a reduced variant, per-draw binding with its uploads, and the
// precompiled path through the stand-in cgc and ARB programs
#include "graphicscore/internal/gl.h"
#include "graphicscore/jbdebugcolor.h"
#include "graphicscore/jblight.h"
#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbshader.h"
#include "graphicscore/testkit/expect_testing.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "graphicscore/testkit/model_testing.h"
#include "host/runner.h"
#include "testing/paths_testing.h"
#include "testing/testing.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <GL/glx.h>

namespace {

using jbimpl::Gl;
using jbtest::GlCallRecorder;
using jbtest::ReadPixel;
using jbtest::Rgba;

// The standard shader of the tests: each switch shows in one colour channel, and two switches
// make the compile fail so that the fallback runs.
const char kVertex[] = R"(
varying vec4 colour;
#if JBGLD_OPT_VERTEX_BLEND > 0
uniform mat4 jbgluPositionMatrix[2];
uniform mat3 jbgluNormalMatrix[2];
#endif
void main()
{
#if JBGLD_OPT_VERTEX_BLEND > 0
    gl_Position = gl_ModelViewProjectionMatrix * (jbgluPositionMatrix[0] * gl_Vertex);
    // Keeps the normal matrices in the program without moving anything visibly.
    gl_Position.z += 1e-20 * (jbgluNormalMatrix[0] * gl_Normal).z;
#else
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
#endif
    colour = gl_Color;
}
)";

// Red shows lighting, or half the number of parallel lights when these are done per fragment.
// Green shows the base texture's level, blue the add level or, without an add texture, z of user
// uniform 1. A fragment point light or an opacity texture reaches the line that is not GLSL. No
// texture is sampled, so the tests can do without real ones.
const char kFragment[] = R"(
varying vec4 colour;
uniform float jbgluTexBaseAlpha;
uniform float jbgluTexAddLevel;
uniform int jbgluNumParallelLight;
uniform vec4 jbgluUserUniform[JBGLD_PROF_MAX_USER_UNIFORM];
void main()
{
    vec4 c = vec4(0.0, 0.0, 0.0, 1.0);
#if JBGLD_OPT_LIGHTING
    c.r = 1.0;
#endif
#if JBGLD_OPT_NUM_FRAG_PARALLEL_LIGHT > 0
    c.r = float(jbgluNumParallelLight) * 0.5;
#endif
#if JBGLD_OPT_TEX_BASE >= 0
    c.g = jbgluTexBaseAlpha;
#endif
#if JBGLD_OPT_TEX_ADD >= 0
    c.b = jbgluTexAddLevel;
#else
    c.b = jbgluUserUniform[1].z;
#endif
#if JBGLD_OPT_NUM_FRAG_POINT_LIGHT > 0 || JBGLD_OPT_TEX_OPACITY >= 0
    this variant does not compile;
#endif
    gl_FragColor = c;
}
)";

// Rounds to the nearest 8-bit value: 0.5 gives 128 and 0.25 gives 64.
int Channel(float v) { return static_cast<int>(v * 255.0f + 0.5f); }

// Gives each test a fresh table with room for 64 variants and the two sources above. The table and
// source memory belong to the fixture's vectors, which must not be resized while the library uses
// them.
class ShaderTest : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        jbShaderProfile p;
        // Defaults first, then the values the tests rely on: one parallel light as the limit, and
        // two user uniforms because the fragment source reads element 1.
        jbDefaultShaderProfile(&p);
        p.maxParallelLight = 1;
        p.maxPointLight = 1;
        p.maxUserUniform = 2;
        block.assign(static_cast<size_t>(jbShaderTableMemorySize(64)), 0);
        jbInitShaderTable(&p, block.data(), 64);
        // Keeps a bind with an unknown key from adding entries, so the pending counts hold only
        // what a test asks for. The test of automatic requests turns it back on.
        jbSetShaderAutoRequest(0);
        const int32_t v = static_cast<int32_t>(std::strlen(kVertex)), f = static_cast<int32_t>(std::strlen(kFragment));
        sources.assign(static_cast<size_t>(jbShaderSourceBufferSize(v, f)), 0);
        jbSetShaderSources(sources.data(), kVertex, kFragment, v, f);
    }
    void TearDown() override
    {
        // The programs go first, while the table that names them still exists; only then is the
        // table detached from the fixture's memory. The build mode, material hook and uniforms are
        // global and would otherwise leak into the next test.
        jbDeleteShaderPrograms();
        jbClearShaderSources();
        jbSetShaderBuildAtFirstUse(0);
        jbInitShaderTable(jbGetShaderProfile(), nullptr, 0);
        jbSetMaterialHook(nullptr);
        for (int i = 0; i < 2; ++i) {
            jbSetUserUniform(i, 0, 0, 0, 0);
        }
    }
    // With null texts the compile uses the sources stored in SetUp.
    void CompileAll() { jbCompilePendingShaders(nullptr, nullptr, 0, nullptr, 0); }
    // A variant that is still pending or could not be built is not found, so this is false for
    // both.
    static bool Compiled(const jbShaderOptions& o)
    {
        const jbShaderKey k = jbMakeShaderKey(&o);
        return jbFindShaderKey(k.w[0], k.w[1], k.w[2], k.w[3]) != nullptr;
    }
    // Looks up by the four key words made from the options. In the first-use mode this lookup
    // counts as a use and may itself build the program.
    static const jbShaderEntry* Find(const jbShaderOptions& o)
    {
        const jbShaderKey k = jbMakeShaderKey(&o);
        return jbFindShaderKey(k.w[0], k.w[1], k.w[2], k.w[3]);
    }
    static float UniformF(const jbShaderEntry* e, const char* name)
    {
        // Reads the value back from GL. If the program has no such uniform, the query fails and
        // leaves -1, which no test expects.
        float v = -1;
        glGetUniformfv(e->program, glGetUniformLocation(e->program, name), &v);
        return v;
    }

    std::vector<char> block, sources;
};

TEST_F(ShaderTest, GlslVariantsCompileAndAFailedOneBorrowsAReducedProgram)
{
    jbShaderOptions broken = {};
    // Lighting alone compiles, but the fragment point light hits the broken line. Dropping shadows
    // and fragment lights leaves the options of reduced below, which was never requested and must
    // appear on its own.
    broken.lighting = 1;
    broken.numShadow = 2;
    broken.numFragPointLight = 1;
    jbRequestShader(&broken);
    jbtest::MessageCapture log;
    CompileAll();
    EXPECT_EQ(jbPendingShaderCount(), 0);
    jbShaderOptions reduced = {};
    reduced.lighting = 1;
    const jbShaderEntry* e = Find(broken);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(Find(reduced), nullptr);
    // The borrowing entry counts as an ordinary linked GLSL variant, and its key remains the one
    // that was asked for.
    EXPECT_EQ(e->kind, 1);
    EXPECT_EQ(e->program, Find(reduced)->program) << "shares the program of the variant without shadows and lights";
    EXPECT_TRUE(log.Contains("fragment shader failed")) << "the GL information log is kept";
    // The vertex text is only available during a build, so nothing may be left of it afterwards.
    EXPECT_EQ(jbGetCompilingVertexText(), nullptr);
    // The driver's compiled stages go once the program is linked (the draw tests draw with it).
    GLhandleARB stages[2] = {0, 0};
    // Starts at -1 so that a failed query cannot pass for zero attached stages.
    GLsizei attached = -1;
    Gl().glGetAttachedObjectsARB(Find(reduced)->program, 2, &attached, stages);
    EXPECT_EQ(attached, 0);

    // The table stays sorted for the binary search.
    int32_t compiled = 0, total = 0;
    // Entries below the compiled count are the built ones, the range the key search relies on.
    jbGetShaderCounts(&compiled, &total);
    for (int i = 1; i < compiled; ++i) {
        jbShaderKey a, b;
        std::memcpy(a.w, jbGetShaderEntry(i - 1)->key, 16);
        std::memcpy(b.w, jbGetShaderEntry(i)->key, 16);
        // Strictly less, so this also rules out two entries with the same key.
        EXPECT_LT(jbCompareShaderKeys(&a, &b), 0);
    }

    // Programs shared by two entries are deleted once.
    jbDeleteShaderPrograms();
    // Deleting the shared program a second time would raise a GL error, which this would catch.
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
    // The entries stay in the table without their programs and count as pending again, so they can
    // be rebuilt.
    EXPECT_EQ(jbPendingShaderCount(), total);
}

TEST_F(ShaderTest, AVariantWithNothingToBorrowDoesNotStopTheOthers)
{
    jbShaderOptions hopeless = {}, later = {};
    hopeless.texOpacity = 1; // fails, and has neither shadows nor fragment lights to drop
    later.texAdd = 1;
    // The add texture is the only one with coordinates, so it reads slot 0. The value also makes
    // the key differ from a plain add variant.
    later.texcoord[0] = 1;
    jbRequestShader(&hopeless);
    jbRequestShader(&later);
    jbtest::MessageCapture log;
    // One at a time, as the game does per frame: the first six are the built-ins.
    for (int i = 0; i < 6; ++i) {
        jbCompileNextPendingShader(nullptr, nullptr, 0, nullptr, 0);
    }
    // The built-ins are done, leaving hopeless and later in the order they were requested.
    EXPECT_EQ(jbPendingShaderCount(), 2);
    EXPECT_EQ(jbCompileNextPendingShader(nullptr, nullptr, 0, nullptr, 0), -2) << "reported to the caller";
    EXPECT_FALSE(Compiled(hopeless));
    EXPECT_TRUE(log.Contains("nothing to fall back to"));
    const GLuint failed = jbGetFailedFragmentShader();
    ASSERT_NE(failed, 0u) << "kept for the caller's report";
    EXPECT_EQ(jbGetFailedVertexShader(), 0u);
    GLint length = 0;
    // GL counts the terminating zero in this length, so more than 1 means there is real text.
    Gl().glGetObjectParameterivARB(failed, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
    EXPECT_GT(length, 1) << "its information log can still be read";
    // The failed variant is passed over instead of tried again, otherwise it would block
    // everything requested after it.
    EXPECT_EQ(jbCompileNextPendingShader(nullptr, nullptr, 0, nullptr, 0), 0);
    EXPECT_EQ(jbGetFailedFragmentShader(), 0u) << "gone with the next build";
    EXPECT_TRUE(Compiled(later)) << "built although an earlier variant cannot be";
    jbShaderOptions next;
    EXPECT_EQ(jbGetNextPendingShader(&next), 1);
    EXPECT_EQ(next.texOpacity, 1) << "still pending";

    // Texts given to the compile instead of stored sources work the same.
    jbClearShaderSources();
    jbShaderOptions more = {};
    more.texBase = 1;
    more.texAdd = 1;
    jbRequestShader(&more);
    // The texts are the same as in SetUp, so the size worked out there fits here too.
    std::vector<char> buffer(sources.size());
    jbCompilePendingShaders(buffer.data(), kVertex, static_cast<int32_t>(std::strlen(kVertex)), kFragment,
                            static_cast<int32_t>(std::strlen(kFragment)));
    EXPECT_TRUE(Compiled(more));
    // Only the opacity variant is left; the new one was built from the texts passed in.
    EXPECT_EQ(jbPendingShaderCount(), 1);
}

// Adds a material with one base texture stage and a quad to draw it on. The material points at the
// fixture's own stages and texture name, so tests can change these in place before a bind.
class ShaderDrawTest : public ShaderTest {
protected:
    void SetUp() override
    {
        ShaderTest::SetUp();
        stages[0] = {};
        // Flag 0x2 marks the stage as the base texture and has to agree with stageKinds below. The
        // level 0.5 is what the shader shows in green.
        stages[0].flags = 0x2;
        stages[0].level = 0.5f;
        stages[0].texture = &noTexture;
        stages[0].wrapS = stages[0].wrapT = GL_REPEAT;
        material.renderFlags = kJbRenderNoCull;
        material.stageKinds = 0x2;
        material.stageCount = 1;
        material.stages = stages;
    }
    // A lit, textured quad over the whole surface drawn with shader programs on.
    jbModel* Quad(uint32_t groupFlags = 0x101)
    {
        const float white[4] = {1, 1, 1, 1};
        const int q = t.AddQuad(-1, -1, 1, 1, white);
        t.AddEntry(t.AddGroup(groupFlags), 0, 0, t.AddMaterial(kJbEntryMaterialShader, &material), q, q);
        return t.Build(1, 2);
    }
    jbDrawContext Context(const jbMaterialEntry* entry, int32_t index, uint32_t low = 0)
    {
        jbDrawContext ctx = {};
        ctx.materialEntry = entry;
        ctx.materialIndex = index;
        // No material has index -1, so the first bind cannot be taken for a repeat of the current
        // one.
        ctx.currentMaterial = -1;
        ctx.drawFlagsLow = low;
        // The same high flags as in the shader requests and draws of these tests. They go into
        // choosing the variant, so a different value could select one that was never built.
        ctx.drawFlagsHigh = 0x2;
        return ctx;
    }

    // Draws the quad with the lighting variant and user uniform 1 at 0.25: its colour says so.
    void DrawWithLightingVariant(jbModel* model)
    {
        // Blue comes from this uniform because the material has no add texture.
        jbSetUserUniform(1, 0, 0, 0.25f, 0);
        jbMatrix id;
        jbIdentityMatrix(&id);
        jbDrawModelMeshesStatic(model, &id, nullptr, 0x101, 0, 0x2);
        const Rgba px = ReadPixel(16, 16);
        EXPECT_EQ(px.r, 255) << "lighting variant " << px;
        EXPECT_EQ(px.g, Channel(0.5f)) << "base alpha from the stage level " << px;
        EXPECT_EQ(px.b, Channel(0.25f)) << "user uniform 1 " << px;
    }

    const uint32_t noTexture = 0;
    jbShaderTexStage stages[3] = {};
    jbShaderMaterial material = {};
    jbtest::DrawModel t;
};

TEST_F(ShaderDrawTest, TheSelectedVariantDrawsWithItsUniforms)
{
    jbModel* model = Quad();
    // The request derives the variants from the model's materials and the draw flags, so the flags
    // here must match those of the draw.
    ASSERT_GE(jbRequestModelShaders(model, 0, 0x2), 0);
    CompileAll();
    jbSetUserUniform(256, 1, 1, 1, 1); // outside the table: ignored
    DrawWithLightingVariant(model);

    // The same material and key again: nothing to bind or upload.
    jbMaterialEntry entry = {kJbEntryMaterialShader, &material};
    jbDrawContext ctx = Context(&entry, 0);
    jbBindMaterialShader(&ctx);
    // With currentMaterial equal to materialIndex the second bind has nothing to do. The test sets
    // it by hand, as the bind does not.
    ctx.currentMaterial = 0;
    {
        GlCallRecorder rec;
        jbBindMaterialShader(&ctx);
        EXPECT_TRUE(rec.Calls().empty());
        // Another material with the same key: only the stage levels.
        ctx.materialIndex = 1;
        jbBindMaterialShader(&ctx);
        // One call because the material has one stage with a level. The program stays bound, since
        // the key did not change.
        EXPECT_EQ(rec.Calls(), (std::vector<std::string>{"glUniform1fARB"}));
    }
}

TEST_F(ShaderDrawTest, VariantsBuiltAtFirstUseDrawAsThoseBuiltBefore)
{
    // Must be set before CompileAll, which then only marks the entries as ready instead of
    // compiling them.
    jbSetShaderBuildAtFirstUse(1);
    jbModel* model = Quad();
    ASSERT_GE(jbRequestModelShaders(model, 0, 0x2), 0);
    jbShaderOptions broken = {}, hopeless = {};
    broken.lighting = 1;
    broken.numShadow = 2;
    broken.numFragPointLight = 1;
    hopeless.texOpacity = 1;
    jbRequestShader(&broken);
    jbRequestShader(&hopeless);
    CompileAll();
    int32_t compiled = 0, total = 0;
    jbGetShaderCounts(&compiled, &total);
    // Even the two variants that cannot compile count as built here, since nothing has been tried
    // yet.
    EXPECT_EQ(compiled, total) << "every variant counts as built";
    for (int32_t i = 0; i < compiled; ++i) {
        EXPECT_EQ(jbGetShaderEntry(i)->kind, kJbShaderAtFirstUse) << "entry " << i;
        EXPECT_EQ(jbGetShaderEntry(i)->program, 0u) << "no program linked before its first use";
    }

    // The first draw builds the variant it selects: the picture of a variant built before.
    DrawWithLightingVariant(model);
    int32_t built = 0;
    for (int32_t i = 0; i < compiled; ++i) {
        // Reading entries by index does not build them, unlike a lookup by key, so the count shows
        // only what the draw did.
        built += jbGetShaderEntry(i)->kind == 1 ? 1 : 0;
    }
    EXPECT_EQ(built, 1) << "only the variant drawn with";

    // A failure shows at the first use: it borrows the reduced variant (built then too), or, with
    // nothing to borrow, is not found, as a variant left pending.
    jbtest::MessageCapture log;
    // Not requested and not yet built: the failed lookup of broken has to create it in order to
    // borrow its program.
    jbShaderOptions reduced = {};
    reduced.lighting = 1;
    const jbShaderEntry* e = Find(broken);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, 1);
    ASSERT_NE(Find(reduced), nullptr);
    EXPECT_NE(e->program, 0u);
    EXPECT_EQ(e->program, Find(reduced)->program);
    EXPECT_TRUE(log.Contains("fragment shader failed"));
    EXPECT_EQ(Find(hopeless), nullptr);
    EXPECT_TRUE(log.Contains("nothing to fall back to"));
    EXPECT_EQ(jbGetCompilingVertexText(), nullptr);
    // Also covers a table with mixed entries: linked programs, one shared by two keys, and
    // variants never used.
    jbDeleteShaderPrograms();
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

TEST_F(ShaderDrawTest, FragmentLightsFollowTheLightsOnAndTheProfile)
{
    jbShaderOptions wanted = {};
    wanted.lighting = 1;
    // One light is on and the profile allows one, so the bind must arrive at this count although
    // it is asked for three.
    wanted.numFragParallelLight = 1;
    wanted.texBase = 1;
    jbRequestShader(&wanted);
    CompileAll();
    jbInitLights();
    jbSetLightKind(0, JB_LIGHT_PARALLEL);
    jbEnableLight(0, 1);
    jbSetLightViewMatrix(nullptr);
    jbApplyLights();
    jbMaterialEntry entry = {kJbEntryMaterialShader, &material};
    jbDrawContext ctx = Context(&entry, 0, 3u << 16); // asks for three fragment parallel lights
    jbBindMaterialShader(&ctx);
    const jbShaderEntry* current = jbGetCurrentShaderEntry();
    // Compares entries, so the count in the key is checked first; the uniform below then shows
    // what the shader itself received.
    ASSERT_EQ(current, Find(wanted));
    GLint n = -1;
    glGetUniformiv(current->program, glGetUniformLocation(current->program, "jbgluNumParallelLight"), &n);
    EXPECT_EQ(n, 1);
}

TEST_F(ShaderDrawTest, StageLevelsFollowTheCanonicalKindOrder)
{
    stages[0].flags = 0x1; // normal map: no level
    // The level 0.9 must not turn up in any uniform. If the normal map were counted among the
    // levels, the base would read 0.9 instead of 0.25.
    stages[0].level = 0.9f;
    stages[1] = stages[0];
    stages[1].flags = 0x2;
    stages[1].level = 0.25f;
    stages[2] = stages[0];
    stages[2].flags = 0x20;
    stages[2].level = 0.75f;
    // The three stage flags together: 0x1, 0x2 and 0x20 make 0x23.
    material.stageKinds = 0x23;
    material.stageCount = 3;
    jbMaterialEntry entry = {kJbEntryMaterialShader, &material};
    jbShaderOptions o;
    // Made from the same material and flags that Context passes to the bind, so both lead to the
    // same key.
    jbShaderOptionsFromMaterial(&o, &entry, nullptr, 0, 0x2);
    jbRequestShader(&o);
    CompileAll();
    jbDrawContext ctx = Context(&entry, 0);
    jbBindMaterialShader(&ctx);
    const jbShaderEntry* e = jbGetCurrentShaderEntry();
    ASSERT_EQ(e, Find(o));
    // 0.25 and 0.75 are exact in binary, so comparing for equality is sound.
    EXPECT_EQ(UniformF(e, "jbgluTexBaseAlpha"), 0.25f);
    EXPECT_EQ(UniformF(e, "jbgluTexAddLevel"), 0.75f);
}

TEST_F(ShaderDrawTest, UnbuiltKeysFallBackToTheDefaultAndAreRequestedOnce)
{
    CompileAll();
    jbSetShaderAutoRequest(1);
    jbMaterialEntry entry = {kJbEntryMaterialShader, &material};
    material.renderFlags |= kJbRenderNoLighting;
    stages[0].flags = 0x10; // modulate: not built
    jbDrawContext ctx = Context(&entry, 0);
    // Taken after CompileAll, so the built-in variants are already counted and only the automatic
    // request can raise it.
    const int32_t before = jbShaderEntryCount();
    jbBindMaterialShader(&ctx);
    EXPECT_EQ(jbShaderEntryCount(), before + 1);
    jbShaderOptions none = {};
    // All-zero options are the key of the default variant, which is drawn with until the requested
    // one is built.
    EXPECT_EQ(jbGetCurrentShaderEntry(), Find(none)) << "the default variant";
    jbBindMaterialShader(&ctx);
    // The second bind finds the key already pending and adds no duplicate.
    EXPECT_EQ(jbShaderEntryCount(), before + 1);

    // The key colour of the debug mode: black for the unbuilt key, its hash once built.
    ctx.model = nullptr;
    jbShowShaderKeyColour(&ctx);
    float c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    EXPECT_EQ(c[0] + c[1] + c[2], 0.0f);
    // Builds the variant the bind requested, so the same context now finds its own key.
    CompileAll();
    jbShaderOptions o;
    jbShaderOptionsFromMaterial(&o, &entry, nullptr, 0, 0x2);
    const jbShaderKey k = jbMakeShaderKey(&o);
    // Works out the expected colour directly from the four key words and reads it back from GL, so
    // both sides pass through the same conversion.
    jbDebugColorFromInts(4, k.w);
    float want[4];
    glGetFloatv(GL_CURRENT_COLOR, want);
    // Back to black, so that the colour read next can only come from the call under test.
    jbSetColor4f(0, 0, 0, 1);
    jbShowShaderKeyColour(&ctx);
    glGetFloatv(GL_CURRENT_COLOR, c);
    EXPECT_EQ(c[0], want[0]);
    EXPECT_EQ(c[2], want[2]);
}

TEST_F(ShaderDrawTest, PaletteMatricesMoveSkinnedVertices)
{
    // A skinned quad over the left half; palette slot 0 names skin matrix 1, which moves it right.
    material.renderFlags |= kJbRenderNoLighting;
    // Without stages and lighting, red and green stay 0 and only the blue user uniform shows.
    material.stageCount = 0;
    material.stageKinds = 0;
    const float white[4] = {1, 1, 1, 1};
    const int q = t.AddQuad(-1, -1, 0, 1, white);
    jbtest::QuadMesh& quad = t.quads[0];
    // The blend indices (all 0) take the place of the colours in the mesh's data block.
    std::memset(&quad.data[12], 0, 4);
    // One byte per corner, all zero, so each vertex uses palette slot 0, the only slot the test's
    // vertex shader reads.
    quad.streams[1] = {kJbStreamIndices, 1, GL_UNSIGNED_BYTE, 1, jbtest::QuadMesh::Address(&quad.data[12])};
    quad.mesh.flags = kJbStreamPosition | kJbStreamIndices;
    // The vertex index goes through the palette: index 0 gives slot 0, and slot 0 names skin[1].
    // Using the index directly would pick the identity in skin[0] and leave the quad on the left.
    quad.palette[0] = 1;
    quad.mesh.paletteCount = 1;
    quad.mesh.palette = quad.palette;
    t.AddEntry(t.AddGroup(0x201), 0, 0, t.AddMaterial(kJbEntryMaterialShader, &material), q, q);
    jbModel* model = t.Build(1, 2);
    ASSERT_EQ(jbCheckModel(model), 0);
    ASSERT_GE(jbRequestModelShaders(model, 0, 0x2), 0);
    CompileAll();
    jbSetUserUniform(1, 0, 0, 1, 0); // the unlit variant shows it in blue
    jbMatrix skin[2];
    jbIdentityMatrix(&skin[0]);
    jbMakeTranslationMatrix(&skin[1], 1, 0, 0);
    jbDrawModelMeshes(model, skin, nullptr, 0x201, 0, 0x2);
    // The translation by 1 takes x from -1..0 to 0..1, so the left pixel shows the background and
    // the right one the quad.
    EXPECT_EQ(ReadPixel(8, 16), (Rgba{0, 0, 0, 255})) << "nothing left";
    EXPECT_EQ(ReadPixel(24, 16), (Rgba{0, 0, 255, 255})) << "moved right by the palette matrix";
    const jbShaderEntry* e = jbGetCurrentShaderEntry();
    ASSERT_NE(e, nullptr);
    float m[16];
    glGetUniformfv(e->program, glGetUniformLocation(e->program, "jbgluPositionMatrix[0]"), m);
    // Element 12 of a column-major matrix is the x translation.
    EXPECT_EQ(m[12], 1.0f);

    // A palette matrix whose 3x3 part is singular uploads an all-zero normal matrix.
    jbMakeScaleMatrix(&skin[1], 0, 1, 1);
    // Writes to the program still bound from the draw. Scaling x by 0 leaves no inverse to build a
    // normal matrix from, and the zeros show that no infinities reach the shader.
    jbUploadMatrixPalette(skin, quad.palette, 1);
    float n[9];
    glGetUniformfv(e->program, glGetUniformLocation(e->program, "jbgluNormalMatrix[0]"), n);
    for (float v : n) {
        EXPECT_EQ(v, 0.0f);
    }
    // A normal matrix is the inverse transpose, so the scales 2 and 4 come back as 0.5 and 0.25 on
    // the diagonal. Powers of two keep the results exact.
    jbMakeScaleMatrix(&skin[1], 2, 4, 8);
    jbUploadMatrixPalette(skin, quad.palette, 1);
    glGetUniformfv(e->program, glGetUniformLocation(e->program, "jbgluNormalMatrix[0]"), n);
    EXPECT_EQ(n[0], 0.5f);
    EXPECT_EQ(n[4], 0.25f);
}

TEST_F(ShaderTest, BuiltinVariantsAndNoVariantsAtAll)
{
    CompileAll();
    // The screen shader is one of the built-ins, found here without any request, and its base
    // level is uploaded as 1.
    jbBindScreenShader();
    jbShaderOptions screen = {};
    screen.texBase = 1;
    ASSERT_EQ(jbGetCurrentShaderEntry(), Find(screen));
    EXPECT_EQ(UniformF(jbGetCurrentShaderEntry(), "jbgluTexBaseAlpha"), 1.0f);
    // The third argument decides the coordinate slot: 1 selects the key with texcoord[0] at -1,
    // while 0, used in the precompiled test, leaves it at 0.
    jbBindSimpleShader(1, 1, 1);
    jbShaderOptions simple = screen;
    simple.lighting = 1;
    simple.texcoord[0] = -1;
    EXPECT_EQ(jbGetCurrentShaderEntry(), Find(simple));
    jbBindDefaultShader();
    GLint program = 0;
    // Asks GL itself rather than the library, so a bind that only updated the library's record
    // would fail here.
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(static_cast<GLuint>(program), Find(jbShaderOptions{})->program);

    jbDeleteShaderPrograms();
    jbBindDefaultShader();
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0) << "no variants: the fixed-function pipeline";
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_PROGRAM_ARB));
}

// ---- the precompiled path: cgc (our stand-in) through the command runner, ARB programs ----

const char kArbVertex[] = "!!ARBvp1.0\n"
                          "PARAM mvp[4] = { state.matrix.mvp };\n"
                          "DP4 result.position.x, mvp[0], vertex.position;\n"
                          "DP4 result.position.y, mvp[1], vertex.position;\n"
                          "DP4 result.position.z, mvp[2], vertex.position;\n"
                          "DP4 result.position.w, mvp[3], vertex.position;\n"
                          "END\n";
// The ${...} part is not ARB syntax and must be replaced with the switch value by the compiler,
// which proves that the -D arguments arrive. Red takes the lighting switch, then green alone is
// overwritten with program local 8, the base level.
const char kArbFragment[] = "!!ARBfp1.0\n"
                            "PARAM light = { ${JBGLD_OPT_LIGHTING}, 0, 0, 1 };\n"
                            "PARAM base = program.local[8];\n"
                            "MOV result.color, light;\n"
                            "MOV result.color.y, base.x;\n"
                            "END\n";

template <class F>
F Proc(const char* name)
{
    // The cast checks nothing, so F has to be the exact function type that belongs to the name.
    return reinterpret_cast<F>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

// Runs cgc for one stage and loads its output as an ARB program; 0 when either fails.
GLuint CompileWithCgc(const jbShaderOptions& o, bool fragment, const wztest::TempDir& dir)
{
    const std::string source = dir / (fragment ? "std.frag" : "std.vert");
    const std::string output = dir / (fragment ? "cache.frag" : "cache.vert");
    // The path strings are temporaries that end with this statement; the argument list holds its
    // own copies.
    const std::vector<std::string> args =
        jbMakeCgcArguments(&o, fragment ? 1 : 0, output.c_str(), source.c_str(), dir.Path().c_str(),
                           wztest::SourcePath("src/hostsim/cgc/cgc").c_str());
    if (Cmd_Run(args) != 0) {
        return 0;
    }
    const std::string text = wztest::ReadFile(output);
    const GLenum target = fragment ? GL_FRAGMENT_PROGRAM_ARB : GL_VERTEX_PROGRAM_ARB;
    GLuint id = 0;
    Proc<PFNGLGENPROGRAMSARBPROC>("glGenProgramsARB")(1, &id);
    Gl().glBindProgramARB(target, id);
    // The length is passed explicitly, as the program text needs no terminating zero.
    Proc<PFNGLPROGRAMSTRINGARBPROC>("glProgramStringARB")(target, GL_PROGRAM_FORMAT_ASCII_ARB,
                                                          static_cast<GLsizei>(text.size()), text.data());
    GLint error = 0;
    glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &error);
    // GL reports -1 when it accepted the program text, and otherwise the position of the first
    // error. 0 can stand for failure because it is never a generated program name.
    return error == -1 ? id : 0;
}

TEST_F(ShaderTest, PrecompiledProgramsFromTheStandInCompiler)
{
    wztest::TempDir dir;
    wztest::WriteFile(dir / "std.vert", kArbVertex);
    wztest::WriteFile(dir / "std.frag", kArbFragment);
    jbShaderOptions lit = {};
    lit.lighting = 1;
    lit.texBase = 1;
    // The stages are compiled separately but from the same options, so both get identical
    // switches.
    const GLuint vp = CompileWithCgc(lit, false, dir), fp = CompileWithCgc(lit, true, dir);
    ASSERT_NE(vp, 0u);
    ASSERT_NE(fp, 0u);
    // Shows the substitution in the written file: lighting 1 became the first component.
    EXPECT_NE(wztest::ReadFile(dir / "cache.frag").find("{ 1, 0, 0, 1 }"), std::string::npos);

    // No GLSL program, only the two ARB ones. The leading 2 comes back as the entry's kind, which
    // tells a bind to use them.
    const jbShaderProgramDesc desc = {2, 0, vp, fp};
    // Enters the variant as built straight away, with no request or compile before it.
    jbSetShaderProgram(&desc, &lit);
    const jbShaderEntry* e = Find(lit);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, 2);
    EXPECT_EQ(e->vertexProgram, vp);

    // Leads to the same key as lit, with lighting, a base texture and coordinate slot 0.
    jbBindSimpleShader(1, 1, 0);
    ASSERT_EQ(jbGetCurrentShaderEntry(), e);
    EXPECT_TRUE(glIsEnabled(GL_FRAGMENT_PROGRAM_ARB));
    // Positions are enough, since neither ARB program reads a colour, normal or texture
    // coordinate.
    glBegin(GL_QUADS);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glVertex2f(1, 1);
    glVertex2f(-1, 1);
    glEnd();
    EXPECT_EQ(ReadPixel(16, 16), (Rgba{255, 255, 0, 255})) << "lit, base alpha 1.0 in local 8";

    // A source for the wrong profile makes the stand-in fail like the real compiler.
    wztest::WriteFile(dir / "std.vert", kArbFragment);
    // std.vert now holds a fragment program while the vertex profile is asked for, so the 0 must
    // come from a reported failure and not from the good output left by the earlier run.
    EXPECT_EQ(CompileWithCgc(lit, false, dir), 0u);
}

} // namespace

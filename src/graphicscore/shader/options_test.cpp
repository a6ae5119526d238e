// options_test.cpp -- shader options from materials, key packing, the preamble and cgc command lines
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphicscore/internal/caps.h"
#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbshader.h"

namespace {

jbShaderOptions Options() { return jbShaderOptions{}; }

// ---- keys ----

TEST(ShaderKeyTest, FieldsPackAtTheirBitsWithTheirBias)
{
    jbShaderOptions o = Options();
    jbShaderKey k = jbMakeShaderKey(&o);
    // Coordinate sources are stored plus 3, so the default options set 3 in each 3-bit field.
    EXPECT_EQ(k.w[0], 0u);
    // Eight sources of 0 are stored as 3 in bits 35 to 58, that is bits 3 to 26 of w[1]. The low
    // byte 0xD8 shows two of them: bits 3 and 4 for texcoord[0], 6 and 7 for texcoord[1].
    EXPECT_EQ(k.w[1], 0x036DB6D8u);
    EXPECT_EQ(k.w[2], 0u);
    EXPECT_EQ(k.w[3], 0u);

    o.lighting = 1;
    EXPECT_EQ(jbMakeShaderKey(&o).w[0], 1u);

    struct Case {
        const char* what;
        void (*set)(jbShaderOptions*);
        int bit;
        uint32_t stored;
        int width;
    };
    // The bit numbers are written out rather than taken from the packing table, so a moved or
    // resized field is noticed. texcoord[7] starts at 35 + 7 * 3 = 56, and 4 is stored as 4 + 3 =
    // 7. userProfile runs from 59 to 64, which covers a field lying across two words.
    const Case cases[] = {
        {"texcoord[0] -1", [](jbShaderOptions* p) { p->texcoord[0] = -1; }, 35, 2, 3},
        {"texcoord[7] 4", [](jbShaderOptions* p) { p->texcoord[7] = 4; }, 56, 7, 3},
        {"texBase", [](jbShaderOptions* p) { p->texBase = 1; }, 9, 1, 1},
        {"numShadow", [](jbShaderOptions* p) { p->numShadow = 2; }, 27, 2, 2},
        {"texUser8", [](jbShaderOptions* p) { p->texUser[7] = 1; }, 26, 1, 1},
        {"samplerCube2", [](jbShaderOptions* p) { p->samplerCube2 = 1; }, 34, 1, 1},
        {"userProfile", [](jbShaderOptions* p) { p->userProfile = 63; }, 59, 63, 6},
        {"userProfileDrawObj", [](jbShaderOptions* p) { p->userProfileDrawObj = 0x55; }, 65, 0x55, 7},
        {"vertexBlend", [](jbShaderOptions* p) { p->vertexBlend = 4; }, 72, 4, 3},
    };
    for (const Case& c : cases) {
        jbShaderOptions p = Options();
        c.set(&p);
        const jbShaderKey key = jbMakeShaderKey(&p);
        uint32_t got = 0;
        // Collects the bits one at a time by their number in the whole key, so a field that
        // crosses a word boundary needs no special case and the check does not lean on
        // jbUnpackShaderKey.
        for (int b = 0; b < c.width; ++b) {
            const int bit = c.bit + b;
            got |= ((key.w[bit / 32] >> (bit % 32)) & 1u) << b;
        }
        EXPECT_EQ(got, c.stored) << c.what;
        jbShaderOptions back;
        jbUnpackShaderKey(&back, key.w[0], key.w[1], key.w[2], key.w[3]);
        EXPECT_EQ(std::memcmp(&back, &p, sizeof p), 0) << c.what;
        EXPECT_EQ(key.w[3], 0u) << "bits 75-127 stay 0";
        // Bit 75 is bit 75 - 64 = 11 of w[2]. bind.cpp relies on these zero bits: its kNoKey, all
        // ones, can then never equal a key made from options.
        EXPECT_EQ(key.w[2] >> 11, 0u);
    }
}

TEST(ShaderKeyTest, OutOfRangeValuesDoNotSpillIntoNeighbours)
{
    jbShaderOptions o = Options();
    o.numShadow = 7; // two bits: 3
    // -8 becomes -8 + 3 = -5, whose low three bits are 3, so the field itself would read back as
    // 0. The checks look at the neighbours: sampler2D1 lies right above numShadow, and texcoord[1]
    // right above texcoord[0].
    o.texcoord[0] = -8;
    const jbShaderKey k = jbMakeShaderKey(&o);
    jbShaderOptions back;
    jbUnpackShaderKey(&back, k.w[0], k.w[1], k.w[2], k.w[3]);
    EXPECT_EQ(back.numShadow, 3);
    EXPECT_EQ(back.sampler2D1, 0);
    EXPECT_EQ(back.texcoord[1], 0);
}

TEST(ShaderKeyTest, KeysCompareAsLittleEndianByteStrings)
{
    // Compared as whole numbers the first words would order the other way, 0x100 above 0x1. The 1
    // in the last word of b must not matter, since byte 0 already differs.
    const jbShaderKey a = {{0x00000100, 0, 0, 0}}; // byte 1 = 1
    const jbShaderKey b = {{0x00000001, 0, 0, 1}}; // byte 0 = 1
    EXPECT_LT(jbCompareShaderKeys(&a, &b), 0) << "byte 0 decides first";
    EXPECT_GT(jbCompareShaderKeys(&b, &a), 0);
    EXPECT_EQ(jbCompareShaderKeys(&a, &a), 0);
    const jbShaderKey c = {{0, 0, 0, 0x01000000}};
    const jbShaderKey d = {{0, 0, 0, 0x00000001}};
    EXPECT_GT(jbCompareShaderKeys(&d, &c), 0) << "byte 12 weighs more than byte 15";
}

// ---- options from materials ----

class OptionsTest : public ::testing::Test {
protected:
    // The option code limits stages, shadows and samplers by the texture unit count, so the caps
    // are set to known values before each test and reset after it.
    void SetUp() override { jbimpl::SetCaps(16, 8, 128.0f); }
    void TearDown() override { jbimpl::ResetCaps(); }

    jbShaderTexStage Stage(uint32_t flags, int32_t coord)
    {
        jbShaderTexStage s = {};
        s.flags = flags;
        s.matrixMode = coord;
        return s;
    }
    // Wraps the material in an entry and expects success. The default kind 2 takes the
    // shader-material path; extraProfile is read only when the caller adds kJbEntryMaterialExtra.
    // The cast only drops const, as the options code reads the material without writing to it.
    jbShaderOptions From(const jbShaderMaterial& m, uint32_t low = 0, uint32_t high = 0, uint32_t kind = 2)
    {
        const jbMaterialEntry e = {kind, const_cast<jbShaderMaterial*>(&m)};
        jbShaderOptions o;
        EXPECT_EQ(jbShaderOptionsFromMaterial(&o, &e, nullptr, low, high), 0);
        return o;
    }
};

TEST_F(OptionsTest, NeitherKindGivesMinusOneAndDefaults)
{
    jbShaderOptions o;
    // Filled with junk first, so the comparison with zero shows that defaults are written even
    // when -1 is returned.
    std::memset(&o, 0x55, sizeof o);
    const jbMaterialEntry e = {0x4, nullptr};
    EXPECT_EQ(jbShaderOptionsFromMaterial(&o, &e, nullptr, 0, 0), -1);
    const jbShaderOptions zero = {};
    EXPECT_EQ(std::memcmp(&o, &zero, sizeof o), 0);
}

TEST_F(OptionsTest, DualParaboloidTakesAUnitButNoCoordinateSlot)
{
    // Base takes slot 0 with source 1, the dual-paraboloid stage's 3 is dropped, and the add map
    // takes slot 1 with -1. Slot 2 keeps the default 0, which a third stored source would have
    // changed only if it were nonzero.
    const jbShaderTexStage stages[] = {Stage(0x2, 1), Stage(0x400, 3), Stage(0x20, -1)};
    jbShaderMaterial m = {};
    m.renderFlags = kJbRenderNoLighting;
    m.stageCount = 3;
    m.stages = stages;
    const jbShaderOptions o = From(m);
    EXPECT_EQ(o.lighting, 0);
    EXPECT_EQ(o.texBase, 1);
    EXPECT_EQ(o.texDualParaboloid, 1);
    EXPECT_EQ(o.texAdd, 1);
    EXPECT_EQ(o.texcoord[0], 1);
    EXPECT_EQ(o.texcoord[1], -1);
    EXPECT_EQ(o.texcoord[2], 0);
}

TEST_F(OptionsTest, StagesShadowsAndSamplersShareTheUnits)
{
    // Four units against five stages: the third decal, which would make numDecal 3, is never
    // reached, and nothing remains for shadows or samplers.
    jbimpl::SetCaps(4, 4, 128.0f);
    const jbShaderTexStage stages[] = {Stage(0x1 | 0x10000000, 0), Stage(0x2, 0), Stage(0x4, 0), Stage(0x80, 0),
                                       Stage(0x100, 0)};
    jbShaderMaterial m = {};
    m.stageCount = 5;
    m.stages = stages;
    // 2 in bits 29 and 30 asks for two shadows; 0xFC000000 sets bits 26 to 31 of the other flag
    // word, one for each extra sampler.
    const uint32_t twoShadows = 2u << 29, allSamplers = 0xFC000000u;
    jbShaderOptions o = From(m, twoShadows, allSamplers);
    EXPECT_EQ(o.normalMap, 2);
    EXPECT_EQ(o.numDecal, 2) << "only four stages are examined";
    EXPECT_EQ(o.numShadow, 0);
    EXPECT_EQ(o.sampler2D1, 0);

    m.stageCount = 2; // two units left: both shadows
    o = From(m, twoShadows, allSamplers);
    EXPECT_EQ(o.numShadow, 2);
    EXPECT_EQ(o.sampler2D1, 0);
    m.stageCount = 1; // three left: two shadows, one sampler
    o = From(m, twoShadows, allSamplers);
    EXPECT_EQ(o.numShadow, 2);
    EXPECT_EQ(o.sampler2D1, 1);
    EXPECT_EQ(o.sampler2D2, 0);
    m.stageCount = 3; // one left: one shadow
    o = From(m, twoShadows, 0);
    EXPECT_EQ(o.numShadow, 1);

    // No textures at all: no stage, shadow or sampler switches.
    o = From(m, twoShadows | 0x800, allSamplers);
    EXPECT_EQ(o.normalMap + o.texBase + o.numDecal + o.numShadow + o.sampler2D1, 0);
}

TEST_F(OptionsTest, LightingSpecularAndProfiles)
{
    jbMaterial colors = {};
    colors.specular[1] = 0.5f;
    colors.specularLevel = 1.0f;
    jbShaderMaterial m = {};
    m.colors = &colors;
    m.renderFlags = 0x8;
    // Sets both flags, 0x100 and 0x200, that add profile bits. The 0x21 below contains neither 4
    // nor 8, so the added bits are visible in the result 0x2D.
    m.shaderFlags = 0x300;
    m.extraProfile = 0x21;
    // Two parallel lights in bits 16 and 17, one point light in bits 18 and 19, and ones in bits 2
    // to 8 of the high flags, which become userProfileDrawObj 0x7F.
    jbShaderOptions o = From(m, (2u << 16) | (1u << 18), 0x7Fu << 2, kJbEntryMaterialShader | kJbEntryMaterialExtra);
    EXPECT_EQ(o.lighting, 1);
    EXPECT_EQ(o.specular, 1);
    EXPECT_EQ(o.twoSidedLighting, 1);
    EXPECT_EQ(o.numFragParallelLight, 2);
    EXPECT_EQ(o.numFragPointLight, 1);
    EXPECT_EQ(o.userProfile, 0x21 | 4 | 8);
    EXPECT_EQ(o.userProfileDrawObj, 0x7F);

    colors.specularLevel = 0.0f;
    EXPECT_EQ(From(m).specular, 0);
    EXPECT_EQ(From(m, 0x400000).specular, 1) << "specular override";
    EXPECT_EQ(From(m, 0x400400).specular, 0) << "no specular wins";
    EXPECT_EQ(From(m, 0x80).lighting, 0);
    // The default kind has no extra bit, so 0x21 is absent and just the 8 from flag 0x100 is left.
    EXPECT_EQ(From(m, 0x80).userProfile, 8) << "0x200 needs lighting";
    // The switch is global to the program, so it is set back to 1 below for tests that run later.
    jbSetShaderExtraProfile(0);
    EXPECT_EQ(From(m).userProfile, 0);
    jbSetShaderExtraProfile(1);
}

TEST_F(OptionsTest, EnvironmentStagesByMode)
{
    // Stage 0 modulates first, so it becomes the base with source -1. Stage 1 becomes modulate
    // with source 1, stage 2 repeats that kind with source 0, and stage 3 becomes add with source
    // 0, because 0x100 is looked at before 0x800.
    jbTexEnvStage stages[4] = {};
    stages[0].envMode = GL_MODULATE;
    stages[0].flags = 0x1; // sphere map
    stages[1].envMode = GL_MODULATE;
    stages[1].flags = 0x200;
    stages[2].envMode = 0; // keeps the kind before it (modulate)
    stages[3].envMode = GL_ADD;
    stages[3].flags = 0x800 | 0x100; // 0x100 tested first
    jbMaterial front = {};
    jbTexEnvMaterial m = {};
    m.front = &front;
    m.stageCount = 4;
    m.stages = stages;
    const jbMaterialEntry e = {kJbEntryMaterialTexEnv, &m};
    jbShaderOptions o;
    ASSERT_EQ(jbShaderOptionsFromMaterial(&o, &e, nullptr, 0, 0), 0);
    EXPECT_EQ(o.texBase, 1);
    EXPECT_EQ(o.texModulate, 1);
    EXPECT_EQ(o.texAdd, 1);
    EXPECT_EQ(o.texcoord[0], -1);
    EXPECT_EQ(o.texcoord[1], 1);
    EXPECT_EQ(o.texcoord[2], 0);
    EXPECT_EQ(o.texcoord[3], 0);
    // The front colour is zero, so specular stays off though the draw is lit.
    EXPECT_EQ(o.specular, 0);
}

TEST_F(OptionsTest, VertexBlendFromTheFirstIndexStream)
{
    // The index stream stands second, so the search has to pass over the position stream; its
    // component count 3 is what must end up in vertexBlend.
    jbVertexStream streams[2] = {{kJbStreamPosition, 3, GL_FLOAT, 12, 0},
                                 {kJbStreamIndices, 3, GL_UNSIGNED_BYTE, 3, 0}};
    jbMesh mesh = {};
    mesh.flags = kJbStreamPosition | kJbStreamIndices;
    mesh.streamCount = 2;
    mesh.streams = streams;
    const jbMeshEntry me = {kJbEntryMesh, &mesh};
    jbShaderMaterial m = {};
    const jbMaterialEntry e = {kJbEntryMaterialShader, &m};
    jbShaderOptions o;
    jbShaderOptionsFromMaterial(&o, &e, &me, 0, 0x2);
    EXPECT_EQ(o.vertexBlend, 3);
    jbShaderOptionsFromMaterial(&o, &e, &me, 0, 0);
    EXPECT_EQ(o.vertexBlend, 0) << "only on the shader skinning path";
}

// ---- preamble and command lines ----

class PreambleTest : public ::testing::Test {
protected:
    // The preamble contains profile values as well as options, so a table with the default profile
    // is set up first. block is a member because its memory is handed to the table and has to
    // outlast SetUp.
    void SetUp() override
    {
        jbShaderProfile p;
        jbDefaultShaderProfile(&p);
        block.resize(static_cast<size_t>(jbShaderTableMemorySize(8)));
        jbInitShaderTable(&p, block.data(), 8);
    }
    std::vector<char> block;
};

// Full expected text for all-default options, in order. -1 marks a texture with no unit, and a
// number written in two columns has a leading space, so 0 appears as ( 0) next to (-1).
// JBGLD_PROF_HALF_FLOAT is the only switch at 1.
const char kDefaultPreamble[] = "#define JBGLD_PROF_NORMALIZE_VTX_NORMAL (0)\n"
                                "#define JBGLD_PROF_RESCALE_NORMAL (0)\n"
                                "#define JBGLD_PROF_VTX_SPECULAR (0)\n"
                                "#define JBGLD_PROF_MAX_PARALLEL_LIGHT ( 0)\n"
                                "#define JBGLD_PROF_MAX_POINT_LIGHT ( 0)\n"
                                "#define JBGLD_PROF_MAX_SPOT_LIGHT ( 0)\n"
                                "#define JBGLD_PROF_LIGHT_AMBIENT (0)\n"
                                "#define JBGLD_PROF_POINTLIGHT_DISTATTEN ( 0)\n"
                                "#define JBGLD_PROF_SPOTLIGHT_DISTATTEN ( 0)\n"
                                "#define JBGLD_PROF_CALC_VTX_BINORMAL (0)\n"
                                "#define JBGLD_PROF_FOG_MODEL ( 0)\n"
                                "#define JBGLD_PROF_DISTANCE_FOG (0)\n"
                                "#define JBGLD_PROF_FRAG_FOG (0)\n"
                                "#define JBGLD_PROF_MAX_USER_UNIFORM (0)\n"
                                "#define JBGLD_PROF_HALF_FLOAT (1)\n"
                                "#define JBGLD_PROF_NO_SCALE_ENVELOPE (0)\n"
                                "#define JBGLD_OPT_LIGHTING (0)\n"
                                "#define JBGLD_OPT_SPECULAR (0)\n"
                                "#define JBGLD_OPT_TWOSIDED_LIGHTING (0)\n"
                                "#define JBGLD_OPT_TANGENT_SPACE (0)\n"
                                "#define JBGLD_OPT_FRAG_LIGHTING (0)\n"
                                "#define JBGLD_OPT_NUM_FRAG_PARALLEL_LIGHT ( 0)\n"
                                "#define JBGLD_OPT_NUM_FRAG_POINT_LIGHT ( 0)\n"
                                "#define JBGLD_OPT_TEX_NORMAL (-1)\n"
                                "#define JBGLD_OPT_NORMALMAP_AXLY ( 0)\n"
                                "#define JBGLD_OPT_TEXCOORD_NORMAL ( 0)\n"
                                "#define JBGLD_OPT_TEX_BASE (-1)\n"
                                "#define JBGLD_OPT_TEXCOORD_BASE ( 0)\n"
                                "#define JBGLD_OPT_TEX_DECAL (-1)\n"
                                "#define JBGLD_OPT_TEXCOORD_DECAL ( 0)\n"
                                "#define JBGLD_OPT_TEX_DECAL2 (-1)\n"
                                "#define JBGLD_OPT_TEXCOORD_DECAL2 ( 0)\n"
                                "#define JBGLD_OPT_TEX_DECAL3 (-1)\n"
                                "#define JBGLD_OPT_TEXCOORD_DECAL3 ( 0)\n"
                                "#define JBGLD_OPT_TEX_SPECULAR (-1)\n"
                                "#define JBGLD_OPT_TEXCOORD_SPECULAR ( 0)\n"
                                "#define JBGLD_OPT_TEX_SHININESS (-1)\n"
                                "#define JBGLD_OPT_TEXCOORD_SHININESS ( 0)\n"
                                "#define JBGLD_OPT_TEX_DUALPARABOLOID (-1)\n"
                                "#define JBGLD_OPT_TEX_ENVMASK (-1)\n"
                                "#define JBGLD_OPT_TEXCOORD_ENVMASK ( 0)\n"
                                "#define JBGLD_OPT_TEX_MODULATE (-1)\n"
                                "#define JBGLD_OPT_TEXCOORD_MODULATE ( 0)\n"
                                "#define JBGLD_OPT_TEX_ADD (-1)\n"
                                "#define JBGLD_OPT_TEXCOORD_ADD ( 0)\n"
                                "#define JBGLD_OPT_TEX_OPACITY (-1)\n"
                                "#define JBGLD_OPT_TEXCOORD_OPACITY ( 0)\n"
                                "#define JBGLD_OPT_TEX_USER1 (-1)\n"
                                "#define JBGLD_OPT_TEXCOORD_USER1 ( 0)\n"
                                "#define JBGLD_OPT_TEX_USER2 (-1)\n"
                                "#define JBGLD_OPT_TEXCOORD_USER2 ( 0)\n"
                                "#define JBGLD_OPT_TEX_USER3 (-1)\n"
                                "#define JBGLD_OPT_TEXCOORD_USER3 ( 0)\n"
                                "#define JBGLD_OPT_TEX_USER4 (-1)\n"
                                "#define JBGLD_OPT_TEXCOORD_USER4 ( 0)\n"
                                "#define JBGLD_OPT_TEX_USER5 (-1)\n"
                                "#define JBGLD_OPT_TEXCOORD_USER5 ( 0)\n"
                                "#define JBGLD_OPT_TEX_USER6 (-1)\n"
                                "#define JBGLD_OPT_TEXCOORD_USER6 ( 0)\n"
                                "#define JBGLD_OPT_TEX_USER7 (-1)\n"
                                "#define JBGLD_OPT_TEXCOORD_USER7 ( 0)\n"
                                "#define JBGLD_OPT_TEX_USER8 (-1)\n"
                                "#define JBGLD_OPT_TEXCOORD_USER8 ( 0)\n"
                                "#define JBGLD_OPT_TEX_SHADOW (-1)\n"
                                "#define JBGLD_OPT_TEX_SHADOW2 (-1)\n"
                                "#define JBGLD_OPT_TEX_SAMPLER2D1 (-1)\n"
                                "#define JBGLD_OPT_TEX_SAMPLER2D2 (-1)\n"
                                "#define JBGLD_OPT_TEX_SAMPLER3D1 (-1)\n"
                                "#define JBGLD_OPT_TEX_SAMPLER3D2 (-1)\n"
                                "#define JBGLD_OPT_TEX_SAMPLERCUBE1 (-1)\n"
                                "#define JBGLD_OPT_TEX_SAMPLERCUBE2 (-1)\n"
                                "#define JBGLD_USER_PROFILE ( 0)\n"
                                "#define JBGLD_USER_PROFILE_DRAWOBJ ( 0)\n"
                                "#define JBGLD_OPT_VERTEX_BLEND ( 0)\n";

TEST_F(PreambleTest, DefaultOptionsGiveTheExactPaddedText)
{
    char buffer[kJbPreambleSize + 1];
    buffer[kJbPreambleSize] = 'X';
    const jbShaderOptions o = Options();
    const char* end = jbMakeShaderPreamble(buffer, &o);
    const std::string lines(kDefaultPreamble);
    // The returned pointer marks the end of the last switch line, before the padding. What follows
    // up to the final newline must be spaces, so the text fills the whole fixed size.
    ASSERT_EQ(static_cast<size_t>(end - buffer), lines.size());
    EXPECT_EQ(std::string(buffer, lines.size()), lines);
    EXPECT_EQ(std::string(buffer + lines.size(), kJbPreambleSize - 1 - lines.size()),
              std::string(kJbPreambleSize - 1 - lines.size(), ' '));
    EXPECT_EQ(buffer[kJbPreambleSize - 1], '\n');
    EXPECT_EQ(buffer[kJbPreambleSize], 'X') << "exactly 3000 bytes, no terminating zero";
}

// The value of one switch in a preamble.
int SwitchValue(const char* preamble, const std::string& name)
{
    const std::string text(preamble, kJbPreambleSize);
    // The space before the name and the space and bracket after it make the match exact:
    // JBGLD_OPT_TEX_SHADOW cannot hit JBGLD_OPT_TEX_SHADOW2. The number starts name.size() + 3
    // past the match, and std::stoi skips the padding space in ( 0).
    const size_t at = text.find(" " + name + " (");
    EXPECT_NE(at, std::string::npos) << name;
    return std::stoi(text.substr(at + name.size() + 3));
}

TEST_F(PreambleTest, TextureSwitchesCountUnitsAndCoordinateSlots)
{
    // Units are counted over all textures present, coordinate slots only over those with
    // coordinates. The dual-paraboloid map takes unit 4 but no slot, so the add map has unit 5
    // with texcoord[4].
    jbShaderOptions o = Options();
    o.normalMap = 2;
    o.texcoord[0] = 3;
    o.texBase = 1;
    o.texcoord[1] = 1;
    o.numDecal = 2;
    o.texcoord[2] = -1;
    o.texcoord[3] = -2;
    o.texDualParaboloid = 1;
    o.texAdd = 1;
    o.texcoord[4] = 2;
    o.numShadow = 1;
    o.samplerCube1 = 1;
    char buffer[kJbPreambleSize];
    jbMakeShaderPreamble(buffer, &o);
    const struct {
        const char* name;
        int value;
    } expected[] = {
        {"JBGLD_OPT_TANGENT_SPACE", 1},    {"JBGLD_OPT_TEX_NORMAL", 0},       {"JBGLD_OPT_NORMALMAP_AXLY", 1},
        {"JBGLD_OPT_TEXCOORD_NORMAL", 3},  {"JBGLD_OPT_TEX_BASE", 1},         {"JBGLD_OPT_TEXCOORD_BASE", 1},
        {"JBGLD_OPT_TEX_DECAL", 2},        {"JBGLD_OPT_TEXCOORD_DECAL", -1},  {"JBGLD_OPT_TEX_DECAL2", 3},
        {"JBGLD_OPT_TEXCOORD_DECAL2", -2}, {"JBGLD_OPT_TEX_DECAL3", -1},      {"JBGLD_OPT_TEX_DUALPARABOLOID", 4},
        {"JBGLD_OPT_TEX_ADD", 5},          {"JBGLD_OPT_TEXCOORD_ADD", 2},     {"JBGLD_OPT_TEX_SHADOW", 6},
        {"JBGLD_OPT_TEX_SHADOW2", -1},     {"JBGLD_OPT_TEX_SAMPLERCUBE1", 7}, {"JBGLD_OPT_TEX_SAMPLER2D1", -1},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(SwitchValue(buffer, e.name), e.value) << e.name;
    }
}

TEST_F(PreambleTest, CommandFormAndCgcCommandLines)
{
    char buffer[kJbPreambleSize];
    const jbShaderOptions o = Options();
    // With 1 as the last argument the switches come out as -Dname=value arguments: no padding,
    // each followed by a space, and this time zero-terminated.
    const char* end = jbWriteShaderDefines(buffer, &o, 1);
    const std::string text(buffer);
    EXPECT_EQ(text.rfind("-DJBGLD_PRECOMPILE_BY_CGC -DJBGLD_PROF_NORMALIZE_VTX_NORMAL=0 ", 0), 0u);
    EXPECT_EQ(*end, '\0');
    EXPECT_EQ(text.size(), static_cast<size_t>(end - buffer));
    EXPECT_NE(text.find(" -DJBGLD_OPT_TEX_BASE=-1 "), std::string::npos);
    EXPECT_NE(text.find(" -DJBGLD_USER_PROFILE=0 "), std::string::npos);

    char line[4096];
    // The include directory is empty, so no -I appears. text ends in a space, which is why the
    // source path follows it directly in the expected line.
    const int n = jbMakeCgcVertexCommand(line, sizeof line, &o, "out.vp", "../shader/jbstdshader.vert", "");
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(line), "cgc -oglsl -profile vp40 -o out.vp " + text + "../shader/jbstdshader.vert");
    jbMakeCgcFragmentCommandWith(line, sizeof line, &o, "o.fp", "s.frag", "../shader", "/opt/cgc");
    EXPECT_EQ(std::string(line), "/opt/cgc -oglsl -profile fp40 -o o.fp " + text + "-I../shader s.frag");
    // A command that does not fit must fail as a whole: -1 and an empty string, not a cut-off
    // command.
    EXPECT_EQ(jbMakeCgcFragmentCommand(line, 64, &o, "o", "s", ""), -1) << "too small a buffer";
    EXPECT_EQ(line[0], '\0');

    const std::vector<std::string> args = jbMakeCgcArguments(&o, 1, "o.fp", "s.frag", "../shader", "cgc");
    ASSERT_GE(args.size(), 9u);
    EXPECT_EQ(args[3], "fp40");
    EXPECT_EQ(args[6], "-DJBGLD_PRECOMPILE_BY_CGC");
    EXPECT_EQ(args[args.size() - 2], "-I../shader");
    EXPECT_EQ(args.back(), "s.frag");
    // Six arguments from cgc to the output name, the precompile switch, one for each of the 74
    // preamble switches, then the include path and the source. Adding a switch to the preamble
    // changes the 74.
    EXPECT_EQ(args.size(), 6u + 1u + 74u + 2u);
}

} // namespace

// shadermgr_test.cpp -- the standard shader's start-up and release (library settings, cache
// descriptor, published record, mode bits, constants, parameter lists) and the variants'
// pre-building: 9 keys per step in the table's order, 21 steps, progress
#include <gtest/gtest.h>

#include <cstring>

#include "anim/core/registry.h"
#include "anim/objects/animshader.h"
#include "framework/heap/vqheap.h"
#include "graphics/hyshader.h"
#include "graphics/hystate.h"
#include "graphicscore/jbshader.h"
#include "render/internal/stdshader_testing.h"
#include "testing/testing.h"

namespace {

// Checks the standard shader's start-up, stepwise build and release by reading the settings,
// tables and published record back from the libraries. The fixture serves the "shader+" drive from
// a temporary folder, so a test chooses the sources by writing them, or leaves them out. Start-up
// has to come before the build steps, which add keys to the library's table, and the release
// undoes both. Keys are looked up in that table whether their programs are built or still pending.
struct Key {
    uint32_t w[4];
};
// Indexes 0 to 5 of the table, all requested by the first step.
const Key kFirst[] = {{{0x00000000u, 0x036DB6D8u, 0, 0}}, {{0x00000000u, 0x036DB6D8u, 2, 0}},
                      {{0x00000000u, 0x036DB6D8u, 4, 0}}, {{0x00000000u, 0x036DB6D8u, 6, 0}},
                      {{0x00000000u, 0x036DB6D8u, 8, 0}}, {{0x00000200u, 0x036DB6D0u, 0, 0}}};
// Indexes 178-182.
const Key kLast[] = {{{0x04000080u, 0x036DB6D8u, 0, 0}},
                     {{0x04000080u, 0x036DB6D8u, 2, 0}},
                     {{0x04000080u, 0x036DB6D8u, 4, 0}},
                     {{0x04000080u, 0x036DB6D8u, 6, 0}},
                     {{0x04000080u, 0x036DB6D8u, 8, 0}}};

// Pending or built.
bool InTable(const Key& k)
{
    // The library answers null past its last entry, which ends the loop.
    for (int32_t i = 0; const jbShaderEntry* e = jbGetShaderEntry(i); ++i) {
        if (std::memcmp(e->key, k.w, sizeof k.w) == 0) {
            return true;
        }
    }
    return false;
}

struct StdShader : stdshadertest::StdShaderTest {
    void SetUp() override { StartUp(dir.Path() + "/"); }
    wztest::TempDir dir;
};

} // namespace

TEST_F(StdShader, StartUpSetsUpTheLibraryAndPublishesTheRecord)
{
    // Texts of 9 and 11 bytes: the different lengths tell the vertex and fragment sizes apart in
    // the log, the record and the block size below.
    Write(dir / "jbstdshader.vert", "VERT-TEXT");
    Write(dir / "jbstdshader.frag", "FRAG-TEXT-2");
    ShaderMgr_InitStdShader();

    const int vert = Index("STDSHADER SIZE 9");
    ASSERT_GE(vert, 0);
    // Searched from the vertex line on, so the fragment size has to be logged after it. The second
    // read of both files, for the record, logs no size.
    EXPECT_GT(Index("STDSHADER SIZE 11", vert), vert);
    EXPECT_EQ(HyGetShaderPrecompiled(), 1);
    EXPECT_EQ(HyGetShaderCacheWriting(), nullptr);
    EXPECT_STREQ(HyGetShaderSourceDir(), "../../data/shader");
    EXPECT_STREQ(HyGetShaderCacheDir(), "../../data/compiledshader");
    EXPECT_STREQ(HyGetShaderBaseName(), "jbstdshader");
    EXPECT_STREQ(HyGetShaderVertexExt(), ".vert");
    EXPECT_STREQ(HyGetShaderFragmentExt(), ".frag");
    EXPECT_EQ(HyGetShaderDeferred(), 1);
    EXPECT_EQ(AnimStdShader_IsBuiltElsewhere(), 1) << "the runtime's switch follows the library's";
    EXPECT_EQ(jbHasShaderSources(), 1);

    // Descriptor: the defaults (word 12 one), then words 0, 2, 3, 8 one and word 11 four.
    const int32_t desc[16] = {1, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 4, 1, 0, 0, 0};
    EXPECT_EQ(std::memcmp(jbGetShaderProfile(), desc, sizeof desc), 0);

    // The default parameter list for model construction: (0, 0) ... (0, 18), (0x10000, 0) ... (0x10000, 18).
    const HyShaderVariantPair* lib = HyGetShaderVariantTable();
    // The option restarts every ten pairs: i = 13 has state 0x10000 and option 2 * 3 = 6.
    for (uint32_t i = 0; i < 20; ++i) {
        EXPECT_EQ(lib[i].state, i < 10 ? 0u : 0x10000u) << i;
        EXPECT_EQ(lib[i].option, 2 * (i % 10)) << i;
    }
    // The end marker (-1, -1) seen as unsigned words; the runtime's table below holds the same
    // pair as signed ones.
    EXPECT_EQ(lib[20].state, 0xFFFFFFFFu);
    EXPECT_EQ(lib[20].option, 0xFFFFFFFFu);
    // List 1 for the runtime: (0x10000, 0) ... (0x10000, 18).
    const AnimShaderVariant* rt = AnimStdShader_GetVariantTable();
    for (int32_t i = 0; i < 10; ++i) {
        EXPECT_EQ(rt[i].flags, 0x10000) << i;
        EXPECT_EQ(rt[i].second, 2 * i) << i;
    }
    EXPECT_EQ(rt[10].flags, -1);
    EXPECT_EQ(rt[10].second, -1);

    // Work block, vertex text, fragment text, vertex size, fragment size.
    const auto* record =
        static_cast<const HyStdShaderData*>(AnimTable_FindNamed("STD_SHADER_DATA_BUFF", nullptr, nullptr));
    ASSERT_NE(record, nullptr);
    EXPECT_NE(record->work, nullptr);
    // Comparing as a string relies on the terminating zero: start-up reads these texts into
    // cleared blocks one byte longer than the file.
    EXPECT_STREQ(record->vertex, "VERT-TEXT");
    EXPECT_STREQ(record->fragment, "FRAG-TEXT-2");
    EXPECT_EQ(record->vertexLength, 9);
    EXPECT_EQ(record->fragmentLength, 11);
    EXPECT_EQ(VqHeapGetBlockSize(record->work), 9u + 11u + 6002u) << "both texts and the switches' 6002 bytes";

    EXPECT_EQ(HyGetModeField(), 0x50000u);
    const float c1[4] = {1.0f, 1.0f, 1.0f, 1.0f}, c2[4] = {1.0f, 1.0f, 1.0f, 4.0f};
    EXPECT_EQ(std::memcmp(jbGetUserUniform(1), c1, sizeof c1), 0);
    EXPECT_EQ(std::memcmp(jbGetUserUniform(2), c2, sizeof c2), 0);

    // From here each setting has to be back to its released state, and the record's name must be
    // gone before its memory is.
    ShaderMgr_FreeStdShader();
    EXPECT_EQ(AnimTable_FindNamed("STD_SHADER_DATA_BUFF", nullptr, nullptr), nullptr);
    EXPECT_EQ(jbHasShaderSources(), 0);
    EXPECT_EQ(HyGetShaderDeferred(), 0);
    EXPECT_EQ(AnimStdShader_IsBuiltElsewhere(), 0);
    EXPECT_EQ(HyGetShaderPrecompiled(), 0);
    EXPECT_FALSE(InTable(kFirst[0])) << "the cache went";
    // The first release cleared the record and block pointers, so the second finds nothing of its
    // own to free.
    ShaderMgr_FreeStdShader(); // twice is harmless
}

TEST_F(StdShader, BuildsTheVariantsInTwentyOneStepsInTheTablesOrder)
{
    // Missing files count as size 0 and do not stop the start-up. The steps below still reach the
    // end, because keys are counted and not successful builds.
    ShaderMgr_InitStdShader(); // no sources on the drive
    const int first = Index("STDSHADER SIZE 0");
    ASSERT_GE(first, 0);
    // Both files log the same line here, so the search for the second starts one past the first.
    EXPECT_GT(Index("STDSHADER SIZE 0", first + 1), first);
    // Starts with the finished values, so the zeros below can only come from the call.
    ShaderBuildProgress p = {1, 1.0f};
    ShaderMgr_GetBuildProgress(&p);
    EXPECT_EQ(p.done, 0);
    EXPECT_EQ(p.ratio, 0.0f);
    for (const Key& k : kLast) {
        EXPECT_FALSE(InTable(k));
    }
    int32_t steps = 0;
    int32_t r = 0;
    // The limit of 100 ends the loop even if a step never reports completion.
    while (r == 0 && steps < 100) {
        r = ShaderMgr_BuildStep();
        ++steps;
        ShaderMgr_GetBuildProgress(&p);
        // Nine keys a step, capped at the table's end: step 20 gives 180 / 183, and step 21 adds
        // the last three for 183 / 183.
        EXPECT_NEAR(p.ratio, float(steps * 9 < 183 ? steps * 9 : 183) / 183.0f, 1e-6f) << steps;
        if (steps == 1) {
            for (const Key& k : kFirst) {
                EXPECT_TRUE(InTable(k)) << "keys 0-8 go first";
            }
            // Index 178 is due only in step 20, which covers 171 to 179.
            EXPECT_FALSE(InTable(kLast[0]));
        }
        // After 20 steps 20 * 9 = 180 keys are done, so index 179 is in the table and index 180
        // waits for the last step.
        if (steps == 20) { // keys up to 179
            EXPECT_TRUE(InTable(kLast[1]));
            EXPECT_FALSE(InTable(kLast[2]));
        }
    }
    EXPECT_EQ(steps, 21);
    EXPECT_EQ(p.done, 1);
    EXPECT_EQ(p.ratio, 1.0f);
    for (const Key& k : kLast) {
        EXPECT_TRUE(InTable(k));
    }
    // The count already stands at 183, so the call returns before it requests a key or compiles.
    EXPECT_EQ(ShaderMgr_BuildStep(), 1); // a 22nd step returns at once
}

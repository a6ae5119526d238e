// shadercache_test.cpp -- the shader program cache without GL: settings, the default variant table,
// cache file names, the variants objects register, cgc through the runner, and what the animation
// runtime is told
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/hyshader.h"
#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbshader.h"
#include "graphicscore/testkit/model_testing.h"
#include "testing/testing.h"

namespace {

// Checks the shader cache by driving its process-wide settings and reading back what they cause.
// SetUp gives each test an empty variant store, precompiled mode and no deferral; TearDown frees
// variants and sources and puts the settings back, since they outlive the fixture. Tests that need
// cgc put a command recorder in its place, so a run is judged by its arguments and the answer it
// is given. Model supplies the object whose registration creates variants, which a later compile
// pass takes up.
class ShaderCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        jbShaderProfile p;
        jbDefaultShaderProfile(&p);
        HyAllocShaderVariants(&p, 64);
        HySetShaderPrecompiled(1);
        HySetShaderDeferred(0);
    }
    void TearDown() override
    {
        HyFreeShaderVariants();
        HyFreeShaderSources();
        // The first test expects these very directory and base names, so they must match the
        // defaults whatever order the tests run in.
        HySetShaderPaths("../shader", "../compiledshader", "jbstdshader", ".vert", ".frag");
        HySetShaderPrecompiled(0);
        HySetShaderCacheWriting(nullptr);
        HySetShaderDeferred(0);
        HySetShaderVariantTable(HyDefaultShaderVariantTable());
        HySetShaderLinks(nullptr);
    }
    // A model of one lit quad: registering it asks for the variants of its fragment-light counts.
    jbModel* Model()
    {
        // Cleared before the material is added; with the bit set the quad would not ask for
        // lighting.
        t.plain.renderFlags &= ~kJbRenderNoLighting;
        const float white[4] = {1, 1, 1, 1};
        const int q = t.AddQuad(0, 0, 1, 1, white);
        t.AddEntry(t.AddGroup(0x101), 0, 0, t.AddPlainMaterial(), q, q);
        return t.Build(1, 1);
    }
    jbtest::DrawModel t;
};

TEST_F(ShaderCacheTest, PathSettingsKeepAtMost259Characters)
{
    EXPECT_STREQ(HyGetShaderCacheDir(), "../compiledshader");
    EXPECT_STREQ(HyGetShaderBaseName(), "jbstdshader");
    const std::string longPath(300, 'p');
    HySetShaderPaths(longPath.c_str(), "c", "b", ".v", ".f");
    // The path is cut without an error, and the four other settings of the same call still take
    // effect.
    EXPECT_EQ(std::string(HyGetShaderSourceDir()), longPath.substr(0, 259));
    EXPECT_STREQ(HyGetShaderCacheDir(), "c");
    EXPECT_STREQ(HyGetShaderVertexExt(), ".v");
    EXPECT_STREQ(HyGetShaderFragmentExt(), ".f");

    char name[600];
    // The name prints key[3] first and key[0] last, eight hex digits each with leading zeros:
    // 80000000, 00000000, 00000000, 00000001.
    const uint32_t key[4] = {0x00000001, 0, 0, 0x80000000}; // least significant word first
    HySetShaderPaths("src", "/cache", "jbstdshader", ".vert", ".frag");
    HyShaderCachePath(name, sizeof name, key, HyGetShaderVertexExt());
    EXPECT_STREQ(name, "/cache/jbstdshader_80000000000000000000000000000001.vert");
}

TEST_F(ShaderCacheTest, TheDefaultVariantTable)
{
    // Every state of the six bases in each of the three groups, with option words 0 and 2.
    std::vector<std::pair<uint32_t, uint32_t>> expected;
    // The comparison below is ordered, so the nesting matters: group outermost, then base, then
    // option. That gives 3 x 6 x 2 = 36 pairs, and the two added after the loops make 38.
    for (uint32_t group : {0u, 0x20000000u, 0x40000000u}) {
        for (uint32_t base : {0u, 0x10000u, 0x20000u, 0x40000u, 0x50000u, 0x60000u}) {
            expected.emplace_back(group | base, 0);
            expected.emplace_back(group | base, 2);
        }
    }
    expected.emplace_back(0x800004C0, 0x03FDFC00);
    expected.emplace_back(0x800004C0, 0x03FDFC02);
    std::vector<std::pair<uint32_t, uint32_t>> table;
    // A state of 0xFFFFFFFF ends the table and is not counted as a pair.
    for (const HyShaderVariantPair* p = HyGetShaderVariantTable(); p->state != 0xFFFFFFFFu; ++p) {
        table.emplace_back(p->state, p->option);
    }
    EXPECT_EQ(table.size(), 38u);
    EXPECT_EQ(table, expected);
    // A null table is refused and the current one stays in force.
    EXPECT_EQ(HySetShaderVariantTable(nullptr), 0);
    EXPECT_EQ(HyGetShaderVariantTable(), HyDefaultShaderVariantTable());
}

TEST_F(ShaderCacheTest, NewVariantsRunCgcWithSeparateArgumentsAndKnownOnesNothing)
{
    wztest::TempDir dir;
    HySetShaderPaths((dir / "src").c_str(), (dir / "cache").c_str(), "jbstdshader", ".vert", ".frag");
    HySetShaderCacheWriting(&dir);
    jbModel* model = Model();

    wztest::CmdRecorder cgc;
    cgc.SetResult(CmdResult{256, ""}); // exit status 1
    const int32_t before = jbShaderEntryCount();
    // Must come before the registration, because SetUp leaves deferral off and new variants would
    // then be built at once.
    HySetShaderDeferred(1);
    EXPECT_EQ(HyRegisterObjectShaders(model), 1);
    EXPECT_GT(jbShaderEntryCount(), before);
    EXPECT_TRUE(cgc.Calls().empty()) << "deferred: nothing built at registration";

    EXPECT_EQ(HyCompileNextShader(), -1) << "a failing compiler aborts the pass";
    // One call although more variants wait: the pass stops at the first failure. The assertion
    // also guards the indexing that follows.
    ASSERT_EQ(cgc.Calls().size(), 1u);
    const CmdCall& call = cgc.Calls()[0];
    EXPECT_EQ(call.kind, CmdCall::ARGV);
    // Covers the fixed arguments up to index 6 and the two counted from the end; how many lie
    // between is left open.
    ASSERT_GE(call.argv.size(), 8u);
    EXPECT_EQ(call.argv[0], "cgc");
    EXPECT_EQ((std::vector<std::string>(call.argv.begin() + 1, call.argv.begin() + 4)),
              (std::vector<std::string>{"-oglsl", "-profile", "vp40"}));
    EXPECT_EQ(call.argv[4], "-o");
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // that leaves the key digits open.
    EXPECT_EQ(call.argv[5].rfind(dir / "cache/jbstdshader_", 0), 0u);
    EXPECT_EQ(call.argv[6], "-DJBGLD_PRECOMPILE_BY_CGC");
    // The slash binds tighter than the plus, so the path is joined first and then prefixed.
    EXPECT_EQ(call.argv[call.argv.size() - 2], "-I" + dir / "src");
    EXPECT_EQ(call.argv.back(), dir / "src/jbstdshader.vert");
    EXPECT_TRUE(wztest::FileExists(dir / "cache")) << "the cache directory is made for the pass";
    const int32_t pending = jbPendingShaderCount();
    EXPECT_GT(pending, 0) << "the variants stay pending";

    // A successful run that writes no file fails the same way.
    cgc.SetResult(CmdResult{0, ""});
    // Exit status 0 is not enough, because the recorder leaves no output file behind.
    EXPECT_EQ(HyCompileShaderProgram(), -1);

    // Registering the same object again finds every variant known: nothing runs.
    HySetShaderDeferred(0);
    // With deferral off, a variant mistaken for new would start cgc immediately and raise this
    // count.
    const size_t calls = cgc.Calls().size();
    EXPECT_EQ(HyRegisterObjectShaders(model), 1);
    EXPECT_EQ(cgc.Calls().size(), calls);
    EXPECT_EQ(jbPendingShaderCount(), pending);
}

TEST_F(ShaderCacheTest, WithoutCacheWritingAMissingFileGoesTheGlslWayNotToCgc)
{
    wztest::TempDir dir;
    HySetShaderPaths(dir.Path().c_str(), (dir / "cache").c_str(), "jbstdshader", ".vert", ".frag");
    wztest::CmdRecorder cgc;
    // Without sources the GLSL build does nothing: the variants stay pending, each tried once.
    EXPECT_EQ(HyCompileCachedShaders(0, 1), 0);
    EXPECT_TRUE(cgc.Calls().empty());
    EXPECT_FALSE(wztest::FileExists(dir / "cache"));
    EXPECT_EQ(jbPendingShaderCount(), 6);
}

// These live at namespace scope because the callbacks are lambdas without captures. The -1 differs
// from both flag values, so a callback that never ran shows.
int32_t g_deferred = -1;
std::vector<std::string> g_named;
HyStdShaderData g_published;

TEST_F(ShaderCacheTest, TheAnimationRuntimeHearsTheDeferredFlagAndTheStandardShader)
{
    // The list outlives the fixture, so names from a repeated run in the same process would
    // otherwise remain.
    g_named.clear();
    const HyShaderLinks links = {
        [](int32_t on) { g_deferred = on; },
        [](const char* name, const HyStdShaderData* data) {
            g_named.push_back(std::string("publish ") + name);
            // Copies the pointers, not the text behind them, so the text is compared before the
            // sources are freed.
            g_published = *data;
            return int32_t(1);
        },
        [](const char* name) { g_named.push_back(std::string("withdraw ") + name); },
    };
    HySetShaderLinks(&links);
    EXPECT_EQ(HySetShaderDeferred(1), 1);
    EXPECT_EQ(g_deferred, 1);
    EXPECT_EQ(HyGetShaderDeferred(), 1);

    EXPECT_EQ(HyPublishStdShaderData(), 0) << "no sources yet";
    const char vertex[] = "void main() {}", fragment[] = "void main() { }";
    // The lengths leave out the terminating null, and they differ so that swapped sources would be
    // noticed.
    HySetShaderSources(vertex, 14, fragment, 15);
    EXPECT_EQ(HyPublishStdShaderData(), 1);
    HyWithdrawStdShaderData();
    // A single publish entry also shows that the earlier attempt without sources never reached the
    // callback.
    EXPECT_EQ(g_named, (std::vector<std::string>{"publish STD_SHADER_DATA_BUFF", "withdraw STD_SHADER_DATA_BUFF"}));
    ASSERT_NE(g_published.vertex, nullptr);
    EXPECT_STREQ(g_published.vertex, vertex);
    EXPECT_STREQ(g_published.fragment, fragment);
    EXPECT_NE(g_published.vertex, vertex) << "a copy";
    EXPECT_EQ(g_published.vertexLength, 14);
    EXPECT_EQ(g_published.fragmentLength, 15);
    ASSERT_NE(g_published.work, nullptr);
    EXPECT_EQ(jbHasShaderSources(), 1);
    HyFreeShaderSources();
    EXPECT_EQ(jbHasShaderSources(), 0);
}

} // namespace

// shadercache_display_test.cpp -- the shader program cache on Mesa: GLSL builds and their error
// report, cache files made by the stand-in cgc and loaded as ARB programs, the GLSL way for a
// variant without cache files or with a fragment program GL rejects
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>

#include "graphics/hyshader.h"
#include "graphicscore/jbshader.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "testing/paths_testing.h"
#include "testing/testing.h"

namespace {

// GLSL sources: the texture-opacity variant does not compile (and has nothing to fall back to).
const char kVertex[] = "void main() { gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex; }\n";
// A texOpacity of 1 lets the plain words through to the compiler, which rejects them.
const char kFragment[] = R"(
void main()
{
#if JBGLD_OPT_TEX_OPACITY >= 0
    this variant does not compile;
#endif
    gl_FragColor = vec4(1.0);
}
)";

// ARB program sources for the stand-in cgc: ${NAME} takes a switch's value.
const char kArbVertex[] = "!!ARBvp1.0\n"
                          "PARAM mvp[4] = { state.matrix.mvp };\n"
                          "DP4 result.position.x, mvp[0], vertex.position;\n"
                          "DP4 result.position.y, mvp[1], vertex.position;\n"
                          "DP4 result.position.z, mvp[2], vertex.position;\n"
                          "DP4 result.position.w, mvp[3], vertex.position;\n"
                          "END\n";
// The lighting switch ends up in the first component of the constant, so the text of a cache file
// shows which value cgc was given.
const char kArbFragment[] = "!!ARBfp1.0\n"
                            "PARAM c = { ${JBGLD_OPT_LIGHTING}, 0, 0, 1 };\n"
                            "MOV result.color, c;\n"
                            "END\n";

template <class F>
F Proc(const char* name)
{
    return reinterpret_cast<F>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

// The cache's settings are global to the process, so SetUp points them at a temporary directory
// and TearDown puts the defaults back for the tests that follow.
class ShaderCacheDisplayTest : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        const char* path = std::getenv("PATH");
        m_oldPath = path ? path : "";
        setenv("PATH", (wztest::SourcePath("src/hostsim/cgc") + ":" + m_oldPath).c_str(), 1);
        jbShaderProfile p;
        jbDefaultShaderProfile(&p);
        HyAllocShaderVariants(&p, 64);
        HySetShaderPaths(dir.Path().c_str(), (dir / "cache").c_str(), "jbstdshader", ".vert", ".frag");
        // Deferred, so that builds start only where a test asks for one.
        HySetShaderDeferred(1);
    }
    void TearDown() override
    {
        HyFreeShaderVariants();
        HyFreeShaderSources();
        HySetShaderPaths("../shader", "../compiledshader", "jbstdshader", ".vert", ".frag");
        HySetShaderPrecompiled(0);
        HySetShaderCacheWriting(nullptr);
        HySetShaderDeferred(0);
        setenv("PATH", m_oldPath.c_str(), 1);
    }
    void GlslSources()
    {
        // sizeof counts the terminator of the literal, which is not part of the source text.
        HySetShaderSources(kVertex, int32_t(sizeof kVertex - 1), kFragment, int32_t(sizeof kFragment - 1));
    }
    static const jbShaderEntry* Entry(const jbShaderOptions& o)
    {
        const jbShaderKey k = jbMakeShaderKey(&o);
        return jbFindShaderKey(k.w[0], k.w[1], k.w[2], k.w[3]);
    }
    std::string CacheFile(const jbShaderOptions& o, const char* ext)
    {
        const jbShaderKey k = jbMakeShaderKey(&o);
        char name[1024];
        HyShaderCachePath(name, sizeof name, k.w, ext);
        return name;
    }
    // Takes a fresh program name as a marker. Two markers enclose the names generated between
    // them, provided GL hands names out in rising order.
    static GLuint NextProgramName()
    {
        GLuint id = 0;
        Proc<PFNGLGENPROGRAMSARBPROC>("glGenProgramsARB")(1, &id);
        Proc<PFNGLBINDPROGRAMARBPROC>("glBindProgramARB")(GL_VERTEX_PROGRAM_ARB, id); // make it exist
        return id;
    }
    static bool IsProgram(GLuint id) { return Proc<PFNGLISPROGRAMARBPROC>("glIsProgramARB")(id) == GL_TRUE; }

    wztest::TempDir dir;
    std::string m_oldPath;
};

TEST_F(ShaderCacheDisplayTest, GlslBuildsAndTheErrorReportOfAVariantThatCannotBe)
{
    GlslSources();
    EXPECT_EQ(HyCompileShaderProgram(), 0);
    EXPECT_EQ(jbPendingShaderCount(), 0);

    jbShaderOptions broken = {};
    jbDefaultShaderOptions(&broken);
    broken.texOpacity = 1;
    jbRequestShader(&broken);
    // Counted with the broken variant already requested, so total - 1 below means that this one
    // entry was dropped and the built ones stayed.
    const int32_t total = jbShaderEntryCount();
    wztest::LogCapture log;
    // -2 is the code for a fragment shader that does not compile; the vertex source is valid in
    // every variant.
    EXPECT_EQ(HyCompileShaderProgram(), -2);
    EXPECT_TRUE(log.Contains("Compile error in fragment shader.\n"));
    EXPECT_TRUE(log.Contains("error:")) << "the GL information log follows:\n" << log.Text();
    EXPECT_EQ(jbShaderEntryCount(), total - 1) << "pending variants are dropped";
    EXPECT_EQ(Entry(broken), nullptr);
    EXPECT_EQ(HyCompileNextShader(), 0) << "nothing left to build";
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

TEST_F(ShaderCacheDisplayTest, CgcWritesTheCacheAndItsProgramsAreEntered)
{
    wztest::WriteFile(dir / "jbstdshader.vert", kArbVertex);
    wztest::WriteFile(dir / "jbstdshader.frag", kArbFragment);
    HySetShaderPrecompiled(1);
    // The address of dir is merely a handy non-null pointer; its contents are not looked at.
    HySetShaderCacheWriting(&dir);
    jbShaderOptions lit;
    jbDefaultShaderOptions(&lit);
    lit.lighting = 1;
    jbRequestShader(&lit);
    EXPECT_EQ(HyCompileShaderProgram(), 0);
    EXPECT_EQ(jbPendingShaderCount(), 0);
    const jbShaderEntry* e = Entry(lit);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, 2);
    EXPECT_TRUE(IsProgram(e->vertexProgram));
    EXPECT_TRUE(IsProgram(e->fragmentProgram));
    const std::string fragmentCache = wztest::ReadFile(CacheFile(lit, ".frag"));
    // Lighting 1 replaces the switch in the fragment source, which proves that the variant's own
    // options reached cgc.
    EXPECT_NE(fragmentCache.find("{ 1, 0, 0, 1 }"), std::string::npos) << fragmentCache;
    // Entering the pair enables both program targets for an empty draw, and they must be off again
    // afterwards.
    EXPECT_FALSE(glIsEnabled(GL_FRAGMENT_PROGRAM_ARB));
    EXPECT_EQ(jbtest::TakeGlError(), 0u);

    // The cache is used as it stands, without cgc, by a cabinet that does not write it.
    HyFreeShaderVariants();
    // A new, empty table forces the variant to be loaded again; otherwise its existing entry would
    // satisfy the request and the cache files would not be read.
    jbShaderProfile p;
    jbDefaultShaderProfile(&p);
    HyAllocShaderVariants(&p, 64);
    HySetShaderCacheWriting(nullptr);
    jbRequestShader(&lit);
    wztest::CmdRecorder cgc;
    EXPECT_EQ(HyCompileShaderProgram(), 0);
    // No recorded command means that both stages came from the files written in the first half.
    EXPECT_TRUE(cgc.Calls().empty());
    ASSERT_NE(Entry(lit), nullptr);
    EXPECT_EQ(Entry(lit)->kind, 2);
}

TEST_F(ShaderCacheDisplayTest, WithoutAFragmentFileOrWithARejectedOneTheVariantGoesTheGlslWay)
{
    GlslSources();
    HySetShaderPrecompiled(1);
    jbShaderOptions o; // none of the built-in variants
    jbDefaultShaderOptions(&o);
    o.lighting = 1;
    o.specular = 1;
    // The round without a fragment file has to come first: the second round writes one, and it
    // stays in the directory.
    for (const char* fragment : {static_cast<const char*>(nullptr), "!!ARBfp1.0\nNOT AN INSTRUCTION;\nEND\n"}) {
        SCOPED_TRACE(fragment ? "rejected fragment program" : "no fragment file");
        HyFreeShaderVariants();
        jbShaderProfile p;
        jbDefaultShaderProfile(&p);
        HyAllocShaderVariants(&p, 64);
        jbRequestShader(&o);
        // The variant under test was requested last, so stopping at one pending entry leaves just
        // that one for the call being checked.
        while (jbPendingShaderCount() > 1) { // the built-ins first, the GLSL way: no cache files
            ASSERT_EQ(HyCompileNextShader(), 0);
        }
        wztest::WriteFile(CacheFile(o, ".vert"), kArbVertex);
        if (fragment) {
            wztest::WriteFile(CacheFile(o, ".frag"), fragment);
        }
        const GLuint before = NextProgramName();
        EXPECT_EQ(HyCompileNextShader(), 0);
        const GLuint after = NextProgramName();
        ASSERT_NE(Entry(o), nullptr);
        EXPECT_EQ(Entry(o)->kind, 1) << "a GLSL program object";
        // If before is 5 and the rejected round makes programs 6 and 7, after is 8 and the loop
        // checks 6 and 7. Without a fragment file only the vertex program lies in between.
        for (GLuint id = before + 1; id < after; ++id) {
            EXPECT_FALSE(IsProgram(id)) << "the ARB program " << id << " made on the way is deleted";
        }
        // Takes the GL error that the rejected program string raises, so it does not carry over
        // into the next round.
        jbtest::TakeGlError();
    }

    // A vertex program GL rejects stops the pass; the variant stays pending.
    jbShaderOptions other;
    jbDefaultShaderOptions(&other);
    other.lighting = 1;
    other.specular = 1;
    // One more switch gives a different key, so the cache files written in the loop do not match
    // this variant.
    other.texBase = 1;
    jbRequestShader(&other);
    wztest::WriteFile(CacheFile(other, ".vert"), "!!ARBvp1.0\nGARBAGE;\nEND\n");
    wztest::LogCapture log;
    // The vertex stage fails before the fragment file is looked for, so it does not matter that
    // none was written.
    EXPECT_EQ(HyCompileNextShader(), -1);
    EXPECT_EQ(Entry(other), nullptr);
    EXPECT_EQ(jbPendingShaderCount(), 1);
    EXPECT_TRUE(log.Contains("program rejected"));
    jbtest::TakeGlError();
}

} // namespace

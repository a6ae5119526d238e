// shadermgr_display_test.cpp -- named programs from drive "shader+" on a GL context: a valid pair,
// compile and link failures with their log lines, missing files, and the traced prefix; the
// standard shader's first variants built from the data folder's sources
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "framework/file/vqfileserver.h"
#include "graphicscore/jbshader.h"
#include "render/effects/glshader.h"
#include "render/internal/stdshader_testing.h"
#include "render/render.h"
#include "render/renderlinks.h"
#include "testing/paths_testing.h"
#include "testing/testing.h"

namespace {

// Loads shader programs through the "shader+" drive on a real GL context and judges them by the
// returned program and by the log. The first fixture points the drive at a temporary folder,
// writes small shader pairs there and collects the log lines in this list, which Index then
// searches. The second points the drive at the standard shader's sources and checks the variants
// that the first build step asks for.
std::vector<std::string> g_log;

struct NamedProgram : ::testing::Test {
    NamedProgram()
    {
        // Remembers whether the server was made here, so that the destructor takes down only its
        // own and leaves one that was already running.
        m_ownServer = VqFileServerGet() == nullptr;
        if (m_ownServer) {
            VqFileServerCreate();
        }
        VqFileServerAssign("shader+", VQFS_DEVICE_HOST, (dir.Path() + "/").c_str(), VQFS_MODE_STD);
        // The list outlives each test, so lines from the one before have to go before the hook is
        // set.
        g_log.clear();
        Render_Links().DebugLog = [](const char* line) { g_log.emplace_back(line); };
        // The byte counts of these two texts, 44 and 42, appear as 0x2c and 0x2a in the expected
        // size line; changing a text changes that line.
        Write("ok.vert", "void main() { gl_Position = ftransform(); }\n");
        Write("ok.frag", "void main() { gl_FragColor = vec4(1.0); }\n");
    }
    ~NamedProgram() override
    {
        // The hook goes first, then the drive, and the server last, since the drive is unassigned
        // through it.
        Render_Links().DebugLog = nullptr;
        VqFileServerUnassign("shader+");
        if (m_ownServer) {
            VqFileServerDestroy();
        }
    }
    void Write(const std::string& name, const std::string& text)
    {
        FILE* f = fopen((dir / name).c_str(), "w");
        // A failed assertion returns from Write only; the calling test runs on.
        ASSERT_NE(f, nullptr);
        fputs(text.c_str(), f);
        fclose(f);
    }
    // Position of the first line equal to the whole text, or -1. Positions let a test check order
    // as well as presence.
    static int Index(const std::string& line)
    {
        for (size_t i = 0; i < g_log.size(); i++) {
            if (g_log[i] == line) {
                return int(i);
            }
        }
        return -1;
    }
    wztest::TempDir dir;
    bool m_ownServer = false;
};

} // namespace

TEST_F(NamedProgram, AValidPairLinks)
{
    const uint32_t program = ShaderMgr_LoadProgram("ok");
    EXPECT_NE(program, 0u);
    EXPECT_GE(Index("SHADER_SIZE ok.vert:0x2c\tok.frag:0x2a"), 0);
    // The caller owns the program it gets; the loader has already deleted the two shader objects.
    Render_GlShader().deleteObject(program);
}

TEST_F(NamedProgram, FailuresAreLoggedAndGiveNoProgram)
{
    Write("badvert.vert", "void main() { gl_Position = nonsense; }\n");
    Write("badvert.frag", "void main() { gl_FragColor = vec4(1.0); }\n");
    // A failed compile does not stop the build: the other shader is still compiled and the link
    // still tried, then the program is deleted and 0 returned.
    EXPECT_EQ(ShaderMgr_LoadProgram("badvert"), 0u);
    const int vert = Index("--Error VERT COMPILE ---");
    ASSERT_GE(vert, 0);
    EXPECT_GT(int(g_log.size()), vert + 1) << "the vertex info log follows";
    EXPECT_EQ(Index("--Error FRAG COMPILE ---"), -1) << "the fragment shader compiled";

    g_log.clear();
    Write("nomain.vert", "void main() { gl_Position = ftransform(); }\n");
    // Without a main the fragment shader still compiles, so the failure shows up only at the link.
    Write("nomain.frag", "float helper() { return 1.0; }\n");
    EXPECT_EQ(ShaderMgr_LoadProgram("nomain"), 0u);
    EXPECT_EQ(Index("--Error FRAG COMPILE ---"), -1);
    EXPECT_GE(int(g_log.size()), 2) << "sizes and the link log";

    g_log.clear();
    EXPECT_EQ(ShaderMgr_LoadProgram("absent"), 0u); // empty sources
    // Position 0, because the list was just cleared and the untraced loader logs the sizes before
    // anything else.
    EXPECT_EQ(Index("SHADER_SIZE absent.vert:0x0\tabsent.frag:0x0"), 0);
}

TEST_F(NamedProgram, TheTracedPrefixGoesInFrontOfBothSources)
{
    Write("toon.vert", "void main() { gl_Position = ftransform(); }\n");
    Write("toon.frag", "void main() { gl_FragColor = TOON; }\n");
    EXPECT_EQ(ShaderMgr_LoadProgram("toon"), 0u) << "TOON is only defined by the prefix";
    // The newline ends the #define; without it the shader's own first line would become part of
    // the macro.
    const std::string prefix = "#define TOON vec4(0.5)\n       "; // 30 characters
    ASSERT_EQ(prefix.size(), 30u);
    const uint32_t program = ShaderMgr_LoadProgramTraced("toon", prefix.c_str());
    EXPECT_NE(program, 0u);
    EXPECT_GE(Index("SHADER_PATH shader+"), 0);
    Render_GlShader().deleteObject(program);
    // A null prefix counts as an empty one, so the sources are built unchanged.
    EXPECT_NE(ShaderMgr_LoadProgramTraced("ok", nullptr), 0u);
}

namespace {

struct StdShaderBuild : stdshadertest::StdShaderTest {
    void SetUp() override { StartUp(wztest::SourcePath("tools/devdata/shader/")); }
};

} // namespace

// The cache folder does not exist, so every variant goes the GLSL way. Only the first step's
// keys: each build is slow under the emulator.
TEST_F(StdShaderBuild, TheFirstStepBuildsItsVariantsFromTheStandardSources)
{
    // Capturing begins before the start-up, so messages from its builds are checked along with
    // those of the step.
    wztest::StderrCapture warnings;
    ShaderMgr_InitStdShader();
    int32_t compiled = 0, total = 0;
    jbGetShaderCounts(&compiled, &total);
    EXPECT_GT(total, 0) << "the library's own variants";
    EXPECT_EQ(compiled, total) << "built at start-up";
    // 0 means more steps are due: 9 of 183 keys are counted so far.
    EXPECT_EQ(ShaderMgr_BuildStep(), 0);
    // Table indexes 0 to 5, all within the first step's range of 0 to 8.
    const uint32_t keys[][4] = {{0x00000000u, 0x036DB6D8u, 0, 0}, {0x00000000u, 0x036DB6D8u, 2, 0},
                                {0x00000000u, 0x036DB6D8u, 4, 0}, {0x00000000u, 0x036DB6D8u, 6, 0},
                                {0x00000000u, 0x036DB6D8u, 8, 0}, {0x00000200u, 0x036DB6D0u, 0, 0}};
    for (const auto& k : keys) {
        const jbShaderEntry* e = jbFindShaderKey(k[0], k[1], k[2], k[3]);
        ASSERT_NE(e, nullptr) << std::hex << k[0] << " " << k[2];
        EXPECT_EQ(e->kind, 1) << "a GLSL program object";
        EXPECT_NE(e->program, 0u);
    }
    jbGetShaderCounts(&compiled, &total);
    EXPECT_EQ(compiled, total) << "nothing left pending";
    const std::string text = warnings.Take();
    EXPECT_EQ(text.find("Compile error"), std::string::npos) << text;
    EXPECT_EQ(text.find("Link error"), std::string::npos) << text;
}

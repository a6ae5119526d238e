// shadermgr_display_test.cpp -- named programs from drive "shader+" on a GL context: a valid pair,
// compile and link failures with their log lines, missing files, and the traced prefix
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "framework/file/vqfileserver.h"
#include "render/glshader.h"
#include "render/render.h"
#include "render/renderlinks.h"
#include "testing/testing.h"

namespace {

// Log lines in arrival order. It sits at file scope because the DebugLog hook is a plain function
// pointer, so the lambda cannot capture the fixture.
std::vector<std::string> g_log;

struct NamedProgram : ::testing::Test {
    NamedProgram()
    {
        // Remembers whether a file server already existed, so the destructor destroys only one
        // created here.
        m_ownServer = VqFileServerGet() == nullptr;
        if (m_ownServer) {
            VqFileServerCreate();
        }
        VqFileServerAssign("shader+", VQFS_DEVICE_HOST, (dir.Path() + "/").c_str(), VQFS_MODE_STD);
        g_log.clear();
        Render_Links().DebugLog = [](const char* line) { g_log.emplace_back(line); };
        Write("ok.vert", "void main() { gl_Position = ftransform(); }\n");
        Write("ok.frag", "void main() { gl_FragColor = vec4(1.0); }\n");
    }
    ~NamedProgram() override
    {
        // Unhooked first, so the tear-down below adds no lines to g_log.
        Render_Links().DebugLog = nullptr;
        VqFileServerUnassign("shader+");
        if (m_ownServer) {
            VqFileServerDestroy();
        }
    }
    void Write(const std::string& name, const std::string& text)
    {
        FILE* f = fopen((dir / name).c_str(), "w");
        ASSERT_NE(f, nullptr);
        fputs(text.c_str(), f);
        fclose(f);
    }
    // Position of the first line equal to the whole text, or -1; a partial match does not count.
    static int Index(const std::string& line)
    {
        for (size_t i = 0; i < g_log.size(); i++) {
            if (g_log[i] == line) {
                return int(i);
            }
        }
        return -1;
    }
    // Built before the constructor body and destroyed after the destructor body, so the folder
    // outlives the "shader+" mapping.
    wztest::TempDir dir;
    bool m_ownServer = false;
};

} // namespace

TEST_F(NamedProgram, AValidPairLinks)
{
    const uint32_t program = ShaderMgr_LoadProgram("ok");
    EXPECT_NE(program, 0u);
    // Sizes are in hex and count the newline: the vertex text is 44 characters (0x2c), the
    // fragment text 42 (0x2a).
    EXPECT_GE(Index("SHADER_SIZE ok.vert:0x2c\tok.frag:0x2a"), 0);
    Render_GlShader().deleteObject(program);
}

TEST_F(NamedProgram, FailuresAreLoggedAndGiveNoProgram)
{
    Write("badvert.vert", "void main() { gl_Position = nonsense; }\n");
    Write("badvert.frag", "void main() { gl_FragColor = vec4(1.0); }\n");
    EXPECT_EQ(ShaderMgr_LoadProgram("badvert"), 0u);
    const int vert = Index("--Error VERT COMPILE ---");
    ASSERT_GE(vert, 0);
    EXPECT_GT(int(g_log.size()), vert + 1) << "the vertex info log follows";
    EXPECT_EQ(Index("--Error FRAG COMPILE ---"), -1) << "the fragment shader compiled";

    // Cleared so that the searches below cannot find the previous program's lines.
    g_log.clear();
    Write("nomain.vert", "void main() { gl_Position = ftransform(); }\n");
    // Without a main this still compiles on its own, so the failure comes only at the link.
    Write("nomain.frag", "float helper() { return 1.0; }\n");
    EXPECT_EQ(ShaderMgr_LoadProgram("nomain"), 0u);
    EXPECT_EQ(Index("--Error FRAG COMPILE ---"), -1);
    EXPECT_GE(int(g_log.size()), 2) << "sizes and the link log";

    g_log.clear();
    EXPECT_EQ(ShaderMgr_LoadProgram("absent"), 0u); // empty sources
    // Index 0 because the log was just cleared: the size line comes before any error.
    EXPECT_EQ(Index("SHADER_SIZE absent.vert:0x0\tabsent.frag:0x0"), 0);
}

TEST_F(NamedProgram, TheTracedPrefixGoesInFrontOfBothSources)
{
    Write("toon.vert", "void main() { gl_Position = ftransform(); }\n");
    Write("toon.frag", "void main() { gl_FragColor = TOON; }\n");
    EXPECT_EQ(ShaderMgr_LoadProgram("toon"), 0u) << "TOON is only defined by the prefix";
    // The newline ends the directive, so the source's first line stays outside the macro: 22
    // characters, the newline and 7 spaces.
    const std::string prefix = "#define TOON vec4(0.5)\n       "; // 30 characters
    ASSERT_EQ(prefix.size(), 30u);
    const uint32_t program = ShaderMgr_LoadProgramTraced("toon", prefix.c_str());
    EXPECT_NE(program, 0u);
    EXPECT_GE(Index("SHADER_PATH shader+"), 0);
    Render_GlShader().deleteObject(program);
    // A null prefix is accepted and the program still links.
    EXPECT_NE(ShaderMgr_LoadProgramTraced("ok", nullptr), 0u);
}

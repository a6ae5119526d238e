// renderbuffer_display_test.cpp -- the render-buffer script on a GL context: the buffers of the
// built-in text, sizes, inherited settings, taken numbers, the end line, and shader failures
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "anim/core/animobject.h"
#include "anim/core/registry.h"
#include "graphicscore/jbmesh.h"
#include "render/layers/renderbuffer.h"
#include "render/renderlinks.h"
#include "testing/paths_testing.h"
#include "testing/testing.h"

namespace {

// Runs the script parser against a real GL context and checks the results through the registry and
// the log. The fixture sets up the animation runtime, the texture registry and a log hook that
// fills g_log, and gives each test an empty folder for shader files. Because buffers are built at
// the first find, the helpers TextureSize and Registered do not just look: they trigger the
// building whose outcome the tests then check. Expected log lines are written without the line
// feed that the code passes to the log.
std::vector<std::string> g_log;

struct RenderBufferTest : ::testing::Test {
    RenderBufferTest()
    {
        // Handed to Anim_Init as the runtime's memory, so it must not be resized afterwards. As a
        // member it outlives the destructor's body, where Anim_Final runs.
        block.resize(4u << 20);
        Anim_Init(block.data(), uint32_t(block.size()));
        AnimTex_CreateRegistry();
        g_log.clear();
        Render_Links().DebugLog = [](const char* line) { g_log.emplace_back(line); };
    }
    ~RenderBufferTest() override
    {
        // Comes first because it looks its numbers up in the registry, and clears the global lists
        // that would otherwise leak into the next test.
        Buffer::FreeAll();
        AnimTex_DestroyRegistry();
        Anim_Final();
        Render_Links().DebugLog = nullptr;
    }
    void Write(const std::string& name, const std::string& text)
    {
        FILE* f = fopen((dir / name).c_str(), "w");
        // A failure here only leaves Write; the calling test carries on without the file.
        ASSERT_NE(f, nullptr);
        fputs(text.c_str(), f);
        fclose(f);
    }
    std::string Folder() const { return dir.Path() + "/"; }
    // The odd default width makes "%0.5" come to 511.5, which shows that sizes are cut off and not
    // rounded.
    void Load(const std::string& script, uint32_t rw = 1023, uint32_t rh = 600)
    {
        // The folder string is a temporary that dies with this statement; that works because each
        // waiting block keeps its own copy.
        Buffer::LoadScriptText(script.c_str(), Folder().c_str(), 1024, 768, rw, rh);
    }
    bool Logged(const std::string& line) const
    {
        for (const std::string& l : g_log) {
            if (l == line) {
                return true;
            }
        }
        return false;
    }
    wztest::TempDir dir;
    std::vector<uint8_t> block;
};

const char kVert[] = "varying vec2 uv;\nvoid main() { uv = gl_MultiTexCoord0.xy; gl_Position = ftransform(); }\n";
const char kFrag[] = "varying vec2 uv;\nvoid main() { gl_FragColor = vec4(uv, 0.0, 1.0); }\n";

// Width and height of the registered render texture.
std::pair<int, int> TextureSize(int32_t number)
{
    uint32_t kind = 0;
    auto* list = static_cast<jbTexList*>(AnimTex_Find(number, &kind));
    // A shader's registered pointer is a program handle and not a list, so the kind must be
    // checked before entries is read. Missing numbers and shaders both give -1 x -1.
    if (list == nullptr || kind < 1 || kind > 3) {
        return {-1, -1};
    }
    glBindTexture(GL_TEXTURE_2D, list->entries[0].name);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    glBindTexture(GL_TEXTURE_2D, 0);
    return {w, h};
}

// Each find builds a block that is still waiting, so after this call nothing in 0 to 255 waits any
// more. A shader that fails to build gives null and is left out.
std::vector<int32_t> Registered()
{
    std::vector<int32_t> numbers;
    for (int32_t i = 0; i < 256; i++) {
        if (AnimTex_Find(i, nullptr) != nullptr) {
            numbers.push_back(i);
        }
    }
    return numbers;
}

} // namespace

TEST_F(RenderBufferTest, TheBuiltInTextMakesExactlyFourBuffers)
{
    for (const char* name : {"mono_filter.vert", "mono_filter.flag", "b.vert", "b.frag"}) {
        // The shader files are copied into the test's own folder because Load points the parser
        // there and not at the built-in path.
        FILE* src = fopen((wztest::SourcePath("tools/devdata/shader/") + name).c_str(), "r");
        ASSERT_NE(src, nullptr) << name;
        std::string text(65536, '\0');
        text.resize(fread(text.data(), 1, text.size(), src));
        fclose(src);
        Write(name, text);
    }
    Load(Buffer::BuiltInScript());
    for (int32_t number : {0, 1, 8, 9}) {
        EXPECT_EQ(AnimTex_IsTaken(number), 1) << number;
    }
    // The numbers are taken although nothing has been logged, so no texture or program exists yet.
    EXPECT_TRUE(g_log.empty()) << "each is made at the first find of its number";
    // A find in the middle of a draw leaves its texture bound and texturing on.
    GLuint drawn = 0;
    glGenTextures(1, &drawn);
    glBindTexture(GL_TEXTURE_2D, drawn);
    glEnable(GL_TEXTURE_2D);
    // Builds number 1 while another texture is bound and texturing is on. Building binds a new
    // texture and switches texturing off, so the checks below hold only if MakeWaiting restores
    // both.
    EXPECT_NE(AnimTex_Find(1, nullptr), nullptr);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), drawn);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &drawn);
    // Number 1 exists already; this call builds 0, 8 and 9, and the two shaders appear only if
    // they compile and link.
    EXPECT_EQ(Registered(), (std::vector<int32_t>{0, 1, 8, 9}));
    uint32_t kind = 0;
    EXPECT_NE(AnimTex_Find(0, &kind), nullptr);
    EXPECT_EQ(kind, 1u);
    EXPECT_EQ(TextureSize(0), std::make_pair(1024, 768));
    EXPECT_EQ(TextureSize(1), std::make_pair(1023, 600)); // "%1.0": the render size
    EXPECT_NE(AnimTex_Find(8, &kind), nullptr);
    EXPECT_EQ(kind, 4u);
    EXPECT_NE(AnimTex_Find(9, &kind), nullptr);
    EXPECT_EQ(kind, 4u);
    EXPECT_TRUE(Logged("Buffer::Create Texture"));
    EXPECT_TRUE(Logged("Buffer::Create Shader "));
}

TEST_F(RenderBufferTest, SizesInheritanceTakenNumbersAndTheEndLine)
{
    Load("#texture \"2\"\n#end\n"                                       // no sizes yet: 256 x 256
         "#texture \"3\"\nsize_w \"&0.5\"\nsize_h \"300\"\n#end\n"      // half the base width
         "#render_texture \"4\"\n#end\n"                                // inherits 512 x 300
         "#framebuffer \"5\"\nsize_w \"%0.5\"\nsize_h \"%1.0\"\n#end\n" // trunc(511.5), 600
         "\nname without quotes\n"
         "#texture \"3\"\nsize_w \"16\"\nsize_h \"16\"\n#end\n" // number taken
         "~\n"
         "#texture \"6\"\n#end\n");
    // The whole list is compared, so it also shows that number 6, written after the end line, was
    // never filed.
    EXPECT_EQ(Registered(), (std::vector<int32_t>{2, 3, 4, 5}));
    EXPECT_EQ(TextureSize(2), std::make_pair(256, 256));
    // Still the first block's size: the later 16 x 16 block for number 3 was refused.
    EXPECT_EQ(TextureSize(3), std::make_pair(512, 300));
    EXPECT_EQ(TextureSize(4), std::make_pair(512, 300));
    EXPECT_EQ(TextureSize(5), std::make_pair(511, 600));
    uint32_t kind = 0;
    AnimTex_Find(4, &kind);
    EXPECT_EQ(kind, 2u);
    AnimTex_Find(5, &kind);
    EXPECT_EQ(kind, 3u);
    EXPECT_TRUE(Logged("Buffer::Create Texture"));
}

TEST_F(RenderBufferTest, ShaderFailuresAreLoggedAndLeaveTheNumberFree)
{
    Write("ok.vert", kVert);
    Write("ok.frag", kFrag);
    Write("bad.vert", "void main() { gl_Position = nonsense; }\n");
    Write("bad.frag", "void main() { gl_FragColor = nonsense; }\n");
    // Compiles, but has no main, so it is the link that fails.
    Write("nomain.frag", "float helper() { return 1.0; }\n");
    struct Case {
        const char *vertex, *fragment;
        std::vector<std::string> lines;
    };
    const std::string folder = Folder();
    // When both shaders are bad the expected lines are those of the bad fragment alone: a bad
    // vertex shader adds only its info log, whose wording depends on the driver, so it is not
    // listed here.
    const Case cases[] = {
        {"ok.vert", "missing.flag", {"Buffer::ShaderFile No Exist:" + folder + "missing.flag."}},
        {"missing.vert", "ok.frag", {"Buffer::ShaderFile No Exist:" + folder + "missing.vert."}},
        {"ok.vert", "bad.frag", {"Buffer::FShader Compile Faild.", "Buffer::Shader Compile Faild."}},
        {"bad.vert", "bad.frag", {"Buffer::FShader Compile Faild.", "Buffer::Shader Compile Faild."}},
        {"bad.vert", "ok.frag", {"Buffer::Shader Compile Faild."}},
        {"ok.vert", "nomain.frag", {"Buffer::Shader Linker Faild."}},
    };
    for (const Case& c : cases) {
        g_log.clear();
        EXPECT_EQ(Buffer::CreateShader(folder.c_str(), c.vertex, c.fragment), 0u) << c.vertex << c.fragment;
        // Stops the test when too little was logged; the unsigned subtraction below would
        // otherwise wrap around and index far outside g_log.
        ASSERT_GE(g_log.size(), c.lines.size()) << c.vertex << c.fragment;
        // the messages end the log, in this order
        for (size_t i = 0; i < c.lines.size(); i++) {
            EXPECT_EQ(g_log[g_log.size() - c.lines.size() + i], c.lines[i]) << c.vertex << c.fragment;
        }
        if (std::string(c.vertex) == "bad.vert") {
            EXPECT_GT(g_log.size(), c.lines.size()) << "the vertex info log comes first";
        }
    }
    // Three shaders, of which only the last can be built: 8 names a missing file, and 9 looks for
    // a file called just "ok" for both stages. Number 10 also shows that earlier failures do not
    // hold up later blocks.
    Load(std::string("#shader \"8\"\nvertex \"ok.vert\"\nflagment \"missing.flag\"\n#end\n") +
         "#shader \"9\"\nfx \"ok\"\n#end\n" + "#shader \"10\"\nvertex \"ok.vert\"\npixel \"ok.frag\"\n#end\n");
    EXPECT_EQ(Registered(), (std::vector<int32_t>{10})) << "fx names both files the same; failures stay out";
}

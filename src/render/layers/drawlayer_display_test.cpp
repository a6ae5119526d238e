// drawlayer_display_test.cpp -- the frame's picture on a GL context: layer order on the back buffer,
// the 47/48/49 screen-target group and its clear rules, layers 50-65 on top, and render-to-texture
// layers that keep their picture through empty frames
#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "anim/core/animobject.h"
#include "anim/core/registry.h"
#include "anim/core/track.h"
#include "graphics/hyapplication.h"
#include "graphics/hybase.h"
#include "graphics/hybound.h"
#include "graphics/hycamera.h"
#include "graphics/hyenv.h"
#include "graphics/hyprim.h"
#include "graphics/hyscreen.h"
#include "graphics/hytexture.h"
#include "graphics/hytexunit.h"
#include "graphicscore/jbglcount.h"
#include "graphicscore/jbmath.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "render/layers/drawlayer.h"
#include "render/layers/layers_testing.h"
#include "render/render.h"
#include "render/renderlinks.h"
#include "render/sprites/draw2d.h"

namespace {

using jbtest::ReadPixel;
using jbtest::Rgba;

constexpr int kSize = jbtest::kSurface; // 32 x 32 screen, render size and screen target
const Rgba kRed = {255, 0, 0, 255}, kGreen = {0, 255, 0, 255}, kBlue = {0, 0, 255, 255}, kBlack = {0, 0, 0, 255};

// Rectangles in screen pixels (y down) of the layers' 32 x 32 screens. A quadrant of the surface:
// top right (window pixels 16-31 both ways, GL rows counting up) or bottom left.
enum Area { kAll, kTopRight, kBottomLeft };

class LayerFrame : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        jbtest::GlTest::SetUp();
        m_layers = std::make_unique<rendertest::SquareLayers<kSize>>();
        for (int32_t l : {5, 44, 45}) { // their screens now match their 3/4 targets: the whole surface here
            m_layers->m_screens[l].SetViewport(0, 0, kSize, kSize);
            m_layers->m_screens[l].SetCenter(kSize / 2, kSize / 2);
        }
    }
    void TearDown() override { m_layers.reset(); }
    static void Fill(int32_t layer, Area area, uint32_t colour, int32_t priority = 5000)
    {
        const int32_t old = DrawLayer_GetCurrentIndex();
        DrawLayer_Select(layer);
        const int32_t x = area == kTopRight ? kSize / 2 : 0;
        const int32_t y = area == kBottomLeft ? kSize / 2 : 0;
        const int32_t w = area == kAll ? kSize : kSize / 2;
        Draw2D_FillRect(x, y, w, w, colour, priority);
        DrawLayer_Select(old);
    }
    // Renders every layer over a black back buffer; the next frame starts (its queued records
    // end with the frame, as the frame start after the swap ends them).
    static void Frame()
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        DrawLayer_RenderAll(-1);
        hytest::StartFrame();
    }
    static Rgba TexturePixel(const HyTexSetFile* t, int x, int y)
    {
        std::vector<unsigned char> p(size_t(kSize * kSize * 4));
        glBindTexture(GL_TEXTURE_2D, t->GetGLName());
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        const unsigned char* c = &p[size_t((y * kSize + x) * 4)];
        return {c[0], c[1], c[2], c[3]};
    }
    static void ExpectQuadrants(Rgba topRight, Rgba bottomLeft, Rgba rest)
    {
        EXPECT_EQ(ReadPixel(24, 24), topRight);
        EXPECT_EQ(ReadPixel(8, 8), bottomLeft);
        EXPECT_EQ(ReadPixel(8, 24), rest);
        EXPECT_EQ(ReadPixel(24, 8), rest);
    }

    std::unique_ptr<rendertest::SquareLayers<kSize>> m_layers;
};

} // namespace

namespace {
// A quad in the current layer textured with the target, as the glare and the post filter queue
// their passes over the screen target.
void QueueReader(int32_t layer, const HyTexSetFile* target)
{
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(layer);
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    const float s = float(kSize);
    const HyPrimVertex quad[4] = {{0, 0, -1, 0, 1, 0xFFFFFFFFu},
                                  {s, 0, -1, 1, 1, 0xFFFFFFFFu},
                                  {0, s, -1, 0, 0, 0xFFFFFFFFu},
                                  {s, s, -1, 1, 0, 0xFFFFFFFFu}};
    HyPrimBegin();
    HyPrimSetFormat(21, 1);
    HyPrimSetTexture(target);
    HyPrimAddVertices(quad, 4, 4, &identity);
    HyPrimEnd();
    DrawLayer_Select(old);
}
} // namespace

TEST_F(LayerFrame, HigherLayersCoverLowerOnesAndTheScreenTargetSitsBelow50)
{
    Fill(3, kAll, 0xFFFF0000u);
    Frame();
    EXPECT_EQ(ReadPixel(16, 16), kRed);
    DrawLayer_BeginFrame();

    Fill(60, kBottomLeft, 0xFF0000FFu);
    Fill(49, kTopRight, 0xFF00FF00u);
    Fill(49, kBottomLeft, 0xFF00FF00u);
    Fill(3, kAll, 0xFFFF0000u);
    Frame();
    // 49's picture over layer 3 where it drew, layer 60 over both
    ExpectQuadrants(kGreen, kBlue, kRed);
    DrawLayer_BeginFrame();

    Frame(); // nothing queued: nothing drawn over the cleared back buffer
    EXPECT_EQ(ReadPixel(16, 16), kBlack);
    DrawLayer_RenderAll(66); // nothing
}

TEST_F(LayerFrame, TheScreenTargetGroupClearsOnlyWhenNothingBelowDrew)
{
    HyTexSetFile* target = DrawLayer_GetTexture(DRAWLAYER_SCREEN);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(target->GetGLName(), 0u);

    // only 48: it clears and draws; 49 is empty, so the target is not laid over the picture (a
    // record of layer 44, drawn into that layer's target, samples it as the post filter does, so
    // it is drawn)
    Fill(3, kAll, 0xFFFF0000u);
    Fill(48, kTopRight, 0xFF00FF00u);
    QueueReader(44, target);
    Frame();
    ExpectQuadrants(kRed, kRed, kRed);
    EXPECT_EQ(TexturePixel(target, 24, 24), kGreen);
    EXPECT_EQ(TexturePixel(target, 8, 8).a, 0) << "cleared";
    DrawLayer_BeginFrame();

    // 47 and 49: 47 clears (48's picture goes), 49 draws over it without clearing
    Fill(3, kAll, 0xFFFF0000u);
    Fill(47, kTopRight, 0xFF00FF00u);
    Fill(49, kBottomLeft, 0xFF0000FFu);
    Frame();
    ExpectQuadrants(kGreen, kBlue, kRed);
    DrawLayer_BeginFrame();

    // 47 and 48: 48 draws over 47's picture
    Fill(47, kAll, 0xFFFF0000u);
    Fill(48, kTopRight, 0xFF00FF00u, 4000);
    Fill(49, kBottomLeft, 0x01000000u, 3000); // something in 49, almost transparent
    Frame();
    EXPECT_EQ(TexturePixel(target, 24, 24), kGreen);
    EXPECT_EQ(TexturePixel(target, 8, 24), kRed);
    EXPECT_EQ(ReadPixel(8, 24), kRed);
    DrawLayer_BeginFrame();

    // 49 alone, rendered on its own
    Fill(49, kTopRight, 0xFF0000FFu);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawLayer_RenderAll(49);
    ExpectQuadrants(kBlue, kBlack, kBlack);
    DrawLayer_BeginFrame();
}

namespace {
// A program that paints every pixel white and opaque (a fogged model's variant, as far as the
// screen target's quad goes).
GLuint WhiteProgram()
{
    const char* vs = "void main() { gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex; }";
    const char* fs = "void main() { gl_FragColor = vec4(1.0); }";
    const GLuint program = glCreateProgram();
    for (auto [kind, text] : {std::pair{GLenum(GL_VERTEX_SHADER), vs}, std::pair{GLenum(GL_FRAGMENT_SHADER), fs}}) {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    return program;
}
} // namespace

// The screen target is laid over the picture by the fixed pipeline whatever the layer's last draw
// left: a program still in use (a model's shader variant) or another texture unit active (a shaded
// primitive's stage unit). Either way the window showed the program's white or nothing of layer 49.
TEST_F(LayerFrame, TheScreenTargetIsLaidOverWhateverTheLastDrawLeftInUse)
{
    const GLuint white = WhiteProgram();
    ASSERT_NE(white, 0u);
    const struct {
        const char* left;
        GLuint program;
        GLenum unit;
    } cases[] = {{"a program in use", white, GL_TEXTURE0}, {"texture unit 4 active", 0, GL_TEXTURE4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        Fill(49, kTopRight, 0xFF00FF00u);
        DrawLayer_RenderAll(49); // into the screen target, laid over the back buffer
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(c.program);
        glActiveTexture(c.unit);
        DrawLayer_PresentScreenTarget();
        EXPECT_EQ(ReadPixel(24, 24), kGreen);
        EXPECT_EQ(ReadPixel(8, 8), kRed) << "the target's empty part leaves the picture";
        glUseProgram(0);
        glActiveTexture(GL_TEXTURE0);
        DrawLayer_BeginFrame();
    }
    glDeleteProgram(white);
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

namespace {
int32_t g_screenWidth = kSize, g_screenHeight = kSize;
} // namespace

// The screen target is laid over the window only where what the screen layers drew may show: the
// check mode draws the whole present over the rest of the window as well and counts the pixels that
// changed there, none, for what lies in the target's corners, against its left and right edges, in
// its middle or nowhere, on a screen of the target's size (its texels on the pixels), a smaller one
// and a larger one (filtered; a larger one's samples at the window's left and bottom edges wrap
// round to the target's other side, the surface showing the screen's bottom left).
TEST_F(LayerFrame, TheScreenTargetIsLaidOverOnlyWhereItsLayersDrew)
{
    Render_Links().Display_GetScreenSize = [](int32_t* w, int32_t* h) {
        *w = g_screenWidth;
        *h = g_screenHeight;
    };
    struct Drawn {
        const char* name;
        int32_t x, y, w, h; // in 49's screen pixels, y down; w 0: an invisible quad
    };
    const Drawn drawn[] = {{"the top left corner", 0, 0, 1, 1}, {"the bottom right corner", 31, 31, 1, 1},
                           {"the right edge", 31, 16, 1, 1},    {"the left edge", 0, 9, 1, 3},
                           {"the middle", 14, 10, 3, 2},        {"nothing", 0, 0, 0, 0}};
    HyBound_SetCheck(1);
    for (const auto& [w, h] : {std::pair{kSize, kSize}, std::pair{24, kSize}, std::pair{48, 40}}) {
        g_screenWidth = w;
        g_screenHeight = h;
        for (const Drawn& d : drawn) {
            SCOPED_TRACE(std::string(d.name) + " on " + std::to_string(w) + "x" + std::to_string(h));
            DrawLayer_Select(49);
            Draw2D_FillRect(d.x, d.y, d.w > 0 ? d.w : kSize, d.w > 0 ? d.h : kSize, d.w > 0 ? 0xFF00FF00u : 0u, 5000);
            glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            const HyBoundCounts before = HyBound_GetCounts();
            DrawLayer_RenderAll(49); // into the screen target, laid over the back buffer
            const HyBoundCounts after = HyBound_GetCounts();
            EXPECT_EQ(after.checked - before.checked, 1u);
            EXPECT_EQ(after.lost - before.lost, 0u) << "no pixel outside its boxes";
            if (w == kSize && h == kSize && d.w > 0) {
                EXPECT_EQ(ReadPixel(d.x, kSize - 1 - d.y), kGreen) << "texel on pixel";
            }
            DrawLayer_BeginFrame();
            hytest::StartFrame();
        }
    }
    HyBound_SetCheck(0);
    g_screenWidth = g_screenHeight = kSize;
    Render_Links().Display_GetScreenSize = [](int32_t* w, int32_t* h) { *w = *h = kSize; };
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

TEST_F(LayerFrame, RenderToTextureLayersKeepTheirPictureThroughEmptyFrames)
{
    DrawLayer_CreateTarget(30, kSize, kSize, 0); // straight into its texture
    DrawLayer_CreateTarget(24, kSize, kSize, 0); // through its frame buffer
    HyTexSetFile* t30 = DrawLayer_GetTexture(30);
    HyTexSetFile* t24 = DrawLayer_GetTexture(24);
    ASSERT_NE(t30, nullptr);
    ASSERT_NE(t24, nullptr);
    EXPECT_EQ(AnimTex_Find(35, nullptr), t30);
    EXPECT_EQ(AnimTex_Find(21, nullptr), t24);

    Fill(30, kAll, 0xFF00FF00u);
    Fill(24, kAll, 0xFF0000FFu);
    Frame();
    EXPECT_EQ(TexturePixel(t30, 16, 16), kGreen);
    EXPECT_EQ(TexturePixel(t24, 16, 16), kBlue);
    EXPECT_EQ(ReadPixel(16, 16), kBlack) << "not on the back buffer";
    DrawLayer_BeginFrame();

    Frame(); // empty frames keep both pictures
    Frame();
    EXPECT_EQ(TexturePixel(t30, 16, 16), kGreen);
    EXPECT_EQ(TexturePixel(t24, 16, 16), kBlue);

    Fill(30, kTopRight, 0xFFFF0000u);
    Frame(); // a frame with primitives clears the target first
    EXPECT_EQ(TexturePixel(t30, 24, 24), kRed);
    const Rgba cleared = TexturePixel(t30, 8, 8);
    EXPECT_EQ(cleared.r + cleared.g + cleared.b, 0) << "the old picture went";
    DrawLayer_BeginFrame();
}

// Layers outside 11-40 with a target: an empty frame clears the target once; further empty frames
// leave it alone (a screen's idle targets cost nothing per frame).
TEST_F(LayerFrame, AnEmptyLayerClearsItsTargetOnceAndThenLeavesIt)
{
    DrawLayer_CreateTarget(7, kSize, kSize, 0); // straight into its texture; 49 through its frame buffer
    for (int32_t layer : {7, DRAWLAYER_SCREEN}) {
        SCOPED_TRACE(layer);
        HyTexSetFile* target = DrawLayer_GetTexture(layer);
        ASSERT_NE(target, nullptr);
        Fill(layer, kAll, 0xFF00FF00u);
        Frame();
        EXPECT_EQ(TexturePixel(target, 16, 16), kGreen);
        DrawLayer_BeginFrame();

        Frame();
        const Rgba cleared = TexturePixel(target, 16, 16);
        EXPECT_EQ(cleared.r + cleared.g + cleared.b, 0) << "the first empty frame clears";
        DrawLayer_BeginFrame();

        // Something else fills the target; the following empty frames do not touch it.
        const std::vector<uint32_t> blue(size_t(kSize * kSize), 0xFFFF0000u); // RGBA bytes 0, 0, 255, 255
        glBindTexture(GL_TEXTURE_2D, target->GetGLName());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, blue.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        Frame();
        Frame();
        EXPECT_EQ(TexturePixel(target, 16, 16), kBlue);
        DrawLayer_BeginFrame();
    }
}

// A target no texture id names waits for its first use: an empty frame leaves the window alone and
// keeps the clear it would have done, which the target shows once a reader makes it; a layer with
// something to draw makes its target before it draws.
TEST_F(LayerFrame, AnUnnamedTargetIsMadeAtItsFirstUseHoldingWhatItWouldHold)
{
    float saved[4];
    HyGetClearColor(saved);
    CDrawLayerMgr* mgr = DrawLayer_GetMgr();
    HySetClearColor(0.0f, 0.0f, 1.0f, 0.0f);
    DrawLayer_CreateTarget(42, kSize, kSize, 0);
    EXPECT_EQ(mgr->m_colour[42], nullptr);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawLayer_RenderAll(-1); // the empty render, kept
    hytest::StartFrame();
    EXPECT_EQ(ReadPixel(16, 16), kGreen) << "the window's depth and colour untouched";
    EXPECT_EQ(mgr->m_colour[42], nullptr);
    HySetClearColor(1.0f, 0.0f, 0.0f, 0.0f);
    Frame(); // no second empty render
    HyTexSetFile* t = DrawLayer_GetTexture(42);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(TexturePixel(t, 16, 16), kBlue) << "the clear of its empty render, not a later colour";
    Frame();
    EXPECT_EQ(TexturePixel(t, 16, 16), kBlue) << "and that render is not done again";

    DrawLayer_CreateTarget(43, kSize, kSize, 0);
    Fill(43, kTopRight, 0xFF00FF00u);
    Frame();
    ASSERT_NE(mgr->m_colour[43], nullptr);
    EXPECT_EQ(TexturePixel(mgr->m_colour[43], 24, 24), kGreen);
    EXPECT_EQ(TexturePixel(mgr->m_colour[43], 8, 8), kRed) << "cleared with the colour of its render";
    EXPECT_EQ(ReadPixel(24, 24), kBlack) << "not on the back buffer";
    for (int32_t layer : {42, 43}) {
        DrawLayer_ReleaseTarget(layer);
    }
    HySetClearColor(saved[0], saved[1], saved[2], saved[3]);
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

// A named target waits too: a read of its id in the runtime's registry makes it, holding the clear of
// its layer's empty render (also when that layer was drawn empty before the target came), and leaves
// the texture bound where the read came; one released while it waits is never made.
TEST_F(LayerFrame, ANamedTargetIsMadeByTheFirstReadOfItsId)
{
    float saved[4];
    HyGetClearColor(saved);
    CDrawLayerMgr* mgr = DrawLayer_GetMgr();
    HySetClearColor(0.0f, 0.0f, 1.0f, 0.0f);
    Frame();                                    // layer 8 drawn empty: its one empty render done
    DrawLayer_CreateTarget(8, kSize, kSize, 0); // id 11
    EXPECT_EQ(mgr->m_colour[8], nullptr);
    EXPECT_EQ(AnimTex_IsTaken(11), 1);
    Frame(); // the new target's clear, kept
    EXPECT_EQ(mgr->m_colour[8], nullptr);
    HySetClearColor(1.0f, 0.0f, 0.0f, 0.0f);
    GLuint other = 0;
    glGenTextures(1, &other);
    glBindTexture(GL_TEXTURE_2D, other);
    auto* t = static_cast<HyTexSetFile*>(AnimTex_Find(11, nullptr));
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), other) << "the reader's texture stays bound";
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t, mgr->m_colour[8]);
    EXPECT_EQ(TexturePixel(t, 16, 16), kBlue);
    EXPECT_EQ(AnimTex_Find(11, nullptr), t) << "made once";

    DrawLayer_CreateTarget(9, kSize, kSize, 0); // id 12
    DrawLayer_ReleaseTarget(9);
    EXPECT_EQ(AnimTex_Find(12, nullptr), nullptr);
    EXPECT_EQ(mgr->m_colour[9], nullptr);
    DrawLayer_ReleaseTarget(8);
    EXPECT_EQ(AnimTex_Find(11, nullptr), nullptr);
    glDeleteTextures(1, &other);
    HySetClearColor(saved[0], saved[1], saved[2], saved[3]);
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

// A target without a frame buffer of its own is drawn as the copy buffer drew it, which has no alpha:
// a translucent fill blends over the clear colour as over an opaque picture, and the texture's alpha
// is 1 wherever it was cleared or drawn, whatever the clear colour's alpha.
TEST_F(LayerFrame, ATargetDrawnStraightIntoItsTextureIsOpaqueAsTheCopyBufferMadeIt)
{
    float saved[4];
    HyGetClearColor(saved);
    HySetClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    for (int32_t layer : {7, 30}) {
        SCOPED_TRACE(layer);
        DrawLayer_CreateTarget(layer, kSize, kSize, 0);
        HyTexSetFile* t = DrawLayer_GetTexture(layer);
        ASSERT_NE(t, nullptr);
        Fill(layer, kTopRight, 0x800000FFu); // blue at alpha 128/255
        Frame();
        const Rgba drawn = TexturePixel(t, 24, 24), cleared = TexturePixel(t, 8, 8);
        EXPECT_EQ(drawn.r + drawn.g, 0);
        EXPECT_NEAR(drawn.b, 128, 1) << "half of blue over the black clear";
        EXPECT_EQ(drawn.a, 255);
        EXPECT_EQ(cleared, kBlack) << "the clear's alpha 0 reads 1";
        DrawLayer_BeginFrame();
        DrawLayer_ReleaseTarget(layer);
    }
    HySetClearColor(saved[0], saved[1], saved[2], saved[3]);
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

// The picture's digest: the same queued pictures give the same digest and pixels; any change to
// what is queued, where or how it draws gives another; a queued track, drawn from its own state,
// leaves the digest untold.
TEST_F(LayerFrame, ThePictureDigestTellsTheSamePictureFromAnyOther)
{
    float saved[4];
    HyGetClearColor(saved);
    const auto queue = [](uint32_t colour, int32_t layer, Area area) {
        Fill(3, kAll, 0xFFFF0000u);
        Fill(layer, area, colour);
    };
    const auto digestOf = [](uint64_t* d) { return DrawLayer_PictureDigest(d); };
    // The first picture leaves what drew it (the layers' camera views, the caches) as every later
    // one does: from the second on the same queue has the same digest.
    uint64_t first = 0, again = 0;
    for (int i = 0; i < 2; i++) {
        queue(0xFF00FF00u, 60, kTopRight);
        ASSERT_EQ(digestOf(&first), 1);
        Frame();
        DrawLayer_BeginFrame();
    }
    const Rgba shown[3] = {ReadPixel(24, 24), ReadPixel(8, 24), ReadPixel(8, 8)};
    queue(0xFF00FF00u, 60, kTopRight);
    ASSERT_EQ(digestOf(&again), 1);
    EXPECT_EQ(again, first);
    Frame();
    EXPECT_EQ(ReadPixel(24, 24), shown[0]);
    EXPECT_EQ(ReadPixel(8, 24), shown[1]);
    EXPECT_EQ(ReadPixel(8, 8), shown[2]);
    DrawLayer_BeginFrame();

    struct Change {
        const char* what;
        void (*before)(rendertest::SquareLayers<kSize>* layers);
        uint32_t colour;
        int32_t layer;
        Area area;
    };
    const auto none = [](rendertest::SquareLayers<kSize>*) {};
    const Change changes[] = {
        {"another colour", none, 0xFF0000FFu, 60, kTopRight},
        {"another place", none, 0xFF00FF00u, 60, kBottomLeft},
        {"another layer", none, 0xFF00FF00u, 61, kTopRight},
        {"the clear colour", [](rendertest::SquareLayers<kSize>*) { HySetClearColor(0.5f, 0.0f, 0.0f, 1.0f); },
         0xFF00FF00u, 60, kTopRight},
        {"the layer's screen",
         [](rendertest::SquareLayers<kSize>* l) { l->m_screens[60].SetViewport(0, 0, kSize / 2, kSize); }, 0xFF00FF00u,
         60, kTopRight},
        {"the camera", [](rendertest::SquareLayers<kSize>* l) { l->m_camera->SetPosition(0.0f, 1.0f, 0.0f); },
         0xFF00FF00u, 60, kTopRight},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.before(m_layers.get());
        queue(c.colour, c.layer, c.area);
        uint64_t d = 0;
        ASSERT_EQ(digestOf(&d), 1);
        EXPECT_NE(d, first);
        hytest::StartFrame();
        DrawLayer_BeginFrame();
        HySetClearColor(saved[0], saved[1], saved[2], saved[3]);
        m_layers->m_screens[60].SetViewport(0, 0, kSize, kSize);
        m_layers->m_camera->SetPosition(0.0f, 0.0f, 0.0f);
    }

    // A track that draws nothing (never bound) is told; a bound and started one, drawn from its
    // state, is not. The frame ends before the layers render it.
    CAnimTrack track(1.0f);
    for (const uint16_t flags : {uint16_t(0), uint16_t(ANIMTRACK_BOUND | ANIMTRACK_STARTED)}) {
        track.m_flags = flags;
        queue(0xFF00FF00u, 60, kTopRight);
        const int32_t old = DrawLayer_GetCurrentIndex();
        DrawLayer_Select(20);
        HyDrawModel(&track);
        DrawLayer_Select(old);
        uint64_t d = 0;
        EXPECT_EQ(digestOf(&d), flags == 0 ? 1 : 0) << flags;
        hytest::StartFrame();
        DrawLayer_BeginFrame();
    }
    track.m_flags = 0;
}

// Layers 47 and 48 draw only into the screen target: while nothing shows it (layer 49 empty, no
// queued record samples it) they are neither drawn nor part of the picture's digest, so a live
// track there leaves the picture told and the target as it was; shown or sampled, both count.
TEST_F(LayerFrame, TheScreenTargetsOwnLayersCountOnlyWhileTheTargetIsSeen)
{
    HyTexSetFile* target = DrawLayer_GetTexture(DRAWLAYER_SCREEN);
    ASSERT_NE(target, nullptr);
    CAnimTrack track(1.0f);
    track.m_flags = ANIMTRACK_BOUND | ANIMTRACK_STARTED;
    const auto queueTrack = [&track](int32_t layer) {
        const int32_t old = DrawLayer_GetCurrentIndex();
        DrawLayer_Select(layer);
        HyDrawModel(&track);
        DrawLayer_Select(old);
    };
    // The target shows layer 47's red (49 draws almost nothing over it).
    for (int i = 0; i < 2; i++) {
        Fill(47, kAll, 0xFFFF0000u);
        Fill(49, kBottomLeft, 0x01000000u);
        Frame();
        DrawLayer_BeginFrame();
    }
    ASSERT_EQ(TexturePixel(target, 24, 24), kRed);

    for (int32_t layer : {47, 48}) {
        SCOPED_TRACE(layer);
        uint64_t digests[2] = {};
        for (uint64_t& d : digests) {
            Fill(3, kAll, 0xFF0000FFu);
            queueTrack(layer);
            EXPECT_EQ(DrawLayer_PictureDigest(&d), 1) << "a track in an unseen layer";
            hytest::StartFrame();
            DrawLayer_BeginFrame();
        }
        EXPECT_EQ(digests[0], digests[1]);
    }

    // Unseen, layer 47 draws nothing: the target keeps its red, the window shows layer 3.
    Fill(3, kAll, 0xFF0000FFu);
    Fill(47, kTopRight, 0xFF00FF00u);
    Frame();
    EXPECT_EQ(TexturePixel(target, 24, 24), kRed);
    ExpectQuadrants(kBlue, kBlue, kBlue);
    DrawLayer_BeginFrame();

    // Shown by layer 49 or sampled by a record of layer 60: the track counts, layer 47 draws.
    const struct {
        const char* how;
        void (*seen)(const HyTexSetFile* target);
    } seen[] = {
        {"shown", [](const HyTexSetFile*) { Fill(49, kBottomLeft, 0x01000000u); }},
        {"sampled", [](const HyTexSetFile* t) { QueueReader(60, t); }},
    };
    for (const auto& s : seen) {
        SCOPED_TRACE(s.how);
        s.seen(target);
        queueTrack(47);
        uint64_t d = 0;
        EXPECT_EQ(DrawLayer_PictureDigest(&d), 0);
        hytest::StartFrame();
        DrawLayer_BeginFrame();

        s.seen(target);
        Fill(47, kTopRight, 0xFF00FF00u);
        Frame();
        EXPECT_EQ(TexturePixel(target, 24, 24), kGreen);
        EXPECT_EQ(TexturePixel(target, 8, 24).a, 0) << "cleared";
        DrawLayer_BeginFrame();
        Fill(47, kAll, 0xFFFF0000u); // red again for the next case
        Fill(49, kBottomLeft, 0x01000000u);
        Frame();
        DrawLayer_BeginFrame();
    }
    track.m_flags = 0;
}

// After the frame's whole clear the first layer drawn onto the back buffer leaves its depth and
// stencil as cleared; a layer drawn after anything else drew there (a layer, the screen target laid
// over the picture) clears them again.
TEST_F(LayerFrame, OnlyTheFirstLayerOnTheClearedBackBufferLeavesItsDepthClear)
{
    const struct {
        const char* queued;
        std::vector<int32_t> layers;
        uint32_t clears; // 49's is its target's
    } cases[] = {
        {"layer 60 alone", {60}, 0},
        {"layers 3 and 60", {3, 60}, 1},
        {"the screen target and layer 60", {49, 60}, 2},
        {"the screen target", {49}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queued);
        // The second frame counts: an empty layer drawn for the first time clears once.
        uint32_t clears = 0;
        for (int frame = 0; frame < 2; frame++) {
            for (int32_t layer : c.layers) {
                Fill(layer, kTopRight, 0xFF00FF00u);
            }
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            HyBackBufferCleared();
            const uint32_t before = g_jbGLCounts.clears;
            DrawLayer_RenderAll(-1);
            clears = g_jbGLCounts.clears - before;
            EXPECT_EQ(ReadPixel(24, 24), kGreen);
            hytest::StartFrame();
            DrawLayer_BeginFrame();
        }
        EXPECT_EQ(clears, c.clears);
    }
}

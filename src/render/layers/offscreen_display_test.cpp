// offscreen_display_test.cpp -- off-screen targets on GL: what each effect leaves in the target's
// colour texture (read back texel by texel, row 0 at the top of the target's screen) and what the
// final quad shows in the layer
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "graphics/hyapplication.h"
#include "graphics/hybase.h"
#include "graphics/hycamera.h"
#include "graphics/hyenv.h"
#include "graphics/hyscreen.h"
#include "graphics/hytexture.h"
#include "graphics/hytexunit.h"
#include "graphics/testkit/objects_testing.h"
#include "graphicscore/jbmatrix.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "render/layers/layers_testing.h"
#include "render/layers/offscreen.h"
#include "render/sprites/draw2d.h"
#include "render/text/texttexture.h"
#include "render/texttexture_testing.h"
#include "tools/dds/ddswriter.h"

namespace {

using jbtest::kSurface;
using jbtest::ReadPixel;
using jbtest::Rgba;

constexpr int kTarget = 512;
const Rgba kRed = {255, 0, 0, 255}, kGreen = {0, 255, 0, 255}, kBlue = {0, 0, 255, 255}, kYellow = {255, 255, 0, 255},
           kWhite = {255, 255, 255, 255}, kBlack = {0, 0, 0, 255}, kGrey = {96, 96, 96, 255};

// A 64 x 64 picture in four quarters: red and green above, blue and yellow below.
std::vector<uint8_t> QuarteredPicture()
{
    DdsSpec spec;
    spec.width = spec.height = 64;
    DdsBytes pixels;
    for (int y = 0; y < 64; y++) {
        for (int x = 0; x < 64; x++) {
            const uint32_t c = y < 32 ? (x < 32 ? 0xFFFF0000u : 0xFF00FF00u) : (x < 32 ? 0xFF0000FFu : 0xFFFFFF00u);
            for (int b = 0; b < 4; b++) {
                pixels.push_back(uint8_t(c >> (8 * b)));
            }
        }
    }
    return DdsWrite(spec, &pixels);
}

class OffscreenDisplayTest : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        HyObjManagerCreate(nullptr);
        HyTexSystemCreate(nullptr);
        HySetClearColor(0.0f, 0.0f, 0.0f, 0.0f); // as the mode controller sets it
        m_image = QuarteredPicture();
        m_picture = new HyTexture(m_image.data(), uint32_t(m_image.size()));
        HyTexSystemUploadAll();
        // Both environments project with a box of their own: pixels land on the same texels whether
        // screen-space primitives are mapped through the camera's lens or drawn in the view's space.
        jbOrthoMatrix(&m_targetBox, 0, kTarget, 0, kTarget, 1.0f, 10000.0f);
        jbOrthoMatrix(&m_layerBox, 0, kSurface, kSurface, 0, 1.0f, 10000.0f);
        const jbVector eye = {0, 0, 0}, ahead = {0, 0, -1};
        m_camera = new HyCamera(&eye, &ahead, 0); // after the object manager: it holds the node
        m_camera->SetFovy(0);
        m_camera->SetNear(1.0f);
        m_camera->SetFar(10000.0f);
        m_screen.SetViewport(0, 0, kSurface, kSurface);
        m_screen.SetCenter(kSurface / 2, kSurface / 2);
        m_layer.m_pCamera = m_camera;
        m_layer.m_pScreen = &m_screen;
        m_layer.m_pProjection = &m_layerBox;
        HySetCurrentEnv(&m_layer);
        m_target.Create(kTarget, kTarget);
        m_target.env->m_pProjection = &m_targetBox;
        m_param.picture = m_picture;
        m_param.width = m_param.height = kSurface;
    }
    void TearDown() override
    {
        m_target.Release();
        HySetCurrentEnv(nullptr);
        delete m_picture;
        m_camera->Release();
        for (int i = 0; i < 4; i++) {
            HyObjSweep();
        }
        HyTexSystemDestroy();
        HyObjManagerDestroy();
    }
    // The target's colour texture; row 0 is the top of its screen.
    void ReadTarget()
    {
        m_texels.assign(size_t(kTarget) * kTarget * 4, 0);
        glBindTexture(GL_TEXTURE_2D, m_target.colour->GetGLName());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, m_texels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    Rgba Texel(int x, int y) const
    {
        const uint8_t* c = &m_texels[size_t((y * kTarget + x) * 4)];
        return {c[0], c[1], c[2], c[3]};
    }
    // The layer's picture (rows counted from the top) after rendering it over black.
    void RenderLayer()
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        m_layer.Render(1);
        m_layer.EndFrame();
    }
    static Rgba Shown(int x, int y) { return ReadPixel(x, kSurface - 1 - y); }
    bool IsPlate(int x, int y, Rgba plate) const { return Texel(x, y) == plate; }
    // The box from the smallest to the largest x and y of the texels that match.
    struct Box {
        int x0 = kTarget, y0 = kTarget, x1 = -1, y1 = -1;
    };
    template <typename Match>
    Box Find(Match match) const
    {
        Box b;
        for (int y = 0; y < kTarget; y++) {
            for (int x = 0; x < kTarget; x++) {
                if (match(Texel(x, y))) {
                    b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
                }
            }
        }
        return b;
    }
    static void ExpectQuarters(const char* what)
    {
        EXPECT_EQ(Shown(8, 8), kRed) << what;
        EXPECT_EQ(Shown(24, 8), kGreen) << what;
        EXPECT_EQ(Shown(8, 24), kBlue) << what;
        EXPECT_EQ(Shown(24, 24), kYellow) << what;
    }

    std::vector<uint8_t> m_image;
    HyTexture* m_picture = nullptr;
    hytest::FrameAreasScope m_areas;
    jbMatrix m_targetBox, m_layerBox;
    HyCamera* m_camera = nullptr;
    HyScreen m_screen;
    HyEnv m_layer;
    COffscreenTarget m_target;
    COffscreenParam m_param = {};
    std::vector<uint8_t> m_texels;
};

struct Probe {
    int x, y;
    Rgba colour;
};

TEST_F(OffscreenDisplayTest, WhatIsDrawnIntoTheTargetIsShownPixelForPixel)
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    HySetCurrentEnv(m_target.env);
    const uint32_t quarters[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};
    for (int i = 0; i < 4; i++) {
        Draw2D_FlatQuad(float(i % 2 * 16), float(i / 2 * 16), 16.0f, 16.0f, quarters[i], -1.5f);
    }
    HySetCurrentEnv(&m_layer);
    m_target.Draw(&m_param, 5000);
    EXPECT_EQ(Shown(8, 8), kBlack) << "the target's drawing stays out of the current picture";
    ReadTarget();
    for (const Probe& p : {Probe{15, 15, kRed}, Probe{16, 15, kGreen}, Probe{15, 16, kBlue}, Probe{16, 16, kYellow},
                           Probe{31, 31, kYellow}}) {
        EXPECT_EQ(Texel(p.x, p.y), p.colour) << p.x << ", " << p.y;
    }
    EXPECT_EQ(Texel(32, 0).a, 0) << "cleared with the frame's clear colour";
    RenderLayer();
    ExpectQuarters("the target's top-left 32 pixels");
    EXPECT_EQ(Shown(15, 15), kRed);
    EXPECT_EQ(Shown(16, 16), kYellow);

    // The next frame shows only what was drawn for it.
    HySetCurrentEnv(m_target.env);
    Draw2D_FlatQuad(0.0f, 0.0f, 16.0f, 16.0f, quarters[0], -1.5f);
    HySetCurrentEnv(&m_layer);
    m_target.Draw(&m_param, 5000);
    ReadTarget();
    EXPECT_EQ(Texel(8, 8), kRed);
    EXPECT_EQ(Texel(24, 8).a, 0) << "last frame's green is gone";
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

// Where the picture lands: the first texel of the plate on either side of its edge. The picture is
// told from the plate, not by its colours: Mesa's software renderer on this machine blends the
// texels of a linearly filtered, magnified texture wrongly while it depth-tests into a frame buffer
// with a depth texture (nearest filtering is exact, so the enlarged views are compared texel for
// texel).
TEST_F(OffscreenDisplayTest, PicturesCoverTheirSquareOfTheTarget)
{
    struct Case {
        const char* what;
        float zoom, anchor;
        bool magnified;
        std::vector<std::pair<int, int>> picture, plate;
    } cases[] = {
        {"zoom 1", 1.0f, 0.3f, false, {{0, 0}, {511, 511}}, {}},
        {"zoom 2 about the middle", 2.0f, 0.5f, false, {{0, 0}, {511, 511}}, {}},
        {"zoom 0.5 at the corner", 0.5f, 0.0f, false, {{255, 255}, {0, 0}}, {{256, 10}, {10, 256}}},
        {"zoom 0.5 at the far corner", 0.5f, 1.0f, false, {{256, 256}, {511, 511}}, {{255, 300}, {300, 255}}},
        {"magnified 4", 4.0f, 0.0f, true, {{0, 0}, {127, 127}}, {{128, 64}, {64, 128}, {300, 300}}},
    };
    for (const Case& c : cases) {
        m_param.zoom = c.zoom;
        m_param.anchorX = m_param.anchorY = c.anchor;
        if (c.magnified) {
            m_target.DrawPictureMagnified(&m_param, 5000);
        } else {
            m_target.DrawPictureZoom(&m_param, 5000);
        }
        ASSERT_EQ(HyGetCurrentEnv(), &m_layer);
        ReadTarget();
        for (auto [x, y] : c.picture) {
            EXPECT_FALSE(IsPlate(x, y, kWhite)) << c.what << ": picture at " << x << ", " << y;
        }
        for (auto [x, y] : c.plate) {
            EXPECT_TRUE(IsPlate(x, y, kWhite)) << c.what << ": plate at " << x << ", " << y << " " << Texel(x, y);
        }
        RenderLayer();
        EXPECT_NE(Shown(31, 31), kBlack) << c.what;
        if (c.magnified) {
            // The final quad shows the target's top-left quarter in blocks of 4 (nearest texels).
            for (auto [x, y] : {std::pair{0, 0}, std::pair{13, 27}, std::pair{31, 31}}) {
                EXPECT_EQ(Shown(x, y), Texel(x * 4 + 2, y * 4 + 2)) << c.what << " at " << x << ", " << y;
            }
        }
    }
}

TEST_F(OffscreenDisplayTest, TheWaveSwingsItsRowsAndSettlesOnBlack)
{
    struct Case {
        float progress;
        std::vector<std::pair<int, int>> picture, plate;
    } cases[] = {
        // Settled: 480 straight rows of 480 pixels.
        {1.0f, {{0, 0}, {479, 100}, {100, 479}, {479, 479}}, {{480, 100}, {100, 480}, {511, 511}}},
        // Level 0 at progress 0: row 13 starts about 60 pixels right and runs past the edge; row 0 stays.
        {0.0f, {{0, 0}, {61, 13}, {511, 13}}, {{58, 13}, {30, 13}}},
    };
    for (const Case& c : cases) {
        m_param.zoom = c.progress;
        m_target.DrawPictureWave(&m_param, 5000);
        ReadTarget();
        for (auto [x, y] : c.picture) {
            EXPECT_FALSE(IsPlate(x, y, kBlack)) << c.progress << ": picture at " << x << ", " << y;
        }
        for (auto [x, y] : c.plate) {
            EXPECT_TRUE(IsPlate(x, y, kBlack)) << c.progress << ": plate at " << x << ", " << y << " " << Texel(x, y);
        }
    }
    RenderLayer();
    // 0.9375 of the target: the 480 pixels of the picture area over the layer's 32.
    EXPECT_NE(Shown(31, 31), kBlack);
}

// The reveals' parameters on GL, one check per family: the visual reveal's mosaic at level 0 and
// rate 0 (cells of 512 / trunc(512 / 31) = 32 pixels), its zoom at rate 1 (magnification 1), and the
// spotlights' darkness.
TEST_F(OffscreenDisplayTest, TheRevealMosaicStartsInCellsOf32Pixels)
{
    const std::vector<uint8_t> image = rendertest::EffectPicture(false);
    auto* blocks = new HyTexture(image.data(), uint32_t(image.size()));
    HyTexSystemUploadAll();
    m_param.picture = blocks;
    m_param.zoom = 32.0f;
    m_param.width = m_param.height = 512;
    for (int offset : {0, -16}) {
        m_param.x = m_param.y = offset;
        m_target.DrawPictureMagnified(&m_param, 5000);
        RenderLayer();
        if (offset == 0) {
            // One cell fills the whole 32 pixels of the layer.
            for (auto [x, y] : {std::pair{0, 0}, std::pair{31, 0}, std::pair{0, 31}, std::pair{31, 31}}) {
                EXPECT_EQ(Shown(x, y), Shown(16, 16)) << x << ", " << y;
            }
            continue;
        }
        // Shifted by half a cell: four cells meet in the middle.
        EXPECT_EQ(Shown(0, 0), Shown(15, 15));
        EXPECT_NE(Shown(15, 8), Shown(16, 8)) << "a cell's edge 16 pixels in";
        EXPECT_NE(Shown(8, 15), Shown(8, 16));
        EXPECT_EQ(Shown(16, 16), Shown(31, 31));
        EXPECT_NE(Shown(0, 0), Shown(31, 31));
    }
    m_param.picture = m_picture;
    delete blocks;
}

TEST_F(OffscreenDisplayTest, TheRevealZoomAtItsEndShowsTheWholePicture)
{
    m_param.zoom = 1.0f; // Q + 1 - 1 x Q
    m_param.anchorX = 0.3f;
    m_param.anchorY = 0.6f; // the focus makes no difference any more
    m_target.DrawPictureZoom(&m_param, 5000);
    RenderLayer();
    ExpectQuarters("zoom 1");
}

TEST_F(OffscreenDisplayTest, TheSpotlightDarknessHasHolesWhereTheSpotsAre)
{
    const std::vector<uint8_t> image = rendertest::EffectPicture(true);
    auto* spot = new HyTexture(image.data(), uint32_t(image.size()));
    HyTexSystemUploadAll();
    const COffscreenHole holes[2] = {{128.0f, 128.0f, 32.0f}, {400.0f, 300.0f, 64.0f}};
    COffscreenDarkness dark = {spot, holes, 2, 1.0f, kTarget, kTarget, 2000, 4000};
    // What lies under the darkness: red over the layer.
    Draw2D_FlatQuad(0.0f, 0.0f, float(kSurface), float(kSurface), 0xFFFF0000u, Draw2D_PriorityDepth(5074));
    m_param.width = m_param.height = 512;
    m_param.x = m_param.y = -112; // the layer shows target texels 112-143: the first hole
    m_target.DrawDarkness(&m_param, 5072, &dark);
    ReadTarget();
    for (const COffscreenHole& h : holes) {
        EXPECT_LT(Texel(int(h.x), int(h.y)).a, 16) << "a hole at " << h.x << ", " << h.y;
    }
    EXPECT_EQ(Texel(256, 256), kBlack) << "darkness between the holes";
    EXPECT_EQ(Texel(10, 500), kBlack);
    RenderLayer();
    EXPECT_EQ(Shown(16, 16), kRed) << "the picture shows through the hole";
    EXPECT_EQ(Shown(0, 0), kBlack) << "and nowhere else";
    EXPECT_EQ(Shown(31, 31), kBlack);

    // As the darkness fades (alpha 0 after the reveal) the whole picture shows.
    dark.alpha = 0.0f;
    Draw2D_FlatQuad(0.0f, 0.0f, float(kSurface), float(kSurface), 0xFFFF0000u, Draw2D_PriorityDepth(5074));
    m_target.DrawDarkness(&m_param, 5072, &dark);
    RenderLayer();
    EXPECT_EQ(Shown(0, 0), kRed);
    EXPECT_EQ(Shown(31, 31), kRed);
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
    delete spot;
}

class OffscreenTextDisplayTest : public OffscreenDisplayTest {
protected:
    void SetUp() override
    {
        OffscreenDisplayTest::SetUp();
        m_fonts.Write();
        ASSERT_EQ(TextRenderer_Init(), 1);
    }
    void TearDown() override
    {
        TextRenderer_Final();
        OffscreenDisplayTest::TearDown();
    }
    wztest::FontFolder m_fonts;
};

TEST_F(OffscreenTextDisplayTest, ThePlateCentresTheTextOverItsShadow)
{
    // A short text at its width, a long one narrowed to 272 pixels.
    for (const char* digits : {"1919", "19191919191919191919"}) {
        CTextTexture text;
        TextTexture_Init(&text, 512, 64);
        TextTexture_SetText(&text, 0, digits, 40.0f);
        ASSERT_GT(text.textWidth, 0);
        m_param.width = m_param.height = 400; // the text centred on (200, 200)
        m_param.zoom = 1.0f;
        m_target.DrawTextPlate(&m_param, 5000, 0, 0, &text, 0);
        ReadTarget();
        EXPECT_EQ(Texel(5, 5), kGrey);
        EXPECT_EQ(Texel(506, 506), kGrey);
        // The text in white, its shadow black at 3/4 over the grey (24); alpha is left aside.
        const Box front = Find([](Rgba c) { return c.r >= 248 && c.g >= 248 && c.b >= 248; });
        const Box shadow = Find([](Rgba c) { return c.r >= 16 && c.r <= 32 && c.g == c.r && c.b == c.r; });
        ASSERT_LE(front.x0, front.x1) << digits;
        ASSERT_LE(shadow.x0, shadow.x1) << digits;
        EXPECT_NEAR((front.x0 + front.x1) / 2.0, 200.0, 2.0) << digits;
        EXPECT_NEAR(front.x1 - front.x0 + 1, std::min(text.textWidth, 272), 4) << digits << " " << text.textWidth;
        EXPECT_GE(front.y0, 200 - text.textHeight / 2) << digits;
        EXPECT_LE(front.y1, 200 + text.textHeight / 2) << digits;
        EXPECT_EQ(shadow.x1 - front.x1, 4) << digits << ": 4 pixels right";
        EXPECT_EQ(shadow.y1 - front.y1, 4) << digits << ": 4 pixels below";
        TextTexture_Release(&text);
    }
}

} // namespace

// draw_display_test.cpp -- on GL: the textured quads of the drawing helpers show their picture at
// their place in the draw layer (a quad queued before the camera's near plane shows nothing)
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <functional>

#include "app/misc/draw.h"
#include "graphics/hyenv.h"
#include "graphics/hytexture.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "render/layers/drawlayer.h"
#include "render/layers/layers_testing.h"
#include "render/render.h"
#include "tools/dds/ddswriter.h"

namespace {

using jbtest::ReadPixel;
using jbtest::Rgba;

constexpr int kSize = jbtest::kSurface; // 32 x 32 pixels
constexpr uint32_t kPicture = 0xFFC04080u;
const Rgba kPictureRgba = {0xC0, 0x40, 0x80, 255}, kBlack = {0, 0, 0, 255};

class DrawQuadPicture : public jbtest::GlTest {
protected:
    // One frame of the layers with what draw queues into layer 61.
    void Frame(const std::function<void()>& draw)
    {
        DrawLayer_BeginFrame();
        const int32_t old = DrawLayer_GetCurrentIndex();
        DrawLayer_Select(61);
        draw();
        DrawLayer_Select(old);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        DrawLayer_RenderAll(-1);
        HyEnvEndFrame();
    }
};

TEST_F(DrawQuadPicture, TexturedQuadsShowTheirPictureOverTheirRectangle)
{
    rendertest::SquareLayers<kSize> layers;
    const DdsBytes dds = DdsWriteSolid(16, 16, {kPicture});
    HyTexture* set = new HyTexture(dds.data(), uint32_t(dds.size()));
    HyTexSetFile* object = new HyTexSetFile(dds.data(), uint32_t(dds.size()));
    ASSERT_EQ(set->GetCount(), 1);
    // The right half of the surface (x 16-31), all rows.
    const struct {
        const char* what;
        std::function<void()> draw;
    } cases[] = {
        {"set", [&] { WzMisc::DrawTexQuad(24, 16, 16, 32, set, 5000, 0xFFFFFFFFu, 0); }},
        {"object", [&] { WzMisc::DrawTexQuadObj(24, 16, 16, 32, object, 100, 0xFFFFFFFFu, 0); }},
        {"uv", [&] { WzMisc::DrawTexQuadUv(24, 16, 16, 32, 0.25f, 0.25f, 0.5f, 0.5f, object, 4998, 0xFFFFFFFFu); }},
        {"rgba", [&] { WzMisc::DrawTexQuadRgba(24, 16, 16, 32, set, 10, 255, 255, 255, 255, 3); }},
        {"corner", [&] { WzMisc::DrawTexQuadCorner(16, 0, 16, 32, object, 0xFFFFFFFFu); }},
    };
    for (const auto& c : cases) {
        Frame(c.draw);
        for (int y : {2, 16, 29}) {
            EXPECT_LE(jbtest::ColorDistance(ReadPixel(24, y), kPictureRgba), 2) << c.what << " at y " << y;
            EXPECT_EQ(ReadPixel(8, y), kBlack) << c.what << " at y " << y;
        }
    }
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
    object->Release();
    set->Release();
}

} // namespace

// texttexture_display_test.cpp -- on GL: the text image reaches its texture pixel for pixel, a new
// text replaces it, and the quad shows the glyphs white where they are and nothing elsewhere
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "graphics/hybase.h"
#include "graphics/hyenv.h"
#include "graphics/hytexture.h"
#include "graphics/hytexunit.h"
#include "graphics/testkit/objects_testing.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "render/text/texttexture.h"
#include "render/texttexture_testing.h"

namespace {

using jbtest::kSurface;
using jbtest::ReadPixel;
using jbtest::Rgba;

class TextTextureDisplayTest : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        HyObjManagerCreate(nullptr);
        HyTexSystemCreate(nullptr);
        m_fonts.Write();
        ASSERT_EQ(TextRenderer_Init(), 1);
        HySetCurrentEnv(&m_env);
        glMatrixMode(GL_PROJECTION);
        glOrtho(0, kSurface, kSurface, 0, -10, 10);
        glMatrixMode(GL_MODELVIEW);
    }
    void TearDown() override
    {
        HySetCurrentEnv(nullptr);
        TextRenderer_Final();
        HyObjManagerDestroy();
        HyTexSystemDestroy();
    }
    static std::vector<uint8_t> TexturePixels(const CTextTexture& t)
    {
        std::vector<uint8_t> out(size_t(t.width) * size_t(t.height) * 4);
        glBindTexture(GL_TEXTURE_2D, t.texture->GetGLName());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, out.data());
        return out;
    }
    static std::vector<uint8_t> ImagePixels(const CTextTexture& t)
    {
        const uint8_t* p = t.image + TEXTTEX_DDS_HEADER;
        return std::vector<uint8_t>(p, p + size_t(t.width) * size_t(t.height) * 4);
    }

    wztest::FontFolder m_fonts;
    hytest::FrameAreasScope m_areas;
    HyEnv m_env;
};

TEST_F(TextTextureDisplayTest, TheImageIsTheTexture)
{
    CTextTexture t;
    TextTexture_Init(&t, 64, 32);
    TextTexture_SetText(&t, 0, "19", 25.0f);
    ASSERT_NE(t.texture, nullptr);
    ASSERT_NE(t.texture->GetGLName(), 0u);
    EXPECT_EQ(TexturePixels(t), ImagePixels(t));
    TextTexture_SetText(&t, 0, "7", 25.0f);
    EXPECT_EQ(TexturePixels(t), ImagePixels(t)) << "the texture follows the new text";
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
    TextTexture_Release(&t);
}

TEST_F(TextTextureDisplayTest, TheQuadShowsWhiteGlyphsOnNothing)
{
    CTextTexture t;
    TextTexture_Init(&t, 32, 32);
    TextTexture_SetText(&t, 0, "1", 25.0f); // a box at columns 1-11, rows 10-27 from the bottom
    TextTexture_Draw(&t, 0.0f, 0.0f, -1.0f, 0, 0, 0);
    m_env.Render(0); // the queued quad reaches the pixels
    // The image's row 0 is the quad's bottom, so image rows are the read-back's rows.
    EXPECT_LE(jbtest::ColorDistance(ReadPixel(6, 18), Rgba{255, 255, 255, 255}), 2) << ReadPixel(6, 18);
    EXPECT_EQ(ReadPixel(20, 16), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(ReadPixel(6, 29), (Rgba{0, 0, 0, 255}));
    TextTexture_Release(&t);
}

} // namespace

// debug_text_display_test.cpp -- debug text on Mesa: the font texture, the front end's set-up,
// switch, pixel-to-cell mapping and colour, the flush's pixels, and an empty flush's silence
#include "graphicscore/jbdebug.h"

#include <GL/gl.h>

#include <string>
#include <vector>

#include "graphicscore/debug/debug_font.h"
#include "graphicscore/testkit/glenv_testing.h"

namespace {

using jbimpl::kDebugFontSize;
using jbtest::GlCallRecorder;
using jbtest::kSurface;
using jbtest::Rgba;

constexpr int32_t kCapacity = 64;

class DebugText : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        jbSetupDebugText(m_quads.data(), m_text, jbDebugTextBufferSize(kCapacity), sizeof m_text, kCapacity);
        // The front end's cell size and colour outlive set-ups: back to their start values.
        jbSetDebugFontSize(jbGetDebugDefaultCharSize());
        jbSetDebugColor(0xFFFFFFFFu);
    }
    void TearDown() override { jbShutdownDebugText(); }

    const jbDebugTextQuad& Quad(int i) const { return m_quads[static_cast<size_t>(i)]; }
    // The texture bound by the layer: the name last bound on unit 0 after a flush.
    static GLuint BoundTexture()
    {
        GLint name = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        return static_cast<GLuint>(name);
    }

    std::vector<jbDebugTextQuad> m_quads = std::vector<jbDebugTextQuad>(kCapacity);
    char m_text[256] = {};
};

TEST_F(DebugText, FontTextureHoldsTheBitmapThroughThePixelMaps)
{
    jbDebugPutChar(0, 0, 'A');
    jbFlushDebugText();
    const GLuint name = BoundTexture();
    ASSERT_NE(name, 0u);
    std::vector<unsigned char> texels(kDebugFontSize * kDebugFontSize * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    std::vector<uint8_t> bitmap(kDebugFontSize * kDebugFontSize);
    jbimpl::BuildDebugFont(bitmap.data());
    const Rgba colours[3] = {{0, 0, 0, 0}, {0, 0, 0, 255}, {255, 255, 255, 255}};
    int wrong = 0;
    for (size_t i = 0; i < bitmap.size(); ++i) {
        const Rgba got = {texels[4 * i], texels[4 * i + 1], texels[4 * i + 2], texels[4 * i + 3]};
        wrong += jbtest::ColorDistance(got, colours[bitmap[i]]) == 0 ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0);
    GLint s = 0, mag = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &s);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag);
    EXPECT_EQ(s, GL_REPEAT);
    EXPECT_EQ(mag, GL_NEAREST);
    // The pixel-transfer state the upload changed is restored.
    GLboolean mapColor = GL_TRUE;
    glGetBooleanv(GL_MAP_COLOR, &mapColor);
    EXPECT_FALSE(mapColor);

    // Shutting down deletes the texture this layer made.
    jbShutdownDebugText();
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(jbIsDebugTextEnabled(), 0);
}

TEST_F(DebugText, FlushDrawsTheCharactersOnTheirPixels)
{
    jbSetDebugTextScreen(static_cast<float>(kSurface), static_cast<float>(kSurface));
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D); // the fixed-function path samples only with 2D texturing on
    jbSetDebugFontSize(8);
    jbSetDebugColor(0xFFFFFFFFu);
    jbDebugPutChar(1, 2, 'A');
    jbMatrix before;
    glMatrixMode(GL_PROJECTION);
    glGetFloatv(GL_PROJECTION_MATRIX, before.m);
    jbFlushDebugText();
    glDisable(GL_TEXTURE_2D);
    EXPECT_EQ(jbGetDebugTextCount(), 0);

    std::vector<uint8_t> bitmap(kDebugFontSize * kDebugFontSize);
    jbimpl::BuildDebugFont(bitmap.data());
    const Rgba colours[3] = {{0, 0, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}};
    int wrong = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const uint8_t index = bitmap[(4 * 8 + y) * kDebugFontSize + 1 * 8 + x];
            const Rgba got = jbtest::ReadPixel(8 + x, kSurface - 1 - (16 + y));
            if (jbtest::ColorDistance(got, colours[index]) > 1) {
                ++wrong;
                ADD_FAILURE() << "texel " << x << ", " << y << ": " << got;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    jbMatrix after;
    glGetFloatv(GL_PROJECTION_MATRIX, after.m);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(after.m[i], before.m[i]) << i;
    }
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(DebugText, AnEmptyFlushMakesNoGlCalls)
{
    GlCallRecorder rec;
    jbFlushDebugText();
    jbDrawDebugText();
    EXPECT_TRUE(rec.Calls().empty());
    jbDebugPutChar(0, 0, 'x');
    jbFlushDebugText();
    EXPECT_EQ(rec.Count("glBegin"), 1);
    EXPECT_EQ(rec.Count("glVertex3f"), 4);
}

TEST_F(DebugText, PixelPositionsBecomeCells)
{
    EXPECT_EQ(jbIsDebugTextEnabled(), 1);
    jbSetDebugFontSize(12);
    EXPECT_EQ(jbGetDebugCharWidth(), 12);
    EXPECT_EQ(jbGetDebugCharHeight(), 12);
    jbDebugPrintf(30, 25, "x");   // column 2, row 2
    jbDebugPrintf(-5, 0, "y");    // truncation toward zero: column 0
    jbDebugPrintf(0, 40, "50%%"); // the formatted text goes on as it stands
    ASSERT_EQ(jbGetDebugTextCount(), 5);
    EXPECT_EQ(Quad(0).v[0].x, 24.0f);
    EXPECT_EQ(Quad(0).v[0].y, 24.0f);
    EXPECT_EQ(Quad(1).v[0].x, 0.0f);
    EXPECT_EQ(Quad(4).v[0].x, 24.0f);
    EXPECT_FLOAT_EQ(Quad(4).v[0].s, ('%' & 15) / 16.0f);
    EXPECT_FLOAT_EQ(Quad(4).v[0].t, ('%' >> 4) / 16.0f);

    jbSetDebugFontSize(8);
    EXPECT_EQ(jbGetDebugCharWidth(), 8);
    EXPECT_EQ(jbGetDebugCharHeight(), 8);
    jbSetDebugCharWidth(0); // a cell of no size places nothing
    jbDebugPrintf(30, 25, "z");
    EXPECT_EQ(jbGetDebugTextCount(), 5);
    EXPECT_EQ(jbGetDebugDefaultCharSize(), 12);
}

TEST_F(DebugText, ColourSwitchAndLog)
{
    jbSetDebugColor(0xFFFF0000u); // opaque red
    EXPECT_EQ(jbGetDebugColor(), 0xFFFF0000u);
    jbDebugPrintf(0, 0, "r");
    const jbDebugTextVertex& v = Quad(0).v[0];
    EXPECT_EQ(v.r, 255);
    EXPECT_EQ(v.g, 0);
    EXPECT_EQ(v.b, 0);
    EXPECT_EQ(v.a, 255);
    jbSetDebugColor(0x80123456u);
    jbDebugPrintf(0, 0, "r");
    EXPECT_EQ(Quad(1).v[0].a, 0x80);
    EXPECT_EQ(Quad(1).v[0].r, 0x12);

    testing::internal::CaptureStdout();
    EXPECT_EQ(jbDebugLog("%d%%\n", 50), 4);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "50%\n");

    jbDisableDebugText();
    const int32_t queued = jbGetDebugTextCount();
    jbDebugPrintf(0, 0, "nothing");
    EXPECT_EQ(jbGetDebugTextCount(), queued);
    testing::internal::CaptureStdout();
    EXPECT_EQ(jbDebugLog("nothing"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    jbEnableDebugText();
    jbDebugPrintf(0, 0, "s");
    EXPECT_EQ(jbGetDebugTextCount(), queued + 1);

    // A long line is cut to the text buffer (255 characters and the zero).
    const std::string longText(400, 'w');
    jbDebugPrintf(0, 0, "%s", longText.c_str());
    EXPECT_EQ(jbGetDebugTextCount(), kCapacity);
}

TEST_F(DebugText, SetUpReleasesTheOldLayerAndKeepsWithinTheBuffer)
{
    GlCallRecorder rec;
    std::vector<jbDebugTextQuad> small(2);
    // A capacity beyond the buffer's size is cut to what the buffer holds.
    jbSetupDebugText(small.data(), m_text, jbDebugTextBufferSize(2), sizeof m_text, 50);
    EXPECT_EQ(rec.Count("glDeleteTextures"), 1);
    EXPECT_EQ(rec.Count("glGenTextures"), 1);
    jbDebugPrintf(0, 0, "abcdef");
    EXPECT_EQ(jbGetDebugTextCount(), 2);
    // Without a text buffer nothing is set up and debug output stays off.
    jbSetupDebugText(small.data(), nullptr, jbDebugTextBufferSize(2), 99, 2);
    EXPECT_EQ(jbIsDebugTextEnabled(), 0);
    jbForgetDebugText();
    jbEnableDebugText();
    jbDebugPrintf(0, 0, "q"); // no text buffer: the queue keeps what it had
    EXPECT_EQ(jbGetDebugTextCount(), 2);
    jbInitDebugAxisPoints();
    EXPECT_EQ(jbGetDebugAxisPoints()[4].z, 1.0f);
    EXPECT_EQ(jbGetDebugAxisPoints()[2].x, 1.0f);
}

} // namespace

// fontprint_display_test.cpp -- the printer's glyph pages on a GL context: a page made at its first
// glyph, given back after it went unused for the idle frames, made again by its next glyph
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <GL/gl.h>

#include "graphics/hybase.h"
#include "graphics/hyenv.h"
#include "graphics/hytexture.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "render/text/fontprint.h"
#include "tools/dds/ddswriter.h"

namespace {

class FontPages : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        ASSERT_EQ(HyObjManagerCreate(nullptr), 1);
        ASSERT_EQ(HyTexSystemCreate(nullptr), 1);
        // Two luminance-alpha pages of a glyph set, waiting packed as the glyph bank's do.
        DdsSpec spec;
        spec.width = 64;
        spec.height = 64;
        spec.format = DdsMaskRow(11);
        std::vector<DdsBytes> parts{DdsArchiveHeader("PVMH", 2)};
        for (uint8_t fill : {0x40, 0x80}) {
            const DdsBytes pixels(size_t(spec.width * spec.height * 2), fill);
            parts.push_back(DdsWrapPVRT(DdsWrite(spec, &pixels)));
        }
        const DdsBytes bytes = DdsConcat(parts);
        HyTexSystemSetOnDemand(1);
        m_set = new HyTexture(bytes.data(), uint32_t(bytes.size()));
        HyTexSystemSetOnDemand(0);
        HySetCurrentEnv(&m_env);
        m_printer.m_iReady = 1;
        m_printer.m_iLayer = -1; // the current environment
        for (const HyTexture*& s : m_printer.m_pGlyphSets) {
            s = m_set;
        }
    }
    void TearDown() override
    {
        HySetCurrentEnv(nullptr);
        delete m_set;
        HyObjManagerDestroy();
        HyTexSystemDestroy();
        EXPECT_EQ(jbtest::TakeGlError(), 0u);
    }
    void Print(const char* text)
    {
        m_env.m_prims.clear();
        FontPrint_Draw(&m_printer, 0, 0, 65536.0f, text);
        m_env.m_prims.clear();
    }
    void Frames(uint32_t n, uint32_t each = 1)
    {
        for (uint32_t i = 0; i < n; i++) {
            m_printer.EndFrame(each);
        }
    }
    bool Made(int32_t page) const { return m_set->GetUnit(page)->IsUploaded(); }

    HyTexture* m_set = nullptr;
    HyEnv m_env;
    CFontPrint m_printer;
};

const char kPage0[] = "A";        // row 0
const char kPage1[] = "\x8F\x40"; // row 64: the second page

} // namespace

TEST_F(FontPages, APageUnusedForTheIdleFramesIsGivenBackAndMadeAgainByItsNextGlyph)
{
    EXPECT_FALSE(Made(0));
    Print(kPage0);
    Print(kPage1);
    EXPECT_TRUE(Made(0));
    EXPECT_TRUE(Made(1));
    // Page 0 drawn in every 300th frame stays; page 1, not drawn, goes after the idle frames.
    for (uint32_t f = 0; f < FONTPRINT_PAGE_IDLE_FRAMES; f += 300) {
        Frames(300);
        Print(kPage0);
    }
    EXPECT_TRUE(Made(1)) << "not past the idle frames yet";
    Frames(1);
    EXPECT_TRUE(Made(0));
    EXPECT_FALSE(Made(1));
    EXPECT_EQ(m_set->GetUnit(1)->GetInfo()->name, HyGetPlaceholderTexture());

    Print(kPage1);
    ASSERT_TRUE(Made(1));
    std::vector<uint8_t> px(64 * 64 * 2);
    glBindTexture(GL_TEXTURE_2D, m_set->GetUnit(1)->GetInfo()->name);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, px.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(px, std::vector<uint8_t>(px.size(), 0x80)) << "its own pixels again";
}

TEST_F(FontPages, AFrameOfSeveralFramesAgesAPageByAllOfThem)
{
    // A fixed step of three: the idle frames pass in a third of the pictures.
    Print(kPage1);
    ASSERT_TRUE(Made(1));
    Frames(FONTPRINT_PAGE_IDLE_FRAMES / 3, 3);
    EXPECT_TRUE(Made(1)) << "not past the idle frames yet";
    Frames(1, 3);
    EXPECT_FALSE(Made(1));
    // A frame that reports none still counts one.
    Print(kPage1);
    Frames(FONTPRINT_PAGE_IDLE_FRAMES, 0);
    EXPECT_TRUE(Made(1));
    Frames(1, 0);
    EXPECT_FALSE(Made(1));
}

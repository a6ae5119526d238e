// texttexture_devdata_test.cpp -- the development data's two .lyn fonts (written by the build with
// our writer from IPA Gothic) through the text renderers: a line of the boot screen in either font
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "framework/heap/vqheap.h"
#include "graphics/hybase.h"
#include "graphics/hyenv.h"
#include "render/text/texttexture.h"
#include "testing/paths_testing.h"
#include "testing/testing.h"

namespace {

constexpr int kSize = 24;

class DevelopmentFonts : public ::testing::Test {
protected:
    void SetUp() override
    {
        struct stat st;
        if (stat(wztest::BuildPath("data/lyn/Lyn1KMatisseV-B-U.lyn").c_str(), &st) != 0) {
            GTEST_SKIP() << "no .lyn fonts in the build's data folder (no Japanese outline font)";
        }
        for (const char* d : {"data", "run", "run/bin"}) {
            ASSERT_EQ(mkdir((m_dir / d).c_str(), 0755), 0);
        }
        ASSERT_EQ(symlink(wztest::BuildPath("data/lyn").c_str(), (m_dir / "data/lyn").c_str()), 0);
        ASSERT_NE(getcwd(m_cwd, sizeof m_cwd), nullptr);
        ASSERT_EQ(chdir((m_dir / "run/bin").c_str()), 0);
        m_area.resize(16 << 20);
        m_heap = new VqHeap(m_area.data(), uint32_t(m_area.size()), 16);
        m_old = VqHeapSetCurrent(m_heap);
        HySetCurrentEnv(&m_env);
        HyObjManagerCreate(nullptr); // the textures' objects go with it
    }
    void TearDown() override
    {
        if (m_heap == nullptr) {
            return;
        }
        TextTexture_Release(&m_t);
        HyObjManagerDestroy();
        HySetCurrentEnv(nullptr);
        TextRenderer_Final();
        VqHeapSetCurrent(m_old);
        delete m_heap;
        EXPECT_EQ(chdir(m_cwd), 0);
    }
    // Lit pixels of the character cell c (kSize columns each) over the whole height.
    int LitInCell(int c) const
    {
        int n = 0;
        for (int row = 0; row < m_t.height; row++) {
            for (int col = c * kSize; col < (c + 1) * kSize; col++) {
                n += m_t.image[TEXTTEX_DDS_HEADER + (row * m_t.width + col) * 4 + 3] != 0 ? 1 : 0;
            }
        }
        return n;
    }

    wztest::TempDir m_dir;
    char m_cwd[4096] = {};
    std::vector<uint8_t> m_area;
    VqHeap* m_heap = nullptr;
    VqHeap* m_old = nullptr;
    HyEnv m_env;
    CTextTexture m_t;
};

TEST_F(DevelopmentFonts, EitherFontDrawsALineOfTheBootScreenInFullWidthCells)
{
    ASSERT_EQ(TextRenderer_Init(), 1);
    // 13 characters, then a full-width space between two more: IPA Gothic's full-width glyphs
    // advance one em each, so every character has a cell of kSize pixels.
    const std::string line = "システムを初期化しています";
    for (int font = 0; font < 2; font++) {
        SCOPED_TRACE(font == 0 ? "delta font" : "grid font");
        TextTexture_Init(&m_t, 512, 64);
        TextTexture_SetText(&m_t, font, (line + "あ　あ").c_str(), float(kSize));
        EXPECT_EQ(m_t.textWidth, 16 * kSize);
        for (int c = 0; c < 16; c++) {
            if (c == 14) {
                EXPECT_EQ(LitInCell(c), 0) << "the space";
            } else {
                EXPECT_GT(LitInCell(c), kSize) << "character " << c;
            }
        }
    }
}

} // namespace

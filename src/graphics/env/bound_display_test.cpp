// bound_display_test.cpp -- draws bounded to where their picture shows, on GL: a texture's rows of
// alpha read back (over several bands of rows), a draw run within its boxes and nowhere else, GL's
// scissor as it was after, and the check mode's picture (the whole draw's) with its count of the
// pixels the boxes left out
#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

#include "graphics/hybase.h"
#include "graphics/hybound.h"
#include "graphics/hytexture.h"
#include "graphics/hytexunit.h"
#include "graphicscore/testkit/glenv_testing.h"

namespace {

constexpr int kS = jbtest::kSurface;

class Bound : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        jbtest::GlTest::SetUp();
        HyObjManagerCreate(nullptr);
        HyTexSystemCreate(nullptr);
    }
    void TearDown() override
    {
        HyBound_SetCheck(0);
        HyTexSystemDestroy();
        HyObjManagerDestroy();
    }
};

// Its alpha, not its colour, tells a texel that holds something; rows counted from the bottom
// across the read-back's bands of 64 rows, of a width that is no multiple of four (the scan takes
// four texels at a time).
TEST_F(Bound, ATexturesRowsOfAlphaAreReadBackFromTheBottomUp)
{
    constexpr int kW = 7, kH = 130;
    std::vector<uint32_t> texels(size_t(kW * kH), 0u); // bytes R, G, B, A: alpha the high byte
    const auto put = [&](int x, int y, uint32_t v) { texels[size_t(y * kW + x)] = v; };
    put(3, 0, 0x01000000u);
    put(6, 0, 0xFF0000FFu);
    for (int x = 0; x < kW; x++) {
        put(x, 1, 0x00FFFFFFu); // colour without alpha: nothing
    }
    put(0, 2, 0x80000000u);
    put(6, 2, 0x80000000u);
    put(5, 64, 0xFFFFFFFFu);
    put(2, 129, 0x10000000u);
    put(4, 129, 0x00FFFFFFu);
    HyTexSetFile texture(kW, kH, HYTEX_FORMAT_TARGET, nullptr);
    ASSERT_NE(texture.GetGLName(), 0u);
    glBindTexture(GL_TEXTURE_2D, texture.GetGLName());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);

    std::vector<HyAlphaRow> rows;
    int32_t width = 0;
    ASSERT_TRUE(HyTexAlphaRows(&texture, &rows, &width));
    EXPECT_EQ(width, kW);
    ASSERT_EQ(rows.size(), size_t(kH));
    struct Row {
        int y, first, last; // first > last: none
    };
    for (const Row r : {Row{0, 3, 6}, Row{1, 1, 0}, Row{2, 0, 6}, Row{3, 1, 0}, Row{63, 1, 0}, Row{64, 5, 5},
                        Row{65, 1, 0}, Row{129, 2, 2}}) {
        SCOPED_TRACE(r.y);
        if (r.first > r.last) {
            EXPECT_TRUE(rows[size_t(r.y)].Empty());
        } else {
            EXPECT_EQ(rows[size_t(r.y)].first, r.first);
            EXPECT_EQ(rows[size_t(r.y)].last, r.last);
        }
    }
    EXPECT_FALSE(HyTexAlphaRows(nullptr, &rows, &width));
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

// A quad over the whole surface that adds a quarter of red: a pixel it reached twice shows it.
void AddRed()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glColor4f(0.25f, 0.0f, 0.0f, 0.0f);
    glBegin(GL_TRIANGLE_STRIP);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glVertex2f(-1, 1);
    glVertex2f(1, 1);
    glEnd();
    glDisable(GL_BLEND);
}

// The draw within its boxes and nowhere else, once a pixel; in the check mode over the rest of its
// area too (its picture then the whole draw's: every pixel of the area once), the pixels of the
// rest counted. A scissor GL holds cuts the area and the boxes, and is as it was after.
TEST_F(Bound, ADrawReachesItsBoxesOnlyAndTheCheckDrawsAndCountsTheRest)
{
    using Boxes = std::vector<HyBoundBox>;
    struct Case {
        const char* name;
        Boxes boxes;
        bool scissor; // GL's scissor on over the left half first
        bool check;
    };
    const Case cases[] = {
        {"one box", {{4, 4, 12, 10}}, false, false},
        {"one box, checked", {{4, 4, 12, 10}}, false, true},
        {"two side by side and a band below, checked", {{2, 20, 10, 28}, {10, 20, 30, 24}, {0, 2, 32, 5}}, false, true},
        {"none, checked", {}, false, true},
        {"beyond the surface", {{-8, 28, 40, 40}}, false, true},
        {"within the left half's scissor, checked", {{8, 8, 24, 24}}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        const HyBoundBox scissor = {0, 0, c.scissor ? kS / 2 : kS, kS};
        if (c.scissor) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
        } else {
            glScissor(1, 2, 3, 4);
        }
        HyBound_SetCheck(c.check ? 1 : 0);
        const HyBoundCounts before = HyBound_GetCounts();
        int32_t runs = 0;
        HyBound_Draw({0, 0, kS, kS}, c.boxes, [&] {
            AddRed();
            runs++;
        });
        const HyBoundCounts after = HyBound_GetCounts();
        // What each pixel should hold: once in a box (or anywhere in the scissor when checked).
        int64_t inBoxes = 0, inArea = 0;
        for (int y = 0; y < kS; y++) {
            for (int x = 0; x < kS; x++) {
                const bool area = x >= scissor[0] && x < scissor[2] && y >= scissor[1] && y < scissor[3];
                bool boxed = false;
                for (const HyBoundBox& b : c.boxes) {
                    boxed = boxed || (x >= b[0] && x < b[2] && y >= b[1] && y < b[3]);
                }
                boxed = boxed && area;
                inBoxes += boxed ? 1 : 0;
                inArea += area ? 1 : 0;
                const int red = boxed || (area && c.check) ? 64 : 0;
                ASSERT_EQ(jbtest::ReadPixel(x, y).r, red) << x << "," << y;
            }
        }
        EXPECT_GE(runs, 1) << "run at least once, over no pixel when nothing shows";
        EXPECT_EQ(after.bounded - before.bounded, 1u);
        EXPECT_EQ(after.checked - before.checked, c.check ? 1u : 0u);
        EXPECT_EQ(after.lost - before.lost, c.check ? uint64_t(inArea - inBoxes) : 0u);
        GLint box[4] = {};
        glGetIntegerv(GL_SCISSOR_BOX, box);
        EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), c.scissor ? GL_TRUE : GL_FALSE);
        const HyBoundBox expected = c.scissor ? scissor : HyBoundBox{1, 2, 3, 4};
        EXPECT_EQ((HyBoundBox{box[0], box[1], box[2], box[3]}), expected);
        glDisable(GL_SCISSOR_TEST);
    }
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

} // namespace

// offscreen_test.cpp -- off-screen effect targets as recorded by the environments: the target's
// camera and screen, the zoomed and enlarged pictures, the narrowed text plate with its shadow, the
// wave's rows (levels past the table take the last row) and the final quad in the layer
#include "render/layers/offscreen.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/hybase.h"
#include "graphics/hycamera.h"
#include "graphics/hyenv.h"
#include "graphics/hyscreen.h"
#include "graphics/hytexture.h"
#include "graphicscore/jbmath.h"
#include "render/sprites/draw2d.h"
#include "render/text/texttexture.h"

namespace {

// Global because the hook is a plain function pointer: the lambda handed to it can capture
// nothing, so it reads the level from here.
int32_t g_level = 0;

// Checks the effects through the primitives the environments record, with no pixels read. m_layer
// stands for the screen's environment and receives the final quads, while plate and content land
// in the target's own environment.
class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HyObjManagerCreate(nullptr); // cameras and screens are graphics objects
        // The final quad goes to whichever environment is current when a draw method is called, so
        // the layer has to be set before the first draw.
        HySetCurrentEnv(&m_layer);
        Offscreen_SetQuizLevelHook([] { return g_level; });
        // The wave test leaves this at 1, so it is reset for each test.
        g_level = 0;
        m_target.Create(512, 512);
        m_param.picture = &m_picture;
        m_param.x = 100;
        m_param.y = 50;
        m_param.width = 480;
        m_param.height = 480;
        m_param.anchorX = m_param.anchorY = 0.5f;
    }
    void TearDown() override
    {
        // The target goes before the object manager, since its camera and screen belong to that
        // manager. The hook is global too and is taken back, so no later test sees this level.
        m_target.Release();
        Offscreen_SetQuizLevelHook(nullptr);
        HySetCurrentEnv(nullptr);
        HyObjManagerDestroy();
    }
    // The records the target's environment holds: the plate first, then the content.
    const std::vector<HyPrimTrace>& Inside() const { return m_target.env->m_prims; }
    // Corner 0 is the top left and corner 3 the bottom right. back() takes the newest quad, so a
    // test may draw several times without clearing the layer; at least one draw must have
    // happened.
    const HyPrimVertex& FinalCorner(int i) const { return m_layer.m_prims.back().batches[0].vertices[size_t(i)]; }

    HyEnv m_layer;
    HyTexture m_picture;
    COffscreenTarget m_target;
    COffscreenParam m_param = {};
};

TEST_F(OffscreenTest, TheTargetLooksAtItsOwnScreen)
{
    COffscreenTarget t;
    // Unequal sides, so that width and height swapped in the aspect, the centre or the viewport
    // would show.
    t.Create(564, 204);
    ASSERT_NE(t.env, nullptr);
    EXPECT_EQ(t.env->m_pCamera, t.camera);
    EXPECT_EQ(t.env->m_pScreen, t.screen);
    EXPECT_EQ(t.camera->GetFovy(), 7645);
    EXPECT_FLOAT_EQ(t.camera->GetAspect(), 564.0f / 204.0f);
    EXPECT_EQ(t.camera->GetNear(), 1.0f);
    EXPECT_EQ(t.camera->GetFar(), 10000.0f);
    EXPECT_EQ(t.camera->GetPosition()->z, 200.0f);
    float x0, y0, x1, y1;
    t.screen->GetViewport(&x0, &y0, &x1, &y1);
    // The viewport's y runs from 204 down to 0 while the scissor's runs from 0 up to 204; the two
    // are not interchangeable.
    EXPECT_EQ((std::vector<float>{x0, y0, x1, y1}), (std::vector<float>{0, 204, 564, 0}));
    t.screen->GetScissor(&x0, &y0, &x1, &y1);
    EXPECT_EQ((std::vector<float>{x0, y0, x1, y1}), (std::vector<float>{0, 0, 564, 204}));
    float cx, cy;
    t.screen->GetCenter(&cx, &cy);
    EXPECT_EQ(cx, 282.0f);
    EXPECT_EQ(cy, 102.0f);
    t.Release();
    EXPECT_EQ(t.env, nullptr);
    EXPECT_EQ(t.camera, nullptr);
    EXPECT_EQ(t.frameBuffer, nullptr);
}

// The picture's corner lies at anchor * 512 * (1 - zoom). At zoom 2 about 0.5 that is -256 with a
// size of 1024, so the picture's middle stays at -256 + 512 = 256. At zoom 1 the offset is 0 for
// every anchor.
TEST_F(OffscreenTest, PictureZoomKeepsTheAnchor)
{
    struct Case {
        float zoom, anchor;
        float offset, size;
    } cases[] = {{2.0f, 0.5f, -256.0f, 1024.0f}, {1.0f, 0.3f, 0.0f, 512.0f}, {2.0f, 0.0f, 0.0f, 1024.0f}};
    for (const Case& c : cases) {
        m_target.env->m_prims.clear();
        // The layer keeps its records from one draw to the next, and the count of one final quad
        // below needs it empty.
        m_layer.m_prims.clear();
        m_param.zoom = c.zoom;
        m_param.anchorX = m_param.anchorY = c.anchor;
        m_target.DrawPictureZoom(&m_param, 5000);
        ASSERT_EQ(Inside().size(), 2u);
        EXPECT_EQ(Inside()[0].batches[0].vertices[0].colour, 0xFFFFFFFFu) << "white plate";
        EXPECT_EQ(Inside()[0].batches[0].vertices[3].x, 512.0f);
        const std::vector<HyPrimVertex>& v = Inside()[1].batches[0].vertices;
        EXPECT_EQ(Inside()[1].textureSet, &m_picture);
        EXPECT_EQ(v[0].x, c.offset) << c.zoom;
        EXPECT_EQ(v[0].y, c.offset);
        EXPECT_EQ(v[3].x, c.offset + c.size);
        EXPECT_EQ(v[0].z, -1.21f);
        // The final quad: the whole target in the layer at the priority's depth.
        ASSERT_EQ(m_layer.m_prims.size(), 1u);
        EXPECT_EQ(m_layer.m_prims[0].texture, m_target.colour);
        EXPECT_EQ(FinalCorner(0).x, 100.0f);
        EXPECT_EQ(FinalCorner(3).x, 580.0f);
        EXPECT_EQ(FinalCorner(3).u, 1.0f);
        EXPECT_EQ(FinalCorner(3).v, 1.0f);
        EXPECT_FLOAT_EQ(FinalCorner(0).z, Draw2D_PriorityDepth(5000));
        // 1 is linear filtering; the magnified views record 0 for nearest.
        EXPECT_EQ(m_layer.m_prims[0].modeBitsLo, 1);
        // The draw makes the target's environment current for its content and must put the
        // caller's back.
        EXPECT_EQ(HyGetCurrentEnv(), &m_layer);
    }
}

// At zoom 4 the picture takes 512 / 4 = 128 texels, and the final quad shows just that quarter (u
// and v up to 0.25). Over 480 screen pixels each texel becomes a block 3.75 pixels wide, and
// nearest filtering keeps its edges hard.
TEST_F(OffscreenTest, MagnifiedPicturesAreDrawnSmallAndShownInBlocks)
{
    m_param.zoom = 4.0f;
    m_target.DrawPictureMagnified(&m_param, 5000);
    const std::vector<HyPrimVertex>& v = Inside().at(1).batches[0].vertices;
    EXPECT_EQ(v[0].x, 0.0f);
    EXPECT_EQ(v[3].x, 128.0f);
    EXPECT_EQ(v[3].y, 128.0f);
    EXPECT_EQ(FinalCorner(3).u, 0.25f);
    EXPECT_EQ(FinalCorner(3).v, 0.25f);
    EXPECT_EQ(m_layer.m_prims.back().modeBitsLo, 0) << "nearest";
}

TEST_F(OffscreenTest, TheFinalQuadIsWhiteUnlessItsColourIsAsked)
{
    m_param.zoom = 1.0f;
    m_param.colour = 0x80FF0000u;
    m_target.DrawPictureZoom(&m_param, 5000);
    EXPECT_EQ(FinalCorner(0).colour, 0xFFFFFFFFu);
    m_param.colourFlag = 1;
    m_target.DrawPictureZoom(&m_param, 5000);
    EXPECT_EQ(FinalCorner(0).colour, 0x80FF0000u);
    // Two draws without a clear in between would leave four records if they piled up.
    EXPECT_EQ(Inside().size(), 2u) << "each frame draws the target anew: last frame's records are gone";

    // Draw shows the caller's drawing pixel for pixel: the record's size of the target.
    m_param.width = 256;
    m_param.height = 128;
    m_target.Draw(&m_param, 5000);
    EXPECT_EQ(FinalCorner(3).u, 0.5f);
    EXPECT_EQ(FinalCorner(3).v, 0.25f);
}

// The limit of 272 applies to the width before zoom: 544 gives 1.5 * 272 / 544 = 0.75, while 272
// itself keeps 1.5. A width of 0 is not divided by, and the half flag halves the scale of a text
// that is narrow enough. The height's scale stays at the zoom throughout.
TEST_F(OffscreenTest, ThePlateNarrowsWideTextsAndShadowsThem)
{
    HyTexSetFile texture;
    CTextTexture text;
    text.texture = &texture;
    text.width = 1024;
    text.height = 64;
    text.textHeight = 48;
    m_param.zoom = 1.5f;
    struct Case {
        int32_t textWidth, half;
        float scaleX;
    } cases[] = {{544, 0, 0.75f}, {0, 0, 1.5f}, {100, 1, 0.75f}, {272, 0, 1.5f}};
    for (const Case& c : cases) {
        m_target.env->m_prims.clear();
        text.textWidth = c.textWidth;
        // The position 7, 9 has no effect on the plate: the text is centred on the param's width
        // and height, as checked below.
        m_target.DrawTextPlate(&m_param, 5000, 7, 9, &text, c.half);
        EXPECT_FLOAT_EQ(text.scaleX, c.scaleX) << c.textWidth;
        EXPECT_FLOAT_EQ(text.scaleY, 1.5f);
        ASSERT_EQ(Inside().size(), 3u) << "plate, shadow, text";
        EXPECT_EQ(Inside()[0].batches[0].vertices[0].colour, 0xFF606060u);
        const std::vector<HyPrimVertex>& shadow = Inside()[1].batches[0].vertices;
        const std::vector<HyPrimVertex>& front = Inside()[2].batches[0].vertices;
        EXPECT_EQ(shadow[0].colour, 0xC0000000u);
        EXPECT_EQ(front[0].colour, 0xFFFFFFFFu);
        // The shadow's distance is 4 target pixels whatever the text's scale.
        EXPECT_FLOAT_EQ(shadow[0].x - front[0].x, 4.0f);
        EXPECT_FLOAT_EQ(shadow[0].y - front[0].y, 4.0f);
        EXPECT_EQ(shadow[0].z, -1.5074f);
        EXPECT_EQ(front[0].z, -1.5072f);
        // Centred on the record's middle.
        EXPECT_FLOAT_EQ(front[0].x, 240.0f - float(c.textWidth) * 0.5f * c.scaleX);
        EXPECT_FLOAT_EQ(front[0].y, 240.0f - 48.0f * 0.5f * 1.5f);
    }
    // The call writes scales and colours into the caller's text and leaves it white, not in the
    // shadow's black.
    EXPECT_EQ(text.colourA, 0xFFFFFFFFu);
}

TEST_F(OffscreenTest, TextEffectsScaleByTheirFactors)
{
    HyTexSetFile texture;
    CTextTexture text;
    text.texture = &texture;
    text.width = 512;
    text.height = 64;
    text.textWidth = 432;
    text.textHeight = 48;
    m_param.zoom = 2.0f;
    m_target.DrawTextZoom(&m_param, 5000, 10, 20, &text, 0);
    EXPECT_FLOAT_EQ(text.scaleY, 1024.0f / 480.0f * 240.0f / 260.0f);
    const std::vector<HyPrimVertex>& zoomed = Inside().at(2).batches[0].vertices;
    // The zoomed text's position is cut to whole pixels: 10 - 256 = -246.
    EXPECT_EQ(zoomed[0].x, float(int32_t(10 + 0.5f * (512 - 1024))));
    EXPECT_EQ(Inside().size(), 3u);

    m_target.env->m_prims.clear();
    m_param.zoom = 4.0f;
    m_target.DrawTextMagnified(&m_param, 5000, 10, 20, &text, 1);
    const float k = 128.0f / 480.0f * 0.9230769f;
    EXPECT_FLOAT_EQ(text.scaleY, k);
    // The 0.5 comes from the half flag, passed as 1 here.
    EXPECT_FLOAT_EQ(text.scaleX, 0.5f * k);
    ASSERT_EQ(Inside().size(), 2u) << "no shadow";
    // Unlike in the zoom, the position shrinks with the text and keeps its fraction: 10 * 0.246 is
    // about 2.46.
    EXPECT_FLOAT_EQ(Inside()[1].batches[0].vertices[0].x, 10.0f * k);
    EXPECT_EQ(FinalCorner(3).u, 0.25f);

    m_target.env->m_prims.clear();
    m_target.DrawTextMagnifiedNarrow(&m_param, 5000, 10, 20, &text, 0);
    const float kn = 128.0f / 480.0f * 1.1374408f;
    // The half flag is 0 here, so this 0.5 comes from narrowing alone.
    EXPECT_FLOAT_EQ(text.scaleX, kn * 0.5f) << "216 of 432 pixels";
}

// At progress 1 the swing is gone, and all 480 rows lie between x 0 and 480. They share one batch
// of 480 * 4 = 1920 vertices, row i starting at vertex 4 * i with its lower right corner.
TEST_F(OffscreenTest, TheWaveSettlesIntoStraightRows)
{
    m_param.zoom = 1.0f;
    m_target.DrawPictureWave(&m_param, 5000);
    ASSERT_EQ(Inside().size(), 2u);
    EXPECT_EQ(Inside()[0].batches[0].vertices[0].colour, 0xFF000000u);
    const std::vector<HyPrimVertex>& v = Inside()[1].batches[0].vertices;
    ASSERT_EQ(v.size(), 1920u);
    EXPECT_EQ(Inside()[1].textureSet, &m_picture);
    for (int i = 0; i < 480; i++) {
        const HyPrimVertex* q = &v[size_t(i) * 4];
        const float fi = float(i);
        EXPECT_EQ(q[0].x, 480.0f);
        EXPECT_EQ(q[0].y, fi + 1);
        EXPECT_EQ(q[1].x, 0.0f);
        EXPECT_EQ(q[2].y, fi);
        EXPECT_EQ(q[3].u, 0.0f);
        EXPECT_EQ(q[0].u, 1.0f);
        EXPECT_EQ(q[0].v, fi / 480.0f);
    }
    // 480 / 512: the final quad leaves out the part of the target beyond the rows.
    EXPECT_EQ(FinalCorner(3).u, 0.9375f);
}

TEST_F(OffscreenTest, WaveLevelsPastTheTableUseItsLastRow)
{
    // Returns a copy of the vertices, because the next call clears the records they come from.
    auto wave = [&](int32_t level) {
        g_level = level;
        m_target.env->m_prims.clear();
        m_param.zoom = 0.25f;
        m_target.DrawPictureWave(&m_param, 5000);
        return Inside().at(1).batches[0].vertices;
    };
    const std::vector<HyPrimVertex> two = wave(2);
    // Row 10 at level 2: dx = sin(0.75 * 10 * 10 + 1800) * 0.75 * 80 in 16-bit angle units.
    const float r = 0.75f;
    // The angle is 82.5 + 1800 = 1882.5 degrees, five full turns and 82.5, turned into 65536 units
    // per circle. Its sine, about 0.991, times 0.75 * 80 moves the row some 59.5 pixels to the
    // right.
    const float want = jbSin(int32_t((r * 10.0f * 11.0f + 0.25f * 7200.0f) * 182.04445f)) * r * 80.0f;
    EXPECT_FLOAT_EQ(two[40].x, 480.0f + want);
    const std::vector<HyPrimVertex> nine = wave(9);
    // Level 1 has to differ from level 2; otherwise equal results for 2 and 9 would also come from
    // a wave that ignores the level.
    const std::vector<HyPrimVertex> one = wave(1);
    bool same = true, differs = false;
    for (size_t i = 0; i < two.size(); i++) {
        same = same && two[i].x == nine[i].x && two[i].y == nine[i].y;
        differs = differs || two[i].x != one[i].x;
    }
    EXPECT_TRUE(same);
    EXPECT_TRUE(differs);
}

} // namespace

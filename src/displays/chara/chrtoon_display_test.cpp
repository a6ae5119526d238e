// chrtoon_display_test.cpp -- the toon renderer on GL with the development data's shader sources:
// the sixteen "toon" programs (four frame modes, every seat set the same four) and the "depth"
// program compile and link with their uniforms, the five blocks get their targets, the split
// makes the seats' blocks again and a missing source leaves the avatars without outlines
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <GL/gl.h>

#include "displays/chara/chrtoon.h"
#include "framework/file/vqfileserver.h"
#include "graphics/hyapplication.h"
#include "graphics/hybound.h"
#include "graphics/hycamera.h"
#include "graphics/hydrawlist.h"
#include "graphics/hyenv.h"
#include "graphics/hyframe.h"
#include "graphics/hyobject.h"
#include "graphics/hyobjects.h"
#include "graphics/hyprim.h"
#include "graphics/hyrendertarget.h"
#include "graphics/hyscreen.h"
#include "graphics/hytexture.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "render/layers/drawlayer.h"
#include "render/render.h"
#include "render/renderlinks.h"
#include "testing/paths_testing.h"
#include "testing/testing.h"
#include "tools/devdata/charadata.h"

namespace hytest_objects {

// An environment over the test's surface (a camera and screen of its size, primitives deferred to
// its render) with the draw list and frame buffers the immediate primitives need. The camera is
// flat (field of view 0) unless one is given, with its near plane.
class Surface {
public:
    explicit Surface(int32_t fovy = 0, float nearClip = 1.0f)
    {
        HyPrimInit();
        HySetDrawList(&m_list);
        HyFrameSetup(m_frame.data(), uint32_t(m_frame.size()));
        HyStreamSetup(m_stream.data(), uint32_t(m_stream.size()));
        m_camera.SetFovy(fovy);
        m_camera.SetAspect(1.0f);
        m_camera.SetNear(nearClip);
        m_camera.SetFar(1000.0f);
        m_screen.SetViewport(0, 0, jbtest::kSurface, jbtest::kSurface);
        m_screen.SetCenter(jbtest::kSurface / 2, jbtest::kSurface / 2);
        m_env = new HyEnv(16);
        m_env->m_pCamera = &m_camera;
        m_env->m_pScreen = &m_screen;
        HySetCurrentEnv(m_env);
    }
    ~Surface()
    {
        HyPrimInit();
        HySetCurrentEnv(nullptr);
        delete m_env;
        HySetDrawList(nullptr);
        HyFrameSetup(nullptr, 0);
        HyStreamSetup(nullptr, 0);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    HyCamera& Camera() { return m_camera; }
    // The primitives queued since over the colour.
    void Render(jbtest::Rgba c)
    {
        glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        m_env->Render(1);
        m_env->EndFrame();
        HyFrameReset();
        HyStreamReset();
    }

private:
    std::vector<unsigned char> m_frame = std::vector<unsigned char>(256 * 1024);
    std::vector<unsigned char> m_stream = std::vector<unsigned char>(256 * 1024);
    HyDrawList m_list{64};
    HyCamera m_camera;
    HyScreen m_screen;
    HyEnv* m_env = nullptr;
};

} // namespace hytest_objects

namespace {

std::vector<std::string> g_log;

class ToonPrograms : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        jbtest::GlTest::SetUp();
        m_ownServer = VqFileServerGet() == nullptr;
        if (m_ownServer) {
            VqFileServerCreate();
        }
        HyObjManagerCreate(nullptr);
        HyTexSystemCreate(nullptr);
        DrawLayer_Create();
        g_log.clear();
        Render_Links().DebugLog = [](const char* line) { g_log.emplace_back(line); };
    }
    void TearDown() override
    {
        Render_Links().DebugLog = nullptr;
        DrawLayer_Destroy();
        HyTexSystemDestroy();
        HyObjManagerDestroy();
        VqFileServerUnassign("shader+");
        if (m_ownServer) {
            VqFileServerDestroy();
        }
    }
    static bool Logged(const char* text)
    {
        for (const std::string& l : g_log) {
            if (l.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    bool m_ownServer = false;
};

// Seat 0's block filled as an avatar's draw leaves it: a square of pixels (by default 8-23 of both
// axes) drawn at the middle depth in one colour over the empty picture (alpha 0 at the far depth).
struct BlockSquare {
    int x0, y0, x1, y1; // pixels x0..x1-1, y0..y1-1 from the bottom left; empty: none
};
void FillSeatBlock(CChrToonRenderer& t, BlockSquare square = {8, 8, 24, 24})
{
    constexpr int kS = jbtest::kSurface;
    const auto at = [](int pixel) { return 2.0f * float(pixel) / float(kS) - 1.0f; };
    t.m_apFrameBuffer[1]->Bind();
    glViewport(0, 0, kS, kS);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4f(1.0f, 0.5f, 0.25f, 1.0f);
    glBegin(GL_QUADS);
    glVertex3f(at(square.x0), at(square.y0), 0.0f);
    glVertex3f(at(square.x1), at(square.y0), 0.0f);
    glVertex3f(at(square.x1), at(square.y1), 0.0f);
    glVertex3f(at(square.x0), at(square.y1), 0.0f);
    glEnd();
    glDisable(GL_DEPTH_TEST);
    t.m_apFrameBuffer[1]->Unbind();
}

// The screen quad over the surface with the program record, the block's depth as its texture and
// the block's texture of the kind on stage 0, as the manager's composites draw it; with a reach,
// bounded to what the block holds, as the composites bound it.
constexpr HyPrimVertex kWholeQuad[4] = {{0, 0, -1, 0, 1, 0xFFFFFFFFu},
                                        {float(jbtest::kSurface), 0, -1, 1, 1, 0xFFFFFFFFu},
                                        {0, float(jbtest::kSurface), -1, 0, 0, 0xFFFFFFFFu},
                                        {float(jbtest::kSurface), float(jbtest::kSurface), -1, 1, 0, 0xFFFFFFFFu}};
void ScreenQuad(CChrToonRenderer& t, const HyPrimShaderState* r, int32_t stage,
                const HyPrimVertex (&quad)[4] = kWholeQuad, const ChrToonReach* reach = nullptr)
{
    HyPrimBegin();
    HyPrimSetModeBitsHi(3);
    HyPrimSetModeBitsLo(0);
    HyPrimSetFormat(21, 0);
    HyPrimSetTexture(t.m_apTexture[1][CHR_TOON_DEPTH]);
    HyPrimSetState(r);
    HyPrimSetTexStage(1);
    HyPrimSetTextureStage(t.m_apTexture[1][stage], 0);
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    HyPrimAddVertices(quad, 4, 4, &identity);
    if (reach != nullptr) {
        HyPrimSetDrawBound(ChrToon_ReachBox, reach);
    }
    HyPrimEnd();
}

TEST_F(ToonPrograms, TheProgramsOfTheDevelopmentSourcesAndTheBlocks)
{
    VqFileServerAssign("shader+", VQFS_DEVICE_HOST, wztest::SourcePath("tools/devdata/shader/").c_str(), VQFS_MODE_STD);
    CChrToonRenderer t(64, 48);
    // The toon programs wait for their first use; the records hold their values already.
    for (int32_t s = 0; s < 4; s++) {
        for (int32_t mode = 0; mode < CHR_TOON_FRAME_MODES; mode++) {
            EXPECT_EQ(t.m_aProgram[s][mode].program, 0u) << "seat " << s << " mode " << mode;
            EXPECT_FLOAT_EQ(t.m_aProgram[s][mode].floatValues[0], 0.25f);
            EXPECT_EQ(t.m_aProgram[s][mode].intValues[0], 4);
        }
    }
    const HyPrimShaderState* first = t.Program(1);
    EXPECT_EQ(first, &t.m_aProgram[1][t.m_iFrameMode]);
    EXPECT_NE(first->program, 0u);
    EXPECT_EQ(t.m_aProgram[0][t.m_iFrameMode].program, 0u) << "only the seat's record used";
    EXPECT_EQ(t.Program(1)->program, first->program) << "loaded once";
    std::set<uint32_t> programs;
    const int32_t frameMode = t.m_iFrameMode;
    for (int32_t s = 0; s < 4; s++) {
        for (int32_t mode = 0; mode < CHR_TOON_FRAME_MODES; mode++) {
            t.m_iFrameMode = mode; // every record's program, as a draw of that mode loads it
            const HyPrimShaderState& r = *t.Program(s);
            t.m_iFrameMode = frameMode;
            ASSERT_NE(r.program, 0u) << "seat " << s << " mode " << mode;
            programs.insert(r.program);
            if (mode != t.m_iFrameMode) {
                continue; // the other modes' sources leave some uniforms out
            }
            EXPECT_GE(r.samplerLocation, 0) << "DepthPic";
            EXPECT_GE(r.intLocations[0], 0) << "TexColorIDPic";
            for (int32_t u : {CHR_OUTLINE_THRESHOLD_DEPTH, CHR_OUTLINE_COORD_OFFSET_H, CHR_OUTLINE_FRAME_COLOR_B,
                              CHR_OUTLINE_DEPTH_VAL0}) {
                EXPECT_GE(r.floatLocations[u], 0) << kChrOutlineUniformNames[u] << " mode " << mode;
            }
        }
    }
    EXPECT_EQ(programs.size(), size_t(CHR_TOON_FRAME_MODES)) << "one program a frame mode, the seats' records share it";
    EXPECT_FALSE(Logged("COMPILE")) << "the sources compile";
    EXPECT_NE(t.m_Depth.program, 0u);
    EXPECT_GE(t.m_Depth.samplerLocation, 0) << "OrigPic";
    EXPECT_EQ(t.m_Depth.samplerLocation, t.m_Depth.intLocations[0]);
    // The blocks wait for their first use: a full target's memory each.
    for (int32_t b = 0; b < CHR_TOON_BLOCKS; b++) {
        EXPECT_EQ(t.m_apFrameBuffer[b], nullptr) << b;
        EXPECT_EQ(t.m_apTexture[b][CHR_TOON_COLOURS], nullptr) << b;
        EXPECT_EQ(DrawLayer_GetRenderTarget(b), nullptr) << b;
    }
    for (int32_t b = 0; b < CHR_TOON_BLOCKS; b++) {
        HyFBOFrameBuffer* made = t.MakeBlock(b);
        ASSERT_NE(made, nullptr) << b;
        EXPECT_EQ(t.MakeBlock(b), made) << "made once";
        EXPECT_EQ(DrawLayer_GetRenderTarget(b), made) << "registered with the draw layers";
        for (HyTexSetFile* tex : t.m_apTexture[b]) {
            ASSERT_NE(tex, nullptr);
            EXPECT_NE(tex->GetGLName(), 0u);
        }
    }
    t.SetSplitMode(3);
    EXPECT_EQ(t.m_apFrameBuffer[1], nullptr) << "made again at its next use";
    EXPECT_NE(t.MakeBlock(1), nullptr);
    EXPECT_EQ(t.MakeBlock(3), nullptr) << "seats 2 and 3 without targets";
    EXPECT_EQ(DrawLayer_GetRenderTarget(3), nullptr);
}

// A frame mode whose prefix the sources reject (no shader files at all here): no programs, a line
// for each, and the renderer still stands (the avatars are drawn plain).
TEST_F(ToonPrograms, MissingSourcesLeaveThePlainDraw)
{
    wztest::TempDir empty;
    VqFileServerAssign("shader+", VQFS_DEVICE_HOST, (empty.Path() + "/").c_str(), VQFS_MODE_STD);
    CChrToonRenderer t(64, 48);
    EXPECT_EQ(t.Program(0)->program, 0u);
    EXPECT_EQ(t.m_Depth.program, 0u);
    EXPECT_EQ(t.Program(0)->samplerLocation, -1);
}

// What the outline program makes of a seat's block: the block filled as an avatar's draw leaves
// it (a square of one colour at one depth over the empty picture, alpha 0 at the far depth), then
// the screen quad drawn with the seat's program record, the block's depth as its texture and the
// colour identifiers on stage 0, as the per-seat outline draws it. The frame colour lies along
// the square's edge, the background stays inside and outside.
TEST_F(ToonPrograms, TheSeatsOutlineFollowsTheEdgeOfWhatItsBlockHolds)
{
    constexpr int kS = jbtest::kSurface;
    VqFileServerAssign("shader+", VQFS_DEVICE_HOST, wztest::SourcePath("tools/devdata/shader/").c_str(), VQFS_MODE_STD);
    CChrToonRenderer t(kS, kS);
    ASSERT_NE(t.MakeBlock(1), nullptr);
    ASSERT_NE(t.Program(0)->program, 0u);

    FillSeatBlock(t);

    // The frame's outline values of seat 0: one pixel's offsets, the depth range of a camera.
    HyPrimShaderState r = t.m_aProgram[0][t.m_iFrameMode];
    float* u = t.m_Outline[0].uniforms;
    u[CHR_OUTLINE_COORD_OFFSET_H] = 1.0f / kS;
    u[CHR_OUTLINE_COORD_OFFSET_V] = 1.0f / kS;
    u[CHR_OUTLINE_DEPTH_ZFAR] = 1000.0f;
    u[CHR_OUTLINE_DEPTH_VAL0] = 1000.0f * 1.0f;
    u[CHR_OUTLINE_DEPTH_VAL1] = 1000.0f - 1.0f;
    std::copy(u, u + CHR_OUTLINE_UNIFORMS, r.floatValues);
    r.intValues[0] = t.m_aiSeatValue[0];

    // The screen quad over white, through an environment of the surface's size.
    hytest_objects::Surface surface;
    ScreenQuad(t, &r, CHR_TOON_IDS);
    surface.Render(jbtest::Rgba{255, 255, 255, 255});

    const jbtest::Rgba white = {255, 255, 255, 255};
    const auto frame = [&](int x, int y) { return jbtest::ColorDistance(jbtest::ReadPixel(x, y), white) > 100; };
    for (const auto& [x, y] : {std::pair{8, 16}, std::pair{23, 16}, std::pair{16, 8}, std::pair{16, 23}}) {
        EXPECT_TRUE(frame(x, y)) << "the edge at " << x << "," << y << ": " << jbtest::ReadPixel(x, y);
    }
    for (const auto& [x, y] : {std::pair{16, 16}, std::pair{12, 12}, std::pair{2, 2}, std::pair{29, 16}}) {
        EXPECT_FALSE(frame(x, y)) << "no line at " << x << "," << y << ": " << jbtest::ReadPixel(x, y);
    }
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

// What the depth program makes of a seat's block: the colours the avatar left (the colour
// attachment on the second stage) where it drew, at its depth; the rest of the screen shows what
// lies behind, as the manager's composite draws its colour quad (the count word as its stage).
// The same under a flat camera and under a scene's perspective one whose near plane lies beyond the
// quad's depth (the main layer's camera in the program): the quad is a screen one either way.
TEST_F(ToonPrograms, TheColourQuadShowsWhatTheBlockDrewAndNothingElse)
{
    constexpr int kS = jbtest::kSurface;
    VqFileServerAssign("shader+", VQFS_DEVICE_HOST, wztest::SourcePath("tools/devdata/shader/").c_str(), VQFS_MODE_STD);
    struct Camera {
        const char* name;
        int32_t fovy;
        float nearClip;
    };
    for (const Camera& c : {Camera{"flat", 0, 1.0f}, Camera{"perspective, near 10", 11833, 10.0f}}) {
        SCOPED_TRACE(c.name);
        CChrToonRenderer t(kS, kS);
        ASSERT_NE(t.MakeBlock(1), nullptr);
        ASSERT_NE(t.m_Depth.program, 0u);
        FillSeatBlock(t);

        HyPrimShaderState r = t.m_Depth;
        r.intValues[0] = t.m_iCount;
        hytest_objects::Surface surface(c.fovy, c.nearClip);
        ScreenQuad(t, &r, CHR_TOON_COLOURS);
        surface.Render(jbtest::Rgba{0, 0, 255, 255});
        const jbtest::Rgba body = {255, 128, 64, 255}, behind = {0, 0, 255, 255};
        for (const auto& [x, y] : {std::pair{16, 16}, std::pair{12, 12}, std::pair{9, 22}}) {
            EXPECT_LT(jbtest::ColorDistance(jbtest::ReadPixel(x, y), body), 30)
                << x << "," << y << ": " << jbtest::ReadPixel(x, y);
        }
        for (const auto& [x, y] : {std::pair{2, 2}, std::pair{29, 16}, std::pair{16, 6}}) {
            EXPECT_LT(jbtest::ColorDistance(jbtest::ReadPixel(x, y), behind), 30)
                << x << "," << y << ": " << jbtest::ReadPixel(x, y);
        }
        EXPECT_EQ(jbtest::TakeGlError(), 0u);
    }
}

// The composite quads bounded to what a seat's block holds draw the whole quads' picture: the check
// mode draws each over the rest of the window as well and counts the pixels that changed there,
// none, for what the block holds in its middle, against its edges or in one pixel, for outlines one
// and three and a half pixels wide, a quad over the whole block and one framing a part of it (as a
// member's framing does); an empty block's quads draw no pixel. The box of a square in the middle
// leaves most of the window out.
TEST_F(ToonPrograms, TheCompositeQuadsBoundedToWhatTheBlockHoldsDrawTheWholeQuadsPicture)
{
    constexpr int kS = jbtest::kSurface;
    VqFileServerAssign("shader+", VQFS_DEVICE_HOST, wztest::SourcePath("tools/devdata/shader/").c_str(), VQFS_MODE_STD);
    CChrToonRenderer t(kS, kS);
    ASSERT_NE(t.MakeBlock(1), nullptr);
    ASSERT_NE(t.Program(0)->program, 0u);
    ASSERT_NE(t.m_Depth.program, 0u);
    // Block pixels 4-27 shown over window pixels 0-31 (y down: the quad's v runs up the block), and
    // block pixels 12-19 four times as large.
    const auto part = [](float from, float to) {
        return std::array<HyPrimVertex, 4>{{{0, 0, -1, from, to, 0xFFFFFFFFu},
                                            {float(kS), 0, -1, to, to, 0xFFFFFFFFu},
                                            {0, float(kS), -1, from, from, 0xFFFFFFFFu},
                                            {float(kS), float(kS), -1, to, from, 0xFFFFFFFFu}}};
    };
    const std::array<HyPrimVertex, 4> framings[3] = {
        {kWholeQuad[0], kWholeQuad[1], kWholeQuad[2], kWholeQuad[3]}, part(0.125f, 0.875f), part(0.375f, 0.625f)};
    const char* const framingNames[3] = {", the whole block", ", framed", ", a quarter of it magnified"};
    struct Holds {
        const char* name;
        BlockSquare square;
    };
    const Holds holds[] = {{"the middle", {8, 8, 24, 24}},
                           {"the bottom left edges", {0, 0, 3, 5}},
                           {"the top right edges", {29, 26, 32, 32}},
                           {"one pixel", {16, 16, 17, 17}},
                           {"the edge of the framed part", {4, 4, 6, 28}},
                           {"beside the magnified part", {10, 14, 12, 15}},
                           {"nothing", {0, 0, 0, 0}}};
    HyBound_SetCheck(1);
    for (const Holds& h : holds) {
        for (const float width : {1.0f, 3.5f}) {
            for (int framing = 0; framing < 3; framing++) {
                const bool whole = framing == 0;
                SCOPED_TRACE(std::string(h.name) + framingNames[framing] + ", outline " + std::to_string(width));
                FillSeatBlock(t, h.square);
                HyPrimShaderState outline = t.m_aProgram[0][t.m_iFrameMode];
                float* u = t.m_Outline[0].uniforms;
                u[CHR_OUTLINE_COORD_OFFSET_H] = width / kS;
                u[CHR_OUTLINE_COORD_OFFSET_V] = width / kS;
                u[CHR_OUTLINE_DEPTH_ZFAR] = 1000.0f;
                u[CHR_OUTLINE_DEPTH_VAL0] = 1000.0f;
                u[CHR_OUTLINE_DEPTH_VAL1] = 999.0f;
                std::copy(u, u + CHR_OUTLINE_UNIFORMS, outline.floatValues);
                outline.intValues[0] = t.m_aiSeatValue[0];
                HyPrimShaderState colours = t.m_Depth;
                colours.intValues[0] = t.m_iCount;
                HyPrimVertex quad[4];
                std::copy(framings[framing].begin(), framings[framing].end(), quad);
                const ChrToonReach reaches[2] = {ChrToon_Reach(quad, t.m_apTexture[1][CHR_TOON_IDS],
                                                               u[CHR_OUTLINE_COORD_OFFSET_H],
                                                               u[CHR_OUTLINE_COORD_OFFSET_V]),
                                                 ChrToon_Reach(quad, t.m_apTexture[1][CHR_TOON_COLOURS], 0.0f, 0.0f)};
                const HyBoundCounts before = HyBound_GetCounts();
                hytest_objects::Surface surface;
                ScreenQuad(t, &outline, CHR_TOON_IDS, quad, &reaches[0]);
                ScreenQuad(t, &colours, CHR_TOON_COLOURS, quad, &reaches[1]);
                surface.Render(jbtest::Rgba{255, 255, 255, 255});
                const HyBoundCounts after = HyBound_GetCounts();
                EXPECT_EQ(after.checked - before.checked, 2u) << "both quads bounded";
                EXPECT_EQ(after.lost - before.lost, 0u) << "no pixel outside their boxes";
                float box[4] = {};
                ASSERT_TRUE(ChrToon_ReachBox(&reaches[1], box));
                if (h.square.x1 == 0) {
                    EXPECT_TRUE(box[2] <= box[0] && box[3] <= box[1]) << "an empty box";
                }
                if (whole && h.square.x0 == 8 && width == 1.0f) {
                    // The square's window pixels 8-23, a few texels more for the filter's reach.
                    for (int k = 0; k < 2; k++) {
                        EXPECT_GE(box[k], 4.0f);
                        EXPECT_LE(box[k + 2], 28.0f);
                    }
                }
            }
        }
    }
    HyBound_SetCheck(0);
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

// A block's picture read back: its depth (0-1) and its colours (RGBA bytes), row by row from the
// bottom.
template <class T>
std::vector<T> BlockImage(const CChrToonRenderer& t, int32_t block, int32_t image, GLenum format, GLenum type)
{
    std::vector<T> v(size_t(jbtest::kSurface * jbtest::kSurface));
    glBindTexture(GL_TEXTURE_2D, t.m_apTexture[block][image]->GetGLName());
    glGetTexImage(GL_TEXTURE_2D, 0, format, type, v.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return v;
}
std::vector<float> BlockDepth(const CChrToonRenderer& t, int32_t block)
{
    return BlockImage<float>(t, block, CHR_TOON_DEPTH, GL_DEPTH_COMPONENT, GL_FLOAT);
}
std::vector<uint32_t> BlockColours(const CChrToonRenderer& t, int32_t block)
{
    return BlockImage<uint32_t>(t, block, CHR_TOON_COLOURS, GL_RGBA, GL_UNSIGNED_BYTE);
}

// The development avatar's costume as the manager queues it into a seat's layer, rendered into the
// seat's block (cleared to alpha 0 at the far depth): the block keeps the box's colour and its
// depth where it stands, and nothing beside it. The composites show an avatar only where its
// block holds a depth, so a part drawn without depth test and writes never reached the window.
TEST_F(ToonPrograms, TheDevelopmentAvatarsPartLeavesItsColourAndDepthInTheSeatBlock)
{
    constexpr int kS = jbtest::kSurface;
    VqFileServerAssign("shader+", VQFS_DEVICE_HOST, wztest::SourcePath("tools/devdata/shader/").c_str(), VQFS_MODE_STD);
    CChrToonRenderer t(kS, kS);
    ASSERT_NE(t.MakeBlock(1), nullptr);
    const std::vector<uint8_t> file = wzdev::CharaPartFile("zpm00a_v000_body/zpm00a_v000_body.lno");
    ASSERT_FALSE(file.empty());
    auto* model = new HyModel(file.data(), uint32_t(file.size()), 1);
    auto* part = new HyObject(model);
    {
        // 65 degrees, the box (6 x 16, standing on its feet) 20 ahead with its middle on the axis.
        hytest_objects::Surface surface(11832, 1.0f);
        surface.Camera().SetPosition(0.0f, 0.0f, 0.0f);
        surface.Camera().SetTarget(0.0f, 0.0f, -1.0f);
        surface.Camera().SetUpVector(0.0f, 1.0f, 0.0f);
        jbMatrix at;
        jbMakeTranslationMatrix(&at, 0.0f, -8.0f, -20.0f);
        HyGetCurrentEnv()->LoadMatrix(&at);
        part->Draw();
        t.m_apFrameBuffer[1]->Bind();
        surface.Render(jbtest::Rgba{0, 0, 0, 0});
        t.m_apFrameBuffer[1]->Unbind();
    }
    const std::vector<float> depth = BlockDepth(t, 1);
    const std::vector<uint32_t> colours = BlockColours(t, 1);
    const auto at = [](int x, int y) { return size_t(y * kS + x); };
    // The costume's blue (0x3050C0, opaque) in the middle, where its depth lies before the far plane.
    for (const auto& [x, y] : {std::pair{16, 16}, std::pair{16, 10}, std::pair{15, 22}}) {
        EXPECT_LT(depth[at(x, y)], 1.0f) << x << "," << y;
        EXPECT_EQ(colours[at(x, y)], 0xFFC05030u) << x << "," << y;
    }
    // Beside it the empty picture.
    for (const auto& [x, y] : {std::pair{2, 16}, std::pair{29, 16}}) {
        EXPECT_EQ(depth[at(x, y)], 1.0f) << x << "," << y;
        EXPECT_EQ(colours[at(x, y)], 0u) << x << "," << y;
    }
    part->Release();
    model->Release();
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

// A seat's block is made at its first use through its layer. An empty render of the layer, which
// would only have cleared the block, is kept: the block made later holds that clear (the clear
// colour inside the layer's scissor box at the far depth, the block's empty picture outside),
// and a layer with a quad queued has its block made before it draws, the quad landing in it.
TEST_F(ToonPrograms, ASeatBlockIsMadeByItsLayersFirstRenderAndKeepsAnEmptyRendersClear)
{
    constexpr int kS = jbtest::kSurface;
    CChrToonRenderer t(kS, kS);
    hytest_objects::Surface surface; // the draw list and the frame's areas
    HyCamera camera;
    camera.SetFovy(0);
    camera.SetAspect(1.0f);
    camera.SetNear(1.0f);
    camera.SetFar(1000.0f);
    HyScreen screen;
    screen.SetViewport(0, 0, kS, kS);
    screen.SetCenter(kS / 2, kS / 2);
    screen.SetScissor(4, 6, 20, 14); // 16 x 8 from (4, 6)
    HyEnv* layer = DrawLayer_Get(1);
    ASSERT_NE(layer, nullptr);
    layer->m_pCamera = &camera;
    layer->m_pScreen = &screen;
    HySetClearColor(0.0f, 1.0f, 0.0f, 1.0f);

    DrawLayer_RenderAll(1);
    EXPECT_EQ(t.m_apFrameBuffer[1], nullptr) << "an empty render makes no block";
    HySetClearColor(1.0f, 0.0f, 0.0f, 1.0f); // a later colour is not the kept clear's
    ASSERT_NE(t.MakeBlock(1), nullptr);
    std::vector<float> depth = BlockDepth(t, 1);
    std::vector<uint32_t> colours = BlockColours(t, 1);
    const auto at = [](int x, int y) { return size_t(y * kS + x); };
    for (const auto& [x, y] : {std::pair{4, 6}, std::pair{19, 13}, std::pair{10, 10}}) {
        EXPECT_EQ(colours[at(x, y)], 0xFF00FF00u) << x << "," << y;
        EXPECT_EQ(depth[at(x, y)], 1.0f) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{3, 6}, std::pair{20, 13}, std::pair{10, 5}, std::pair{10, 14}}) {
        EXPECT_EQ(colours[at(x, y)], 0u) << x << "," << y;
        EXPECT_EQ(depth[at(x, y)], 0.0f) << x << "," << y;
    }

    t.CreateBlock(1, kS, kS); // made again at its next use, empty
    DrawLayer_Select(1);
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    const HyPrimVertex quad[4] = {{8, 8, -1, 0, 0, 0xFF0000FFu}, // blue
                                  {24, 8, -1, 0, 0, 0xFF0000FFu},
                                  {8, 24, -1, 0, 0, 0xFF0000FFu},
                                  {24, 24, -1, 0, 0, 0xFF0000FFu}};
    HyPrimBegin();
    HyPrimSetFormat(3, 0);
    HyPrimSetModeBitsLo(0);
    HyPrimAddVertices(quad, 4, 4, &identity);
    HyPrimEnd();
    screen.SetScissor(0, 0, kS, kS);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawLayer_RenderAll(1);
    ASSERT_NE(t.m_apFrameBuffer[1], nullptr) << "made for the layer's draw";
    colours = BlockColours(t, 1);
    EXPECT_EQ(colours[at(16, 16)], 0xFFFF0000u) << "the quad in the block";
    EXPECT_EQ(colours[at(2, 2)], 0xFF0000FFu) << "cleared in the clear colour";
    EXPECT_EQ(jbtest::ReadPixel(16, 16).b, 0) << "not on the window";
    layer->EndFrame();

    // The next empty render would clear all of the block: the block is given back and that clear
    // kept; made again, it holds it.
    HySetClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    DrawLayer_RenderAll(1);
    EXPECT_EQ(t.m_apFrameBuffer[1], nullptr) << "given back";
    EXPECT_EQ(t.m_aiBlockSize[1][0], kS) << "its size kept";
    HySetClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    DrawLayer_RenderAll(1); // no render again
    ASSERT_NE(t.MakeBlock(1), nullptr);
    colours = BlockColours(t, 1);
    depth = BlockDepth(t, 1);
    for (const auto& [x, y] : {std::pair{16, 16}, std::pair{0, 0}, std::pair{kS - 1, kS - 1}}) {
        EXPECT_EQ(colours[at(x, y)], 0xFFFF0000u) << x << "," << y; // blue, the kept clear's
        EXPECT_EQ(depth[at(x, y)], 1.0f) << x << "," << y;
    }
    layer->m_pCamera = nullptr;
    layer->m_pScreen = nullptr;
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

} // namespace

namespace {

// A quad of one colour queued in a seat's layer, in screen pixels (y down).
void QueueSeatQuad(int32_t layer, float x0, float y0, float x1, float y1, uint32_t colour)
{
    DrawLayer_Select(layer);
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    const HyPrimVertex quad[4] = {
        {x0, y0, -1, 0, 0, colour}, {x1, y0, -1, 0, 0, colour}, {x0, y1, -1, 0, 0, colour}, {x1, y1, -1, 0, 0, colour}};
    HyPrimBegin();
    HyPrimSetFormat(3, 0);
    HyPrimSetModeBitsLo(0);
    HyPrimAddVertices(quad, 4, 4, &identity);
    HyPrimEnd();
}

} // namespace

// A seat's block is cleared each frame only where its last picture has colour (what a seat draws
// into it has alpha there), yet every frame's block holds that frame's picture alone: the last
// frame's square is gone, colour and depth, wherever it stood; a clear of other values clears it
// whole, also where nothing was drawn since its last whole clear.
TEST_F(ToonPrograms, ASeatBlocksRenderClearsWhereItsLastPictureWasAndHoldsOnlyItsOwn)
{
    constexpr int kS = jbtest::kSurface;
    CChrToonRenderer t(kS, kS);
    hytest_objects::Surface surface;
    HyCamera camera;
    camera.SetFovy(0);
    camera.SetAspect(1.0f);
    camera.SetNear(1.0f);
    camera.SetFar(1000.0f);
    HyScreen screen;
    screen.SetViewport(0, 0, kS, kS);
    screen.SetCenter(kS / 2, kS / 2);
    HyEnv* layer = DrawLayer_Get(1);
    ASSERT_NE(layer, nullptr);
    layer->m_pCamera = &camera;
    layer->m_pScreen = &screen;
    HySetClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    const auto at = [](int x, int y) { return size_t(y * kS + x); }; // GL's rows, bottom up
    const auto frame = [&](float x0, float y0, float x1, float y1, uint32_t colour) {
        QueueSeatQuad(1, x0, y0, x1, y1, colour);
        DrawLayer_RenderAll(1);
        layer->EndFrame();
    };

    // Frame 1: a blue square at the top left (screen x 4-11, y 2-9: GL rows 22-29).
    frame(4, 2, 12, 10, 0xFF0000FFu);
    ASSERT_NE(t.m_apFrameBuffer[1], nullptr);
    std::vector<uint32_t> colours = BlockColours(t, 1);
    EXPECT_EQ(colours[at(6, 25)], 0xFFFF0000u); // its RGBA bytes

    // Frame 2: a red square at the bottom right (screen x 20-27, y 20-27: GL rows 4-11) alone.
    frame(20, 20, 28, 28, 0xFFFF0000u);
    colours = BlockColours(t, 1);
    std::vector<float> depth = BlockDepth(t, 1);
    EXPECT_EQ(colours[at(24, 8)], 0xFF0000FFu);
    for (const auto& [x, y] : {std::pair{4, 22}, std::pair{11, 29}, std::pair{6, 25}, std::pair{16, 16}}) {
        EXPECT_EQ(colours[at(x, y)], 0u) << x << "," << y << ": the last square cleared";
        EXPECT_EQ(depth[at(x, y)], 1.0f) << x << "," << y;
    }

    // Frame 3: the clear's colour is another: the whole block gets it, the square over it.
    HySetClearColor(0.0f, 1.0f, 0.0f, 0.0f);
    frame(20, 20, 28, 28, 0xFFFF0000u);
    colours = BlockColours(t, 1);
    EXPECT_EQ(colours[at(24, 8)], 0xFF0000FFu);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{kS - 1, kS - 1}, std::pair{6, 25}}) {
        EXPECT_EQ(colours[at(x, y)], 0x0000FF00u) << x << "," << y << ": cleared whole";
    }
    layer->m_pCamera = nullptr;
    layer->m_pScreen = nullptr;
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

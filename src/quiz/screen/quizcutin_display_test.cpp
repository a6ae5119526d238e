// quizcutin_display_test.cpp -- the four-player cut-in camera on GL: its sixteen targets (layers
// 25-40) are made a quarter of the render size wide, and each frame of the shooting writes exactly
// the target of its shot, seat by seat, which the test reads back from the textures
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "anim/core/registry.h"
#include "anim/objects/animruntime.h"
#include "app/display.h"
#include "framework/task/pntask.h"
#include "graphics/core/testkit/glenv_testing.h"
#include "graphics/objects/hyenv.h"
#include "graphics/objects/hyframe.h"
#include "graphics/objects/hytexture.h"
#include "quiz/screen/quizcutincamera.h"
#include "quiz/screen/scrdspmgr.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/layers/layers_testing.h"
#include "render/render.h"
#include "resource/databank.h"
#include "screens/chara/chrscene.h"
#include "testing/quizscreenkit.h"

namespace {

constexpr int kSize = jbtest::kSurface;
// Read as a little-endian word, the lowest byte is red, so this is opaque blue. A shot that drew
// exactly this colour at the sampled pixel would count as not written.
constexpr uint32_t kMarker = 0xFFFF0000u; // RGBA bytes 0, 0, 255, 255

// The fixture builds the layers, camera, quiz data, animation registries and display manager that
// a shot needs, and steps them one frame at a time. Targets are painted with a marker colour and
// read back later, so a changed sample pixel shows which of them were drawn.
class CutInPicture : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        jbtest::GlTest::SetUp();
        m_layers = std::make_unique<rendertest::SquareLayers<kSize>>();
        CameraMgr_Create(); // the shots' viewport 5
        // 256 << 10 is 262144 bytes. HyFrameSetup gets the raw pointer, so the vector must not be
        // resized while it is set; TearDown passes nullptr before the member is destroyed.
        m_frame.resize(256u << 10);
        HyFrameSetup(m_frame.data(), uint32_t(m_frame.size()));
        wztest::SetFrameDelta(1.0f);
        m_banks = std::make_unique<wztest::QuizScreenBanks>(wzdev::QuizStageOptions{});
        m_game = std::make_unique<wztest::QuizGame4P>();
        m_handlers = new CAnimHandlerRegistry();
        m_nodes = new CAnimNodeRegistry(4096);
        AnimRuntime_RegisterTypes(m_handlers, m_nodes);
        m_tasks = std::make_unique<PnTaskSystem>();
        // A failed assertion here leaves SetUp at once: gtest skips the test body but still runs
        // TearDown, with m_w and m_h still 0.
        ASSERT_EQ(ScrDspMgr_Create(new PnTask(m_tasks.get())), 1);
        for (int32_t seat = 0; seat < 4; seat++) {
            ChrMgr_SetReadyStandIn(seat, 1);
        }
        Display_GetRenderSize(&m_w, &m_h);
    }
    void TearDown() override
    {
        // The manager goes before the task system it was created under, and the registries are
        // unregistered and deleted only after the tasks are gone.
        ScrDspMgr_Delete();
        m_tasks.reset();
        m_game.reset();
        m_banks.reset();
        ChrMgr_ResetStandIn();
        AnimRuntime_UnregisterTypes();
        delete m_nodes;
        delete m_handlers;
        CameraMgr_Destroy();
        m_layers.reset();
        HyFrameSetup(nullptr, 0);
    }
    // One frame: the task phases, then every layer rendered and the frame's records ended.
    void Frame()
    {
        m_tasks->ExecPhase1();
        m_tasks->ExecPhase2();
        m_tasks->ExecPhase3();
        m_tasks->ExecPhase4();
        // Killed tasks are swept only after all four phases, and before anything is rendered.
        m_tasks->SweepKilled();
        DataBankMgr_Flush();
        DrawLayer_RenderAll(-1);
        HyEnvEndFrame();
        DrawLayer_BeginFrame();
    }
    // w and h must be the texture's real size: glGetTexImage writes the whole of level 0 whatever
    // the vector holds. Four bytes a pixel keep the rows free of padding at GL's default
    // alignment.
    static std::vector<uint32_t> Pixels(const HyTexSetFile* t, int w, int h)
    {
        std::vector<uint32_t> p(size_t(w * h));
        glBindTexture(GL_TEXTURE_2D, t->GetGLName());
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return p;
    }
    static void Mark(const HyTexSetFile* t, int w, int h)
    {
        const std::vector<uint32_t> marker(size_t(w * h), kMarker);
        glBindTexture(GL_TEXTURE_2D, t->GetGLName());
        // Replaces the pixels but keeps the storage, so the size measured by the test still holds.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, marker.data());
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // The targets whose picture is no longer the marker.
    std::vector<int32_t> Written()
    {
        std::vector<int32_t> out;
        for (int32_t l = QUIZCUTIN_FIRST_LAYER; l < QUIZCUTIN_FIRST_LAYER + QUIZCUTIN_SHOTS; l++) {
            const std::vector<uint32_t> p = Pixels(DrawLayer_GetTexture(l), int(m_w / 4), int(m_h));
            // One pixel decides. With an even height the index falls on the left edge of the
            // middle row: 4 x 4 gives 8, which is row 2, column 0. Layers are visited in ascending
            // order, so the result is already sorted.
            if (p[p.size() / 2] != kMarker) {
                out.push_back(l);
            }
        }
        return out;
    }

    uint32_t m_w = 0, m_h = 0; // the render size
    std::vector<uint8_t> m_frame;
    std::unique_ptr<rendertest::SquareLayers<kSize>> m_layers;
    std::unique_ptr<wztest::QuizScreenBanks> m_banks;
    std::unique_ptr<wztest::QuizGame4P> m_game;
    std::unique_ptr<PnTaskSystem> m_tasks;
    CAnimHandlerRegistry* m_handlers = nullptr;
    CAnimNodeRegistry* m_nodes = nullptr;
};

TEST_F(CutInPicture, EachShootingFrameWritesTheTargetOfItsShotSeatBySeat)
{
    const int32_t none[5] = {};
    ASSERT_EQ(ScrDspMgr_Request(DSP_CUTIN_CAMERA_4P, SCRDSP_START, none), 1);
    std::vector<int32_t> all;
    for (int32_t l = QUIZCUTIN_FIRST_LAYER; l < QUIZCUTIN_FIRST_LAYER + QUIZCUTIN_SHOTS; l++) {
        HyTexSetFile* t = DrawLayer_GetTexture(l);
        ASSERT_NE(t, nullptr) << l;
        GLint w = 0, h = 0;
        glBindTexture(GL_TEXTURE_2D, t->GetGLName());
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_EQ(w, int(m_w / 4)) << "a quarter of the render size";
        EXPECT_EQ(h, int(m_h));
        // Marked once, before the first frame, so written targets add up over the shooting.
        Mark(t, int(m_w / 4), int(m_h));
    }
    CQuiz4PCutInCamera* cam = ScrDspMgr_Get()->m_pCutInCamera;
    std::vector<int32_t> expected;
    for (int32_t f = 0; f < QUIZCUTIN_SHOTS; f++) {
        Frame();
        ASSERT_EQ(cam->m_iState, QUIZCUTIN_SHOOTING) << f;
        // The first argument changes every four frames: frame 6 asks for (1, 2). The sort below
        // lets the shots come in any layer order and still match Written().
        expected.push_back(QuizCutIn_ShotLayer(f / 4, f % 4));
        std::vector<int32_t> written = Written();
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(written, expected) << "frame " << f << ": its shot's target and the earlier ones";
    }
    // The seventeenth frame takes no new shot; it only moves the state on to done.
    Frame();
    EXPECT_EQ(cam->m_iState, QUIZCUTIN_DONE);
    EXPECT_EQ(Written().size(), size_t(QUIZCUTIN_SHOTS)) << "the shots stay in their targets";
    // A second start keeps targets for the new camera: the old one let go of its own at once.
    ASSERT_EQ(ScrDspMgr_Request(DSP_CUTIN_CAMERA_4P, SCRDSP_START, none), 1);
    // Two frames give a late clean-up by the replaced camera time to show as a missing texture.
    // The cam pointer belongs to the first start and is not read from here on.
    Frame();
    Frame();
    for (int32_t l = QUIZCUTIN_FIRST_LAYER; l < QUIZCUTIN_FIRST_LAYER + QUIZCUTIN_SHOTS; l++) {
        EXPECT_NE(DrawLayer_GetTexture(l), nullptr) << l;
    }
    // No frame runs between the stop and the check, so the removal has to happen inside the
    // request itself.
    ScrDspMgr_Request(DSP_CUTIN_CAMERA_4P, SCRDSP_STOP, none);
    EXPECT_EQ(DrawLayer_GetTexture(QUIZCUTIN_FIRST_LAYER), nullptr) << "its stop removes them";
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

} // namespace

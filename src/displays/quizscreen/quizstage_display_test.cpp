// quizstage_display_test.cpp -- the 3D quiz stage on GL: a split camera makes layer 7's render
// target of the screen's size and its stop removes it; while the split view shows, the stage's
// scene is drawn when layer 49 renders and again when layer 7 does; the four-player cut-in
// camera's sixteen targets (layers 25-40) are made a quarter of the render size wide, and each
// frame of the shooting writes exactly the target of its shot, which the test reads back
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "anim/core/registry.h"
#include "anim/core/track.h"
#include "anim/objects/animruntime.h"
#include "anim/objects/animruntime_testing.h"
#include "app/display.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/chrseats_testing.h"
#include "displays/quizscreen/quizcutincamera.h"
#include "displays/quizscreen/quizstagebg.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "framework/task/pntask.h"
#include "framework/task/pntask_testing.h"
#include "graphics/hyenv.h"
#include "graphics/hyframe.h"
#include "graphics/hytexture.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/layers/layers_testing.h"
#include "render/render.h"
#include "resource/databank.h"
#include "testing/quizscreenkit.h"

namespace {

constexpr int kSize = jbtest::kSurface;

// The tracks the draw layers drew, in order; each is then drawn as the runtime draws it.
std::vector<const CAnimTrack*> g_drawn;
HyTrackDrawFn g_runtimeDraw = nullptr;
void RecordDraw(CAnimTrack* track)
{
    g_drawn.push_back(track);
    g_runtimeDraw(track);
}

class QuizStagePicture : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        jbtest::GlTest::SetUp();
        m_layers = std::make_unique<rendertest::SquareLayers<kSize>>();
        m_frame.resize(256u << 10);
        HyFrameSetup(m_frame.data(), uint32_t(m_frame.size())); // the queued tracks' cells live here
        wztest::SetFrameDelta(1.0f);
        m_banks = std::make_unique<wztest::QuizScreenBanks>(wzdev::QuizStageOptions{});
        for (const char* bank : {"common", "quiz_common"}) {
            wztest::QuizScreen::LoadBank(bank);
        }
        m_game = std::make_unique<wztest::QuizGame>();
        m_runtime = std::make_unique<animtest::RuntimeTypes>();
        g_runtimeDraw = HyEnvGetTrackDrawHook();
        HyEnvSetTrackDrawHook(RecordDraw);
        m_tasks = std::make_unique<PnTaskSystem>();
        ASSERT_EQ(ScrDspMgr_Create(new PnTask(m_tasks.get())), 1);
    }
    void TearDown() override
    {
        ScrDspMgr_Delete();
        m_tasks.reset();
        m_game.reset();
        m_banks.reset();
        HyEnvSetTrackDrawHook(g_runtimeDraw);
        m_runtime.reset();
        m_layers.reset();
        HyFrameSetup(nullptr, 0);
    }
    void Frame()
    {
        pntasktest::Frame(*m_tasks);
        DataBankMgr_Flush(); // the banks the parts asked for
    }
    // How often the stage's scene was drawn when the layer rendered this frame's queue.
    int StageDrawsIn(int32_t layer)
    {
        Frame();
        const CAnimTrack* stage =
            ScrDspMgr_Get()->m_pStageBg != nullptr ? ScrDspMgr_Get()->m_pStageBg->m_pTrack : nullptr;
        g_drawn.clear();
        DrawLayer_RenderAll(layer);
        HyEnvEndFrame();
        DrawLayer_BeginFrame();
        int n = 0;
        for (const CAnimTrack* t : g_drawn) {
            n += t == stage && stage != nullptr;
        }
        return n;
    }

    std::vector<uint8_t> m_frame;
    std::unique_ptr<rendertest::SquareLayers<kSize>> m_layers;
    std::unique_ptr<wztest::QuizScreenBanks> m_banks;
    std::unique_ptr<wztest::QuizGame> m_game;
    std::unique_ptr<PnTaskSystem> m_tasks;
    std::unique_ptr<animtest::RuntimeTypes> m_runtime;
};

TEST_F(QuizStagePicture, TheSplitViewsTargetComesAndGoesAndTheStageIsDrawnInBothViews)
{
    const int32_t none[5] = {};
    ASSERT_EQ(ScrDspMgr_Request(DSP_STAGE00, SCRDSP_START, none), 1);
    ScrDspMgr* m = ScrDspMgr_Get();
    for (int i = 0; i < 30 && m->m_pStageBg->m_pTrack == nullptr; i++) {
        Frame();
    }
    ASSERT_NE(m->m_pStageBg->m_pTrack, nullptr);
    HyEnvEndFrame(); // what the build frames queued goes
    DrawLayer_BeginFrame();
    EXPECT_EQ(DrawLayer_GetTexture(7), nullptr);
    EXPECT_EQ(StageDrawsIn(49), 1) << "the stage in the quiz layer";
    EXPECT_EQ(StageDrawsIn(7), 0) << "no second view yet";
    ASSERT_EQ(ScrDspMgr_Request(DSP_CAMERA_BUNKATU, SCRDSP_START, none), 1);
    ASSERT_NE(DrawLayer_GetTexture(7), nullptr) << "layer 7 renders into a target";
    EXPECT_EQ(StageDrawsIn(49), 1);
    EXPECT_EQ(StageDrawsIn(7), 1) << "and once more in the second view";
    ScrDspMgr_Request(DSP_CAMERA_BUNKATU, SCRDSP_STOP, none);
    EXPECT_EQ(DrawLayer_GetTexture(7), nullptr) << "the stop removes the target";
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

// The cut-in camera's targets: each marked, then read back.
constexpr uint32_t kMarker = 0xFFFF0000u; // RGBA bytes 0, 0, 255, 255

class CutInPicture : public QuizStagePicture {
protected:
    void SetUp() override
    {
        QuizStagePicture::SetUp();
        CameraMgr_Create(); // the shots' viewport 5
        m_seats = std::make_unique<chratest::ReadySeats>(new PnTask(m_tasks.get()));
        m_seats->Ready(4);
        Display_GetRenderSize(&m_w, &m_h);
    }
    void TearDown() override
    {
        QuizStagePicture::TearDown();
        m_seats.reset();
        CameraMgr_Destroy();
    }
    // A frame, every layer rendered and the frame's records ended.
    void RenderedFrame()
    {
        Frame();
        DrawLayer_RenderAll(-1);
        HyEnvEndFrame();
        DrawLayer_BeginFrame();
    }
    void Mark(const HyTexSetFile* t) const
    {
        const std::vector<uint32_t> marker(size_t(m_w / 4 * m_h), kMarker);
        glBindTexture(GL_TEXTURE_2D, t->GetGLName());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, int(m_w / 4), int(m_h), GL_RGBA, GL_UNSIGNED_BYTE, marker.data());
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // The targets whose picture is no longer the marker.
    std::vector<int32_t> Written() const
    {
        std::vector<int32_t> out;
        std::vector<uint32_t> p(size_t(m_w / 4 * m_h));
        for (int32_t l = QUIZCUTIN_FIRST_LAYER; l < QUIZCUTIN_FIRST_LAYER + QUIZCUTIN_SHOTS; l++) {
            glBindTexture(GL_TEXTURE_2D, DrawLayer_GetTexture(l)->GetGLName());
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
            glBindTexture(GL_TEXTURE_2D, 0);
            if (p[p.size() / 2] != kMarker) {
                out.push_back(l);
            }
        }
        return out;
    }
    uint32_t m_w = 0, m_h = 0; // the render size
    std::unique_ptr<chratest::ReadySeats> m_seats;
};

TEST_F(CutInPicture, EachShootingFrameWritesTheTargetOfItsShotSeatBySeat)
{
    const int32_t none[5] = {};
    ASSERT_EQ(ScrDspMgr_Request(DSP_CUTIN_CAMERA_4P, SCRDSP_START, none), 1);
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
        Mark(t);
    }
    CQuiz4PCutInCamera* cam = ScrDspMgr_Get()->m_pCutInCamera;
    std::vector<int32_t> expected;
    for (int32_t f = 0; f < QUIZCUTIN_SHOTS; f++) {
        RenderedFrame();
        ASSERT_EQ(cam->m_iState, QUIZCUTIN_SHOOTING) << f;
        expected.push_back(QuizCutIn_ShotLayer(f / 4, f % 4));
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Written(), expected) << "frame " << f << ": its shot's target and the earlier ones";
    }
    RenderedFrame();
    EXPECT_EQ(cam->m_iState, QUIZCUTIN_DONE);
    EXPECT_EQ(Written().size(), size_t(QUIZCUTIN_SHOTS)) << "the shots stay in their targets";
    // A second start keeps targets for the new camera: the old one let go of its own at once.
    ASSERT_EQ(ScrDspMgr_Request(DSP_CUTIN_CAMERA_4P, SCRDSP_START, none), 1);
    RenderedFrame();
    RenderedFrame();
    for (int32_t l = QUIZCUTIN_FIRST_LAYER; l < QUIZCUTIN_FIRST_LAYER + QUIZCUTIN_SHOTS; l++) {
        EXPECT_NE(DrawLayer_GetTexture(l), nullptr) << l;
    }
    ScrDspMgr_Request(DSP_CUTIN_CAMERA_4P, SCRDSP_STOP, none);
    EXPECT_EQ(DrawLayer_GetTexture(QUIZCUTIN_FIRST_LAYER), nullptr) << "its stop removes them";
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

} // namespace

// quizstage_display_test.cpp -- the 3D quiz stage on GL: a split camera makes layer 7's render
// target of the screen's size and its stop removes it; while the split view shows, the stage's
// scene is drawn when layer 49 renders and again when layer 7 does
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "anim/core/registry.h"
#include "anim/core/track.h"
#include "anim/objects/animruntime.h"
#include "framework/task/pntask.h"
#include "graphics/core/testkit/glenv_testing.h"
#include "graphics/objects/hyenv.h"
#include "graphics/objects/hyframe.h"
#include "graphics/objects/hytexture.h"
#include "quiz/screen/quizstagebg.h"
#include "quiz/screen/scrdspmgr.h"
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
        // The runtime's node types and the track draw, as the program's start-up has them.
        m_handlers = new CAnimHandlerRegistry();
        m_nodes = new CAnimNodeRegistry(4096);
        AnimRuntime_RegisterTypes(m_handlers, m_nodes);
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
        AnimRuntime_UnregisterTypes();
        delete m_nodes;
        delete m_handlers;
        m_layers.reset();
        HyFrameSetup(nullptr, 0);
    }
    void Frame()
    {
        m_tasks->ExecPhase1();
        m_tasks->ExecPhase2();
        m_tasks->ExecPhase3();
        m_tasks->ExecPhase4();
        m_tasks->SweepKilled();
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
    CAnimHandlerRegistry* m_handlers = nullptr;
    CAnimNodeRegistry* m_nodes = nullptr;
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

} // namespace

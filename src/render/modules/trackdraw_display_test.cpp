// trackdraw_display_test.cpp -- a model object queued into a draw layer draws when the layer renders:
// the environment asks the track to draw, its nodes go through the sorted draw list, and its
// modules project points with the layer camera's view
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "anim/core/registry.h"
#include "anim/core/spritequad.h"
#include "anim/core/track.h"
#include "anim/draw/animdraw.h"
#include "anim/draw/animmath.h"
#include "graphics/hybase.h"
#include "graphics/hycamera.h"
#include "graphics/hyenv.h"
#include "graphics/hyframe.h"
#include "graphics/hyscreen.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "render/layers/drawlayer.h"
#include "render/modules/modelobj.h"
#include "render/render.h"
#include "render/renderlinks.h"
#include "tools/anim/animwriter.h"

namespace {

constexpr uint32_t kProbe = 5997;
constexpr int32_t kLayer = 12;
constexpr int kSize = jbtest::kSurface;

struct Projected {
    int32_t ok;
    float x, y;
};
std::vector<Projected> g_projected;   // one per draw pass of the probe
std::vector<const void*> g_quadDraws; // the texture of each quad drawn, in order

// A texture resource without a texture list: the quad draws with it, the drawers bind nothing.
class CStandInTexture : public CAnimResource {
public:
    uint32_t GetKind() const override { return AnimKind("TEX "); }
    int32_t Load(const void*) override { return 1; }
};
CStandInTexture g_textures[2];

void RecordQuad(const AnimDrawCall& call, void*)
{
    if (call.op == AnimDrawCall::SetTexture) {
        g_quadDraws.push_back(call.pointer);
    }
}

// The probe gives its quad the stand-in texture of its node's id; in its draw pass it projects a
// fixed world point.
class CProjectProbe : public CAnimModule {
public:
    CProjectProbe(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        m_state |= ANIMMOD_HAS_DRAW;
    }
    void OnEnter(AnimMatrix*, float) override
    {
        static_cast<CSpriteQuad*>(m_pNode->node)->m_pTexture = &g_textures[m_pElement->id & 1];
    }
    void OnDraw(AnimMatrix*, float) override
    {
        const AnimVec point = {2.0f, 1.0f, -10.0f};
        Projected p = {0, 0.0f, 0.0f};
        p.ok = Anim_ProjectToScreen(nullptr, &point, &p.x, &p.y);
        g_projected.push_back(p);
    }
};
CAnimModule* MakeProbe(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) { return new CProjectProbe(e, l, n); }
uint32_t ProbeType() { return kProbe; }

AnimBytes WithSize(AnimBytes b)
{
    const uint32_t size = uint32_t(b.size());
    std::memset(&b[4], 0, 4);
    std::memcpy(&b[8], &size, 4);
    return b;
}

class TrackDraw : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        jbtest::GlTest::SetUp();
        Render_Links().Display_GetScreenSize = [](int32_t* w, int32_t* h) { *w = *h = kSize; };
        Render_Links().Display_GetRenderSize = [](uint32_t* w, uint32_t* h) { *w = *h = kSize; };
        m_frame.resize(64u << 10);
        HyFrameSetup(m_frame.data(), uint32_t(m_frame.size())); // the queued track's cell lives here
        HyObjManagerCreate(nullptr);
        AnimSystem_Init(); // the program's start of the runtime
        Anim_GetModuleRegistry()->Add(MakeProbe, ProbeType);
        AnimDraw_SetObserver(RecordQuad, nullptr);
        DrawLayer_Create();
        const jbVector eye = {0, 0, 0}, target = {0, 0, -1};
        m_camera = new HyCamera(&eye, &target, 0);
        m_camera->SetFovy(8192); // 45 degrees
        m_camera->SetAspect(1.0f);
        m_camera->SetNear(1.0f);
        m_camera->SetFar(100.0f);
        m_screen.SetViewport(0, 0, kSize, kSize);
        m_screen.SetCenter(kSize / 2, kSize / 2);
        DrawLayer_Get(kLayer)->m_pCamera = m_camera;
        DrawLayer_Get(kLayer)->m_pScreen = &m_screen;
        g_projected.clear();
        g_quadDraws.clear();
    }
    void TearDown() override
    {
        AnimDraw_SetObserver(nullptr, nullptr);
        DrawLayer_Destroy();
        m_camera->Release();
        for (int i = 0; i < 4; i++) {
            HyObjSweep();
        }
        AnimSystem_Final();
        HyObjManagerDestroy();
        HyFrameSetup(nullptr, 0);
        Render_Links().Display_GetScreenSize = nullptr;
        Render_Links().Display_GetRenderSize = nullptr;
    }

    std::vector<uint8_t> m_frame;
    HyCamera* m_camera = nullptr;
    HyScreen m_screen;
};

} // namespace

// A scene of one quad node of that id, carrying the probe.
AnimBytes QuadScene(int32_t id)
{
    const AnimNodeDesc node = AnimDesc_Node(id, 8, {AnimDesc_Motion(-1, {AnimDesc_Module(kProbe, 0.0f, -1.0f)})});
    AnimDataDesc d;
    d.scenes = {AnimDesc_Scene(0.0f, -1.0f, {AnimDesc_Layer(1, 1, {node})})};
    return WithSize(AnimScene_Build(d));
}

TEST_F(TrackDraw, QueuedTracksDrawTheirNodesSortedAndProjectWithTheLayerCamera)
{
    const AnimBytes resources = WithSize(AnimResources_Build({}));
    const AnimBytes scenes[2] = {QuadScene(0), QuadScene(1)};
    CModelObj first(1), second(1);
    ASSERT_EQ(first.Load(scenes[0].data(), resources.data(), nullptr), 1);
    ASSERT_EQ(second.Load(scenes[1].data(), resources.data(), nullptr), 1);
    for (CModelObj* m : {&first, &second}) {
        m->Update(1.0f);
        m->Step();
    }

    // Queued first with the later priority: the draw list draws the second one's node first.
    HyEnv* env = DrawLayer_Select(kLayer);
    env->UniqueAttr();
    env->GetAttr()->m_priority = 200;
    first.Draw();
    env->UniqueAttr();
    env->GetAttr()->m_priority = 100;
    second.Draw();
    EXPECT_TRUE(g_projected.empty()) << "queued: nothing draws yet";
    EXPECT_TRUE(g_quadDraws.empty());
    DrawLayer_RenderAll(kLayer);
    HyEnvEndFrame();
    EXPECT_EQ(g_quadDraws, (std::vector<const void*>{&g_textures[1], &g_textures[0]}));

    // (2, 1, -10) seen from the origin down -z through a 45-degree lens on 32 x 32 pixels.
    ASSERT_EQ(g_projected.size(), 2u);
    const float t = std::tan(float(M_PI) / 8.0f);
    for (const Projected& p : g_projected) {
        EXPECT_EQ(p.ok, 1);
        EXPECT_NEAR(p.x, 16.0f + 16.0f * (0.2f / t), 1e-3f);
        EXPECT_NEAR(p.y, 16.0f - 16.0f * (0.1f / t), 1e-3f);
    }
    // Outside the layer's rendering nothing is projected.
    float x = 0, y = 0;
    const AnimVec point = {0, 0, -10};
    EXPECT_EQ(Anim_ProjectToScreen(nullptr, &point, &x, &y), 0);
}

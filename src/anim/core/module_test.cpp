// module_test.cpp -- the module passes, the registry, the shared services and the background colour
#include "anim/core/module.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "anim/core/layerroot.h"
#include "anim/core/spritequad.h"
#include "tools/anim/animwriter.h"

namespace {

// Writes one letter per slot called: E enter, U update, L leave, H hold, P post, and the draw
// slots in lower case (e, d, l, h, p).
class CRecordingModule : public CAnimModule {
public:
    using CAnimModule::CAnimModule;
    void OnEnter(AnimMatrix*, float) override { log += 'E'; }
    void OnUpdate(AnimMatrix*, float) override { log += 'U'; }
    void OnLeave(AnimMatrix*, float) override { log += 'L'; }
    void OnHoldUpdate(AnimMatrix*, float) override { log += 'H'; }
    void OnPostUpdate(AnimMatrix*, float) override { log += 'P'; }
    void OnEnterDraw(AnimMatrix*, float) override { log += 'e'; }
    void OnDraw(AnimMatrix*, float) override { log += 'd'; }
    void OnLeaveDraw(AnimMatrix*, float) override { log += 'l'; }
    void OnHoldDraw(AnimMatrix*, float) override { log += 'h'; }
    void OnPostDraw(AnimMatrix*, float) override { log += 'p'; }
    void OnEvent(uint32_t a, uint32_t b) override { log += "V" + std::to_string(a + b); }
    std::string log;
};

CAnimModule* MakeA(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) { return new CRecordingModule(e, l, n); }
CAnimModule* MakeB(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) { return new CRecordingModule(e, l, n); }
uint32_t Type2() { return 2; }
uint32_t Type7() { return 7; }

// A module over a record of its own, with no data set behind it.
struct Harness {
    Harness(float start, float end, uint32_t flags)
    {
        record = {flags, 5000, 3, start, end, 0, nullptr};
        layer.clock = 40.0f;
        module = new CRecordingModule(&env, &layer, &node);
        module->m_pRecord = &record;
    }
    ~Harness() { delete module; }
    std::string Run(float t, bool draw)
    {
        module->log.clear();
        module->m_time = t;
        AnimMatrix m;
        AnimMatrix_Identity(&m);
        module->RunUpdate(&m, 1.0f);
        if (draw) {
            module->RunDraw(&m, 1.0f);
        }
        return module->log;
    }
    AnimTrackEnv env = {};
    AnimLayerArg layer = {};
    AnimElementNode node = {};
    AnimModuleRecord record;
    CRecordingModule* module;
};

} // namespace

// The slots each pass calls, frame by frame, for windows with and without hold.
TEST(AnimModuleTest, PassOrderOverWindowsAndTimes)
{
    AnimRuntimeScope runtime(1u << 20);
    struct Case {
        float start, end;
        uint32_t flags;
        std::vector<float> times;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {10, -1, 0, {0, 9.9f, 10, 500}, {"", "", "EUPedp", "UPdp"}}, // open end: never leaves
        {0, 5, 0, {0, 5, 6, 7}, {"EUPedp", "UPdp", "Ll", ""}},       // leave once, then nothing
        {0, 5, 1, {0, 6, 7}, {"EUPedp", "LHPlhp", "HPhp"}},          // hold: after the window too
        {3, 5, 1, {0, 3}, {"Pp", "EUPedp"}},                         // hold: post also before it
        {0, 5, 0, {NAN, 1}, {"", "EUPedp"}},                         // NaN counts as outside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end << " flags " << c.flags);
        Harness h(c.start, c.end, c.flags);
        h.module->m_state |= ANIMMOD_HAS_DRAW;
        for (size_t i = 0; i < c.times.size(); ++i) {
            EXPECT_EQ(h.Run(c.times[i], true), c.calls[i]) << "time " << c.times[i];
        }
    }
    // A module that was never drawn inside its window gets no leave-draw.
    Harness h(0, 5, 0);
    h.Run(1, false);
    EXPECT_EQ(h.Run(6, true), "L");
}

TEST(AnimModuleTest, ServicesOfTheBase)
{
    AnimRuntimeScope runtime(1u << 20);
    Harness h(4, 20, ANIMMODREC_KEEP | ANIMMODREC_SCENE_MARK);
    h.module->m_time = 10.0f;
    EXPECT_EQ(h.module->GetLocalTime(), 6.0f);
    EXPECT_EQ(h.module->GetTime(0), 6.0f);
    EXPECT_EQ(h.module->GetTime(1), 40.0f);
    EXPECT_TRUE(h.module->IsKeepValue());
    EXPECT_EQ(h.module->IsSceneMarked(), 0);
    h.env.sceneMark = 1;
    EXPECT_EQ(h.module->IsSceneMarked(), 1);
    h.module->DispatchEvent(2, 1, 1);
    h.module->DispatchEvent(3, 1, 1);
    EXPECT_EQ(h.module->log, "V2");
    h.module->SetLayerSpeed(0.5f);
    EXPECT_EQ(h.node.flags, ANIMNODE_OWN_SPEED);
    EXPECT_EQ(h.node.speed, 0.5f);
    h.module->ClearLayerSpeed();
    h.module->FreezeNodeMatrix();
    EXPECT_EQ(h.node.flags, ANIMNODE_FROZEN);
    h.module->MarkAnimator();
    EXPECT_TRUE(h.module->IsAnimator());
    EXPECT_EQ(h.module->GetResourceCount(), 0u);

    for (int32_t flag : {0, 1}) {
        EXPECT_EQ(Anim_Ease(1, 30.0f, 30.0f, flag, 2.0f), 1.0f);
        EXPECT_EQ(Anim_Ease(2, 30.0f, 30.0f, flag, 2.0f), 1.0f);
    }
    EXPECT_EQ(Anim_Ease(0, 15.0f, 30.0f, 0, 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(Anim_Ease(2, 15.0f, 30.0f, 1, 2.0f), 0.25f);
    EXPECT_FLOAT_EQ(Anim_Ease(2, 15.0f, 30.0f, 0, 2.0f), 0.75f);
}

TEST(AnimModuleTest, PlaceByModeWithAndWithoutCamera)
{
    AnimRuntimeScope runtime(1u << 20);
    const AnimVec v = {1, 2, 3};
    struct Case {
        int32_t mode;
        AnimVec want;
    };
    // The matrix is turned a quarter about Z and sits at (10, 0, 0); the camera looks down -z
    // with y up, so camera axes are world axes.
    const Case cases[] = {{0, {8, 1, 3}},  {1, {11, 2, 3}}, {2, {1, 2, 3}},
                          {3, {11, 2, 3}}, {4, {1, 2, 3}},  {9, {10, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        AnimMatrix m;
        AnimMatrix_Identity(&m);
        AnimMatrix_RotateZ(&m, 0x4000, nullptr);
        m.m[12] = 10.0f;
        m.m[15] = 0.5f;
        Anim_PlaceByMode(&m, c.mode, &v);
        EXPECT_NEAR(m.m[12], c.want.x, 1e-5f);
        EXPECT_NEAR(m.m[13], c.want.y, 1e-5f);
        EXPECT_NEAR(m.m[14], c.want.z, 1e-5f);
        EXPECT_EQ(m.m[15], c.mode <= 4 ? 1.0f : 0.5f);
    }
    // A camera looking from +x: its x axis is world -z.
    CAnimCamera* cam = Anim_GetCurrentCamera();
    const AnimVec eye = {200, 0, 0};
    AnimCamera_SetPosition(cam, &eye);
    AnimMatrix m;
    AnimMatrix_Identity(&m);
    const AnimVec right = {1, 0, 0};
    Anim_PlaceByMode(&m, 4, &right);
    EXPECT_NEAR(m.m[14], -1.0f, 1e-5f);
    // Without a current root modes 3 and 4 leave the matrix alone.
    CAnimLayerRoot* root = Anim_GetCurrentRoot();
    Anim_SetCurrentRoot(nullptr);
    AnimMatrix_Identity(&m);
    Anim_PlaceByMode(&m, 3, &v);
    EXPECT_EQ(m.m[12], 0.0f);
    Anim_SetCurrentRoot(root);
}

TEST(AnimModuleTest, RegistryKeepsTheFirstFactory)
{
    AnimRuntimeScope runtime(1u << 20);
    CAnimModuleRegistry* r = new CAnimModuleRegistry();
    EXPECT_EQ(r->m_tag, ANIM_TAG_VDMS);
    EXPECT_EQ(Anim_RegisterModule(r, MakeA, Type2), 1);
    EXPECT_EQ(Anim_RegisterModule(r, MakeB, Type2), 0);
    EXPECT_EQ(Anim_RegisterModule(r, MakeB, Type7), 1);
    EXPECT_EQ(Anim_RegisterModule(r, nullptr, Type7), 0);
    EXPECT_EQ(Anim_RegisterModule(nullptr, MakeA, Type7), 0);
    EXPECT_EQ(r->Find(2), MakeA);
    EXPECT_EQ(r->Find(7), MakeB);
    EXPECT_EQ(Anim_SetModuleRegistry(r), 1);
    EXPECT_EQ(Anim_SetModuleRegistry(r), 0);
    EXPECT_EQ(Anim_GetModuleRegistry(), r);
    Anim_ClearModuleRegistry();
    delete r;
}

TEST(AnimModuleTest, BackgroundColourPacksTheNodeColour)
{
    AnimRuntimeScope runtime(1u << 20);
    EXPECT_EQ(AnimBgColour_Type(), 607u);
    CSpriteQuad* quad = new CSpriteQuad();
    const float colour[4] = {1.0f, 0.5f, 0.25f, 0.999f};
    quad->ApplyColour(3, colour);
    AnimTrackEnv env = {};
    AnimLayerArg layer = {};
    AnimElementNode node = {quad, 8, nullptr, 1.0f, 0, 0, 0};
    AnimModuleRecord rec = {0, 607, -1, 0.0f, 10.0f, 0, nullptr};
    CAnimModule* m = AnimBgColour_Create(&env, &layer, &node);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->m_tag, VqTag("MBGC"));
    m->m_pRecord = &rec;
    AnimMatrix mat;
    AnimMatrix_Identity(&mat);
    m->m_time = 20.0f; // outside: nothing
    m->RunUpdate(&mat, 1.0f);
    EXPECT_EQ(Anim_GetCurrentRoot()->m_background, 0u);
    m->m_time = 5.0f;
    m->RunUpdate(&mat, 1.0f);
    EXPECT_EQ(Anim_GetCurrentRoot()->m_background, 0xFF7F3FFEu);
    delete m;
    delete quad;
}

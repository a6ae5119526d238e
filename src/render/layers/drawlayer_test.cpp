// drawlayer_test.cpp -- the current layer after creation, selection ranges, readiness through the
// cameras, runtime texture ids of targets, the seats' views, the scissor move and the per-frame reset
#include <gtest/gtest.h>

#include "anim/core/animenv.h"
#include "anim/core/layerroot.h"
#include "anim/core/registry.h"
#include "graphics/hycamera.h"
#include "graphics/hyenv.h"
#include "graphics/hyobjects.h"
#include "graphics/hyscreen.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/render.h"

namespace {

// Each test starts from freshly created managers. They are built in dependency order (objects,
// animation system, texture registry, layers, cameras) and the destructor takes them down in
// exactly the reverse order, so a new subsystem needs its place in both lists.
struct Layers : ::testing::Test {
    Layers()
    {
        HyObjManagerCreate(nullptr);
        AnimSystem_Init();
        AnimTex_CreateRegistry();
        DrawLayer_Create();
        CameraMgr_Create();
    }
    ~Layers() override
    {
        CameraMgr_Destroy();
        DrawLayer_Destroy();
        AnimTex_DestroyRegistry();
        AnimSystem_Final();
        HyObjManagerDestroy();
    }
};

} // namespace

TEST_F(Layers, LayerFortyNineIsCurrentAfterCreation)
{
    EXPECT_EQ(DrawLayer_GetCurrentIndex(), 49);
    // To DrawLayer_Get, -1 stands for the current layer, which is why both calls must give the
    // same environment.
    EXPECT_EQ(DrawLayer_Get(-1), DrawLayer_Get(49));
    EXPECT_EQ(HyGetCurrentEnv(), DrawLayer_Get(49));
    // The pointer is kept to prove that a second create neither replaces the manager nor needs a
    // second destroy from the fixture.
    CDrawLayerMgr* first = DrawLayer_GetMgr();
    DrawLayer_Create(); // keeps the manager
    EXPECT_EQ(DrawLayer_GetMgr(), first);
}

TEST_F(Layers, SelectionOutOfRangeChangesNothing)
{
    // 66 is the first index past the last layer. -1 is refused here although DrawLayer_Get accepts
    // it: a selection needs a real index.
    for (int32_t layer : {66, -1, 1000}) {
        EXPECT_EQ(DrawLayer_Select(layer), nullptr) << layer;
        EXPECT_EQ(DrawLayer_GetCurrentIndex(), 49);
    }
    EXPECT_EQ(DrawLayer_Get(66), nullptr);
    // An accepted selection moves three things together: the graphics side's current environment,
    // the current index and what -1 resolves to.
    HyEnv* env = DrawLayer_Select(61);
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(HyGetCurrentEnv(), env);
    EXPECT_EQ(DrawLayer_GetCurrentIndex(), 61);
    EXPECT_EQ(DrawLayer_Get(-1), env);
}

// Each environment's primitives per frame: 16, 64 or 1024 by layer, on both sides of each run.
TEST_F(Layers, EnvironmentCapacities)
{
    // The entries sit at the edges of the runs, so a boundary moved by one layer fails. For
    // example 14 still holds 64 while 15 holds 16, and 24 holds 16 while 25 holds 1024.
    const struct {
        int32_t layer, capacity;
    } cases[] = {{0, 1024},  {5, 1024},  {6, 16},    {7, 1024}, {10, 1024}, {11, 64},   {14, 64},   {15, 16},
                 {24, 16},   {25, 1024}, {40, 1024}, {41, 16},  {43, 16},   {44, 1024}, {45, 1024}, {46, 16},
                 {47, 1024}, {50, 1024}, {51, 16},   {57, 16},  {58, 1024}, {65, 1024}};
    for (const auto& c : cases) {
        ASSERT_NE(DrawLayer_Get(c.layer), nullptr) << c.layer;
        EXPECT_EQ(DrawLayer_Get(c.layer)->GetCapacity(), c.capacity) << c.layer;
    }
    // The excess of a frame is dropped.
    HyEnv* env = DrawLayer_Get(6);
    // Layer 6 has room for 16, so indices 0 to 15 succeed and the seventeenth request gives null,
    // which callers have to expect.
    for (int32_t i = 0; i < 16; i++) {
        EXPECT_NE(env->NewPrimitive(), nullptr) << i;
    }
    EXPECT_EQ(env->NewPrimitive(), nullptr);
}

// A layer that stayed empty is drawn once (its target cleared) and then skipped; a target made
// after that is still cleared by the layer's next draw.
TEST_F(Layers, ANewTargetIsClearedByTheNextDrawOfAnEmptyLayer)
{
    HyEnv* env = DrawLayer_Get(8);
    // NeedsRender changes state as it answers: the first call uses up the one draw an empty layer
    // is owed, so the second returns false. An extra call here would spoil the checks that follow.
    ASSERT_TRUE(env->NeedsRender());
    ASSERT_FALSE(env->NeedsRender()) << "an empty layer is drawn once";
    DrawLayer_CreateTarget(8, 256, 192, 0);
    EXPECT_TRUE(env->NeedsRender()) << "the new target is cleared";
    EXPECT_FALSE(env->NeedsRender());
    DrawLayer_ReleaseTarget(8);
}

TEST_F(Layers, ReadyWithCameraAndScreen)
{
    // Layer 30 is not ready until a camera is attached; that single attach supplies all that
    // readiness asks for.
    EXPECT_EQ(DrawLayer_IsReady(30), 0);
    ASSERT_EQ(CameraMgr_Attach(DrawLayer_Get(30), 5), 1);
    EXPECT_EQ(DrawLayer_IsReady(30), 1);
    // Readiness belongs to one layer: attaching to 30 leaves its neighbour 31 as it was.
    EXPECT_EQ(DrawLayer_IsReady(31), 0);
}

TEST_F(Layers, TargetsAndTheirRuntimeTextureIds)
{
    // The offset between layer and id is not constant: 7 gives 10 (plus 3), 24 gives 21 (minus 3)
    // and 25 gives 30 (plus 5). Layers with no runtime id give -1.
    const struct {
        int32_t layer, id;
    } ids[] = {{7, 10}, {10, 13}, {24, 21}, {25, 30}, {27, 32}, {40, 45}, {11, -1}, {49, -1}, {50, -1}};
    for (const auto& c : ids) {
        EXPECT_EQ(DrawLayer_TextureId(c.layer), c.id) << c.layer;
    }
    // Three-quarter targets made at creation.
    for (int32_t layer : {5, 44, 45}) {
        // No test code has created these targets, so the textures must come from the creation of
        // the layers themselves.
        EXPECT_NE(DrawLayer_GetTexture(layer), nullptr) << layer;
    }
    DrawLayer_CreateTarget(27, 512, 512, 0);
    ASSERT_NE(DrawLayer_GetTexture(27), nullptr);
    // Layer 27 gets a texture, findable at once under id 32, but no render target. Layer 24 below
    // behaves differently on both points.
    EXPECT_EQ(DrawLayer_GetRenderTarget(27), nullptr);
    EXPECT_EQ(AnimTex_Find(32, nullptr), DrawLayer_GetTexture(27));
    DrawLayer_CreateTarget(27, 256, 256, 0); // replaces: one target, one registration
    EXPECT_EQ(AnimTex_Find(32, nullptr), DrawLayer_GetTexture(27));
    // One release after two creates must leave nothing under id 32; a registration left over from
    // the first target would still be found here.
    DrawLayer_ReleaseTarget(27);
    EXPECT_EQ(DrawLayer_GetTexture(27), nullptr);
    EXPECT_EQ(AnimTex_Find(32, nullptr), nullptr);

    DrawLayer_CreateTarget(24, 384, 64, 0);
    // This check has to stay ahead of the lookup: finding id 21 is the first use and makes the
    // target, after which the render target is no longer null.
    EXPECT_EQ(DrawLayer_GetRenderTarget(24), nullptr) << "made at its first use";
    HyTexSetFile* found = static_cast<HyTexSetFile*>(AnimTex_Find(21, nullptr)); // a read of its id
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, DrawLayer_GetTexture(24));
    EXPECT_NE(DrawLayer_GetRenderTarget(24), nullptr); // frame buffer on the colour target

    // Layer 49 does not take its targets from this call; they come from
    // DrawLayer_SetupScreenTargets.
    DrawLayer_CreateTarget(49, 64, 64, 0); // refused
    EXPECT_EQ(DrawLayer_GetTexture(49), nullptr);
    EXPECT_EQ(DrawLayer_GetRenderTarget(49), nullptr);
    // Layers outside 0-65 are refused, not written past the slots.
    EXPECT_EQ(DrawLayer_CreateTarget(66, 8, 8, 0), 1);
    EXPECT_EQ(DrawLayer_GetTexture(66), nullptr);
}

TEST_F(Layers, ScreenTargetsOfLayerFortyNine)
{
    for (int32_t layer = 0; layer < DRAWLAYER_COUNT; ++layer) {
        CameraMgr_Attach(DrawLayer_Get(layer), 11);
    }
    // This must follow the loop, which has also put layer 44 on 11; the last attach is the one in
    // force when the screen targets are set up.
    CameraMgr_Attach(DrawLayer_Get(44), 6);
    DrawLayer_SetupScreenTargets();
    EXPECT_NE(DrawLayer_GetTexture(49), nullptr);
    EXPECT_NE(DrawLayer_GetDepthTexture(49), nullptr);
    EXPECT_NE(DrawLayer_GetRenderTarget(49), nullptr);
    DrawLayer_ReleaseTarget(49); // layer 49 keeps its targets
    EXPECT_NE(DrawLayer_GetTexture(49), nullptr);
    float x0, y0, x1, y1, cx, cy;
    DrawLayer_Get(44)->GetScreen()->GetViewport(&x0, &y0, &x1, &y1);
    DrawLayer_Get(44)->GetScreen()->GetCenter(&cx, &cy);
    // Layer 44 draws at three quarters of 1024 by 768: 1024 * 0.75 = 768 and 768 * 0.75 = 576. The
    // centre is half of that, 384 and 288.
    EXPECT_EQ(x1, 768.0f);
    EXPECT_EQ(y1, 576.0f);
    EXPECT_EQ(cx, 384.0f);
    EXPECT_EQ(cy, 288.0f);
}

TEST_F(Layers, MoveScissorOfLayerSixtyFour)
{
    // Without a screen there is no scissor to move, and the call reports this with 0 instead of
    // failing.
    EXPECT_EQ(DrawLayer_MoveScissor(1, 1), 0); // no screen yet
    CameraMgr_Attach(DrawLayer_Get(64), 36);
    EXPECT_EQ(DrawLayer_MoveScissor(8, -4), 1);
    float x0, y0, x1, y1;
    CameraMgr_GetViewport(36)->GetScissor(&x0, &y0, &x1, &y1);
    // Both corners shift by (8, -4), so the size stays: 1024 + 8 = 1032 and 768 - 4 = 764. The top
    // edge may go below zero; it is not clamped.
    EXPECT_EQ(x0, 8.0f);
    EXPECT_EQ(y0, -4.0f);
    EXPECT_EQ(x1, 1032.0f);
    EXPECT_EQ(y1, 764.0f);
}

TEST_F(Layers, BeginFrameResetsEveryLayersState)
{
    HyEnv* env = DrawLayer_Get(12);
    // UniqueAttr comes before the writes through GetAttr, the same order the fog code keeps when
    // it changes a layer's flags.
    env->UniqueAttr();
    env->GetAttr()->m_uFlags = 0x45;
    env->GetAttr()->m_priority = 3;
    // The selected layer's root is the runtime environment whose light slots the light nodes take.
    DrawLayer_Select(12);
    // The light below is taken from the current runtime environment, so the test is only
    // meaningful if that is layer 12's root.
    ASSERT_EQ(AnimEnv_GetCurrent(), DrawLayer_GetAnimRoot(12));
    AnimEnv_GetFreeLight(AnimEnv_GetCurrent())->inUse = 1;
    // Layer 40 is not selected; its used slot shows that the reset reaches roots other than the
    // current one.
    DrawLayer_GetAnimRoot(40)->m_pSlots[2].inUse = 1;
    DrawLayer_BeginFrame();
    for (int32_t layer = 0; layer < DRAWLAYER_COUNT; ++layer) {
        // Flags 0 and priority 127 are what a layer starts each frame with, so settings made
        // before DrawLayer_BeginFrame do not last into the frame.
        EXPECT_EQ(DrawLayer_Get(layer)->GetAttr()->m_uFlags, 0u) << layer;
        EXPECT_EQ(DrawLayer_Get(layer)->GetAttr()->m_priority, 127) << layer;
        const CAnimLayerRoot* root = DrawLayer_GetAnimRoot(layer);
        for (uint32_t i = 0; i < root->m_slotCount; ++i) {
            EXPECT_EQ(root->m_pSlots[i].inUse, 0u) << layer << " slot " << i;
        }
    }
}

TEST_F(Layers, EveryEnvironmentHasItsOwnAnimationRootAndSelectionMakesItCurrent)
{
    // The roots are collected so that each can be compared with those before it (layer 3 with 0, 1
    // and 2), which proves that no two layers share one.
    CAnimLayerRoot* roots[DRAWLAYER_COUNT];
    for (int32_t layer = 0; layer < DRAWLAYER_COUNT; ++layer) {
        roots[layer] = DrawLayer_GetAnimRoot(layer);
        ASSERT_NE(roots[layer], nullptr) << layer;
        ASSERT_NE(roots[layer]->m_pCamera, nullptr) << layer;
        EXPECT_EQ(roots[layer]->m_slotCount, 3u);
        // the draw list sorts for the root's camera
        EXPECT_EQ(DrawLayer_Get(layer)->m_pSceneCamera, roots[layer]->m_pCamera) << layer;
        for (int32_t other = 0; other < layer; ++other) {
            ASSERT_NE(roots[layer], roots[other]);
        }
    }
    EXPECT_EQ(Anim_GetCurrentRoot(), roots[49]);
    // -1 and out-of-range indices follow the same rules as in DrawLayer_Get: the current layer's
    // root, and null.
    EXPECT_EQ(DrawLayer_GetAnimRoot(-1), roots[49]);
    EXPECT_EQ(DrawLayer_GetAnimRoot(66), nullptr);

    DrawLayer_Select(3);
    EXPECT_EQ(Anim_GetCurrentRoot(), roots[3]);
    EXPECT_EQ(DrawLayer_GetAnimRoot(-1), roots[3]);
    DrawLayer_Select(66);
    EXPECT_EQ(Anim_GetCurrentRoot(), roots[3]) << "a refused selection changes nothing";
    DrawLayer_RenderAll(-1); // without GL nothing is ready; the current root stays the selected layer's
    EXPECT_EQ(Anim_GetCurrentRoot(), roots[3]);
}

TEST_F(Layers, ProcessHandsTheLayerCameraToItsRoot)
{
    HyCamera* camera = CameraMgr_GetCamera(10);
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(CameraMgr_Attach(DrawLayer_Get(61), 10), 1);
    // The values differ from one another, so a component copied to the wrong field shows up in the
    // checks.
    camera->SetPosition(1.0f, 2.0f, 300.0f);
    camera->SetTarget(4.0f, 5.0f, 6.0f);
    camera->SetUpVector(0.0f, 0.0f, 1.0f);
    camera->SetFovy(0x1000);
    camera->SetNear(2.5f);
    camera->SetFar(500.0f);
    camera->SetAspect(1.25f);
    const CAnimCamera* unbound = DrawLayer_GetAnimRoot(7)->m_pCamera;
    // This is a copy by value, while the pointer above keeps reading the live camera; comparing
    // the two later shows whether processing touched layer 7.
    const AnimVec4 unboundPosition = unbound->m_position;

    DrawLayer_Process(66); // nothing
    // The runtime camera still has its initial 200: setting the layer's camera does not reach the
    // root until the layer is processed.
    EXPECT_EQ(DrawLayer_GetAnimRoot(61)->m_pCamera->m_position.z, 200.0f);
    // Here -1 does not mean the current layer alone: 49 is current, yet layer 61's root is
    // updated.
    DrawLayer_Process(-1);
    const CAnimCamera* c = DrawLayer_GetAnimRoot(61)->m_pCamera;
    EXPECT_EQ(c->m_position.x, 1.0f);
    EXPECT_EQ(c->m_position.y, 2.0f);
    EXPECT_EQ(c->m_position.z, 300.0f);
    EXPECT_EQ(c->m_target.x, 4.0f);
    EXPECT_EQ(c->m_target.z, 6.0f);
    EXPECT_EQ(c->m_up.z, 1.0f);
    EXPECT_EQ(c->m_fovy, 0x1000);
    EXPECT_EQ(c->m_near, 2.5f);
    EXPECT_EQ(c->m_far, 500.0f);
    EXPECT_EQ(c->m_aspect, 1.25f);
    // The handover itself must not count as a change by a scene, or the next render would copy the
    // values back to the layer's camera.
    EXPECT_EQ(c->m_changed, 0u);
    // a layer without a camera keeps its root's camera
    EXPECT_EQ(unbound->m_position.z, unboundPosition.z);
}

// A scene that places the runtime camera (a camera node) moves the layer's camera when the layer is
// rendered; without such a change since the layer's camera was handed over, the layer's camera
// stays as the game set it.
TEST_F(Layers, ARuntimeCameraMovedByASceneMovesTheLayerCameraAtTheLayersRender)
{
    HyCamera* camera = CameraMgr_GetCamera(10);
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(CameraMgr_Attach(DrawLayer_Get(61), 10), 1);
    camera->SetPosition(1.0f, 2.0f, 300.0f);
    camera->SetFovy(0x1000);
    // Processing first brings both cameras into step, so the render after it has nothing to carry
    // back.
    DrawLayer_Process(-1);
    DrawLayer_RenderAll(-1);
    jbVector4 at = {};
    camera->GetPositionVector(&at);
    EXPECT_EQ(at.z, 300.0f) << "no scene moved the runtime camera";

    CAnimCamera* c = DrawLayer_GetAnimRoot(61)->m_pCamera;
    const AnimVec eye = {7.0f, 8.0f, 9.0f}, target = {0.0f, 8.0f, 0.0f};
    AnimCamera_SetPosition(c, &eye);
    AnimCamera_SetTarget(c, &target);
    // These two are written straight to the fields, yet reach the layer's camera along with the
    // position and target at the next render.
    c->m_fovy = 0x1800;
    c->m_far = 900.0f;
    DrawLayer_RenderAll(-1);
    camera->GetPositionVector(&at);
    EXPECT_EQ(at.x, 7.0f);
    EXPECT_EQ(at.y, 8.0f);
    EXPECT_EQ(at.z, 9.0f);
    jbVector4 aim = {};
    camera->GetTargetVector(&aim);
    EXPECT_EQ(aim.x, 0.0f);
    EXPECT_EQ(aim.z, 0.0f);
    EXPECT_EQ(camera->GetFovy(), 0x1800);
    EXPECT_EQ(camera->GetFar(), 900.0f);
    EXPECT_EQ(c->m_changed, 0u) << "read";

    camera->SetPosition(1.0f, 2.0f, 300.0f); // the game places it again: no change of the scene's
    // The change was consumed by the previous render. If it were still pending, this one would put
    // the camera back at z 9.
    DrawLayer_RenderAll(-1);
    camera->GetPositionVector(&at);
    EXPECT_EQ(at.z, 300.0f);
}

TEST_F(Layers, TheSeatsViewsDrawThroughTheirViewportsAndTheLayersGetTheirScreensBack)
{
    // The screens are noted before any seat target exists, to compare with what is saved and later
    // restored.
    HyScreen* own[3];
    for (int32_t i = 0; i < 3; ++i) {
        own[i] = DrawLayer_Get(7 + i)->m_pScreen;
        ASSERT_EQ(DrawLayer_GetTexture(7 + i), nullptr) << 7 + i;
    }
    // The caller owns this array. Creation fills one entry per seat and release reads them back,
    // so it must hold as many entries as seats and live until the release.
    HyScreen* saved[2] = {};
    DrawLayer_CreateSeatTargets(2, 640, 480, saved);
    for (int32_t i = 0; i < 2; ++i) {
        HyScreen* v = CameraMgr_GetViewport(i);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(saved[i], own[i]) << "layer " << 7 + i << "'s own screen kept";
        EXPECT_EQ(DrawLayer_Get(7 + i)->m_pScreen, v) << "layer " << 7 + i << " draws through viewport " << i;
        EXPECT_NE(DrawLayer_GetTexture(7 + i), nullptr) << 7 + i;
        // The starting values differ from the expected ones, so a getter that wrote nothing would
        // fail the checks.
        float x0 = -1.0f, y0 = -1.0f, x1 = 0.0f, y1 = 0.0f, cx = 0.0f, cy = 0.0f;
        v->GetViewport(&x0, &y0, &x1, &y1);
        v->GetCenter(&cx, &cy);
        EXPECT_EQ(x0, 0.0f);
        EXPECT_EQ(y0, 0.0f);
        EXPECT_EQ(x1, 640.0f);
        EXPECT_EQ(y1, 480.0f);
        EXPECT_EQ(cx, 320.0f);
        EXPECT_EQ(cy, 240.0f);
    }
    EXPECT_EQ(DrawLayer_GetTexture(9), nullptr) << "a third seat only when asked";
    EXPECT_EQ(DrawLayer_Get(9)->m_pScreen, own[2]);
    // The count and array match those given at creation; the targets go and layers 7 and 8 return
    // to their own screens.
    DrawLayer_ReleaseSeatTargets(2, saved);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(DrawLayer_GetTexture(7 + i), nullptr) << 7 + i;
        EXPECT_EQ(DrawLayer_Get(7 + i)->m_pScreen, own[i]) << 7 + i;
    }
}

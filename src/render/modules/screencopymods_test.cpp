// screencopymods_test.cpp -- region copy rectangles and clipping, projection of a node, the sort
// keys of the region node, and the texture swap showing a registered texture and giving the
// owner its own back
#include <gtest/gtest.h>

#include "anim/core/layerroot.h"
#include "anim/core/registry.h"
#include "anim/draw/animdraw.h"
#include "anim/modules/testing/moduleharness.h"
#include "anim/objects/animtexture.h"
#include "graphics/hyobjects.h"
#include "graphicscore/jbmesh.h"
#include "render/modules/gamemodules.h"
#include "render/render.h"

namespace {

using H = AnimModuleHarness;

TEST(ScreenCopyRegion, RectanglesAndClipping)
{
    const struct {
        int32_t mode;
        float x, y, ex, ey, size;
        int32_t ok;
        ScreenRegion r;
    } rows[] = {
        {2, 10, 300, 0, 0, 64, 1, {0, 268, 42, 64}},
        {2, 512, 384, 0, 0, 64, 1, {480, 352, 64, 64}},
        {2, 1020, 760, 0, 0, 64, 1, {988, 728, 36, 40}},
        {1, 100, 100, 20, 10, 2.0f, 1, {80, 90, 40, 20}},
        {1, 512, 384, 1000000, 1000000, 1.0f, 1, {0, 0, 1024, 768}}, // a node crossing the camera
        {2, -100, 300, 0, 0, 64, 0, {}},
    };
    for (const auto& row : rows) {
        ScreenRegion r = {-1, -1, -1, -1};
        EXPECT_EQ(ScreenCopy_Region(row.mode, row.x, row.y, row.ex, row.ey, row.size, 1024, 768, &r), row.ok) << row.x;
        if (row.ok) {
            EXPECT_EQ(r.left, row.r.left) << row.x;
            EXPECT_EQ(r.top, row.r.top) << row.x;
            EXPECT_EQ(r.width, row.r.width) << row.x;
            EXPECT_EQ(r.height, row.r.height) << row.x;
        }
    }
}

TEST(ScreenCopyRegion, SortKeys)
{
    const struct {
        int32_t sort;
        float key, alpha;
        int32_t drawMode;
    } rows[] = {
        {0, 10.01f, 0.99f, 8}, {1, 9.99f, 0.99f, 8}, {2, 9.99f, 1.0f, 4}, {3, 10.01f, 1.0f, 4}, {4, 0.01f, 0.99f, 8},
        {5, 999999, 1.0f, 4},  {6, 12.5f, 0.99f, 8}, {7, 12.5f, 1.0f, 4}, {9, 10.0f, 0.5f, 3},
    };
    for (const auto& row : rows) {
        CRegionCopyNode node;
        node.m_colour[3] = 0.5f;
        node.m_iSort = row.sort;
        node.m_fDepthOffset = 2.5f;
        EXPECT_FLOAT_EQ(node.SortKey(10.0f), row.key) << row.sort;
        EXPECT_FLOAT_EQ(node.m_colour[3], row.alpha) << row.sort;
        EXPECT_EQ(node.m_drawMode, row.drawMode) << row.sort;
    }
}

struct ScreenCopyModules : ::testing::Test {
    ScreenCopyModules()
    {
        HyObjManagerCreate(nullptr);
        AnimSystem_Init();
        AnimTex_CreateRegistry();
    }
    ~ScreenCopyModules() override
    {
        AnimTex_DestroyRegistry();
        AnimSystem_Final();
        HyObjManagerDestroy();
    }
};

TEST_F(ScreenCopyModules, ProjectionOfANode)
{
    CAnimLayerRoot root(-1, 8);
    Anim_SetCurrentRoot(&root);
    AnimMatrix world;
    AnimMatrix_Identity(&world);
    // The root's matrix as a projection: the camera looks down -z from z = 200.
    AnimMatrix proj;
    AnimMatrix_Identity(&proj);
    proj.m[11] = -1.0f; // w = -z (view space)
    proj.m[15] = 0.0f;
    proj.m[10] = 1.0f;
    root.m_matrix = proj;
    float x = 0, y = 0, ex = 0, ey = 0;
    ASSERT_EQ(ScreenCopy_Project(&world, &x, &y, &ex, &ey), 1);
    EXPECT_FLOAT_EQ(x, 512.0f);
    EXPECT_FLOAT_EQ(y, 384.0f);
    EXPECT_GT(ex, 0.0f);
    EXPECT_LT(ex, 1000.0f);
    // Behind the camera: nothing.
    world.m[14] = 400.0f;
    EXPECT_EQ(ScreenCopy_Project(&world, &x, &y, &ex, &ey), 0);
    // The unit cube across the camera plane: extents of a million.
    world.m[14] = 200.0f;
    ASSERT_EQ(ScreenCopy_Project(&world, &x, &y, &ex, &ey), 1);
    EXPECT_EQ(ex, 1000000.0f);
    EXPECT_EQ(ey, 1000000.0f);
    Anim_SetCurrentRoot(nullptr);
    EXPECT_EQ(ScreenCopy_Project(&world, &x, &y, &ex, &ey), 0);
}

// A texture set of two entries, as the scene's texture resources.
CAnimResource* MakeTextureSet(const void*)
{
    auto* set = new CAnimTextureSet();
    set->m_pListBlock = Anim_Alloc(uint32_t(jbTexListSize(2)));
    jbInitTexList(&set->m_pList, 2, set->m_pListBlock);
    set->m_pList->entries[0] = {11, {0, 0, 0}};
    set->m_pList->entries[1] = {12, {0, 0, 0}};
    return set;
}

TEST_F(ScreenCopyModules, TextureSwapShowsTheRegisteredTextureForItsWindow)
{
    Anim_GetHandlerRegistry()->Add(MakeTextureSet, [] { return AnimKind("TEX "); });
    H harness;
    GameModules_Register(harness.Registry());
    ASSERT_TRUE(harness.Load({H::Module(GAMEMOD_TEXTURE_SWAP, {0, 0, 1, 40}, 0.0f, 2.0f)}, 1));
    CAnimResource* own = harness.quad->GetTexture();
    ASSERT_NE(dynamic_cast<CAnimTextureSet*>(own), nullptr);
    // Entry 40 of the registry: a list whose first texture is 99.
    alignas(8) uint8_t block[64];
    jbTexList* shown = nullptr;
    jbInitTexList(&shown, 1, block);
    shown->entries[0] = {99, {0, 0, 0}};
    AnimTex_Register(shown, 40, 0);

    harness.Frame();
    const auto* copy = dynamic_cast<CAnimTextureSet*>(harness.quad->GetTexture());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(static_cast<const CAnimResource*>(copy), own);
    EXPECT_EQ(copy->m_pList->entries[0].name, 11u);
    EXPECT_EQ(copy->m_pList->entries[1].name, 99u);
    // The source keeps its own list.
    EXPECT_EQ(static_cast<CAnimTextureSet*>(own)->m_pList->entries[1].name, 12u);
    harness.Frames(3);
    EXPECT_EQ(harness.quad->GetTexture(), own); // the window ended
    AnimTex_Unregister(40);
}

// The graphics core's texture choice while the quad draws.
const jbTexList* g_drawnList = nullptr;
int32_t g_drawnIndex = -1;
const AnimDrawBackend kTextureRecorder = {
    [](int32_t) {},
    [](const jbTexList* list, int32_t index) {
        g_drawnList = list;
        g_drawnIndex = index;
    },
    [](int32_t, int32_t, int32_t, int32_t) {},
    [](const float*, const float*, float) {},
    [](int32_t, int32_t, int32_t, int32_t) {},
    [](int32_t, int32_t) {},
    []() { return 0; },
    [](int32_t) {},
    [](int32_t) {},
    [](int32_t, int32_t, int32_t, int32_t) {},
    [](int32_t) {},
    []() { return 1; },
};

// In its window the quad draws with the registered texture: the swapped list reaches the graphics
// core (a copy the draw does not take leaves the texture bound before, some other picture).
TEST_F(ScreenCopyModules, TextureSwapTheQuadDrawsWithTheRegisteredTexture)
{
    Anim_GetHandlerRegistry()->Add(MakeTextureSet, [] { return AnimKind("TEX "); });
    H harness;
    GameModules_Register(harness.Registry());
    ASSERT_TRUE(harness.Load({H::Module(GAMEMOD_TEXTURE_SWAP, {0, 0, 0, 40})}, 1));
    alignas(8) uint8_t block[64];
    jbTexList* shown = nullptr;
    jbInitTexList(&shown, 1, block);
    shown->entries[0] = {99, {0, 0, 0}};
    AnimTex_Register(shown, 40, 0);
    harness.Frame(); // the copy is the quad's texture until the module leaves its draw
    ASSERT_NE(harness.quad->GetTexture(), nullptr);
    g_drawnList = nullptr;
    AnimDraw_ResetState();
    const AnimDrawBackend* before = AnimDraw_SetBackend(&kTextureRecorder);
    AnimDraw_SetObserver([](const AnimDrawCall&, void*) {}, nullptr); // no GL
    harness.quad->Draw(0);
    AnimDraw_SetObserver(nullptr, nullptr);
    AnimDraw_SetBackend(before);
    AnimDraw_ResetState();
    ASSERT_NE(g_drawnList, nullptr) << "the quad's draw took no texture list";
    ASSERT_GE(g_drawnIndex, 0);
    ASSERT_LT(g_drawnIndex, g_drawnList->count);
    EXPECT_EQ(g_drawnList->entries[g_drawnIndex].name, 99u);
    AnimTex_Unregister(40);
}

TEST_F(ScreenCopyModules, TextureSwapWithoutItsEntryChangesNothing)
{
    Anim_GetHandlerRegistry()->Add(MakeTextureSet, [] { return AnimKind("TEX "); });
    H harness;
    GameModules_Register(harness.Registry());
    ASSERT_TRUE(harness.Load({H::Module(GAMEMOD_TEXTURE_SWAP, {0, 0, 1, 41})}, 1));
    CAnimResource* own = harness.quad->GetTexture();
    harness.Frames(2);
    EXPECT_EQ(harness.quad->GetTexture(), own);
}

} // namespace

// scenestatemods_test.cpp -- the game's module kinds in the registry, the runtime's window order
// on one of them, and each scene-state kind driving the light sets, the post filter, the glare
// and the layer fog from scene data
#include <gtest/gtest.h>

#include "anim/core/layerroot.h"
#include "anim/core/registry.h"
#include "anim/modules/testing/moduleharness.h"
#include "framework/task/pntask.h"
#include "graphics/hyattr.h"
#include "graphics/hyenv.h"
#include "graphics/hylight.h"
#include "graphics/hyobjects.h"
#include "render/effects/glare.h"
#include "render/effects/postfilter.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/layers/layerfog.h"
#include "render/layers/lightset.h"
#include "render/modules/gamemodules.h"
#include "render/render.h"

namespace {

using H = AnimModuleHarness;

// Fixture holding the engine services the scene-state kinds write to, plus a harness that runs the
// modules and a current layer root. The harness and the layer root are raw pointers so that the
// destructor can free them while those services still exist; as plain members they would outlive
// its body.
struct SceneState : ::testing::Test {
    SceneState()
    {
        HyObjManagerCreate(nullptr);
        AnimSystem_Init();
        AnimTex_CreateRegistry();
        DrawLayer_Create();
        CameraMgr_Create();
        LightSet_Create(&root);
        PostFilter_Create(&root);
        Glare_Create(&root);
        LayerFog_Create(&root);
        harness = new AnimModuleHarness();
        GameModules_Register(harness->Registry());
        layerRoot = new CAnimLayerRoot(-1, 8);
        Anim_SetCurrentRoot(layerRoot);
    }
    ~SceneState() override
    {
        // The current root is a global, so it is cleared before the object it points to is
        // deleted.
        Anim_SetCurrentRoot(nullptr);
        delete layerRoot;
        delete harness;
        // The four tasks go in reverse order of creation, while `root` and `tasks` are still
        // alive: members are destroyed after this body has run.
        delete LayerFog_Get();
        delete Glare_Get();
        delete PostFilter_Get();
        delete LightSet_Get();
        CameraMgr_Destroy();
        DrawLayer_Destroy();
        AnimTex_DestroyRegistry();
        AnimSystem_Final();
        HyObjManagerDestroy();
    }
    void SetOwnerColour(float r, float g, float b, float a)
    {
        const float c[4] = {r, g, b, a};
        std::copy(c, c + 4, harness->env.colour);
    }
    // Reads the colour back from the light set itself, so it shows what the module stored there;
    // the set number is added to a failure's message.
    static void ExpectAmbient(int32_t set, float r, float g, float b)
    {
        float c[3];
        LightSet_GetAmbient(set, &c[0], &c[1], &c[2]);
        EXPECT_FLOAT_EQ(c[0], r) << set;
        EXPECT_FLOAT_EQ(c[1], g) << set;
        EXPECT_FLOAT_EQ(c[2], b) << set;
    }
    PnTaskSystem tasks;
    PnTask root{&tasks};
    AnimModuleHarness* harness;
    CAnimLayerRoot* layerRoot;
};

} // namespace

TEST_F(SceneState, RegisteredOnceEach)
{
    uint32_t n = 0;
    const AnimModuleFactory* table = GameModules_GetFactories(&n);
    const uint32_t order[] = {5080,   371,  372,  400,  5021, 5022, 5023, 810003, 810004,
                              810008, 5050, 5051, 5001, 5052, 5053, 5054, 5055};
    // The length is asserted first because the loop indexes `order` with the table's own count.
    // Position matters as well as content: entry i of the table must have the id at position i.
    ASSERT_EQ(n, sizeof order / sizeof order[0]);
    for (uint32_t i = 0; i < n; ++i) {
        EXPECT_EQ(table[i].type(), order[i]);
        EXPECT_EQ(harness->Registry()->Find(order[i]), table[i].create);
    }
    // A second registration keeps the first.
    EXPECT_EQ(GameModules_Register(harness->Registry()), 0);
    // The start-up registers them with the runtime's own.
    for (uint32_t id : order) {
        EXPECT_NE(Anim_GetModuleRegistry()->Find(id), nullptr) << id;
    }
}

TEST_F(SceneState, WindowOrderOnAnAxisLock)
{
    // Axis mode 0 pins all three axes to the origin while the module runs: [10, 20].
    ASSERT_TRUE(harness->Load({H::Module(GAMEMOD_AXIS_LOCK, {0, 0}, 10.0f, 20.0f)}));
    // The parent stands at 5 on the three axes, so a pinned axis reads 0 and a free one 5; y alone
    // is enough to tell which frames the module ran.
    harness->parent.m[12] = harness->parent.m[13] = harness->parent.m[14] = 5.0f;
    for (int32_t frame = 0; frame <= 25; ++frame) {
        harness->Frame();
        // Both ends of the window count: frames 9 and 21 read 5, frames 10 and 20 read 0.
        const bool inside = frame >= 10 && frame <= 20;
        EXPECT_EQ(harness->matrix.m[13], inside ? 0.0f : 5.0f) << frame;
    }
    // Frame 25 lies past the window, so the module must have gone through its leaving step and no
    // longer be marked as inside.
    const uint32_t state = harness->At(0)->m_state;
    EXPECT_EQ(state & ANIMMOD_LEFT, ANIMMOD_LEFT);
    EXPECT_EQ(state & ANIMMOD_INSIDE, 0u);
}

TEST_F(SceneState, AxisLockModes)
{
    // The mode picks the axes to lock, the reference where they go: 0 the origin, 1 the layer's
    // position. Mode 4 with reference 1 locks x and y, so (5, 6, 7) becomes (1, 2, 7); modes 0 and
    // 7 lock all three axes.
    const struct {
        int32_t mode, reference;
        float expected[3];
    } rows[] = {
        {2, 0, {5, 0, 7}}, {1, 0, {0, 6, 7}},  {3, 1, {5, 6, -3}}, {4, 1, {1, 2, 7}},
        {5, 0, {5, 0, 0}}, {6, 1, {1, 6, -3}}, {7, 0, {0, 0, 0}},  {0, 1, {1, 2, -3}},
    };
    for (const auto& row : rows) {
        ASSERT_TRUE(harness->Load({H::Module(GAMEMOD_AXIS_LOCK, {row.mode, row.reference})}));
        // Parent (5, 6, 7), layer (1, 2, -3) and the origin differ on each axis, so an expected
        // value shows at once which of them it came from.
        harness->parent.m[12] = 5;
        harness->parent.m[13] = 6;
        harness->parent.m[14] = 7;
        harness->layer.matrix.m[12] = 1;
        harness->layer.matrix.m[13] = 2;
        harness->layer.matrix.m[14] = -3;
        harness->Frame();
        for (int32_t k = 0; k < 3; ++k) {
            EXPECT_EQ(harness->matrix.m[12 + k], row.expected[k]) << row.mode << " " << k;
        }
    }
}

TEST_F(SceneState, AmbientOfTheSceneAndTheLightSets)
{
    // The leading 0 takes the colour from the parameters instead of from the owner. This kind
    // writes light set 4 as well as the scene's ambient.
    ASSERT_TRUE(harness->Load({H::Module(GAMEMOD_AMBIENT, {0, 0.2f, 0.3f, 0.4f})}));
    harness->Frame();
    float c[4];
    GameModules_GetSceneAmbient(layerRoot, c);
    EXPECT_FLOAT_EQ(c[0], 0.2f);
    EXPECT_FLOAT_EQ(c[2], 0.4f);
    // A colour from the parameters has no alpha and gives 0 here; further down the owner's alpha
    // of 1 comes through.
    EXPECT_EQ(c[3], 0.0f);
    ExpectAmbient(4, 0.2f, 0.3f, 0.4f);

    // Owner colour: the scene follows it every frame, the light set only at the start.
    ASSERT_TRUE(harness->Load({H::Module(GAMEMOD_AMBIENT_SET, {1, 1, 0, 0, 0})}));
    SetOwnerColour(0.5f, 0.6f, 0.7f, 0.8f);
    harness->Frame();
    // Set number 1 lands in light set 2: the stored number is one below the set it drives.
    ExpectAmbient(2, 0.5f, 0.6f, 0.7f);
    // Changing the colour after the first frame separates the two targets: the scene moves to 0.1
    // while light set 2 keeps 0.5, 0.6, 0.7.
    SetOwnerColour(0.1f, 0.1f, 0.1f, 1.0f);
    harness->Frame();
    GameModules_GetSceneAmbient(layerRoot, c);
    EXPECT_FLOAT_EQ(c[0], 0.1f);
    EXPECT_FLOAT_EQ(c[3], 1.0f);
    ExpectAmbient(2, 0.5f, 0.6f, 0.7f);

    // Set numbers outside 0-6 are refused before the light sets see them.
    for (int32_t value : {6, -2, 1000}) {
        // With one added, 6 and -2 would be sets 7 and -1, just past either end, and 1000 is far
        // outside.
        ASSERT_TRUE(harness->Load({H::Module(GAMEMOD_AMBIENT_SET, {value, 0, 0.9f, 0.9f, 0.9f})}));
        harness->Frame();
    }
    // No earlier step uses 0.9, so finding it in a set would mean a refused number got through.
    // Red is enough, and the other two outputs may be null.
    for (int32_t set = 0; set < LIGHTSET_COUNT; ++set) {
        float r = 0;
        LightSet_GetAmbient(set, &r, nullptr, nullptr);
        EXPECT_NE(r, 0.9f) << set;
    }
    // No current layer root: nothing at all.
    Anim_SetCurrentRoot(nullptr);
    ASSERT_TRUE(harness->Load({H::Module(GAMEMOD_AMBIENT, {0, 0.7f, 0.7f, 0.7f})}));
    harness->Frame();
    // Set 4 still has the colour from the start of this test, not 0.7.
    ExpectAmbient(4, 0.2f, 0.3f, 0.4f);
}

TEST_F(SceneState, ParallelLightsAndMarkers)
{
    ASSERT_TRUE(harness->Load({H::Module(GAMEMOD_PARALLEL_LIGHT, {0, 0.0f})}));
    SetOwnerColour(0.25f, 0.5f, 0.75f, 1.0f);
    // The parent's translation serves as the light's direction, so (0, 0, -1) must read back with
    // z = -1.
    harness->parent.m[12] = 0;
    harness->parent.m[13] = 0;
    harness->parent.m[14] = -1;
    harness->Frame();
    // Light index 0 drives set 1, the same step of one as with the ambient sets.
    const HyLight* light = LightSet_Get()->Entry(1, 1)->m_pLight;
    float colour[4], dir[3];
    light->GetDiffuse(colour);
    light->GetDirection(dir);
    EXPECT_FLOAT_EQ(colour[1], 0.5f);
    EXPECT_FLOAT_EQ(dir[2], -1.0f);
    auto* module = static_cast<CParallelLightModule*>(harness->At(0));
    EXPECT_EQ(module->m_pMarker, nullptr);

    // Indices 98 and 99 create a marker node instead of lighting a set. Its kind fixes the view
    // depth it reports, 0 for kind 4 and 100000 for kind 8, and no camera is needed for that.
    for (const auto& [index, kind] : {std::pair{98, 4}, std::pair{99, 8}}) {
        ASSERT_TRUE(harness->Load({H::Module(GAMEMOD_PARALLEL_LIGHT, {index, 0.0f})}));
        harness->Frame();
        // Fetched again after each load, since the earlier pointer belongs to the module of the
        // load before.
        module = static_cast<CParallelLightModule*>(harness->At(0));
        ASSERT_NE(module->m_pMarker, nullptr);
        EXPECT_EQ(module->m_pMarker->m_iKind, kind);
        EXPECT_EQ(module->m_pMarker->GetViewDepth(nullptr), kind == 8 ? 100000.0f : 0.0f);
    }
    // Light index 6 would be set 7: refused.
    const float before = colour[0];
    ASSERT_TRUE(harness->Load({H::Module(GAMEMOD_PARALLEL_LIGHT, {6, 0.0f})}));
    SetOwnerColour(0.9f, 0.9f, 0.9f, 1.0f);
    harness->Frame();
    for (int32_t set = 0; set < LIGHTSET_COUNT; ++set) {
        LightSet_Get()->Entry(set, 1)->m_pLight->GetDiffuse(colour);
        EXPECT_NE(colour[0], 0.9f) << set;
    }
    EXPECT_EQ(before, 0.25f);
}

TEST_F(SceneState, PostEffects)
{
    ASSERT_TRUE(harness->Load({H::Module(GAMEMOD_POST_EFFECT, {0})}));
    // Inputs to one channel add up within a frame: 0.5 + 0.25 gives the 0.75 expected as the rate.
    harness->At(0)->OnInput(0, 0.5f);
    harness->At(0)->OnInput(0, 0.25f); // added
    harness->At(0)->OnInput(5, 9.0f);  // beyond the channels
    harness->Frame();
    EXPECT_EQ(PostFilter_GetMode(), 0);
    EXPECT_FLOAT_EQ(PostFilter_GetState(0)->Get("Rate"), 0.75f);
    harness->Frame(); // the channels reset every frame
    EXPECT_FLOAT_EQ(PostFilter_GetState(0)->Get("Rate"), 0.0f);

    // Mode 6 starts the Laplacian and feeds it nothing; mode 5 switches filter and glare off.
    ASSERT_TRUE(harness->Load({H::Module(GAMEMOD_POST_EFFECT, {6})}));
    harness->Frame();
    EXPECT_EQ(PostFilter_GetMode(), 6);
    // The glare is switched on by hand so that mode 5 has something to switch off.
    Glare_Get()->m_iActive = 1;
    ASSERT_TRUE(harness->Load({H::Module(GAMEMOD_POST_EFFECT, {5})}));
    harness->Frame();
    EXPECT_EQ(PostFilter_GetMode(), -1);
    EXPECT_EQ(Glare_GetParams(nullptr), 0);

    // Mode 7: the glare from the channels, threshold c0, sigma c1, strength c2.
    ASSERT_TRUE(harness->Load({H::Module(GAMEMOD_POST_EFFECT, {7})}));
    harness->At(0)->OnInput(0, 0.3f);
    harness->At(0)->OnInput(1, 0.01f);
    harness->At(0)->OnInput(2, 0.8f);
    harness->Frame();
    float p[3];
    Glare_GetParams(p);
    // The parameters come back as sigma, strength, threshold, not in channel order. The sigma of
    // 0.01 sent in reads back as 0.05, so small values are raised to that.
    EXPECT_FLOAT_EQ(p[0], 0.05f);
    EXPECT_FLOAT_EQ(p[1], 0.8f);
    EXPECT_FLOAT_EQ(p[2], 0.3f);
}

TEST_F(SceneState, FogFromTheChannels)
{
    const HyAttr* attr = DrawLayer_Get(49)->GetAttr();
    LayerFog_Set(1, 1, 1, 1, 2, 0, 0);
    ASSERT_TRUE(harness->Load({H::Module(GAMEMOD_FOG, {})}));
    harness->Frame(); // c2 = c3 = 0: off
    EXPECT_EQ(DrawLayer_Get(49)->GetAttr()->m_uFlags & HYATTR_FOG, 0u);
    SetOwnerColour(1.0f, 0.0f, 0.0f, 1.0f);
    CAnimModule* m = harness->At(0);
    // Channel 0 is the near distance and channel 1 the far one. Channel 2 stays at 0, so channel 3
    // alone is enough to turn the fog on.
    m->OnInput(0, 10.0f);
    m->OnInput(1, 200.0f);
    m->OnInput(3, 1.0f);
    m->OnInput(4, 1.0f); // beyond the channels
    harness->Frame();
    attr = DrawLayer_Get(49)->GetAttr();
    EXPECT_NE(attr->m_uFlags & HYATTR_FOG, 0u);
    // Red sits in bits 16 to 23; the owner's alpha of 1 is left out, so the top byte is 0.
    EXPECT_EQ(attr->m_fogColour, 0x00FF0000u);
    EXPECT_EQ(attr->m_fogNear, 10.0f);
    EXPECT_EQ(attr->m_fogFar, 200.0f);
    // No inputs arrived for this frame, so the channels are back at 0 and the fog goes off again.
    harness->Frame();
    EXPECT_EQ(DrawLayer_Get(49)->GetAttr()->m_uFlags & HYATTR_FOG, 0u);
}

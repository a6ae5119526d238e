// layerfog_test.cpp -- fog at once, blended over frames, the blend refused while the fog is off,
// equal near and far, switching off during a blend, clearing every layer and a missing task
#include <gtest/gtest.h>

#include "anim/core/registry.h"
#include "framework/task/pntask.h"
#include "graphics/hyattr.h"
#include "graphics/hyenv.h"
#include "graphics/hyobjects.h"
#include "render/layers/drawlayer.h"
#include "render/layers/layerfog.h"
#include "render/render.h"

namespace {

// Checks the layer fog through the render attributes of layer 49, which the fog functions write.
// The fixture builds the object manager, animation system, texture registry and draw layers before
// the fog task and takes them down in the opposite order, so its tests start with the fog off.
// Time passes only through Frames, one update per frame, so a blend moves by known steps and its
// midpoint can be compared. The last test runs without the fixture and so without a task.
struct LayerFog : ::testing::Test {
    LayerFog()
    {
        HyObjManagerCreate(nullptr);
        AnimSystem_Init();
        AnimTex_CreateRegistry();
        DrawLayer_Create();
        EXPECT_EQ(LayerFog_Create(&root), 1);
    }
    ~LayerFog() override
    {
        // The task goes while its parent still exists, since the members are destroyed only after
        // this body.
        delete LayerFog_Get();
        DrawLayer_Destroy();
        AnimTex_DestroyRegistry();
        AnimSystem_Final();
        HyObjManagerDestroy();
    }
    static const HyAttr* Attr() { return DrawLayer_Get(49)->GetAttr(); }
    static bool On() { return (Attr()->m_uFlags & HYATTR_FOG) != 0; }
    static void Frames(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i) {
            LayerFog_Update();
        }
    }
    PnTaskSystem tasks;
    // Must stay below tasks, whose address it takes when the members are initialised in order.
    PnTask root{&tasks};
};

} // namespace

TEST_F(LayerFog, AtOnce)
{
    EXPECT_FALSE(On());
    // The 0 before the last argument asks for the values at once, so the 10 frames start no blend.
    // A far below the near is kept as given, not swapped.
    EXPECT_EQ(LayerFog_Set(1.0f, 1.0f, 1.0f, 10.0f, 5.0f, 0, 10.0f), 1);
    EXPECT_TRUE(On());
    EXPECT_EQ(Attr()->m_fogColour, 0x00FFFFFFu);
    EXPECT_EQ(Attr()->m_fogNear, 10.0f);
    EXPECT_EQ(Attr()->m_fogFar, 5.0f);
    EXPECT_EQ(Attr()->m_fogValueNear, 0.0f);
    EXPECT_EQ(Attr()->m_fogValueFar, 1.0f);
    EXPECT_EQ(LayerFog_Get()->m_iRunning, 0);
    // Other layers keep their own fog.
    EXPECT_EQ(DrawLayer_Get(48)->GetAttr()->m_uFlags & HYATTR_FOG, 0u);
}

TEST_F(LayerFog, BlendedOverFrames)
{
    LayerFog_Set(1.0f, 1.0f, 1.0f, 10.0f, 5.0f, 0, 0.0f);
    EXPECT_EQ(LayerFog_Set(0.0f, 0.0f, 0.0f, -1.0f, -100.0f, 1, 120.0f), 1);
    EXPECT_EQ(Attr()->m_fogColour, 0x00FFFFFFu); // nothing changes at the call
    Frames(60);
    // Half of the 120 frames: 255 falls to 127.5, stored as 0x7F, near goes from 10 to 4.5 and far
    // from 5 to -47.5.
    EXPECT_EQ(Attr()->m_fogColour, 0x007F7F7Fu);
    EXPECT_FLOAT_EQ(Attr()->m_fogNear, 4.5f);
    EXPECT_FLOAT_EQ(Attr()->m_fogFar, -47.5f);
    Frames(60);
    EXPECT_EQ(Attr()->m_fogColour, 0u);
    EXPECT_FLOAT_EQ(Attr()->m_fogNear, -1.0f);
    EXPECT_FLOAT_EQ(Attr()->m_fogFar, -100.0f);
    EXPECT_EQ(LayerFog_Get()->m_iRunning, 0);
}

TEST_F(LayerFog, BlendWhileOffAppliesAtOnce)
{
    EXPECT_EQ(LayerFog_Set(0.0f, 0.0f, 0.0f, -1.0f, -100.0f, 1, 120.0f), 1);
    EXPECT_TRUE(On());
    EXPECT_EQ(Attr()->m_fogColour, 0u);
    EXPECT_EQ(Attr()->m_fogFar, -100.0f);
    EXPECT_EQ(LayerFog_Get()->m_iRunning, 0);
}

TEST_F(LayerFog, EqualNearAndFarKeepTheRange)
{
    LayerFog_Set(1.0f, 0.0f, 0.0f, 10.0f, 50.0f, 0, 0.0f);
    // The colour turns blue, but 7 and 7 span no range, so 10 and 50 from the call before stay.
    LayerFog_Set(0.0f, 0.0f, 1.0f, 7.0f, 7.0f, 0, 0.0f);
    EXPECT_EQ(Attr()->m_fogColour, 0x000000FFu);
    EXPECT_EQ(Attr()->m_fogNear, 10.0f);
    EXPECT_EQ(Attr()->m_fogFar, 50.0f);
}

TEST_F(LayerFog, OffDuringABlendStopsIt)
{
    LayerFog_Set(1.0f, 1.0f, 1.0f, 10.0f, 5.0f, 0, 0.0f);
    LayerFog_Set(0.0f, 0.0f, 0.0f, -1.0f, -100.0f, 1, 120.0f);
    Frames(60);
    EXPECT_EQ(LayerFog_Off(), 1);
    EXPECT_FALSE(On());
    // A blend still running would reach black within these 60 frames.
    Frames(60);
    LayerFog_SetEnabled(1);
    EXPECT_TRUE(On());
    EXPECT_EQ(Attr()->m_fogColour, 0x007F7F7Fu); // the last blended values
    Frames(10);
    EXPECT_EQ(Attr()->m_fogColour, 0x007F7F7Fu);
}

TEST_F(LayerFog, ClearAllLayersAndSecondCreate)
{
    for (int32_t layer : {0, 49, 65}) {
        DrawLayer_Get(layer)->GetAttr()->SetFlags(~0u, HYATTR_FOG);
    }
    EXPECT_EQ(LayerFog_Create(&root), 0);
    LayerFog_ClearAllLayers();
    for (int32_t layer : {0, 49, 65}) {
        EXPECT_EQ(DrawLayer_Get(layer)->GetAttr()->m_uFlags & HYATTR_FOG, 0u) << layer;
    }
}

TEST(LayerFogMissing, NothingWithoutTheTask)
{
    // A task left behind by an earlier test would make the zero results below meaningless, so the
    // test ends here.
    ASSERT_EQ(LayerFog_Get(), nullptr);
    EXPECT_EQ(LayerFog_Set(1, 1, 1, 1, 2, 0, 0), 0);
    EXPECT_EQ(LayerFog_Off(), 0);
    LayerFog_SetEnabled(1);
    LayerFog_Update();
    LayerFog_ClearAllLayers(); // no layers either: harmless
}

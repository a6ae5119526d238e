// lightset_test.cpp -- the default sets as applied to a layer, the skipped point entry of kind
// none, switching lights off, reset relighting its layers, and a missing task
#include <gtest/gtest.h>

#include "anim/core/registry.h"
#include "framework/task/pntask.h"
#include "graphics/hyenv.h"
#include "graphics/hylight.h"
#include "graphics/hyobjects.h"
#include "render/layers/drawlayer.h"
#include "render/layers/lightset.h"
#include "render/render.h"

namespace {

// Checks the light sets by applying them to draw layers and looking at what the layers' light and
// render states hold afterwards. The fixture builds the layers before the light-set task and
// deletes the task first, because its destructor still walks the layers. Lights are often compared
// by pointer, since a layer refers to the light of the set's entry itself. The last test runs
// without the fixture and checks that the calls do nothing when no task exists.
struct LightSets : ::testing::Test {
    LightSets()
    {
        HyObjManagerCreate(nullptr);
        AnimSystem_Init();
        AnimTex_CreateRegistry();
        DrawLayer_Create();
        EXPECT_EQ(LightSet_Create(&root), 1);
    }
    ~LightSets() override
    {
        delete LightSet_Get();
        DrawLayer_Destroy();
        AnimTex_DestroyRegistry();
        AnimSystem_Final();
        HyObjManagerDestroy();
    }
    static int32_t FilledSlots(HyEnv* env)
    {
        int32_t n = 0;
        // Counts the numbered slots only; the ambient light is checked apart from them.
        for (HyLight* l : env->GetLight()->slots) {
            n += l != nullptr ? 1 : 0;
        }
        return n;
    }
    PnTaskSystem tasks;
    PnTask root{&tasks};
};

void ExpectColour(const HyLight* light, float r, float g, float b)
{
    float c[4];
    // Serves ambient lights too, whose colour is also read through the diffuse getter.
    light->GetDiffuse(c);
    EXPECT_FLOAT_EQ(c[0], r);
    EXPECT_FLOAT_EQ(c[1], g);
    EXPECT_FLOAT_EQ(c[2], b);
}

} // namespace

TEST_F(LightSets, DefaultSetsOnALayer)
{
    HyEnv* env = DrawLayer_Get(20);
    LightSet_Apply(20, 2);
    HyLightState* ls = env->GetLight();
    ASSERT_NE(ls->slots[0], nullptr);
    EXPECT_EQ(ls->slots[0]->GetKind(), HYLIGHT_PARALLEL);
    ExpectColour(ls->slots[0], 1, 1, 1);
    float dir[3];
    ls->slots[0]->GetDirection(dir);
    // The table's 0.01 comes back as it was given, so the direction is not scaled to unit length
    // on the way.
    EXPECT_FLOAT_EQ(dir[2], 0.01f);
    EXPECT_EQ(FilledSlots(env), 1);
    ASSERT_NE(ls->ambient, nullptr);
    EXPECT_EQ(ls->ambient->GetKind(), HYLIGHT_AMBIENT);
    ExpectColour(ls->ambient, 1, 1, 1);
    EXPECT_FLOAT_EQ(LightSet_GetAttrLodBias(env->GetAttr()), -1.0f);

    // Set 3 is the one set with a bias of its own; the same layer takes it over at the second
    // apply.
    LightSet_Apply(20, 3);
    EXPECT_FLOAT_EQ(LightSet_GetAttrLodBias(env->GetAttr()), -1.8f);
    EXPECT_FLOAT_EQ(LightSet_GetLodBias(3), -1.8f);
    EXPECT_FLOAT_EQ(LightSet_GetLodBias(6), -1.0f);
}

TEST_F(LightSets, OffAndKindNoneEntriesStayOut)
{
    HyEnv* env = DrawLayer_Get(30);
    // The result tells whether the light was on: 1 the first time, 0 once it is off.
    EXPECT_EQ(LightSet_ParallelOff(0), 1);
    EXPECT_EQ(LightSet_ParallelOff(0), 0);
    LightSet_Apply(30, 0);
    EXPECT_EQ(FilledSlots(env), 0);
    EXPECT_NE(env->GetLight()->ambient, nullptr);

    // The point entry still has kind none: turned on, yet skipped.
    const float pos[3] = {1, 2, 3};
    EXPECT_EQ(LightSet_SetPoint(1, 0.5f, 0.5f, 0.5f, pos, 10, 20), 1);
    EXPECT_EQ(LightSet_Get()->Entry(1, 2)->m_iOn, 1);
    EXPECT_EQ(LightSet_Get()->Entry(1, 2)->m_iKind, LIGHTSET_NONE);
    LightSet_Apply(30, 1);
    // Just the parallel light of set 1 counts. A point light let through would make this 2.
    EXPECT_EQ(FilledSlots(env), 1);
    EXPECT_EQ(env->GetLight()->slots[0], LightSet_Get()->Entry(1, 1)->m_pLight);
    EXPECT_EQ(LightSet_PointOff(1), 1);
}

TEST_F(LightSets, ApplyingCopiesSoLaterChangesWaitForTheNextApply)
{
    HyEnv* env = DrawLayer_Get(12);
    LightSet_Apply(12, 5);
    // Clears the entry's flag only; the slot on layer 12 keeps its light until the set is applied
    // again.
    LightSet_ParallelOff(5);
    EXPECT_EQ(FilledSlots(env), 1);
    LightSet_Apply(12, 5);
    // The second apply places no numbered light, so it empties from slot 0 and removes the one
    // left from the first.
    EXPECT_EQ(FilledSlots(env), 0);
}

TEST_F(LightSets, ResetRestoresAndRelightsItsLayers)
{
    LightSet_SetAmbient(0, 0.2f, 0.2f, 0.2f);
    LightSet_ParallelOff(0);
    LightSet_SetLodBias(0, 0.5f);
    float r = 0, g = 0, b = 0;
    // The null for green checks that a component can be left out.
    LightSet_GetAmbient(0, &r, nullptr, &b);
    EXPECT_FLOAT_EQ(r, 0.2f);
    LightSet_Reset();
    LightSet_GetAmbient(0, &r, &g, &b);
    EXPECT_FLOAT_EQ(r, 1.0f);
    EXPECT_FLOAT_EQ(g, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    CLightSet* ls = LightSet_Get();
    const int32_t relit[] = {49, 44, 45, 5, 7, 8, 9, 10, 65, 0, 1, 2, 3, 4};
    for (int32_t layer = 0; layer < DRAWLAYER_COUNT; ++layer) {
        // Runs over all the layers, so a layer lit by mistake fails as surely as a listed one left
        // dark.
        const bool expected = std::find(std::begin(relit), std::end(relit), layer) != std::end(relit);
        HyEnv* env = DrawLayer_Get(layer);
        EXPECT_EQ(env->GetLight()->ambient == ls->Entry(0, 0)->m_pLight, expected) << layer;
        EXPECT_EQ(env->GetLight()->slots[0] == ls->Entry(0, 1)->m_pLight, expected) << layer;
    }
    // The biases are not reset.
    EXPECT_FLOAT_EQ(LightSet_GetAttrLodBias(DrawLayer_Get(49)->GetAttr()), 0.5f);
    LightSet_ClearLayers();
    EXPECT_EQ(FilledSlots(DrawLayer_Get(49)), 0);
    EXPECT_NE(DrawLayer_Get(49)->GetLight()->ambient, nullptr);
}

TEST_F(LightSets, SecondCreateKeepsTheSets)
{
    // A set rebuilt by the second create would give green as 1 again instead of 0.2.
    LightSet_SetAmbient(2, 0.1f, 0.2f, 0.3f);
    CLightSet* first = LightSet_Get();
    EXPECT_EQ(LightSet_Create(&root), 0);
    EXPECT_EQ(LightSet_Get(), first);
    float g = 0;
    LightSet_GetAmbient(2, nullptr, &g, nullptr);
    EXPECT_FLOAT_EQ(g, 0.2f);
}

TEST(LightSetsMissing, EveryCallIsNeutral)
{
    ASSERT_EQ(LightSet_Get(), nullptr);
    const float v[3] = {0, 0, 1};
    EXPECT_EQ(LightSet_SetAmbient(0, 1, 1, 1), 0);
    EXPECT_EQ(LightSet_SetParallel(0, 1, 1, 1, v), 0);
    EXPECT_EQ(LightSet_SetPoint(0, 1, 1, 1, v, 0, 1), 0);
    EXPECT_EQ(LightSet_ParallelOff(0), 0);
    EXPECT_EQ(LightSet_SetLodBias(0, 1), 0);
    EXPECT_EQ(LightSet_GetLodBias(0), 0.0f);
    EXPECT_EQ(LightSet_Destroy(), 0);
    // A value no default would produce, so it shows that the output is left untouched.
    float r = 7;
    LightSet_GetAmbient(0, &r, nullptr, nullptr);
    EXPECT_EQ(r, 7);
    // No draw layers exist in this test, so both calls have to return before they look one up.
    LightSet_Apply(49, 0);
    LightSet_Reset();
}

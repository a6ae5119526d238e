// glare_test.cpp -- the glare's weights, its parameters set at once and animated, the inactive
// glare's refusals, the strength switch-off and a missing glare
#include <gtest/gtest.h>

#include "graphics/hyenv.h"
#include "render/effects/effects_testing.h"
#include "render/effects/glare.h"

namespace {

// Exercises the glare through its free functions and then inspects its public fields, pass states
// and layers. The fixture's rig supplies a glare that starts inactive, so tests that need it
// running set m_iActive themselves. Animation tests call Update by hand and count on each call
// advancing the clock by one frame. The last test skips the fixture and so meets no glare at all.
struct Glare : ::testing::Test {
    rendertest::EffectsRig rig{false, true};
};

} // namespace

TEST_F(Glare, StartValuesAndTheirWeights)
{
    float p[3];
    EXPECT_EQ(Glare_GetParams(p), 0); // created inactive
    EXPECT_EQ(p[0], 5.0f);
    EXPECT_EQ(p[1], 1.0f);
    EXPECT_EQ(p[2], 0.5f);
    // These add up to 0.5, half of the starting strength 1.
    const float expected[8] = {0.0891f, 0.0856f, 0.0790f, 0.0701f, 0.0597f, 0.0489f, 0.0385f, 0.0291f};
    CGlare* g = Glare_Get();
    const char* const names[] = {"GaussFactor[0]", "GaussFactor[1]", "GaussFactor[2]", "GaussFactor[3]",
                                 "GaussFactor[4]", "GaussFactor[5]", "GaussFactor[6]", "GaussFactor[7]"};
    for (int32_t k = 0; k < 8; ++k) {
        EXPECT_NEAR(g->m_fWeights[k], expected[k], 5e-5) << k;
        // Exact comparison works because the states hold the very values stored in the task.
        EXPECT_EQ(g->m_passes[1].Get(names[k]), g->m_fWeights[k]);
        EXPECT_EQ(g->m_passes[2].Get(names[k]), g->m_fWeights[k]);
    }
    EXPECT_EQ(g->m_passes[0].Get("SpecThreshold"), 0.5f);
    // Texel sizes against layer 49's 4:3 design size.
    EXPECT_FLOAT_EQ(g->m_passes[1].Get("WIDTH"), (1.0f / 512) / (4.0f / 3.0f));
    EXPECT_FLOAT_EQ(g->m_passes[2].Get("HEIGHT8"), 1.0f / 64);
    EXPECT_FLOAT_EQ(g->m_passes[3].Get("Width"), g->m_fWidth);
}

TEST_F(Glare, SetNowClampsSigmaIntoTheCallersVector)
{
    float p[3] = {0.01f, 0.8f, 0.3f};
    Glare_SetParamsNow(p);
    EXPECT_EQ(p[0], 0.05f);
    float out[3];
    Glare_GetParams(out);
    EXPECT_EQ(out[0], 0.05f);
    EXPECT_EQ(out[1], 0.8f);
    // The glare is inactive here, yet setting at once still reaches the pass state.
    EXPECT_EQ(Glare_Get()->m_passes[0].Get("SpecThreshold"), 0.3f);

    GlareParams record = {0.0f, 1.0f, 0.5f};
    Glare_SetParamsNow(&record);
    EXPECT_EQ(record.sigma, 0.05f);
}

TEST_F(Glare, ZeroStrengthZeroesTheWeightsAndSwitchesOff)
{
    CGlare* g = Glare_Get();
    g->m_iActive = 1;
    float p[3] = {5.0f, 0.0f, 0.5f};
    Glare_SetParamsNow(p);
    for (float w : g->m_fWeights) {
        EXPECT_EQ(w, 0.0f);
    }
    // Setting strength 0 alone does not switch the glare off; the following Update does.
    EXPECT_EQ(g->m_iActive, 1);
    g->Update();
    EXPECT_EQ(g->m_iActive, 0);
}

TEST_F(Glare, AnimationOnAnActiveGlare)
{
    CGlare* g = Glare_Get();
    const float target[3] = {15.0f, 1.0f, 0.5f};
    Glare_SetParams(target, 30.0f); // inactive: nothing
    EXPECT_EQ(Glare_IsAnimating(), 0);
    float p[3];
    Glare_GetParams(p);
    EXPECT_EQ(p[0], 5.0f);

    g->m_iActive = 1;
    Glare_SetParams(target, 30.0f);
    EXPECT_EQ(Glare_IsAnimating(), 1);
    g->Update();
    // One frame of (15 - 5) / 30 is 1/3.
    EXPECT_NEAR(g->m_fSigma, 5.0f + 1.0f / 3.0f, 1e-5);
    // Together with the call above this makes 30 updates, the full duration.
    for (int32_t i = 1; i < 30; ++i) {
        g->Update();
    }
    EXPECT_EQ(g->m_fSigma, 15.0f);
    EXPECT_EQ(Glare_IsAnimating(), 0);

    // Under one frame: at once.
    const float now[3] = {2.0f, 0.5f, 0.25f};
    // A duration below 1 takes the immediate path, so no Update is needed before reading back.
    Glare_SetParams(now, 0.5f);
    EXPECT_EQ(Glare_GetParams(p), 1);
    EXPECT_EQ(p[0], 2.0f);
    EXPECT_EQ(p[2], 0.25f);

    Glare_SetParams(target, 10.0f);
    g->Update();
    Glare_StopAnimation();
    g->Update();
    // From 2 towards 15 over 10 frames the step is 1.3, so one update gives 3.3. The update after
    // the stop must not move it.
    EXPECT_NEAR(g->m_fSigma, 3.3f, 1e-5);
}

TEST_F(Glare, DrawsOnlyWhileActive)
{
    CGlare* g = Glare_Get();
    g->Draw();
    for (int32_t layer = 54; layer <= 57; ++layer) {
        EXPECT_TRUE(DrawLayer_Get(layer)->m_prims.empty());
    }
    g->m_iActive = 1;
    g->Draw();
    for (int32_t layer = 54; layer <= 57; ++layer) {
        ASSERT_EQ(DrawLayer_Get(layer)->m_prims.size(), 1u) << layer;
    }
    EXPECT_EQ(DrawLayer_Get(57)->m_prims[0].drawMode, 4);
    // Checks the chaining: the second pass reads what the first one wrote.
    EXPECT_EQ(DrawLayer_Get(55)->m_prims[0].texture, DrawLayer_GetTexture(54));
    Glare_Off();
    // A null vector is allowed when only the active flag is wanted.
    EXPECT_EQ(Glare_GetParams(nullptr), 0);
}

TEST_F(Glare, SecondCreateKeepsTheGlare)
{
    CGlare* first = Glare_Get();
    // Creating again must leave the existing instance and its state in place.
    Glare_Create(&rig.root);
    EXPECT_EQ(Glare_Get(), first);
}

TEST(GlareMissing, EveryCallIsNeutral)
{
    ASSERT_EQ(Glare_Get(), nullptr);
    float p[3] = {0.01f, 1, 1};
    Glare_SetParamsNow(p);
    // The clamp lives in the task, so without one even a sigma below 0.05 comes back unchanged.
    EXPECT_EQ(p[0], 0.01f);
    EXPECT_EQ(Glare_GetParams(p), 0);
    EXPECT_EQ(Glare_IsAnimating(), 0);
    Glare_Rebuild();
    Glare_Off();
    Glare_StopAnimation();
}

// postfilter_test.cpp -- the post filter's mode and activity, the monochrome fade, blur weights,
// depth-of-field distances and strength, the passes it queues, and a missing filter
#include <gtest/gtest.h>

#include "graphics/hyenv.h"
#include "render/effects/effects_testing.h"
#include "render/effects/postfilter.h"

namespace {

// Checks the post filter through its calls, reading results from the uniform values stored in its
// program states and from the primitives queued on the draw layers, so no pixels are compared. The
// fixture's rig is rebuilt for each test, which therefore starts from the filter's defaults.
// Setters come first, Frames then moves a running fade on by updates, and Draw queues passes only
// for a started filter. The last test runs without the rig, and so without a filter.
struct PostFilter : ::testing::Test {
    rendertest::EffectsRig rig{true, false};
    // Gives the value stored in the state, not one read back from GL. A filter must exist, since
    // GetState answers null without one.
    static float Uniform(int32_t program, const char* name) { return PostFilter_GetState(program)->Get(name); }
    static void Frames(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i) {
            PostFilter_Get()->Update();
        }
    }
};

} // namespace

// A mode set while the filter is off is stored but not reported: GetMode gives -1 until Start,
// then 2.
TEST_F(PostFilter, ModeAnswersOnlyWhileActive)
{
    EXPECT_EQ(PostFilter_GetMode(), -1);
    PostFilter_SetMode(2);
    EXPECT_EQ(PostFilter_GetMode(), -1);
    PostFilter_Start();
    EXPECT_EQ(PostFilter_GetMode(), 2);
    PostFilter_Off();
    EXPECT_EQ(PostFilter_GetMode(), -1);
    PostFilter_Start();
    EXPECT_EQ(PostFilter_GetMode(), 2); // the mode outlives the pause
}

TEST_F(PostFilter, MonochromeFade)
{
    // Starting the fade also starts the filter in mode 0. From 0 to 1 over 60 updates, 30 of them
    // give 30 / 60 = 0.5.
    PostFilter_StartMonochrome(0.0f, 1.0f, 60);
    EXPECT_EQ(PostFilter_GetMode(), 0);
    EXPECT_FLOAT_EQ(Uniform(0, "Rate"), 0.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(Uniform(0, "Rate"), 0.5f);
    Frames(30);
    // Compared exactly: the last update has to land on the end value itself and drop the animating
    // flag with it.
    EXPECT_EQ(Uniform(0, "Rate"), 1.0f);
    EXPECT_EQ(PostFilter_Get()->m_iAnimating, 0);

    // A length of 0 puts the end value in place at once, without waiting for an update.
    PostFilter_StartMonochrome(1.0f, 0.25f, 0);
    EXPECT_EQ(Uniform(0, "Rate"), 0.25f);
    EXPECT_EQ(PostFilter_Get()->m_iAnimating, 0);

    // A mode change stops the fade where it is.
    PostFilter_StartMonochrome(0.0f, 1.0f, 10);
    Frames(4);
    PostFilter_SetMode(1);
    Frames(10);
    EXPECT_NEAR(Uniform(0, "Rate"), 0.4f, 1e-6);
}

TEST_F(PostFilter, BlurWeights)
{
    const struct {
        float sigma, rate;
        float expected[4];
    } rows[] = {
        // sigma 0.1 counts as 0.5: e^-0.5, e^-4.5, e^-12.5, e^-24.5 scaled to sum 0.5.
        {0.1f, 1.0f, {0.4910f, 0.0090f, 0.0000f, 0.0000f}},
        {0.5f, 1.0f, {0.4910f, 0.0090f, 0.0000f, 0.0000f}},
        {2.0f, 2.0f, {0.4042f, 0.3148f, 0.1909f, 0.0902f}},
        {3.0f, 0.0f, {0, 0, 0, 0}},
    };
    const char* const names[] = {"GaussFactor[0]", "GaussFactor[1]", "GaussFactor[2]", "GaussFactor[3]"};
    for (const auto& row : rows) {
        // Weight k is e^-((k + 0.5)^2 / (2 sigma^2)), scaled so that the four add up to rate / 2.
        // For sigma 2 the raw values 0.969, 0.755, 0.458 and 0.216 add up to 2.398, so with rate 2
        // the first becomes 0.969 / 2.398 = 0.404.
        const PostFilterBlur blur = {row.sigma, row.rate};
        PostFilter_SetBlur(&blur);
        float sum = 0;
        for (int32_t k = 0; k < 4; ++k) {
            EXPECT_NEAR(Uniform(4, names[k]), row.expected[k], 1e-4) << row.sigma << " " << k;
            EXPECT_EQ(Uniform(5, names[k]), Uniform(4, names[k]));
            sum += Uniform(4, names[k]);
        }
        EXPECT_NEAR(sum, 0.5f * row.rate, 1e-5);
    }
}

TEST_F(PostFilter, DepthOfFieldCorrectsTheDistances)
{
    // The corrected distances are written back into the caller's struct: d1 rises from 0.5 to the
    // near plane at 1, d2 = 0.2 lies before it and becomes d1 + 0.01, d3 stays at 3, and d4 = 2
    // lies before d3 and becomes 3.01.
    PostFilterDof dof = {2.0f, 0.5f, 0.2f, 3.0f, 2.0f};
    PostFilter_SetDepthOfField(&dof);
    EXPECT_FLOAT_EQ(dof.d1, 1.0f);
    EXPECT_FLOAT_EQ(dof.d2, 1.01f);
    EXPECT_FLOAT_EQ(dof.d3, 3.0f);
    EXPECT_FLOAT_EQ(dof.d4, 3.01f);
    // Layer 49 has no camera here: far 10000, near 1.
    const auto depth = [](float d) { return (-10000.0f / 9999.0f) / d + 10000.0f / 9999.0f; };
    EXPECT_FLOAT_EQ(Uniform(6, "FocusDepthMin"), depth(1.01f));
    EXPECT_FLOAT_EQ(Uniform(6, "FocusDepthMax"), depth(3.0f));
    // depth maps distance 1 to 0 and distance 10000 to 1. The near rate is thus about 1 / 0.0099 =
    // 101, the far one about 903.
    EXPECT_NEAR(Uniform(6, "BlurRateNear"), 1.0f / (depth(1.01f) - depth(1.0f)), 1.0f);
    EXPECT_NEAR(Uniform(6, "BlurRateFar"), 1.0f / (depth(3.01f) - depth(3.0f)), 200.0f);

    // Equal depths give the "no blur zone" rate.
    PostFilterDof flat = {1.0f, 2.0f, 2.0f, 5.0f, 5.0f};
    // Equal distances stay equal instead of being moved 0.01 apart, so the depth difference is 0
    // and 1e24 takes the place of the quotient.
    PostFilter_SetDepthOfField(&flat);
    EXPECT_EQ(Uniform(6, "BlurRateNear"), 1e24f);
    EXPECT_EQ(Uniform(6, "BlurRateFar"), 1e24f);
}

TEST_F(PostFilter, StrengthIsClampedAndCancelsTheFade)
{
    PostFilter_SetRate(0.5f);
    EXPECT_FLOAT_EQ(PostFilter_Get()->m_fStrengthTarget, 0.5f);
    PostFilter_SetStrength(1.5f);
    EXPECT_FLOAT_EQ(PostFilter_Get()->m_fStrength, 2.0f);
    // Setting the strength directly replaces the 0.5 target with -1, a value kept apart from real
    // targets because SetRate raises negative rates to 0.
    EXPECT_FLOAT_EQ(PostFilter_Get()->m_fStrengthTarget, -1.0f);
    PostFilter_SetRate(-3.0f);
    EXPECT_FLOAT_EQ(PostFilter_Get()->m_fStrengthTarget, 0.0f);
}

TEST_F(PostFilter, UniformsAreDefinedFromTheStart)
{
    EXPECT_EQ(Uniform(0, "Rate"), 1.0f);
    EXPECT_EQ(Uniform(3, "Divs"), 4.0f);
    EXPECT_EQ(Uniform(2, "ThresholdG"), 0.5f);
    EXPECT_FLOAT_EQ(Uniform(8, "Ofs"), 0.001f);
    // Bound against layer 49's size (the design size without a viewport).
    EXPECT_FLOAT_EQ(Uniform(4, "WIDTH"), 1.0f / 1024);
    EXPECT_FLOAT_EQ(Uniform(5, "HEIGHT8"), 4.0f / 768);
    EXPECT_FLOAT_EQ(Uniform(7, "Height"), 1.0f / 768);
}

TEST_F(PostFilter, PassesOfTheModes)
{
    const struct {
        int32_t mode;
        int32_t counts[3]; // primitives queued on layers 51, 52, 53
    } rows[] = {
        {0, {0, 0, 1}}, {3, {0, 0, 1}}, {4, {0, 1, 1}}, {5, {1, 1, 1}}, {7, {0, 0, 1}}, {8, {0, 0, 0}}, {-2, {0, 0, 0}},
    };
    for (const auto& row : rows) {
        for (int32_t layer : {51, 52, 53}) {
            // Emptied for each row, so that the counts come from one Draw alone.
            DrawLayer_Get(layer)->m_prims.clear();
        }
        PostFilter_SetMode(row.mode);
        PostFilter_Start();
        PostFilter_Get()->Draw();
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(int32_t(DrawLayer_Get(51 + i)->m_prims.size()), row.counts[i]) << row.mode << " " << 51 + i;
        }
        // Draw queues on other layers but has to leave layer 49 current, even for modes that queue
        // nothing.
        EXPECT_EQ(DrawLayer_GetCurrentIndex(), 49);
    }
    // Layer 53 reads layer 49's picture with the post effects' key.
    PostFilter_SetMode(0);
    // The last row queued nothing, so this Draw accounts for the single primitive on layer 53.
    PostFilter_Get()->Draw();
    ASSERT_EQ(DrawLayer_Get(53)->m_prims.size(), 1u);
    const HyPrimTrace& last = DrawLayer_Get(53)->m_prims.back();
    EXPECT_EQ(last.attr.m_priority, 0xFFFF);
    EXPECT_EQ(last.format, 21);
    EXPECT_EQ(last.texture, DrawLayer_GetTexture(49));
    PostFilter_Off();
    DrawLayer_Get(53)->m_prims.clear();
    PostFilter_Get()->Draw();
    EXPECT_TRUE(DrawLayer_Get(53)->m_prims.empty());
}

TEST(PostFilterMissing, EveryCallIsNeutral)
{
    ASSERT_EQ(PostFilter_Get(), nullptr);
    PostFilter_Rebuild();
    PostFilter_Start();
    PostFilter_SetMode(3);
    EXPECT_EQ(PostFilter_GetMode(), -1);
    PostFilterDof dof = {1, 0.5f, 0.2f, 3, 2};
    PostFilter_SetDepthOfField(&dof);
    // With no filter the struct is left as passed: d1 keeps 0.5, where a live filter would raise
    // it to 1.
    EXPECT_EQ(dof.d1, 0.5f);
    EXPECT_EQ(PostFilter_GetState(4), nullptr);
}

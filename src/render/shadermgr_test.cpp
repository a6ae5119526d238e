// shadermgr_test.cpp -- the standard variants' pre-building: 9 per step, 21 steps, progress
#include <gtest/gtest.h>

#include "render/render.h"

TEST(ShaderMgr, BuildsTheVariantsInTwentyOneSteps)
{
    ShaderMgr_InitStdShader();
    ShaderBuildProgress p = {1, 1.0f};
    ShaderMgr_GetBuildProgress(&p);
    EXPECT_EQ(p.done, 0);
    EXPECT_EQ(p.ratio, 0.0f);
    int32_t steps = 0;
    int32_t r = 0;
    while (r == 0 && steps < 100) {
        r = ShaderMgr_BuildStep();
        ++steps;
        ShaderMgr_GetBuildProgress(&p);
        EXPECT_NEAR(p.ratio, float(steps * 9 < 183 ? steps * 9 : 183) / 183.0f, 1e-6f) << steps;
    }
    EXPECT_EQ(steps, 21);
    EXPECT_EQ(p.done, 1);
    EXPECT_EQ(p.ratio, 1.0f);
    EXPECT_EQ(ShaderMgr_BuildStep(), 1); // a 22nd step returns at once
    ShaderMgr_FreeStdShader();
}

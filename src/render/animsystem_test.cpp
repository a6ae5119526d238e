// animsystem_test.cpp -- the animation runtime's start and stop by the rendering start-up
#include <gtest/gtest.h>

#include "anim/core/layerroot.h"
#include "anim/core/module.h"
#include "render/render.h"

TEST(AnimSystemTest, StartsAndStopsTheRuntimeWithItsRegistries)
{
    AnimSystem_Init();
    ASSERT_TRUE(Anim_IsStarted());
    EXPECT_NE(Anim_GetCurrentRoot(), nullptr);
    ASSERT_NE(Anim_GetHandlerRegistry(), nullptr);
    ASSERT_NE(Anim_GetNodeRegistry(), nullptr);
    EXPECT_EQ(Anim_GetNodeRegistry()->m_pDrawQueue, nullptr); // no draw list to queue into yet
    ASSERT_NE(Anim_GetModuleRegistry(), nullptr);
    EXPECT_EQ(Anim_GetModuleRegistry()->Find(607), AnimBgColour_Create);
    AnimSystem_Init(); // once
    AnimSystem_Final();
    EXPECT_FALSE(Anim_IsStarted());
    EXPECT_EQ(Anim_GetModuleRegistry(), nullptr);
    EXPECT_EQ(Anim_GetHandlerRegistry(), nullptr);
    AnimSystem_Final(); // nothing left to stop
    AnimSystem_Init();  // and again from the start
    EXPECT_TRUE(Anim_IsStarted());
    AnimSystem_Final();
}

// animsystem_test.cpp -- the animation runtime's start and stop by the rendering start-up
#include <gtest/gtest.h>

#include "anim/core/layerroot.h"
#include "anim/core/module.h"
#include "anim/modules/animmodules.h"
#include "anim/scene/animatorfamily.h"
#include "render/render.h"

// Takes the animation runtime through start, a repeated start, stop, a repeated stop and a new
// start. While it runs, the registries must exist and the module registry must return the creation
// function listed for each type in both factory tables. A single stop ends the runtime even after
// two starts, so starts are not counted.
TEST(AnimSystemTest, StartsAndStopsTheRuntimeWithItsRegistries)
{
    AnimSystem_Init();
    ASSERT_TRUE(Anim_IsStarted());
    EXPECT_NE(Anim_GetCurrentRoot(), nullptr);
    ASSERT_NE(Anim_GetHandlerRegistry(), nullptr);
    ASSERT_NE(Anim_GetNodeRegistry(), nullptr);
    EXPECT_NE(Anim_GetNodeRegistry()->m_pDrawQueue, nullptr); // the 4096-item draw list
    ASSERT_NE(Anim_GetModuleRegistry(), nullptr);
    // This pointer serves only up to the stop; afterwards the registry is asked for anew and must
    // be null.
    CAnimModuleRegistry* modules = Anim_GetModuleRegistry();
    EXPECT_EQ(modules->Find(607), AnimBgColour_Create);
    EXPECT_EQ(modules->Find(373), AnimNodeLight_Create);
    EXPECT_EQ(modules->Find(650), AnimSpeedInput_Create);
    uint32_t count = 0;
    const AnimModuleFactory* animators = AnimAnimators_GetFactories(&count);
    for (uint32_t i = 0; i < count; ++i) {
        EXPECT_EQ(modules->Find(animators[i].type()), animators[i].create) << animators[i].type();
    }
    // The start has already registered this table, so offering it again must return 0.
    EXPECT_EQ(Anim_RegisterModules(modules, animators, count), 0); // a second registration is refused
    const AnimModuleFactory* values = AnimModules_GetFactories(&count);
    for (uint32_t i = 0; i < count; ++i) {
        EXPECT_EQ(modules->Find(values[i].type()), values[i].create) << values[i].type();
    }
    // A sample of types that must have some creation function, whichever it is.
    for (uint32_t type : {20u, 31u, 40u, 50u, 200u, 207u, 374u, 401u, 450u, 452u, 550u, 602u, 612u, 700u, 712u}) {
        EXPECT_NE(modules->Find(type), nullptr) << type;
    }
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

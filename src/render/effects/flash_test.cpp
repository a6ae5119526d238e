// flash_test.cpp -- the screen flash's task: made once under its parent, gone with it
#include <gtest/gtest.h>

#include <memory>

#include "framework/task/pntask.h"
#include "render/effects/flash.h"

// Follows the flash task through its life: created once under a parent, unchanged by a second
// request, and gone after the parent is killed and the sweep has run. Creation must then work
// again under a new parent.
TEST(FlashTest, OneTaskUnderTheParentUntilItsKill)
{
    auto tasks = std::make_unique<PnTaskSystem>();
    auto* parent = new PnTask(tasks.get());
    Flash_Create(parent);
    CFlash* flash = Flash_Get();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->GetParent(), parent);
    Flash_Create(parent);
    EXPECT_EQ(Flash_Get(), flash) << "a second call keeps the first";
    parent->Kill();
    tasks->SweepKilled();
    EXPECT_EQ(Flash_Get(), nullptr);
    Flash_Create(new PnTask(tasks.get()));
    EXPECT_NE(Flash_Get(), nullptr) << "made again under the next controller";
}

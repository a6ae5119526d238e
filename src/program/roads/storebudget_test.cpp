// storebudget_test.cpp -- a store step's frame budget, judged on frame counts given as data (no
// store runs): the step fails once its frames since it began pass its budget, not before, and never
// while the store keeps no frame count.
#include <gtest/gtest.h>

#include <cstdint>

#include "program/roads/roadtouchkit_testing.h"

namespace {

TEST(StoreBudget, AStepFailsOnceItsFramesPassItsBudgetAndNeverWithoutACount)
{
    const struct {
        int64_t budget, from, now;
        const char* fails; // what the failure adds; "" the step goes on
    } cases[] = {
        {3600, 1200, 1200, ""},
        {3600, 1200, 4800, ""}, // the budget's last frame
        {3600, 1200, 4801, " within 3600 frames (3601 ran)"},
        {3600, 0, 90000, " within 3600 frames (90000 ran)"},
        {3600, -1, 90000, ""}, // no count when the step began (before the barrier's first go)
        {3600, 1200, -1, ""},  // none now (cabinets that run free)
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roadkit::OverBudget(c.budget, c.from, c.now), c.fails)
            << c.budget << " frames from " << c.from << " to " << c.now;
    }
}

} // namespace

// invariant_test.cpp -- a broken invariant names its place and stops a development build
#include "host/log/invariant.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const int kCheckLine = __LINE__ + 3;
int Checked(int slot, int slots)
{
    WZ_INVARIANT(slot >= 0 && slot < slots, "slot past the table");
    return slot;
}

TEST(InvariantDeathTest, ABrokenInvariantLogsFileLineAndConditionThenAborts)
{
#ifdef WZ_CABINET
    GTEST_SKIP() << "a cabinet build logs a broken invariant and carries on";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EQ(Checked(2, 3), 2);
    const std::string place = "invariant_test\\.cpp:" + std::to_string(kCheckLine);
    EXPECT_DEATH(Checked(3, 3), "INVARIANT .*" + place + ": slot >= 0 && slot < slots -- slot past the table");
}

} // namespace

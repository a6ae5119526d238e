// depthtable_test.cpp -- bands per index, growth per take, clearing, no table, indexes outside
#include <gtest/gtest.h>

#include "render/layers/depthtable.h"

// Checks the depth table directly and then through its global functions, comparing takes within a
// tenth of the 0.0001 step so that neighbouring takes stay distinct.
TEST(DepthTable, TakesGrowInTheIndexBand)
{
    CDepthTable t;
    // 5 x 0.01 - 2.01 + 0.0001 = -1.9599; each further take adds 0.0001.
    EXPECT_NEAR(t.Take(5), -1.9599f, 1e-5f);
    EXPECT_NEAR(t.Take(5), -1.9598f, 1e-5f);
    EXPECT_NEAR(t.Take(5), -1.9597f, 1e-5f);
    EXPECT_NEAR(t.Take(0), -2.0099f, 1e-5f);
    EXPECT_NEAR(t.Take(0), -2.0098f, 1e-5f);
    EXPECT_NEAR(t.Take(99), -1.0199f, 1e-5f);
    t.Clear();
    EXPECT_NEAR(t.Take(5), -1.9599f, 1e-5f);
    EXPECT_NEAR(t.Take(0), -2.0099f, 1e-5f);
}

TEST(DepthTable, IndexesOutsideTheTableChangeNothing)
{
    CDepthTable t;
    // 100 is the first index past the end.
    for (int32_t index : {-1, 100, 1000}) {
        EXPECT_FLOAT_EQ(t.Take(index), -1.01f) << index;
    }
    for (int32_t i = 0; i < DEPTHTABLE_SIZE; ++i) {
        EXPECT_EQ(t.Entry(i), 0.0f) << i;
    }
}

TEST(DepthTable, GlobalTable)
{
    // The global table outlives a test, so one left over must go first; without one this does
    // nothing.
    DepthTable_Destroy();
    EXPECT_FLOAT_EQ(DepthTable_Take(5), -1.01f); // no table
    DepthTable_Create();
    EXPECT_NEAR(DepthTable_Take(5), -1.9599f, 1e-5f);
    EXPECT_NEAR(DepthTable_Take(5), -1.9598f, 1e-5f);
    DepthTable_Clear();
    EXPECT_NEAR(DepthTable_Take(5), -1.9599f, 1e-5f);
    DepthTable_Destroy();
    EXPECT_FLOAT_EQ(DepthTable_Take(5), -1.01f);
}

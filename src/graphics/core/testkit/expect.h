// expect.h -- value checks the graphics core tests share
#pragma once

#include <gtest/gtest.h>

#include "graphics/core/jbmatrix.h"

namespace jbtest {

// Every element of a within eps of b's, naming the first that is not.
inline void ExpectMatrixNear(const jbMatrix& a, const jbMatrix& b, float eps)
{
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(a.m[i], b.m[i], eps) << "element " << i;
    }
}

} // namespace jbtest

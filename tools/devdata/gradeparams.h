// gradeparams.h -- the development parameters' grade table ("GradeCheckParam_Tbl", wzdevparams):
// the four-player places' weights, the grades' thresholds and the classes', so that the grade
// panel grades what the development cards hold
//
// Rows: 0 the weight of a first, second, third, fourth place; 1 the four-player grade thresholds
// (SS, S, A, B: at or above each, else C) of the weighted places; 2 the two-player thresholds of
// wins - losses; 3 points per history code 3, 2, 1, 0; 4 the point class thresholds; 5 the final
// class thresholds of finals - others.
#pragma once

#include <cstdint>

namespace wzdev {

constexpr int32_t kDevGradeCheck[6][4] = {
    {3, 2, 1, 0}, {40, 25, 10, 3}, {20, 15, 5, -5}, {1, 0, 0, 0}, {40, 25, 10, 3}, {20, 15, 5, -5},
};

} // namespace wzdev

// proborderparams.h -- the development parameters' B-pro border percentages (row 0, columns 0-3 of
// "BProBonusKeisu_Tbl", wzdevparams): the top-N-percent borders a B pro's panels aim at, so that a
// border of the development store's week (prorankingdata.h) is one of them
//
// The other columns and row 1 keep the writer's fillers, so the bonus rate a standing earns stays
// as it was (the rate's walk meets column 9 first).
#pragma once

#include <cstdint>

namespace wzdev {

constexpr int32_t kDevBProBorderPercents[4] = {50, 30, 20, 10};

} // namespace wzdev

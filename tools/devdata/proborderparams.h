// proborderparams.h -- the development parameters' border percentages of the two lowest pro classes
// (row 0, columns 0-3 of "CProBonusKeisu_Tbl" and "BProBonusKeisu_Tbl", wzdevparams): the
// top-N-percent borders a C or B pro's panels aim at, so that a border of the development store's
// weeks (prorankingdata.h) is one of them
//
// The other columns and row 1 keep the writer's fillers, so the bonus rate a standing earns stays
// as it was (the rate's walk meets column 9 first).
#pragma once

#include <cstdint>

namespace wzdev {

constexpr int32_t kDevProBorderPercents[4] = {50, 30, 20, 10};

} // namespace wzdev

// shoptargetparams.h -- the development parameters' score target of the store fight's VSes
// ("TargetScoreShop_Tbl", wzdevparams)
//
// A VS is two questions of 10 points, so the target of 20 puts a side that answered the first one
// right at reach (one question to go), and neither side reaches it before the last question: the
// questions end every VS as before. The road's match against the CPU reads the reach off its score
// graph after its right answer.
#pragma once

#include <cstdint>

namespace wzdev {

constexpr int32_t kDevShopTargetScore = 20;

} // namespace wzdev

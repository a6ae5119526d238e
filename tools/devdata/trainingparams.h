// trainingparams.h -- the development parameters' pair training gain ("W_BonusAisyoPtOther_Tbl"
// column 0, wzdevparams): a right pair answer's base points. The writer's fillers stand in the
// rest: a full gauge of 215 points ("W_AisyoUpNeed_Tbl") and a multiplier of 25.3 for every pair
// count below 246 ("W_AisyoPtKeisu_Tbl" step 0: 246, 253), so a right answer gains 3 x 253 / 10
// = 75 points: the gauge stands at 348 and 697 per mille after the first two, and the third fills
// it (the pair level-up), 10 points over (46 per mille once the level-up has run). (The fillers'
// base of 184 gained 21 full gauges at a time.)
#pragma once

#include <cstdint>

namespace wzdev {

constexpr int32_t kDevPairTrainingBase = 3, kDevPairTrainingPoints = 75;
// The gauge's target after the first and the second right pair answer of a new pair, per mille.
constexpr int32_t kDevPairTrainingGauge[2] = {348, 697};
constexpr int32_t kDevPairTrainingAfterLevelUp = 46;

} // namespace wzdev

// doublesparams.h -- the development parameters' doubles rounds ("W_QuizTypeRatio1_Tbl" to 3,
// wzdevparams, a row by the match's doubles level): the standard buzzer quiz in the first two
// rounds, two words a pair answers in the last, at every level; at one level the first round is
// the doubles association quiz instead (the doubles association road's card comes at that level)
#pragma once

#include <cstdint>

namespace wzdev {

// Quiz kinds of the doubles tables (32 up).
constexpr int32_t kDevDoublesBuzzerKind = 38, kDevDoublesWordsKind = 35, kDevDoublesAssocKind = 40;
// The doubles level whose first round is the association quiz. A card that has played no doubles
// game comes as a new pair at the level of its league byte's group (league 0 at level 0, leagues
// 1-3 at 1, ...): the doubles road's card and the store's doubles cards are of league 0; the
// association road's card is of kDevDoublesAssocLeague.
constexpr int32_t kDevDoublesAssocLevel = 1;
constexpr uint8_t kDevDoublesAssocLeague = 1;
static_assert((kDevDoublesAssocLeague + 2) / 3 == kDevDoublesAssocLevel, "the road card's league is of that level");

} // namespace wzdev

// shopcpuparams.h -- the development parameters' quiz kinds of the store fight against the CPU
// ("QuizTypeRatioShopCpu1_Tbl" to 3, wzdevparams, a row by the card's CPU level): the buzzer quiz
// in every VS but the second VS of two levels: the closest-number race at one (the chicken-race
// road's card comes at that level), the association quiz at the next (the association road's)
#pragma once

#include <cstdint>

namespace wzdev {

// Quiz kinds of the one-against-one tables.
constexpr int32_t kDevBuzzerKind = 0, kDevAssocKind = 7, kDevChikinKind = 9;
// The CPU level whose store fight's second VS is the closest-number race. No other road's card
// reaches it (a card's level rises by one a store fight won against the CPU), and its CPU plays as
// the level-0 one: the sample's CPU rows repeat every twelve (tools/quizpack/cpuparamwriter.h).
constexpr int32_t kDevChikinCpuLevel = 12;
// The CPU level whose store fight's second VS is the association quiz (its CPU plays as the level-1
// one).
constexpr int32_t kDevAssocCpuLevel = 13;

} // namespace wzdev

// roundresultdata.h -- the development data of the round results between the rounds of a
// four-player match: the bank "round_result" (the result layout's sixteen parts, the point icon,
// the round-point explanations), the doubles win caption of "quiz_common" and the survival
// battle's life icon
//
//   wzbank::Drive d; wzdev::AddRoundResultBanks(&d);
#pragma once

#include "tools/databank/bankwriter.h"

namespace wzdev {

// The anchor part's root: its elements 1-4 are the display positions' columns, 5-8 the rank
// badges' places, 14-16 the doubles pairs' places (a grid, QuizPlaceX / QuizPlaceY from here).
constexpr float kRoundResultAnchorX = 512.0f, kRoundResultAnchorY = 400.0f;

void AddRoundResultBanks(wzbank::Drive* drive);

} // namespace wzdev

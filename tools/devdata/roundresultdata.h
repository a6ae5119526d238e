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
// The round winner's board (its root) and its caption above it, each in a cell of its own; the
// winner's name is written in the middle of the board (element 47 at that screen place).
constexpr float kRoundWinnerBaseX = 512.0f, kRoundWinnerBaseY = 380.0f, kRoundWinnerBaseW = 480.0f,
                kRoundWinnerBaseH = 120.0f;
constexpr float kRoundWinnerX = 512.0f, kRoundWinnerY = 300.0f, kRoundWinnerW = 320.0f, kRoundWinnerH = 64.0f;
constexpr int32_t kRoundWinnerBaseCell = 6, kRoundWinnerCell = 7;
constexpr float kRoundWinnerNameX = 512.0f, kRoundWinnerNameY = 390.0f;
// The rank badge (on the anchor's elements 5-8) and the point base, each in a cell of its own; the
// doubles win caption of "quiz_common" (its root).
constexpr float kRoundRankW = 64.0f, kRoundRankH = 32.0f;
constexpr int32_t kRoundRankCell = 4, kRoundPointBaseCell = 5;
constexpr float kRoundDoublesWinX = 512.0f, kRoundDoublesWinY = 250.0f, kRoundDoublesWinW = 400.0f,
                kRoundDoublesWinH = 64.0f;
constexpr int32_t kRoundDoublesWinCell = 14;

void AddRoundResultBanks(wzbank::Drive* drive);

} // namespace wzdev

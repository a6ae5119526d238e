// fourstartdata.h -- the development data of the four-player match composition's parts: the bank
// "fourstart_intro" (the round menu's frame and names, the special players' marks, the matching and
// map scenes) and the
// special-match notice's "v2_sm_notice"
//
//   wzbank::Drive d; wzdev::AddFourStartBanks(&d);
#pragma once

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizscreendata.h"

namespace wzdev {

// The round menu's frame: its root, and its elements 25, 29 and 34 (the rounds' lines) at screen
// places inside it, one below the other (the menu draws each round's name there, its description
// above it).
constexpr float kRoundMenuX = 512.0f, kRoundMenuY = 200.0f;
constexpr float kRoundMenuLineY[3] = {165.0f, 245.0f, 325.0f};
constexpr float kRoundMenuNameW = 240.0f, kRoundMenuNameH = 48.0f;
constexpr int32_t kRoundMenuFrameCell = 1, kRoundMenuNameCell = 2;
// The composition's title (its root) and the opponents' target marks (the screen's own places).
constexpr float kMatchCompTitleX = 512.0f, kMatchCompTitleY = 90.0f, kMatchCompTitleW = 480.0f,
                kMatchCompTitleH = 72.0f;
constexpr int32_t kMatchCompTitleCell = 3, kMatchCompTargetCell = 9;
constexpr float kMatchCompTargetSide = 48.0f;
// The advance-rate header (its root) and its panels at its elements 6-9 (the places' grid, relative
// to the header's root), each part in a cell of its own.
constexpr float kMatchCompRateX = 512.0f, kMatchCompRateY = 300.0f, kMatchCompRateW = 600.0f,
                kMatchCompRateH = 48.0f;
constexpr float kMatchCompPanelX[4] = {QuizPlaceX(6), QuizPlaceX(7), QuizPlaceX(8), QuizPlaceX(9)};
constexpr float kMatchCompPanelY[4] = {QuizPlaceY(6), QuizPlaceY(7), QuizPlaceY(8), QuizPlaceY(9)};
constexpr float kMatchCompPanelW = 120.0f, kMatchCompPanelH = 40.0f;
constexpr int32_t kMatchCompRateCell = 6, kMatchCompPanelCell = 7;

void AddFourStartBanks(wzbank::Drive* drive, const QuizBankOptions& options = {});

} // namespace wzdev

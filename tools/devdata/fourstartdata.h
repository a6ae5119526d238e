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

void AddFourStartBanks(wzbank::Drive* drive, const QuizBankOptions& options = {});

} // namespace wzdev

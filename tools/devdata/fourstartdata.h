// fourstartdata.h -- the development data of the four-player match composition's parts: the bank
// "fourstart_intro" (the round menu's frame and names, the special players' marks) and the
// special-match notice's "v2_sm_notice"
//
//   wzbank::Drive d; wzdev::AddFourStartBanks(&d);
#pragma once

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizscreendata.h"

namespace wzdev {

// The round menu's frame: its root, and its elements 25, 29 and 34 (the rounds' lines) on the
// places grid (QuizPlaceX / QuizPlaceY) around it.
constexpr float kRoundMenuX = 512.0f, kRoundMenuY = 200.0f;

void AddFourStartBanks(wzbank::Drive* drive, const QuizBankOptions& options = {});

} // namespace wzdev

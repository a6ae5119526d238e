// flowdata.h -- the development data of the screens that lead into a match: the tutorial's plates
// ("tutorial"), its windows ("v2_tutorial", "v2_tutorial_doubles"), the waiting screen
// ("v2_waiting"), the genre selects ("v2_genreselect", "v2_store_genreselect", "genredialogue")
// and the in-store four-player wait ("storefight")
//
//   wzbank::Drive d; wzdev::AddFlowBanks(&d);                           // the development data
//   wzdev::QuizBankOptions o; o.lengths["Wzv2_Tutorial_Window"][0] = 4;
//   wzdev::AddFlowBanks(&d, o);                                         // a test's lengths
//
// Sprites are the common quiz screen's shapes (quizscreendata.h); the sprites whose elements place
// others (the genre boards' buttons, holders and bases) carry the panel's grid of place elements.
#pragma once

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizscreendata.h"

namespace wzdev {

void AddFlowBanks(wzbank::Drive* drive, const QuizBankOptions& options = {});

// The store fight's confirmation ("storefight"): its NO button, of this cell, where the touch
// rectangle "no" of "storefight/storefight2" stands (storefightdata.cpp).
constexpr int32_t kStoreFightNoCell = 11;
constexpr float kStoreFightNoX = 612.0f, kStoreFightNoY = 460.0f, kStoreFightNoW = 160.0f, kStoreFightNoH = 56.0f;

} // namespace wzdev

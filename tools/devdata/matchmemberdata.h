// matchmemberdata.h -- the development data of the matched-members screen: its parts ("matchmember":
// the plates' places, the class, the points base with its class digit and sixteen point digits, the
// league information, background and flash; "protest": the exam window, marker and numbers;
// "mobile_mission": the mission title, window, Yes button and plate marks) and its two models'
// scenes (the map camera's layers 30-34, the trophy camera's 10-15, 20, 40-45 and their second set)
//
//   wzbank::Drive d; wzdev::AddMatchMemberBanks(&d);                      // with "nameplate_a"
//
// Sprites are the common quiz screen's shapes (quizscreendata.h); the parts whose elements carry
// others (the points base, the plates' places, the windows) carry the panel's grid of place elements.
#pragma once

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizstagedata.h"

namespace wzdev {

void AddMatchMemberBanks(wzbank::Drive* drive, const QuizStageOptions& options = {});

} // namespace wzdev

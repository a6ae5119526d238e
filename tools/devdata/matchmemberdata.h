// matchmemberdata.h -- the development data of the matched-members screen: its parts ("matchmember":
// the plates' places, the class, the points base with its class digit and sixteen point digits, the
// league information, background and flash; "protest": the exam window, marker and numbers;
// "mobile_mission": the mission title, window, Yes button and plate marks) and its two models'
// scenes (the map camera's layers 30-34, the trophy camera's 10-15, 20, 40-45 and their second set)
//
//   wzbank::Drive d; wzdev::AddMatchMemberBanks(&d);                      // with "nameplate_a"
//
// Sprites are the common quiz screen's shapes (quizscreendata.h); the parts whose elements carry
// others (the points base, the plates' places, the windows) carry the panel's grid of place elements,
// those the screen reads at the screen places below.
#pragma once

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizstagedata.h"
#include "tools/quizpack/quizpackwriter.h"

namespace wzdev {

// Where the parts stand (screen places: the elements of their bases that carry them): the four
// members' plates down the left (the plate-position part's element p; its element 0 is its root),
// the class digit and the four places' points (their ones; the higher digits go left of them) on
// the points base, the exam's got numbers in a row on its window (and the marker on the licence's
// one) with its two target numbers above them.
constexpr float kMatchMemberPlateX = 200.0f;
constexpr float MatchMemberPlateY(int32_t p) { return 220.0f + 110.0f * float(p); }
constexpr float kMatchMemberClassDigitX = 620.0f, kMatchMemberClassDigitY = 560.0f;
constexpr float kMatchMemberPointsX = 920.0f;
constexpr float MatchMemberPointsY(int32_t place) { return 490.0f + 50.0f * float(place); }
constexpr float MatchMemberGotX(int32_t i) { return 640.0f + 60.0f * float(i); }
constexpr float kMatchMemberGotY = 600.0f;
constexpr float MatchMemberTargetX(int32_t i) { return 700.0f + 120.0f * float(i); }
constexpr float kMatchMemberTargetY = 500.0f;

// The explanation's and the mission's window (600 x 300 over the middle) with its Yes button (its
// element 47), which says its word; "matching/matchmember" "yes" 0 over the button.
constexpr float kMatchMemberYesX = 512.0f, kMatchMemberYesY = 480.0f, kMatchMemberYesW = 160.0f,
                kMatchMemberYesH = 60.0f;
constexpr char kMatchMemberYesWords[] = "はい";
constexpr uint32_t kMatchMemberYesGround = 0xFF205030u;

void AddMatchMemberBanks(wzbank::Drive* drive, const QuizStageOptions& options = {});
QuizPack::TouchGroup MatchMemberTouchGroup();

} // namespace wzdev

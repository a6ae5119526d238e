// ruleboardsdata.h -- the banks of the two-player rule boards: "quiz_inflation2" (the ordering
// quiz's column, cards, gap buttons, tags, marks and bonus), "quiz_wormeaten" (the hidden-panel
// board, its panels, buttons, digits and effects), "quiz_pair_panel" (the doubles hidden-panel
// board, frame, buttons and banners), "training_doubles" (the doubles answer boards: layouts,
// buttons, frames, covers, blanks, the partner sign; layout row 125) and "quiz_pair_visual" (the
// hidden-word board, its panels, the lock-outs and the input's cover; rows 128 and 129) with the
// buzzer displays of "quiz_v2_hayaoshi" (row 55) and the confidence marks of "quiz_commonV2" (row 59)
//
//   wzbank::Drive d; wzdev::AddRuleBoardBanks(&d);              // the development data
//   wzdev::RuleBoardOptions o; o.without.insert("Wzv3_DQO_Pos"); // a test's banks
//
// Each animation is one layout whose elements stand where the table puts them, in every clip (an
// element of a sprite placed by its matrix holds an offset from it). One element shows a cell of
// the sheet; the others only mark places. Digit clips write a digit into an element's first user
// value: a fixed one per clip (the hidden-panel points: clip d + 2 shows d) or the frame (the
// ordering bonus: clip 3 the ones, clip 4 the tens).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "tools/databank/bankwriter.h"

namespace wzdev {

struct RuleBoardOptions {
    int32_t length = 20; // frames of every clip unless set below
    // Per animation (its name after "PXA/"): frames of a clip.
    std::map<std::string, std::map<int32_t, int32_t>> lengths;
    // Animations left out of their bank.
    std::set<std::string> without;
};

// Where the boards' layouts put their places (screen pixels), for the tests.
// Ordering quiz: the column's anchor (element 0 of "Quiz_JunbanInfla_Pos") and the bonus anchors.
constexpr float kInflationAnchorX = 600.0f, kInflationAnchorY = 420.0f;
// Doubles training board ("Wzv3_DQO_Pos"): the halves' columns and the items' rows.
constexpr float kPairHalfX[2] = {300.0f, 724.0f};
constexpr float kPairRows3[3] = {330.0f, 410.0f, 490.0f};
constexpr float kPairRows2[2] = {360.0f, 460.0f};
constexpr float kPairPartnerY3 = 580.0f, kPairPartnerY2 = 560.0f;
// The training frame's mark places (its elements 5 and 9).
constexpr float kPairMarkY = 240.0f;
// Word board ("Wzv3_Quiz_DoublesWin_Pos"): element 0 the centre, 1-6 the buttons, 7 and 8 the
// partner sign; the rows of the buttons.
constexpr float kWordCentreX = 512.0f, kWordCentreY = 300.0f;
constexpr float kWordRows[3] = {300.0f, 380.0f, 460.0f};
constexpr float kWordPartnerY = 560.0f;
// The word frame's mark places (its elements 0 and 5).
constexpr float kWordMarkY = 250.0f;
// The item buttons' text anchor (element 19), relative to the button.
constexpr float kButtonTextY = -2.0f;

// Doubles hidden-panel board ("quiz_pair_panel"): the text layout's origin (the null layout's
// element 0), the picture's centre (the timer base's element 11), the prompt (its element 5) and
// the answer and pass buttons' centres (element 0 of each).
constexpr float kWormTextX = 272.0f, kWormTextY = 200.0f;
constexpr float kWormPictureX = 512.0f, kWormPictureY = 300.0f;
constexpr float kWormPromptX = 512.0f, kWormPromptY = 120.0f;
constexpr float kWormAnswerX = 360.0f, kWormPassX = 660.0f, kWormButtonY = 620.0f;

void AddRuleBoardBanks(wzbank::Drive* drive, const RuleBoardOptions& options = {});

} // namespace wzdev

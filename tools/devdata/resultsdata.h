// resultsdata.h -- the development data of the versus, league and play-off screens
// (src/screens/results): the versus intro's banks "vs1"-"vs7", "titleplate_b", "titleplate_c",
// "v2_titlematch" and "v2_infobar" with their scenes ("VS_2P_2d", "VS_2P_3d", "VS_2d_taikai") and
// the connecting sprite; the championship's "final" (scene "wz_ev_finals" and its panels); the
// league details' "match" and "v2_leaguedetails"; the play-off's "quizselect"
//
//   wzbank::Drive d; wzdev::AddResultsBanks(&d);                // the development data, a test's
//   wzdev::QuizStageOptions o; o.without.insert("VS_2P_2d");     // a scene left out
#pragma once

#include <vector>

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizstagedata.h"
#include "tools/quizpack/quizpackwriter.h"

namespace wzdev {

// The 2D versus scene's opening layer (7, shown from the intro's set-up to its end) shows
// kVsIntroMarkWords between the two name plates, white on its own ground, so that the intro's
// page says what it is from its first frame on (the scene's words are ours). It sees through the
// 2D layer's flat camera: kVsIntroMarkPixelsPerUnit, the origin at the window's middle, y up.
constexpr char kVsIntroMarkWords[] = "VS";
constexpr uint32_t kVsIntroMarkGround = 0xFF502020u;
static_assert(CaptionGroundReads(kVsIntroMarkGround));
constexpr int32_t kVsIntroMarkLayer = 7;
constexpr float kVsIntroMarkX = 512.0f, kVsIntroMarkY = 156.0f, kVsIntroMarkW = 160.0f, kVsIntroMarkH = 56.0f,
                kVsIntroMarkScale = 1.5f, kVsIntroMarkPixelsPerUnit = 5.0f;

// The play-off's quiz type select: the base's centre (its anchors 4-9 hold the five buttons and
// the decide button) and the buttons' side; where button i (5: decide) stands.
constexpr float kQuizSelectX = 512.0f, kQuizSelectY = 560.0f, kQuizSelectButton = 56.0f;
float QuizSelectButtonX(int32_t i);
float QuizSelectButtonY(int32_t i);
// The select's cells: its title (384 x 64 at (512, 120)), the cover over the board of a choice
// made elsewhere (480 x 240 at (512, 420)), a quiz type button, the decide button and the
// count-down (160 x 48 at (512, 250)).
constexpr int32_t kQuizSelectTitleCell = 6, kQuizSelectCoverCell = 9, kQuizSelectButtonCell = 10,
                  kQuizSelectDecideCell = 11, kQuizSelectTimerCell = 12;
constexpr float kQuizSelectTimerY = 250.0f;
// The league screen's table (bank "match": 800 x 480 over the window's middle, cell 7): where its
// anchor item ("League_Table_Pos") puts row j's name, the column names (the column of entrant row
// j), the cell of row j and column c, row j's win/loss/draw figures and score difference. A cell's
// result icon ("League_Table_Result", 32 x 32) is of cell 10, its score digits 14 x 16 beside it.
constexpr float kLeagueNameX = 220.0f, kLeagueHeaderY = 196.0f, kLeagueFiguresX = 800.0f, kLeagueDiffX = 864.0f;
constexpr float LeagueCellX(int32_t c) { return 372.0f + 112.0f * float(c); }
constexpr float LeagueRowY(int32_t j) { return 264.0f + 100.0f * float(j); }
constexpr int32_t kLeagueResultIconCell = 10;
// A score digit (kLeagueDigitW x kLeagueDigitH; its figure, a square on its middle, of the digit's
// cell, the signs' kQuizCellPlus and kQuizCellMinus) and a placing badge (its figure of cell 5 +
// placing, 0 the first; cell 4 before the placings). A badge stands kLeagueBadgeDX right of the
// place the screen gives it (row j's difference, 40 x j lower), where it leaves the differences clear:
// on the place itself the first row's badge covered that row's difference.
constexpr float kLeagueDigitW = 14.0f, kLeagueDigitH = 16.0f, kLeagueBadgeW = 48.0f, kLeagueBadgeH = 32.0f;
constexpr float kLeagueBadgeDX = 64.0f;
constexpr int32_t kLeagueBadgeFirstCell = 5;

// The event versus panel: where its high (0) and low (1) risk buttons and its explanation's button
// (2) stand, on the base's and the window's anchors, and their sizes.
constexpr float kEventVsButtonW = 200.0f, kEventVsButtonH = 80.0f, kEventVsYesW = 120.0f, kEventVsYesH = 48.0f;
float EventVsButtonX(int32_t i);
float EventVsButtonY(int32_t i);
// A risk button's icon k (its elements 13-15) across its middle row: its offset from the middle.
constexpr float EventVsButtonIconDX(int32_t k) { return 64.0f * float(k - 1); }
// The gauge of the choice's seconds (the base's element 14), centred across the window.
constexpr float kEventVsTimerY = 250.0f;
// The details' figures, hung on its elements 4 and 5 (the human-match record: wins and losses, win
// rate) and 16 and 17 (ranking, best floor): the own side's (4, 16) left, the rival's right, each
// row below its label.
constexpr float kEventVsFiguresX[2] = {300.0f, 724.0f};
constexpr float kEventVsRecordFiguresY = 560.0f, kEventVsFloorFiguresY = 730.0f;
// Without a choice its three risk icons (48 x 48, of this cell, the move's ones in a square over
// nearly all of it: digit d in cell d, QuizCellColour) stand on the base's elements 14-16: icon
// k's place; its label of the human-match record stands on the details' element 6,
// the label of the best floor reached (only against a human) on element 18.
constexpr int32_t kEventVsIconCell = 5;
constexpr float kEventVsIconSize = 48.0f;
float EventVsIconX(int32_t k);
float EventVsIconY();
float EventVsRecordLabelX();
float EventVsRecordLabelY();
float EventVsBestFloorLabelX();
float EventVsBestFloorLabelY();
// The touch groups of these screens: "quizselect/type1" ... "quizselect/type5", "vs/vs", "vs/vs2".
std::vector<QuizPack::TouchGroup> ResultsTouchGroups();

void AddResultsBanks(wzbank::Drive* drive, const QuizStageOptions& options = {});

} // namespace wzdev

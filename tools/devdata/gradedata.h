// gradedata.h -- the development data of the grade panel ("v2_grade", sheet "Wzv2_PlayerData") and
// the title select ("v2_titleselect", sheet "Wzv2_Matching_TitleSelect") with their touch groups
//
//   wzbank::Drive d; wzdev::AddGradeBanks(&d);       // both banks (the title plates: titleplatedata.h)
//   wzdev::WriteTouchAreas(path, wzdev::GradeTouchGroups());
//
// The panels are the quiz screen's shapes (quizscreendata.h): the backgrounds carry the places'
// grid of elements the screens read (the grade's 119-158 graph points and 111-117 anchors, the
// title select's tabs 60-64, grid 65-88 and detail anchors 89-92).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/quizpack/quizpackwriter.h"

namespace wzdev {

void AddGradeBanks(wzbank::Drive* drive, const QuizBankOptions& options = {});

// The grade panel stands here; its placement graph's point of column c (0-9) and place index r
// (0 first ... 3 fourth) at (GradeGraphX(c), GradeGraphY(r)), where the column's indicator
// (cell kGradeIndicatorCell) hangs, and its label (cell kGradeLabelCell) when the game moved the
// player's league.
constexpr float kGradePanelX = 512.0f, kGradePanelY = 384.0f, kGradePanelW = 900.0f, kGradePanelH = 600.0f;
constexpr float GradeGraphX(int32_t c) { return 152.0f + 80.0f * float(c); }
constexpr float GradeGraphY(int32_t r) { return 500.0f + 44.0f * float(r); }
constexpr int32_t kGradePanelCell = 4, kGradeIndicatorCell = 11, kGradeLabelCell = 12;
// The panel says what it shows along its top (words of our own, the lists' and the graph's places):
// a plate of its size on kGradePanelGround (instead of its cell) with the heading kGradeHeadingTop
// from its top, at kGradeHeadingScale.
constexpr char kGradeHeadingWords[] = "成績　４人対戦の平均順位（左）　２人対戦の勝率（右）　最近10戦の順位（下）";
constexpr uint32_t kGradePanelGround = 0xFF204060u;
constexpr float kGradeHeadingScale = 0.625f;
constexpr int32_t kGradeHeadingTop = 14;
// The lists' rows in the panel's upper part: the four-player kinds' four rows (background
// elements 95-98, cell kGradeRow4PCell) down the left, the two-player kinds' three (elements
// 100-102, cell kGradeRow2PCell) down the right. Each row shows its clips' frames as digits
// (clips 3-15, one element each, right to left from GradeRowDigitX(row x, clip)): clip 4 the kind
// (a four-player row: its units digit), clip 7 the grade (0 none, 1 C ... 5 SS), a four-player
// row's average place in clips 12, 11, 10 (x.xx), a two-player row's win rate in clips 13, 12,
// 11, 10 (xx.xx %).
constexpr float kGradeRow4PX = 300.0f, kGradeRow2PX = 724.0f, kGradeRowW = 300.0f, kGradeRowH = 40.0f;
constexpr float GradeRowY(int32_t row) { return 170.0f + 50.0f * float(row); }
constexpr float GradeRowDigitX(float rowX, int32_t clip) { return rowX + kGradeRowW / 2.0f - 12.0f * float(clip - 2); }
constexpr int32_t kGradeRow4PCell = 5, kGradeRow2PCell = 7;
// The four-player list's slider track (elements 111, 112), between its buttons: the thumb's top
// runs from its start down to its end less the thumb's own share.
constexpr float kGradeTrackX = 930.0f, kGradeTrackTopY = 290.0f, kGradeTrackEndY = 550.0f;
// The title select's base, and its five tabs across it (tab t centred at (TitleSelectTabX(t),
// kTitleSelectTabY), 110 x 48, over its touch area).
constexpr float kTitleSelectBaseX = 512.0f, kTitleSelectBaseY = 384.0f, kTitleSelectBaseW = 1000.0f,
                kTitleSelectBaseH = 700.0f;
constexpr float TitleSelectTabX(int32_t t) { return 291.0f + 116.0f * float(t); }
constexpr float kTitleSelectTabY = 264.0f;
constexpr int32_t kTitleSelectBaseCell = 4, kTitleSelectTabCell = 11;
// The title select's grid: the screen's touch rectangle (236-815 x 300-645) of three columns and
// eight rows; the cell of column c, row r hangs on the base's element 65 + 3 r + c at its middle
// (its button kTitleSelectCellW x kTitleSelectCellH, cell kTitleSelectCellCell, under the glow of
// its additive overlay, cell kTitleSelectGlowCell).
constexpr float TitleSelectCellX(int32_t c) { return 236.0f + 193.0f * float(c) + 96.5f; }
constexpr float TitleSelectCellY(int32_t r) { return 300.0f + 43.125f * float(r) + 21.5f; }
constexpr float kTitleSelectCellW = 120.0f, kTitleSelectCellH = 24.0f;
constexpr int32_t kTitleSelectCellCell = 13, kTitleSelectGlowCell = 14;
// The title select's detail texts below the grid: the condition text of the title at the cursor
// (or the hint when nothing is worn) printed from its anchor (element 91) 15 left and 11 up, the
// progress text centred on element 92.
constexpr float kTitleSelectConditionX = 200.0f, kTitleSelectConditionY = 668.0f;
constexpr float kTitleSelectNextX = 720.0f, kTitleSelectNextY = 712.0f;
// The progress number (each "TitleSelect_Number_*"): its digit clips 3-8, units first, each show
// the frame's digit in an element of its own, right to left from TitleSelectNumberDigitX(clip) on
// the number's middle line (no digit until its clip is set).
constexpr float kTitleSelectNumberX = 900.0f, kTitleSelectNumberY = 600.0f, kTitleSelectNumberW = 120.0f;
constexpr float TitleSelectNumberDigitX(int32_t clip)
{
    return kTitleSelectNumberX + kTitleSelectNumberW / 2.0f - 12.0f * float(clip - 2);
}
// The level list's names (its elements 13 + 3 i, level i of the line from the first): down its
// right half, clear of the list's slider.
constexpr float kTitleSelectLevelNameX = 930.0f;
constexpr float TitleSelectLevelNameY(int32_t i) { return 175.0f + 30.0f * float(i); }
// The other titles' list slider (tab 4) between its buttons: its track (the knob's top runs from
// the track's top down to its end less the knob's share of it).
constexpr float kTitleSelectTrackX = 850.0f, kTitleSelectTrackTopY = 360.0f, kTitleSelectTrackEndY = 580.0f;
constexpr int32_t kTitleSelectKnobCell = 7;
// The slider's up and down buttons (40 x 40 at (850, 320) and (850, 620)).
constexpr int32_t kTitleSelectSliderCell = 6;

// "gameresult/v2_grade": "SliderButton" 0 up (900-959 x 200-259), 1 down (900-959 x 600-659);
// "NormalButton" 0 up (100-159 x 520-579), 1 down (100-159 x 660-719).
// "training/v2_titleselect": "TabButton" 0-4 (236 + 116 i ... +111 x 240-289), "SetButton"
// (850-999 x 660-719), "SliderButton" 0 up (830-869 x 300-339), 1 down (830-869 x 600-639).
constexpr char kGradeTouchGroup[] = "gameresult/v2_grade";
constexpr char kTitleSelectTouchGroup[] = "training/v2_titleselect";
std::vector<QuizPack::TouchGroup> GradeTouchGroups();

} // namespace wzdev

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
// The title select's base, and its five tabs across it (tab t centred at (TitleSelectTabX(t),
// kTitleSelectTabY), 110 x 48, over its touch area).
constexpr float kTitleSelectBaseX = 512.0f, kTitleSelectBaseY = 384.0f, kTitleSelectBaseW = 1000.0f,
                kTitleSelectBaseH = 700.0f;
constexpr float TitleSelectTabX(int32_t t) { return 291.0f + 116.0f * float(t); }
constexpr float kTitleSelectTabY = 264.0f;
constexpr int32_t kTitleSelectBaseCell = 4, kTitleSelectTabCell = 11;

// "gameresult/v2_grade": "SliderButton" 0 up (900-959 x 200-259), 1 down (900-959 x 600-659);
// "NormalButton" 0 up (100-159 x 520-579), 1 down (100-159 x 660-719).
// "training/v2_titleselect": "TabButton" 0-4 (236 + 116 i ... +111 x 240-289), "SetButton"
// (850-999 x 660-719), "SliderButton" 0 up (830-869 x 300-339), 1 down (830-869 x 600-639).
constexpr char kGradeTouchGroup[] = "gameresult/v2_grade";
constexpr char kTitleSelectTouchGroup[] = "training/v2_titleselect";
std::vector<QuizPack::TouchGroup> GradeTouchGroups();

} // namespace wzdev

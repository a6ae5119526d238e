// chrselectdata.h -- the development data of the character select: its sprites in "v2_select" (the
// ten character buttons, the decide, yes and no buttons and the data transfer notice of the card
// modes; the boy and the girl of the guest's choice) and its touch groups
//
//   wzbank::Drive d; wzdev::AddWidgetBanks(&d); wzdev::AddChrSelectBanks(&d);
//   wzdev::WriteTouchAreas(path, wzdev::ChrSelectTouchGroups());
//
// Each button's root is a cell of its own colour where its touch area lies (quizscreendata.h), so
// a picture of the screen tells the boy from the girl and the buttons apart.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/quizpack/quizpackwriter.h"

namespace wzdev {

// The guest's choice: the boy left, the girl right (centre, size), each in a cell of its own.
constexpr int32_t kChrSelectBoyCell = 10, kChrSelectGirlCell = 12;
constexpr float kChrSelectBoyX = 280.0f, kChrSelectGirlX = 620.0f, kChrSelectChoiceY = 460.0f;
constexpr float kChrSelectChoiceW = 240.0f, kChrSelectChoiceH = 320.0f;
// The card modes' buttons: the male types 1-5 on the upper row, the female ones below (centres).
constexpr int32_t kChrSelectMaleCell = 10, kChrSelectFemaleCell = 12, kChrSelectDecideCell = 9;
constexpr float ChrSelectButtonX(int32_t i) { return 120.0f + 130.0f * float(i % 5); }
constexpr float ChrSelectButtonY(int32_t i) { return i < 5 ? 260.0f : 430.0f; }
constexpr float kChrSelectButtonW = 112.0f, kChrSelectButtonH = 150.0f;
constexpr float kChrSelectDecideX = 512.0f, kChrSelectDecideY = 620.0f;
constexpr float kChrSelectYesX = 380.0f, kChrSelectNoX = 644.0f, kChrSelectYesNoY = 620.0f;

void AddChrSelectBanks(wzbank::Drive* drive, const QuizBankOptions& options = {});
// "chrselect/v2_chrselectnoic" ("otokonoko", "onnanoko"), "chrselect/v2_chrselect" ("ChrButton"
// 0-9 and 10 the decide button), "chrselect/v2_chrselect2" ("YesNoButton" 0 yes, 1 no).
std::vector<QuizPack::TouchGroup> ChrSelectTouchGroups();

} // namespace wzdev

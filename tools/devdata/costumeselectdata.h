// costumeselectdata.h -- the development data of the costume select: its sprites in
// "costumeselect" (each a box of its own colour at its place) and its touch groups
//
//   wzbank::Drive d; wzdev::AddCostumeSelectBanks(&d);
//   wzdev::WriteTouchAreas(path, wzdev::CostumeSelectTouchGroups());
#pragma once

#include <cstdint>
#include <vector>

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/quizpack/quizpackwriter.h"

namespace wzdev {

// The tab bar: tabs 0-9 left to right (centres, kCostumeSelectTabStep apart), the 3 x 3 item grid,
// the scroll buttons and the 30 colour cells (6 x 5). The screen opens over the training, whose
// tabs stand down the window's right edge in front of it: the bar and the scroll buttons stay left
// of them (titlematchdata.h).
constexpr float kCostumeSelectTabStep = 90.0f;
constexpr float CostumeSelectTabX(int32_t t) { return 64.0f + kCostumeSelectTabStep * float(t); }
constexpr float kCostumeSelectTabY = 120.0f, kCostumeSelectTabW = 88.0f, kCostumeSelectTabH = 60.0f;
constexpr float CostumeSelectItemX(int32_t j) { return 300.0f + 208.0f * float(j % 3); }
constexpr float CostumeSelectItemY(int32_t j) { return 260.0f + 119.0f * float(j / 3); }
constexpr float kCostumeSelectItemW = 200.0f, kCostumeSelectItemH = 110.0f;
// An item's name and its thumbnail (or loading icon) below and above the button's centre.
constexpr float kCostumeSelectItemNameDY = 32.0f, kCostumeSelectItemThumbDY = -18.0f;
constexpr float kCostumeSelectScrollX = 880.0f, kCostumeSelectUpY = 220.0f, kCostumeSelectDownY = 560.0f;
constexpr float CostumeSelectColourX(int32_t n) { return 300.0f + 80.0f * float(n % 6); }
constexpr float CostumeSelectColourY(int32_t n) { return 260.0f + 70.0f * float(n / 6); }
constexpr int32_t kCostumeSelectBaseCell = 3, kCostumeSelectTabCell = 10, kCostumeSelectItemCell = 12;
// The colour window (the colour tabs' strip) and the palette's frame of the colour pages.
constexpr int32_t kCostumeSelectPaletteCell = 4;

void AddCostumeSelectBanks(wzbank::Drive* drive, const QuizBankOptions& options = {});
// "costume_select/costume_select_tab" ("tab" 0-9), "costume_select/costume_select_item" ("item"
// 0-8, "scroll" 0 up, 2 down), "costume_select/costume_select_col" ("col" 0-29).
std::vector<QuizPack::TouchGroup> CostumeSelectTouchGroups();

} // namespace wzdev

// widgetsdata.h -- the banks of the overlays every screen uses: the general bar's camera scene
// ("v2_generalbar": the countdown's digit layers, the title frames and titles, the month), its set
// screen and sprite test scenes and its sprites in "common" (network icons, credits, closing
// notices), the update notice ("updateinfo"), the skip bar and the small logo ("common"), the
// operation guides ("guide"), the mode TV ("v2_select") and the victory staging's camera and stage
// scenes ("victory", "stage01")
//
//   wzbank::Drive d; wzdev::AddWidgetBanks(&d);                       // the development data
//   wzdev::QuizStageOptions o; o.sprites.lengths["BarTest_Skip"][0] = 4;
//   wzdev::AddWidgetBanks(&d, o);                                     // a test's lengths
//
// Sprites are the common quiz screen's shapes (quizscreendata.h): a digit clip's frame picks its
// element's cell (the credit glyphs' and closing notices' clip 3), and the sprites whose elements
// place others (the icons' position item, the credit label, the mode TV's credit frame) carry a
// grid of place elements.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizstagedata.h"

namespace wzdev {

// The layers of the general bar's camera scene: the countdown's ones, tens and hundreds (1, 10,
// 100) and its frame (4, 5); the title frames (20, 30, 40); titles 0-32 (1000-1023, 1025-1033);
// the month (2000, 2200).
std::vector<int32_t> GeneralBarCameraLayers();

// The countdown's digits on the window (pixels of the 1024 x 768 screen): the centres of the ones,
// tens and hundreds, each a square of kGeneralBarDigitSize pixels showing digit d, white as the
// printer draws it at scale 1, on the dark ground of cell d's colour (QuizDigitGround). The bar sets
// a digit layer's element to d + 1 (mod 10) to show d (the scene rolls from d + 1 to d); element
// 10 is the blank.
constexpr int32_t kGeneralBarDigitX[3] = {990, 950, 910};
constexpr int32_t kGeneralBarDigitY = 40;
constexpr int32_t kGeneralBarDigitSize = 32;
constexpr int32_t kGeneralBarBlank = 10;

// The card mode's monitor (200 x 160) and, on its element 21, the place of the card's name plate
// (tools/devdata/carddata.h).
constexpr float kCardModeTvX = 860.0f, kCardModeTvY = 300.0f;
constexpr float kCardPlateX = 860.0f, kCardPlateY = 310.0f;

void AddWidgetBanks(wzbank::Drive* drive, const QuizStageOptions& options = {});

} // namespace wzdev

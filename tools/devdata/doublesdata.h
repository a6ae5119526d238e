// doublesdata.h -- the development data of the doubles screens (src/screens/doubles): the pair
// matching's "doublesmatching" (the search and the profile sheets) and its 3D scene "Store_Match"
// of "storefight12ab" (the own and the partner's podium scenes, layers 1-5), the versus intro's
// "doublesvs" (its sheet, the round menu and the scene set "matching2vs2_default"), the pair information
// page's "pair_info", the doubles result's "doubles_result" (the integrated result sheet of layout
// row 12 and the two first-information pages), the genre icons' sheet in "quiz_common_doubles", and
// the touch groups of the matching screen and the first-information pages
//
//   wzbank::Drive d; wzdev::AddDoublesBanks(&d);                   // the test's drive, the build's data
//   groups = wzdev::DoublesTouchGroups();                         // into the touch-area archive
//
// Sprites are the common quiz screen's panels (quizscreendata.h): 92 place elements, each clip
// evaluating them all, a value clip's frame showing on its element.
#pragma once

#include <vector>

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizstagedata.h"
#include "tools/quizpack/quizpackwriter.h"

namespace wzdev {

void AddDoublesBanks(wzbank::Drive* drive, const QuizStageOptions& options = {});

// Where the matching screen's buttons stand: COM; yes and no of the proposal and of the
// confirmation; the profile's name button, ok and the six relationship buttons (hit ids 1-6).
struct DoublesButton {
    const char* name;
    uint32_t id;
    float x, y;
};
constexpr float kDoublesButtonW = 160.0f, kDoublesButtonH = 64.0f;
constexpr DoublesButton kDoublesCom{"com", 0, 512.0f, 620.0f};
constexpr DoublesButton kDoublesYes{"yes", 0, 400.0f, 520.0f}, kDoublesNo{"no", 0, 624.0f, 520.0f};
constexpr DoublesButton kDoublesName{"name", 0, 512.0f, 240.0f}, kDoublesOk{"ok", 0, 512.0f, 620.0f};
constexpr float DoublesRelationX(int32_t i) { return 272.0f + float(i % 3) * 240.0f; }
constexpr float DoublesRelationY(int32_t i) { return 400.0f + float(i / 3) * 96.0f; }
// The characters' touch areas (hit ids 0-3 by the part touched), the first-information button.
constexpr DoublesButton kDoublesOwnChara{"touch", 0, 300.0f, 400.0f},
    kDoublesPartnerChara{"touch_2p", 0, 724.0f, 400.0f};
constexpr DoublesButton kDoublesFirstInfoButton{"button", 0, 512.0f, 640.0f};

std::vector<QuizPack::TouchGroup> DoublesTouchGroups();

} // namespace wzdev

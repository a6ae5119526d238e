// touchareadata.h -- the touch-area archives of the development data and of the screens' tests:
// the groups the screens hit-test (src/render/sprites/toucharea.h), written as the touch-panel
// manager reads "../../data/touchpanel/touchpanel.tpc"
//
//   wzdev::WriteTouchAreas(dataDir + "/touchpanel/touchpanel.tpc");        // every group of the data
//   wzdev::WriteTouchAreas(path, {wzdev::FlowScreenTouchGroup()});          // a test's own archive
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/quizpack/quizpackwriter.h"

namespace wzdev {

// The flow-screen template's group (src/screens/_template/flowscreen.h): "button" 0 and 1 over its
// two plates, 128 x 64 about (352, 480) and (672, 480).
constexpr char kFlowScreenGroup[] = "template/flowscreen";
QuizPack::TouchGroup FlowScreenTouchGroup();

// The card mode's panel (src/screens/card/cardmode.h): "cardmode" ids 0 guest (320-703 x 560-639),
// 1 card (320-703 x 440-519), 2 reissue (736-959 x 440-519), 3 renew (736-959 x 560-639),
// 4 password (64-287 x 560-639), 5 cancel (64-287 x 672-735).
constexpr char kCardModeGroup[] = "cardmode/cardmode";
QuizPack::TouchGroup CardModeTouchGroup();

// The make-IC-card offer (src/screens/card/makeiccard.h): "yes" (320-479 x 520-599) and "no"
// (544-703 x 520-599) of the offer, "cancel" (432-591 x 600-679) of the card window.
constexpr char kMakeICCardOfferGroup[] = "iccard/iccard1";
constexpr char kMakeICCardCardGroup[] = "iccard/iccard2";
std::vector<QuizPack::TouchGroup> MakeICCardTouchGroups();

// The in-store four-player wait's start button ("btn" over the button of the in-store game type).
constexpr char kStoreFight4PGroup[] = "storefight/store4p";
QuizPack::TouchGroup StoreFight4PTouchGroup();

// Every group of the development data: the screens' and the answer panels' (panelwriter.h).
std::vector<QuizPack::TouchGroup> DevTouchGroups();
// The archive of the groups, in their order (the hit order of a group's rectangles is theirs).
std::vector<uint8_t> TouchAreaArchive(const std::vector<QuizPack::TouchGroup>& groups);
bool WriteTouchAreas(const std::string& path, const std::vector<QuizPack::TouchGroup>& groups = DevTouchGroups());

} // namespace wzdev

// nameplatedata.h -- the development data of the name plates (src/displays/plates): the banks
// "nameplateV2_a" (colour button plates), "nameplateV2_b" (single colour plate), "nameplateV2_c"
// (the large plate), "nameplateV2_d" (the score plates), "nameplateV2_e" (the standard plate) and
// the title get screen's "v2_nicknameget" (with "titleplate_c"), and the team pictures of
// "../../data/team" (emblems and emblem frames, DDS)
//
//   wzbank::Drive d; wzdev::AddNamePlateBanks(&d);               // the test's drive, the build's data
//   for (auto& [name, bytes] : wzdev::NamePlateTeamFiles()) ...   // under the team folder
//
// Sprites are the common quiz screen's shapes (quizscreendata.h): the plates' animations choice
// buttons (17 anchors on the root: every text, emblem and title stands on the plate's base), the
// title get screen's panels (92 place elements at QuizPlaceX/Y(e)); 22 clips of 60 frames (enough
// for the area numbers 0-48 baked into them); the kind-4 score base's mark clips 5 and 6 run 140 and 40 frames, the
// number effect's clip 1 70, the count-up part's rolling digits (clips 3-5) 201.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizscreendata.h"

namespace wzdev {

void AddNamePlateBanks(wzbank::Drive* drive, const QuizBankOptions& options = {});

// The title get screen's title part: a white board (cell 10) under the message, which the screen
// prints at the part's element 13 (the comment at 14, below it); the name part's element 10
// places the title's plate above the board. Elements in screen pixels.
constexpr int32_t kNickNameGetBoardCell = 10;
constexpr float kNickNameGetBoardX = 512.0f, kNickNameGetBoardY = 440.0f;
constexpr float kNickNameGetBoardW = 720.0f, kNickNameGetBoardH = 200.0f;
constexpr float kNickNameGetMessageX = 272.0f, kNickNameGetMessageY = 380.0f;
constexpr float kNickNameGetPlateX = 512.0f, kNickNameGetPlateY = 280.0f;

// The title get screen's VIP card: a gold card (cell 15) below the board, its clips' digits (3-15)
// squares of 8 pixels on its middle line, clip c's at VipCardDigitX(c) (right to left from the
// card's right end), each digit d in cell d.
constexpr int32_t kNickNameGetVipCardCell = 15;
constexpr float kNickNameGetVipCardX = 512.0f, kNickNameGetVipCardY = 610.0f;
constexpr float kNickNameGetVipCardW = 240.0f, kNickNameGetVipCardH = 60.0f;
constexpr float VipCardDigitX(int32_t clip)
{
    return kNickNameGetVipCardX + kNickNameGetVipCardW / 2.0f - 12.0f * float(clip - 2);
}

// The plates' parts that are no text's ground: marks of this side at the plate's top right corner
// (relative to the plate's base, which the 240 x 60 plate stands centred on), above its name.
constexpr float kNamePlateW = 240.0f, kNamePlateH = 60.0f;
constexpr float kNamePlateMarkX = 108.0f, kNamePlateMarkY = -22.0f, kNamePlateMarkSide = 16.0f;
// The standard plate ("nameplateV2_e", kind 8) is narrower: the versus intro stands its plates
// centred 108 pixels from either edge of the window, so that the whole plate, its marks (at its
// own top right corner) and its title's plate lie inside it.
constexpr float kNamePlateStandardW = 208.0f;
constexpr float kNamePlateStandardMarkX = kNamePlateStandardW / 2.0f - kNamePlateMarkSide / 2.0f - 4.0f;
constexpr float kVsIntroPlateX[2] = {108.0f, 916.0f}, kVsIntroPlateY = 156.0f;
static_assert(kVsIntroPlateX[0] - kNamePlateStandardW / 2.0f >= 0.0f &&
                  kVsIntroPlateX[1] + kNamePlateStandardW / 2.0f <= 1024.0f &&
                  kVsIntroPlateX[1] + kNamePlateStandardMarkX + kNamePlateMarkSide / 2.0f <= 1024.0f,
              "the versus intro's plates inside the window");
// The standard plate's (kind 8) team, relative to its base: the emblem at the top left, clear of
// the name and of the title's plate across the middle; the label and the team's name on the line
// below the name, inside the plate.
constexpr float kNamePlateEmblemX = -88.0f, kNamePlateEmblemY = -21.0f;
constexpr float kNamePlateTeamLabelX = -88.0f, kNamePlateTeamNameX = 24.0f, kNamePlateTeamY = 21.0f;
// Its store's name on the line above the name, right of the emblem, so that neither covers the other.
constexpr float kNamePlateStoreX = 8.0f, kNamePlateStoreY = -21.0f;

// The four-player score plates stand where their position parts put each seat: a quarter of the
// window's width each, along its bottom (the position part's root is seat 0's place, its elements
// 1-3 the other seats').
constexpr float kNamePlateSeatX0 = 128.0f, kNamePlateSeatDX = 256.0f, kNamePlateSeatY = 670.0f;
constexpr float NamePlateSeatX(int32_t seat) { return kNamePlateSeatX0 + kNamePlateSeatDX * float(seat); }
// A score plate's digits part: its squares (8 pixels, a digit d in cell d, the sign's cell 0 or 1
// when negative, a place never written blank) right to left along the plate's lower edge, the ones'
// square at this place relative to the plate's base and each next place 12 pixels left of it (tens,
// hundreds, then the sign).
constexpr float kNamePlateOnesX = 100.0f, kNamePlateDigitsY = 20.0f, kNamePlateDigitStep = 12.0f;

// The emblems and frames the development cards use, as "Emblem_dds/TeamEmblem_%03d.dds" and
// "Flame_dds/TeamEmblem_Flame_%02d.dds" (emblems 0-3, 72 and 241; frames 0-3 and 10).
std::vector<std::pair<std::string, std::vector<uint8_t>>> NamePlateTeamFiles();
// The pixel colour of an emblem or a frame picture.
uint32_t NamePlateEmblemColour(int32_t emblem);
uint32_t NamePlateFrameColour(int32_t frame);

} // namespace wzdev

// fourstartdata.h -- the development data of the four-player match composition's parts: the bank
// "fourstart_intro" (the round menu's frame and names, the special players' marks, the matching and
// map scenes) and the
// special-match notice's "v2_sm_notice"
//
//   wzbank::Drive d; wzdev::AddFourStartBanks(&d);
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizscreendata.h"

namespace wzdev {

// The round menu's frame: its root, and its elements 25, 29 and 34 (the rounds' lines) at screen
// places inside it, one below the other (the menu draws each round's name there, its description
// above it).
constexpr float kRoundMenuX = 512.0f, kRoundMenuY = 200.0f;
constexpr float kRoundMenuLineY[3] = {165.0f, 245.0f, 325.0f};
constexpr float kRoundMenuNameW = 240.0f, kRoundMenuNameH = 48.0f;
constexpr int32_t kRoundMenuFrameCell = 1, kRoundMenuNameCell = 2;
// A round's name marked for the special challenge (its clip 3): the whole name in its own cell.
constexpr int32_t kRoundMenuMarkCell = 13, kRoundMenuMarkFrames = 60;
// The composition's title (its root) and the opponents' target marks (the screen's own places).
constexpr float kMatchCompTitleX = 512.0f, kMatchCompTitleY = 90.0f, kMatchCompTitleW = 480.0f,
                kMatchCompTitleH = 72.0f;
constexpr int32_t kMatchCompTitleCell = 3, kMatchCompTargetCell = 9;
constexpr float kMatchCompTargetSide = 48.0f;
// The advance-rate header (its root) and its panels at its elements 6-9 (screen places below it), each
// part in a cell of its own. The anchor's elements 1-4 (the seats' plates) and 4s + 5 ... 4s + 9 (seat
// s's special marks and titles) stand along the bottom, a column a seat.
constexpr float kMatchCompRateX = 512.0f, kMatchCompRateY = 300.0f, kMatchCompRateW = 600.0f, kMatchCompRateH = 48.0f;
constexpr float kMatchCompPanelX[4] = {212.0f, 412.0f, 612.0f, 812.0f};
constexpr float kMatchCompPanelY = 380.0f;
constexpr float kMatchCompPanelW = 120.0f, kMatchCompPanelH = 40.0f;
constexpr int32_t kMatchCompRateCell = 6, kMatchCompPanelCell = 7;
constexpr float kMatchCompPlateX[4] = {160.0f, 400.0f, 640.0f, 880.0f};
constexpr float kMatchCompPlateY = 630.0f, kMatchCompMarkY = 560.0f;
// The matching scene's board ("matching4p_ita"): seat s's layer 51 + s holds a panel above the
// seat's plate that shows the seat's view, the render target of draw layer 7 + s (the seat's avatar,
// its map while it is introduced) whole, squeezed into the panel's 4:3. The board's base layer
// (kMatchCompBoardCameraLayer, on from the start) places draw layer 49's camera as the program
// starts it (at (0, 1, 10), looking at the origin, 45 degrees high), under which the board stands:
// the screens before the composition (the training's room) leave another camera there.
constexpr int32_t kMatchCompBoardCameraLayer = 1;
constexpr float kMatchCompBoardY = 460.0f, kMatchCompBoardW = 224.0f, kMatchCompBoardH = 168.0f;
// The seats' scenes of the composition ("default/matching4p_default.vbd/.vbr" and the CPU's
// "ranker_cpu/matching4p_ranker_cpu", the costume folder): seat s's character layers (2s + 1 male,
// 2s + 2 female) hold the seat's avatar at kMatchCompSeatAvatarAt, which under the seat layer's
// camera as the program starts it (at (0, 1, 10), looking at the origin, 45 degrees) stands in the
// middle of the seat's view; the outro layers (+ 10) element 1 alone.
constexpr float kMatchCompSeatAvatarAt[3] = {0.0f, -16.0f, -60.0f};
std::vector<std::pair<std::string, std::vector<uint8_t>>> MatchCompSeatSceneFiles();
// The plain special match's notice (kinds 1 and 2): its banner in the window's upper middle.
constexpr float kSmNoticeBannerW = 600.0f, kSmNoticeBannerH = 120.0f;
constexpr int32_t kSmNoticeBannerCell = 1;
// The banner's kind mark: its element 1, a square in its left part (relative to its root) whose
// cell is clip 3's frame, the frame the notice stamps there: 0 for kind 1 (the lottery's match), a
// dark cell; 1 for kind 2, the banner's own cell, so the kind-2 banner shows no mark.
constexpr float kSmNoticeKindMarkDX = -220.0f, kSmNoticeKindMarkSide = 80.0f;
constexpr int32_t kSmNoticeKindCells[2] = {0, 1};
static_assert(kSmNoticeKindCells[0] != kSmNoticeBannerCell && kSmNoticeKindCells[1] == kSmNoticeBannerCell);
// The limited special match's notice: its panel in the window's upper middle (a light cell, the
// prize's name printed black on it), the prize (its picture on a black square of 204 pixels) at
// element 44 and the name at element 45, screen places inside the panel.
constexpr float kSmNoticeX = 512.0f, kSmNoticeY = 300.0f, kSmNoticeW = 600.0f, kSmNoticeLimitedH = 320.0f;
constexpr int32_t kSmNoticeLimitedCell = 10;
constexpr float kSmNoticePrizeY = 250.0f, kSmNoticeNameY = 420.0f;
// The limited match's prize picture (the development catalogue's item 150, a wallpaper: item35.ini's
// image "wp150", shipped in data/table/image): one plain colour.
constexpr uint32_t kSmNoticePrizeColour = 0xFF30C060u;
std::vector<uint8_t> SmNoticePrizePictureFile();

void AddFourStartBanks(wzbank::Drive* drive, const QuizBankOptions& options = {});

} // namespace wzdev

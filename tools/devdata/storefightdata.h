// storefightdata.h -- the in-store battle's banks: "storefight" (the VS result's boards and number
// glyphs, the waiting scene's base, button and text), "storefight12" (the menu's main items, record
// windows, handicap windows, round icons and total result), "leaguedetails_separation" (the win-rate
// board), "storefight12mt" (the match title's camera and fire scenes), empty "select", and the touch
// groups of the scene and the menu
//
//   wzbank::Drive d; wzdev::AddStoreFightBanks(&d);   env.UseTouchAreas(wzdev::StoreFightTouchGroups());
//
// Every animation has 16 clips of the quiz screen's sprite writer; the sprites whose elements the
// screens read (windows, positions, boards) carry the places' 92 elements.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/quizpack/quizpackwriter.h"

namespace wzdev {

// Where the road reads the store fight: the VS result's round boards (cell 15) and the total
// result's board (cell 11), each a solid rectangle of its cell; the record window and the continue
// prompt's CPU item below (further down); the menu's other parts stand small along the bottom edge.
constexpr int32_t kStoreFightBoardCell = 15, kStoreFightTotalCell = 11;
// The later VSes' boards at the same place: the totals' board (PtBase) and the round-2 board.
constexpr int32_t kStoreFightTotalsCell = 4, kStoreFightRound2Cell = 6;
constexpr float kStoreFightBoardX = 512.0f, kStoreFightBoardY = 150.0f; // 320 x 64
constexpr float kStoreFightTotalX = 512.0f, kStoreFightTotalY = 200.0f; // 320 x 96
// The VS result's scores stand left (own) and right (rival) of the boards, clear of them (the later
// boards' cells are digits' cells), at the anchors' places:
// after the first VS both on the round board's row; after a later VS the first round's above the
// second round's, the totals below (large glyphs). Each glyph is a square of its cell (digit d in
// cell d, the minus sign cell 10, the unit mark cell 11), 60 pixels apart (72 large), over a dot
// of cell 7 in its middle.
constexpr float kStoreFightOwnScoreX = 180.0f, kStoreFightRivalScoreX = 800.0f;
constexpr float kStoreFightScoreY = kStoreFightBoardY;
constexpr float kStoreFightRound1ScoreY = 120.0f, kStoreFightRound2ScoreY = 180.0f, kStoreFightTotalScoreY = 250.0f;
constexpr float kStoreFightGlyphPixels = 20.0f;
constexpr int32_t kStoreFightMinusCell = 10, kStoreFightUnitCell = 11;
// The waiting scene: its base (640 x 96 at (512, 660)) and its text plate (600 x 40 at (512, 120)).
constexpr int32_t kStoreFightWaitBaseCell = 10, kStoreFightWaitTextCell = 12;
constexpr float kStoreFightWaitBaseX = 512.0f, kStoreFightWaitBaseY = 660.0f;
constexpr float kStoreFightWaitBaseW = 640.0f, kStoreFightWaitBaseH = 96.0f;
// The record window of the presentation and the total result, low left of the middle (its title printed
// 48 pixels above its middle), and the continue prompt's item against the CPU (the menu raises it 36
// pixels).
constexpr int32_t kStoreFightRecordCell = 8;
constexpr float kStoreFightRecordX = 352.0f, kStoreFightRecordY = 680.0f;
constexpr float kStoreFightRecordW = 160.0f, kStoreFightRecordH = 36.0f;
// The record's figures in a row right of the window (the presentation's record before the match,
// the total result's after it; the window and the figures share their priority, so the figures stand
// clear of it): the wins, the losses and, when there are draws, the draws, each its count's places
// (ones first, as many as the count has) as digit plates left of its label, "勝", "敗", "分".
constexpr char kStoreFightWinWords[] = "勝", kStoreFightLoseWords[] = "敗", kStoreFightDrawWords[] = "分";
constexpr float kStoreFightWinX = 496.0f, kStoreFightLoseX = 592.0f, kStoreFightDrawX = 688.0f;
constexpr float kStoreFightFigureW = 96.0f, kStoreFightFigureH = 32.0f, kStoreFightFigureScale = 0.75f;
constexpr uint32_t kStoreFightFigureGround = 0xFF302010u, kStoreFightDigitGround = 0xFF183048u;
// The places' plates (DigitPlates of quizscreendata.h) on a ground of their own: the row of plates
// kStoreFightFigureDigitsDx from the figure's middle, so that the ones stand kStoreFightFigureOnesX
// from it, each higher place one step left of it.
constexpr DigitPlates kStoreFightFigurePlates = {3, 20.0f, 20, 24, 0.75f, kStoreFightDigitGround};
constexpr float kStoreFightFigureOnesX = -2.0f;
constexpr float kStoreFightFigureDigitsDx = kStoreFightFigureOnesX - DigitPlateX(kStoreFightFigurePlates, 0);
static_assert(CaptionGroundReads(kStoreFightFigureGround) && CaptionGroundReads(kStoreFightDigitGround));
// The waiting scene's label of the time left (and the time display right of it) on the base, across
// its middle in its left part, clear of the COM button (the label shares the base's priority and is
// drawn after it).
constexpr float kStoreFightWaitLabelX = 352.0f, kStoreFightWaitLabelY = kStoreFightWaitBaseY;
// The record window's root element, where its title is printed (48 pixels higher): the middle of
// the window.
constexpr float kStoreFightRecordTitleX = kStoreFightRecordX, kStoreFightRecordTitleY = kStoreFightRecordY;
// The menu's name plates: each side's plate (its name printed black, 26 pixels high) on a white
// board of its own (its anchor), the own side left, the rival's right. The menu moves the anchor
// and its plate from the anchor's own place by its plate mode: 8 up beside the record window (the
// presentation's, kStoreFightPlateY), 80 down at the VS intro (clear of its plates), 496 down on
// the stage (kStoreFightStagePlateY); every one of them on the window.
constexpr int32_t kStoreFightPlateCell = 10;
constexpr float kStoreFightOwnPlateX = 160.0f, kStoreFightRivalPlateX = 864.0f, kStoreFightPlateAnchorY = 224.0f;
constexpr float kStoreFightPlateY = kStoreFightPlateAnchorY - 8.0f,
                kStoreFightStagePlateY = kStoreFightPlateAnchorY + 496.0f;
constexpr float kStoreFightPlateW = 240.0f, kStoreFightPlateH = 40.0f;
static_assert(kStoreFightPlateY - kStoreFightPlateH / 2.0f >= 0.0f &&
                  kStoreFightStagePlateY + kStoreFightPlateH / 2.0f <= 768.0f,
              "the plates of every mode stand on the window");
// The match title's camera scene: from the title's 90th frame a box of this colour about the
// window's middle (under layer 61's flat camera), for 300 frames (the title's layers change at 390).
constexpr uint32_t kStoreFightTitleBoxColour = 0xFFE07020u; // 0xAARRGGBB
constexpr float kStoreFightTitleBoxHalf = 16.0f;
constexpr float kStoreFightTitleBoxFrames = 300.0f;
// The title's fire scene: the first fire track's layer (6, drawn under draw layer 49's camera, left
// of the stage) and the second's (5, drawn into the shared character layer 0 under the same camera,
// right of the stage: on the window with the seats' avatars, whose composite carries that layer's
// picture) each hold a box of its colour between its corners.
constexpr uint32_t kStoreFightFireColour[2] = {0xFFF0E020u, 0xFF20D0D0u}; // 0xAARRGGBB
constexpr float kStoreFightFireLo[2][3] = {{-2.0f, 2.0f, -0.5f}, {1.4f, 2.0f, -0.5f}};
constexpr float kStoreFightFireHi[2][3] = {{-1.4f, 2.45f, 0.5f}, {2.0f, 2.45f, 0.5f}};
// The class change (against a human rival): its background and its class item side by side above
// the record window, 88 pixels lower for the rivals' classes 5 and 6, both places clear of the
// record window's title (printed 48 pixels above the window's middle, in front of the menu's
// items) and the rival's name above them; the rival list's background
// high at the left, clear of the bar's corners, the record window and the list's windows.
constexpr int32_t kStoreFightClassGetBgCell = 14, kStoreFightClassGetCell = 15;
constexpr float kStoreFightClassGetBgX = 448.0f, kStoreFightClassGetX = 576.0f, kStoreFightClassGetY = 480.0f;
constexpr float kStoreFightClassGetW = 96.0f, kStoreFightClassGetH = 48.0f, kStoreFightClassGetRivalDy = 88.0f;
constexpr int32_t kStoreFightListCell = 15;
constexpr float kStoreFightListX = 160.0f, kStoreFightListY = 120.0f, kStoreFightListW = 96.0f,
                kStoreFightListH = 48.0f;
// The handicap negotiation's items: its board (the buttons' heading, high in the middle), the
// shade (a band below it), the warning window across the window's width (its root is where the
// request item and the texts stand), the request item on it (narrower: the window's ends show
// beside it and beside the texts) and the asked side's yes and no low in the middle, over their
// touch rectangles' row.
constexpr int32_t kStoreFightHandiBoardCell = 12, kStoreFightHandiShadeCell = 7, kStoreFightHandiWindowCell = 8,
                  kStoreFightHandiRequestCell = 9, kStoreFightHandiYesCell = 10, kStoreFightHandiNoCell = 11;
constexpr float kStoreFightHandiBoardX = 512.0f, kStoreFightHandiBoardY = 250.0f, kStoreFightHandiBoardW = 240.0f,
                kStoreFightHandiBoardH = 40.0f;
constexpr float kStoreFightHandiShadeX = 512.0f, kStoreFightHandiShadeY = 320.0f, kStoreFightHandiShadeW = 400.0f,
                kStoreFightHandiShadeH = 24.0f;
// The window stands from just below the shade to below the texts' lowest line (66.7 below its
// root), so that the dialog's black lines stand on it.
constexpr float kStoreFightHandiWindowX = 512.0f, kStoreFightHandiWindowY = 420.0f, kStoreFightHandiWindowW = 900.0f,
                kStoreFightHandiWindowH = 180.0f;
constexpr float kStoreFightHandiRequestW = 600.0f, kStoreFightHandiRequestH = 90.0f;
constexpr float kStoreFightHandiYesX = 402.0f, kStoreFightHandiNoX = 622.0f, kStoreFightHandiAnswerY = 560.0f,
                kStoreFightHandiAnswerW = 180.0f, kStoreFightHandiAnswerH = 64.0f;
constexpr int32_t kStoreFightContinueCpuCell = 7;
constexpr float kStoreFightContinueCpuX = 512.0f, kStoreFightContinueCpuY = 600.0f;
constexpr float kStoreFightContinueCpuW = 400.0f, kStoreFightContinueCpuH = 64.0f;

// The title's seat scenes ("default/Store_Match_default.vbd/.vbr" and the CPU's
// "ranker_cpu/Store_Match_ranker_cpu", the costume folder): a box of the own seat's colour on the
// own character layers (1, 2), of the rival's on the rival's (3, 4), each between its corners under
// draw layer 49's camera; the same layers stand the seat's avatar at kStoreFightAvatarAt, high at
// the window's left (own) and right edge (about x 10-120 and 900-1010, y 80-300), clear of the
// title's boxes, the name plates and the record window.
constexpr uint32_t kStoreFightSeatColour[2] = {0xFF20C040u, 0xFFC020C0u}; // 0xAARRGGBB
constexpr float kStoreFightSeatLo[2][3] = {{-3.2f, -0.4f, -0.5f}, {2.4f, -0.4f, -0.5f}};
constexpr float kStoreFightSeatHi[2][3] = {{-2.4f, 0.4f, 0.5f}, {3.2f, 0.4f, 0.5f}};
constexpr float kStoreFightAvatarAt[2][3] = {{-33.0f, 0.0f, -60.0f}, {33.0f, 0.0f, -60.0f}};
std::vector<std::pair<std::string, std::vector<uint8_t>>> StoreFightSeatSceneFiles();

void AddStoreFightBanks(wzbank::Drive* drive);
// "storefight/storefight1" ("com"), "storefight/storefight2" ("yes", "no"), the handicap buttons
// ("storefight/storefighthandi": "null", "1"-"3"; "storefight/storefighthandi2": "1", "2") and the
// rival list ("storefight/storesave": "0"-"8"; "storefight/storesave2": "delete";
// "storefight/storesave3": "0"-"9").
std::vector<QuizPack::TouchGroup> StoreFightTouchGroups();

} // namespace wzdev

// matchresultsdata.h -- the development data of the match results (src/screens/results): the sprites
// of "vs_result" (banners, score plates and digits, statistic rows and plates, title effects), of
// "vs_event_result", "vs_4pyosen_result" (the qualifying result and the store board), of
// "vs_pair_yosen_result" with its camera, and the banks "stage12" and "titleplate_b"
//
//   wzbank::Drive d; wzdev::AddQuizScreenBanks(&d); ...; wzdev::AddResultBanks(&d);   // last: it adds
//                                                                                  // to the stage banks
//
// The sheets are the common quiz screen's (quizscreendata.h: 16 cells of their own colours). A
// score digit's frame picks its cell (digit d is cell d), so the digits read off the window by
// colour; the banners have cells of their own.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "tools/databank/bankwriter.h"

namespace wzdev {

// The banners' cells: a win, a loss, a draw (row 16 of the layout: the store VS's win and loss,
// the others' win and loss, the draw).
constexpr int32_t kResultWinCell = 12, kResultLoseCell = 13, kResultDrawCell = 14;
// The score plates' root cell, centres and size (a bar under the digits); the digits stand on the
// plate's line, 28 pixels apart, 16 pixels each.
constexpr int32_t kResultPlateCell = 15;
constexpr float kResultOwnPlateX = 256.0f, kResultRivalPlateX = 768.0f, kResultPlateY = 420.0f;
constexpr float kResultPlateW = 240.0f, kResultPlateH = 8.0f, kResultPlateBelow = 44.0f;
constexpr float kResultDigitStep = 28.0f, kResultDigitPixels = 16.0f;
constexpr int32_t kResultSignCell = 10;
// The store VS's banners stand at (258, 594) by the screen's own placing; the others' here.
constexpr float kResultBannerX = 512.0f, kResultBannerY = 250.0f;
// Digit class c (0 up to 9, 1 up to 99, 2 more): the x of the ones digit relative to the plate's
// centre (the tens one step left, the hundreds two, the sign one step left of the highest digit).
constexpr float ResultOnesX(int32_t c) { return c == 0 ? 0.0f : c == 1 ? 14.0f : 28.0f; }

// The statistic rows: row r's anchor at (kResultRowsX, kResultRowsY + (r - 1) * kResultRowStep),
// its background there (kResultRowCell); the better side's marker under it, drawn wider and lower
// so that its ends stand out left and right of the background (the own side's cell, the rival's).
constexpr float kResultRowsX = 512.0f, kResultRowsY = 620.0f, kResultRowStep = 60.0f;
constexpr float kResultRowW = 160.0f, kResultRowH = 24.0f;
constexpr int32_t kResultRowCell = 7, kResultOwnBetterCell = 8, kResultRivalBetterCell = 9;
constexpr float kResultMarkScaleX = 1.3f, kResultMarkScaleY = 0.5f;
// The statistic plates (cell kResultStatPlateCell, 20 high; the screen puts them beside the
// anchors): the wide one's ones to thousands at these offsets from the plate's middle, the narrow
// one's ones and tens at the middle two, each digit a square in its own cell (kYosenDigitPixels;
// digit d is cell d, 0 until drawn: a number reads the same with its leading zeros); a wide
// plate's value 0 shows the mark of its label l (cell l + 1) at kResultStatZeroDx instead.
constexpr int32_t kResultStatPlateCell = 8;
constexpr float kResultNarrowPlateW = 48.0f, kResultWidePlateW = 96.0f;
constexpr float kResultStatDigitDx[4] = {30.0f, 10.0f, -10.0f, -30.0f};
constexpr float kResultStatZeroDx = 58.0f;

// The qualifying result's board ("vs_4pyosen_result"): the row of placing p (0 the first) stands at
// (kYosenRowX, kYosenRowY + p * kYosenRowStep), its name printed black on its plate (cell 6) there;
// the score on the row's panel (cell 7) right of it, each digit a square in its own cell (digit d
// is cell d), blank cell until drawn, the sign (kResultSignCell) left of the tens.
constexpr float kYosenRowX = 512.0f, kYosenRowY = 245.0f, kYosenRowStep = 90.0f;
constexpr int32_t kYosenPlateCell = 6, kYosenPanelCell = 7, kYosenDigitBlankCell = 11;
// A tied row's plate flashes (its clip 7) in a cell of its own, then goes back to its plate's.
constexpr int32_t kYosenTieFlashCell = 13;
constexpr float kYosenOnesDx = 250.0f, kYosenDigitStep = 30.0f, kYosenSignDx = 190.0f, kYosenDigitPixels = 20.0f;
// A tied row's panel reveals its tie-break values right of the score: the second key above (its
// sign, hundreds, tens and ones: clips 17, 20, 19, 18), the time value below (its five digits, the
// highest first: clips 25, 24, 23, 26, 27); each blank until drawn, so an untied row shows neither.
constexpr float kYosenTieDx = 290.0f, kYosenTieAboveDy = -12.0f, kYosenTieBelowDy = 12.0f;
constexpr int32_t kYosenTieKeyClips[4] = {17, 20, 19, 18}, kYosenTieTimeClips[5] = {25, 24, 23, 26, 27};

// The words on the results' plates: the versus result's header, its tie-break captions (equal
// scores decided by the four-player placings, 200 x 32 at kResultTieScale), the final's winner and
// runner-up; the qualifying result's match title, result title, the base's legend of the rows
// (kYosenHeadingTop from the base's top: below the last row, clear of the match title over the
// first) and the advance banner.
constexpr char kResultTitleWords[] = "対戦結果";
constexpr char kResultTieWinWords[] = "同点・順位で勝ち", kResultTieLoseWords[] = "同点・順位で負け";
constexpr float kResultTieScale = 0.625f;
constexpr char kResultWinnerWords[] = "優勝", kResultRunnerUpWords[] = "準優勝";
// The final's won banners (at the banners' place, 320 x 64): the comeback, the all-top, the
// shutout, the plain win.
constexpr const char* kResultFinalWonWords[4] = {"逆転優勝", "完全優勝", "完封優勝", kResultWinnerWords};
constexpr char kYosenMatchTitleWords[] = "試合終了", kYosenTitleWords[] = "最終結果";
constexpr char kYosenHeadingWords[] = "順位　　名前　　　得点";
constexpr float kYosenHeadingScale = 0.75f;
constexpr int32_t kYosenHeadingTop = 436;
constexpr char kYosenAdvanceWords[] = "決勝進出";
// The own placing's label (its frame the placing, 0 the first).
constexpr const char* kYosenPlacingWords[4] = {"1位", "2位", "3位", "4位"};
// The qualifying result's judgement banners (400 x 64 at (512, 150)): the wins' (comeback, top in
// every round, runaway, all wins, flawless, comfortable, speed), the narrow defeat's, then the
// advance's.
constexpr const char* kYosenBannerWords[9] = {"逆転勝利",        "全ラウンドトップ", "ぶっちぎり勝利",   "全勝",
                                              "無傷の勝ち残り",  "余裕の勝ち残り",   "スピード勝ち抜け", "惜敗",
                                              kYosenAdvanceWords};

void AddResultBanks(wzbank::Drive* drive);

// An item a screen never shows but reads the places of (its anchors): root quad of cell 0 at (x, y),
// elements 1-n at those offsets from it, placed absolutely in the layout, so that their places are
// screen places before any evaluation (a hidden sprite is never evaluated).
void AddAnchorItem(wzbank::Drive* drive, const char* bank, const char* sheet, const char* name, float x, float y,
                   const std::vector<std::pair<float, float>>& anchors);

} // namespace wzdev

// totalresultdata.h -- the development data of the end of a play's totals: the event total
// result's parts in "v2_event_totalresult" (beside the extra part gameoverdata.h writes there), the
// pro-ranking challenge panel's "proranking_challenge" and the short total result's "totalresult_st"
//
//   wzbank::Drive d; wzdev::AddTotalResultBanks(&d);              // the test's drive, the build's data
//
// Sprites are the common quiz screen's panels (quizscreendata.h): 92 place elements, 16 clips of
// 20 frames, a digit clip's frame showing on its element.
#pragma once

#include "tools/databank/bankwriter.h"
#include "tools/devdata/gameoverdata.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/quizpack/quizpackwriter.h"

namespace wzdev {

void AddTotalResultBanks(wzbank::Drive* drive, const QuizBankOptions& options = {});

// The cell the parts are drawn in, each a 320 x 240 panel in the middle of the window; the event
// total result's own parts stand apart: its window (640 x 560 in the middle), its figures one under
// the other (kEventTotalFigureW x 36, their digits in cells 0-9 on a ground of kEventTotalFigureCell;
// clip c from 3 on shows its digit in element c - 2, right to left, 12 pixels apart from the right
// edge, so a figure's value clips stand left of its digits), the best floor's at kEventTotalFloorY,
// the wins against humans' at kEventTotalWinsY, their rate's at kEventTotalWinRateY, the season's
// floors' at kEventTotalSeasonFloorY.
constexpr int32_t kEventTotalResultCell = 12, kEventTotalFigureCell = 13;
constexpr float kEventTotalResultW = 640.0f, kEventTotalResultH = 560.0f;
constexpr float kEventTotalResultFigureX = 512.0f, kEventTotalFigureW = 240.0f;
constexpr float kEventTotalFloorY = 260.0f, kEventTotalWinsY = 310.0f, kEventTotalWinRateY = 360.0f,
                kEventTotalSeasonFloorY = 470.0f;
// With the build's font the figures' places are digit plates (wzdev::DigitPlates) instead, right to
// left from kEventTotalFigureOnesX, kEventTotalFigureStep apart, the places of the figure's number
// first, then one place's gap and its value clips' places (the area, the marks, the players), clear
// until set.
constexpr float kEventTotalFigureOnesX = kEventTotalResultFigureX + kEventTotalFigureW / 2.0f - 12.0f;
constexpr float kEventTotalFigureStep = 20.0f;
constexpr DigitPlates EventTotalFigurePlates(int32_t places)
{
    return {places, kEventTotalFigureStep, 20, 26, 0.75f, kResultDigitGround};
}
static_assert(DigitPlatesHoldWords(EventTotalFigurePlates(1)));
// Where the row of a number of places stands (its middle), for PlateDigits.
constexpr float EventTotalFigureX(int32_t places)
{
    return kEventTotalFigureOnesX - DigitPlateX(EventTotalFigurePlates(places), 0);
}

// The pro-ranking challenge panel's window prints its lines at screen places of their own (its
// elements 22, 30 and 31): the bonus lines black on the event total result's window, under its
// figures; the weekly power line (white) and the border line (red) below that window, above the
// general bar's parts at the window's foot.
constexpr float kProRankingLineX = 400.0f, kProRankingBonusLabelY = 610.0f, kProRankingPowerY = 655.0f,
                kProRankingBorderY = 690.0f;

// The short total result's window carries a mark of its own at the game result's left column
// (gameoverdata.h; the mark the amateur short result's window has there), and its weekly power
// line (white) and border line stand on the panel's upper half.
constexpr ResultPageMark kTotalResultShortMark = {"TotalResult_Short_Window", 13, kResultPageMarkLeftX, 440.0f};
constexpr float kTotalResultShortPowerY = 300.0f, kTotalResultShortBorderY = 340.0f;
// Its page buttons hang on the window's elements 67 and 68 (the prizes' pager) and 69 and 70 (the
// titles'), which stand at screen places right of the window's panel, clear of the lines; the up
// buttons are of one cell, the down buttons of another.
struct ShortPagerPlace {
    float x, y;
};
constexpr ShortPagerPlace kShortPagerPlaces[4] = {
    {760.0f, 180.0f}, {760.0f, 230.0f}, {760.0f, 520.0f}, {760.0f, 570.0f}};
constexpr int32_t kShortPagerFirstElement = 67, kShortPagerUpCell = 14, kShortPagerDownCell = 15;
constexpr float kShortPagerW = 48.0f, kShortPagerH = 32.0f;
// The page buttons of both short results (this one and the amateur's, gameoverdata.h): a, when
// name is one of them, its cell and size (it hangs on its window element).
bool ShortPagerAnim(const char* bank, const char* sheet, const char* name, QuizSpriteAnim* a);
// Their touch groups, the pagers' "SCRBTN" 0 (up) and 1 (down) where the buttons stand:
// "gameresult_easy/item_scrbtn" (the prizes', elements 67 and 68), "gameresult_easy/title_scrbtn"
// (the titles', 69 and 70).
std::vector<QuizPack::TouchGroup> ShortPagerTouchGroups();

} // namespace wzdev

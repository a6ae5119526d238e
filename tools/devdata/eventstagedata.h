// eventstagedata.h -- the event screen's banks: "event_tower" (the tower and floor-column sheets),
// "taikai" (the frame, start screen and score sheets, the area backgrounds taikai_enkei00-03 with
// their sky and the elevator camera), "taikai2" (the ticket sheet), and the plain "continue" and
// "wipeevent" banks the continue screen and the game flow ask for
//
//   wzbank::Drive d; wzdev::AddEventStageBanks(&d);
//
// Every part is a layout of 14 clips of 20 frames with 22 place elements, 92 for the parts whose
// higher elements the staging reads (the tower up to 58, the scroll anchor up to 52), so each clip
// and element the staging names exists; the score panel's floor and the large floor number have
// digit elements instead.
#pragma once

#include <string>
#include <vector>

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizstagedata.h"
#include "tools/quizpack/quizpackwriter.h"

namespace wzdev {

void AddEventStageBanks(wzbank::Drive* drive, const QuizStageOptions& options = {});

// Where the road reads the staging off the window: the parts' cells (quizscreendata.h's colours)
// and the places of the start screen's windows, the ticket base and its tickets.
constexpr int32_t kEventStartBgCell = 1, kEventStartDateCell = 2, kEventStartRuleCell = 5;
constexpr float kEventStartDateY = 500.0f, kEventStartWindowW = 720.0f, kEventStartDateH = 200.0f,
                kEventStartRuleH = 480.0f;
constexpr int32_t kEventTowerCell = 1, kEventStageCoverCell = 3, kEventTitleBarCell = 4, kEventCoverCell = 7,
                  kEventMyPosCell = 11;
constexpr int32_t kEventFirstWindowCell = 4, kEventYesCell = 5;
constexpr float kEventYesY = 500.0f;
constexpr int32_t kEventTicketBaseCell = 1, kEventTicketCell = 2, kEventTicketWindowCell = 6, kEventConfirmCell = 7;
constexpr float kEventTicketBaseX = 824.0f, kEventTicketBaseY = 200.0f, kEventTicketBaseW = 320.0f,
                kEventTicketBaseH = 160.0f, kEventTicketW = 64.0f, kEventTicketH = 96.0f;
// The four ticket places (the base's elements 27-30, which the ticket task sets its tickets on):
// side by side across the middle of the base's upper part, above the windows that reach over its
// lower left. A torn ticket shows a cell of its own from its tear (clip 3) on, where the sheet's
// tear takes it away.
constexpr float kEventTicketY = kEventTicketBaseY - kEventTicketBaseH / 2.0f + 8.0f + kEventTicketH / 2.0f;
constexpr float EventTicketX(int32_t place) { return kEventTicketBaseX + kEventTicketW * (float(place) - 1.5f); }
constexpr int32_t kEventTicketTornCell = 5;
// The Yes button the ticket task sets on its explanation window (element 2) and on the
// confirmation window (element 12), low in the middle of either.
constexpr int32_t kEventTicketYesCell = 15;
constexpr float kEventTicketYesY = 480.0f;
constexpr float kEventYesW = 160.0f, kEventYesH = 56.0f; // both Yes buttons
// The event screens' touch groups: "taikai/taikai" its "yes" over the first window's Yes,
// "taikai/areafirst" its "yes" over the ticket explanation's Yes (both in the window's middle), and
// "taikai/opening" without a rectangle (the opening moves on at any touch of the panel itself).
std::vector<QuizPack::TouchGroup> EventTouchGroups();

// The tower's windows the road reads (cell, centre, size): the first entry's area-change window
// (its area's name printed at its middle) and floor window over the tower, the column's checkpoint window, next-area
// window and area window, the bonus floors' pop-ups (placed by their anchor's elements), and the frame's matching
// banner low under the column.
struct EventPartPlace {
    int32_t cell;
    float x, y, w, h;
};
constexpr EventPartPlace kEventAreaChangeWin = {2, 512, 300, 480, 160}, kEventFloorWin = {3, 512, 600, 400, 120},
                         kEventCheckPointWin = {14, 760, 500, 320, 200}, kEventNextAreaWin = {2, 512, 300, 480, 120},
                         kEventAreaWin = {3, 512, 300, 480, 160}, kEventBonusGet = {12, 0, 0, 160, 48},
                         kEventMatchingBanner = {2, 512, 700, 480, 64};

// The score panel's best floor (+ 1) in digits (digit d in cell d, the area in the fourth place
// from the right) on a ground of no digit's cell, at its place left of the column.
constexpr int32_t kEventScoreFloorCell = 13;
constexpr float kEventScoreFloorX = 200.0f, kEventScoreFloorY = 260.0f, kEventScoreFloorW = 160.0f;

// The tower's count of the players the climb passed (clips 5-9: ones to ten-thousands, in the
// digits' cells) on a ground of no digit's cell, right of the column above its floor texts.
constexpr int32_t kEventOvertakenCell = 13;
constexpr float kEventOvertakenX = 760.0f, kEventOvertakenY = 200.0f, kEventOvertakenW = 240.0f;

// The development tower's (share/event/devtower) id and the players the stand-in store counts on
// each of its floors (its weekly file's "eventfloors" line, DevEventFloorsStore).
constexpr int32_t kDevEventId = 100, kDevEventFloorPeople = 3;
std::string DevEventFloorsStore();

// The tower column's large floor number (the floor reached + 1, clip 5's frame) in three digits
// (ones, tens, hundreds from the right; digit d in cell d) on its ground, below the ticket base.
constexpr int32_t kEventFloorNumberCell = 15;
constexpr float kEventFloorNumberX = 824.0f, kEventFloorNumberY = 360.0f, kEventFloorNumberW = 200.0f;

// The elevator's floor number as its camera scene draws it (through the quiz camera, on the cabin
// layer 6, which the ride switches on first): the ones', tens' and hundreds' layers (1000, 1010,
// 1100) each a square of kEventElevatorDigitSize pixels centred at its x and kEventElevatorDigitY,
// digit d in the colour of cell d, left of the tower's column where nothing else stands during the
// ride. The frame (cell 1) is a band along the window's foot, so the ride shows through it.
constexpr int32_t kEventElevatorDigitX[3] = {250, 210, 170};
constexpr int32_t kEventElevatorDigitY = 440, kEventElevatorDigitSize = 24;
constexpr int32_t kEventFrameCell = 1;
constexpr float kEventFrameY = 744.0f, kEventFrameH = 48.0f;

// The elevator's backgrounds, the scenes taikai_enkei00-03 (the first's sky a second scene of its
// set): a square of kEventBackSize pixels in the scene's own cell on the backgrounds' first layer
// (7, which every area's ride starts), centred at kEventBackX/Y, left of the tower's column above
// the floor number's digits. The first two areas share the first scene (kEventAreaBack).
constexpr int32_t kEventBackCells[4] = {14, 11, 10, 15};
constexpr int32_t kEventAreaBack[5] = {0, 0, 1, 2, 3};
constexpr int32_t kEventBackX = 165, kEventBackY = 330, kEventBackSize = 80;

// The layers the elevator camera's scene holds (poses, cabin, area, digits, effects, idle motions)
// and those of the background scenes.
extern const std::vector<int32_t> kEventElevatorLayers;
extern const std::vector<int32_t> kEventBackgroundLayers;

} // namespace wzdev

// eventstagedata.h -- the event screen's banks: "event_tower" (the tower and floor-column sheets),
// "taikai" (the frame, start screen and score sheets, the area backgrounds taikai_enkei00-03 with
// their sky and the elevator camera), "taikai2" (the ticket sheet), and the plain "continue" and
// "wipeevent" banks the continue screen and the game flow ask for
//
//   wzbank::Drive d; wzdev::AddEventStageBanks(&d);
//
// Every part is a layout of 14 clips of 20 frames with 22 place elements, 92 for the parts whose
// higher elements the staging reads (the tower up to 58, the scroll anchor up to 52), so each clip
// and element the staging names exists.
#pragma once

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizstagedata.h"

namespace wzdev {

void AddEventStageBanks(wzbank::Drive* drive, const QuizStageOptions& options = {});

// The layers the elevator camera's scene holds (poses, cabin, area, digits, effects, idle motions)
// and those of the background scenes.
extern const std::vector<int32_t> kEventElevatorLayers;
extern const std::vector<int32_t> kEventBackgroundLayers;

} // namespace wzdev

// pairfinal.h -- the quiz screen parts the four-player match manager drives: the doubles
// final-round screen's end and state (CPairFinalRound), the member display's shown state
#pragma once

#include <cstdint>

#include "displays/quizscreen/scrdsp.h"

class PnTask;

// The final-round screen of a doubles match (pairfinalround.h, a child of the manager): its end,
// its state (0, 2 and 15 idle; 0 and 1 while it starts; 2 without the screen) and its two motion
// values: the frames gauge 0 or 1 stays active (0 without the screen or for another index).
void PairFinalRound_Delete();
int32_t PairFinalRound_GetState();
float PairFinalRound_GetMotion(int32_t i);
// The member display (the four-player cut-in camera's photographs of the members) has reached its
// shown state: 1 without a quiz screen, 0 until the camera has taken its last shot.
inline constexpr auto& ScrDspMgr_IsMemberDisplayShown = ScrDspMgr_IsCutInCameraDone;

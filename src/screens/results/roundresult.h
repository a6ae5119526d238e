// roundresult.h -- the round result between two rounds of a four-player match: the four-player
// screen (ranks, first place, round points flying into the answer tables, survival lives) and the
// doubles screen (win, lose or draw with the pairs' stars), one at a time
//
//   RoundResult_Create(parent, 0);                 // the match manager at its round end
//   while (!RoundResult_IsFinished()) ...           // it polls until the screen has gone
//   RoundResult_Kill(); RoundResult_ClearDisplays();
#pragma once

#include <cstdint>

class PnTask;

// The doubles screen for game type DOUBLES, the four-player screen otherwise; nothing while a
// round result exists. flag is always 0.
void RoundResult_Create(PnTask* parent, int32_t flag = 0);
void RoundResult_Kill();
// 1 when no round result screen exists.
int32_t RoundResult_IsFinished();
// The display slots the screens drove back to the quiz's own (stage stopped, seats resumed).
void RoundResult_ClearDisplays();
// The round points of the member at a display position; the first-place bonus condition.
int32_t RoundResult_GetRoundPoint(int32_t pos);
int32_t RoundResult_IsFirstBonus();

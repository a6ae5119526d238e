// pairfinal.h -- the quiz screen parts the four-player match manager drives: the doubles
// final-round screen (CPairFinalRound), the member display's shown state, the pre-quiz turn-change
// screen's end
#pragma once

#include <cstdint>

class PnTask;

// The final-round screen of a doubles match (a child of the manager): commands (code, value),
// its state (0, 2 and 15 idle; 0 and 1 while it starts) and its two motion values.
void PairFinalRound_Create(PnTask* parent);
void PairFinalRound_Delete();
void PairFinalRound_Command(int32_t code, int32_t value);
int32_t PairFinalRound_GetState();
float PairFinalRound_GetMotion(int32_t i);
// The member display has reached its shown state (also without a screen).
int32_t ScrDspMgr_IsMemberDisplayShown();
void PreQuizTurnChange_Delete();

// fastrensou.h -- the association buzzer quiz's hint board: nine hint panels opened one by one
// while the question time runs, and the penalty cover over them
#pragma once

#include <cstdint>

class PnTask;
class CQuizQuestion;

void FastRensouSystem_Create(PnTask* parent);
void FastRensouSystem_Delete();
// The hints are the question's choices of group 3; the flag keeps every panel whole.
void FastRensouSystem_SetQuestion(CQuizQuestion* question, int32_t seed, int32_t noSplit);
// Board type 0 (whole panels) or 2 (split panels); 0 without the system.
int32_t FastRensouSystem_GetType();
// Opening steps of the board.
int32_t FastRensouSystem_GetPanelNum();
void FastRensouSystem_OpenNext();
void FastRensouSystem_ShowCover();
void FastRensouSystem_HideCover();
// Steps opened and the cover (tests).
int32_t FastRensouSystem_GetOpenedNum();
int32_t FastRensouSystem_IsCoverShown();

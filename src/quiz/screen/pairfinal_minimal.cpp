// pairfinal_minimal.cpp -- the least of the final-round screen and of the member display's state
#include "quiz/screen/pairfinal.h"

#include "screens/standins.h"

// Minimal: no screen is made.
void PairFinalRound_Create(PnTask*) {}
// Minimal: nothing to delete.
void PairFinalRound_Delete() {}
// Minimal: reported; no screen shows it yet.
void PairFinalRound_Command(int32_t code, int32_t value) { StandIn_Report("PairFinalRound_Command", code, value); }
// Minimal: idle (state 2).
int32_t PairFinalRound_GetState() { return 2; }
// Minimal: at rest.
float PairFinalRound_GetMotion(int32_t) { return 0.0f; }
// Minimal: shown at once.
int32_t ScrDspMgr_IsMemberDisplayShown() { return 1; }
// Minimal: nothing to delete.
void PreQuizTurnChange_Delete() {}

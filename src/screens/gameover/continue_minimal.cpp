// continue_minimal.cpp -- the least of the doubles and four-player continue and of the continue
// map: the player does not continue (what a test scripts otherwise)
#include "screens/gameover/gameover.h"

#include "screens/ingame/standins.h"

namespace {

int32_t g_freeContinue = 0;

} // namespace

// Minimal: no screen is made; the decision is what a test scripts (no continue otherwise).
void DoublesContinue_Create(PnTask*) { StandIn_Report("DoublesContinue_Create"); }
// Minimal: ended at once.
int32_t DoublesContinue_IsEnd() { return 1; }
// Minimal: scripted, no continue otherwise.
int32_t DoublesContinue_GetResult() { return StandIn_Answer("DoublesContinue_GetResult", DOUBLESCONTINUE_NO); }
// Minimal: no lottery is drawn; scripted.
int32_t DoublesContinue_IsFreeContinue() { return StandIn_Answer("DoublesContinue_IsFreeContinue", g_freeContinue); }
void DoublesContinue_ClearFreeContinue() { g_freeContinue = 0; }

// Minimal: no map is shown; the player's choice is what a test scripts (no continue otherwise).
void ContinueMap_Create(PnTask*) { StandIn_Report("ContinueMap_Create"); }
// Minimal: ended at once.
int32_t ContinueMap_IsEnd() { return 1; }
// Minimal: scripted.
int32_t ContinueMap_IsContinued() { return StandIn_Answer("ContinueMap_IsContinued", 0); }
// Minimal: nothing to kill.
void ContinueMap_Kill() {}

// continue_minimal.cpp -- the least of the continue map: the player does not continue (what a test
// scripts otherwise)
#include "screens/gameover/gameover.h"

#include "screens/ingame/standins.h"

// Minimal: no map is shown; the player's choice is what a test scripts (no continue otherwise).
void ContinueMap_Create(PnTask*) { StandIn_Report("ContinueMap_Create"); }
// Minimal: ended at once.
int32_t ContinueMap_IsEnd() { return 1; }
// Minimal: scripted.
int32_t ContinueMap_IsContinued() { return StandIn_Answer("ContinueMap_IsContinued", 0); }
// Minimal: nothing to kill.
void ContinueMap_Kill() {}

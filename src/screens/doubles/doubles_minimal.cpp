// doubles_minimal.cpp -- the least of the doubles screens the game flow calls
#include "screens/doubles/doubles.h"

// Minimal: no pair matching screen yet.
float DoublesMatching_GetMatchingTime() { return 0.0f; }
// Minimal: nothing to delete.
void DoublesMatching_Delete() {}
// Minimal: nothing of its own yet.
void Doubles_SetupDisplay(PnTask*) {}

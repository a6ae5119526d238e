// versus_minimal.cpp -- the least of the four-player round result
#include "screens/results/versus.h"

// Minimal: no screen is made.
void RoundResult_Create(PnTask*) {}
// Minimal: nothing to close.
void RoundResult_Close() {}
// Minimal: nothing to close.
void RoundResult_CloseDisplays() {}

// doubles_minimal.cpp -- the least of the doubles screens the game flow calls
#include "screens/doubles/doubles.h"

#include "screens/standins.h"

// Minimal: no pair matching screen yet.
float DoublesMatching_GetMatchingTime() { return 0.0f; }
// Minimal: reported only; the icons come with the pair screens.
void DoublesStrongWeak_Show(int32_t seat, int32_t kind) { StandIn_Report("DoublesStrongWeak_Show", seat, kind); }
// Minimal: reported only.
void DoublesStrongWeak_Hide(int32_t seat) { StandIn_Report("DoublesStrongWeak_Hide", seat); }

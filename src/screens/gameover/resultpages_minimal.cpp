// resultpages_minimal.cpp -- the least of the other parts the game result top asks: each reports what it
// was asked, so a test reads the order
#include "screens/gameover/resultpages.h"

#include "screens/ingame/standins.h"

// Minimal: the outcome is reported; the card's special-match state stays.
void LimitedSpMatch_SetResult(int32_t success) { StandIn_Report("LimitedSpMatch_SetResult", success); }

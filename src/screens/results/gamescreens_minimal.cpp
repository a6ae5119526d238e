// gamescreens_minimal.cpp -- the least of the league screen, the match intro and the doubles versus screen
#include "screens/results/gamescreens.h"

// Minimal: nothing of its own yet.
void League_Delete() {}
// Minimal: nothing of its own yet.
void MatchIntro_Delete() {}
// Minimal: nothing of its own yet.
void DoublesVs_Delete() {}

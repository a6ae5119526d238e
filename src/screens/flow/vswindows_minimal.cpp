// vswindows_minimal.cpp -- the least of the tutorial, waiting and genre windows of a one-against-one VS
#include "screens/flow/vswindows.h"

#include "screens/ingame/standins.h"

// Minimal: nothing of its own yet.
void Tutorial_Open(PnTask*, int32_t) {}
// Minimal: nothing of its own yet.
void Waiting_Open(PnTask*, int32_t, int32_t, int32_t) {}
// Minimal: 1 until the screen exists.
int32_t Tutorial_IsReady() { return 1; }
// Minimal: 1 until the screen exists.
int32_t Tutorial_IsFinished() { return 1; }
// Minimal: nothing of its own yet.
void Tutorial_RequestEnd() {}
// Minimal: nothing of its own yet.
void Tutorial_Release() {}
// Minimal: nothing of its own yet.
void GenreSelect_Create(PnTask*) { StandIn_Report("GenreSelect_Create"); }
// Minimal: nothing of its own yet.
void GenreSelect_Release() {}
// Minimal: the player's stand-in answers 0 at once.
int32_t GenreSelect_GetChoice(int32_t a) { return StandIn_Answer("GenreSelect_GetChoice", 0, a); }
// Minimal: 1 until the screen exists.
int32_t GenreSelect_IsDone() { return 1; }

// cardscreens_minimal.cpp -- the least of the card mode and entry screens
#include "screens/card/cardscreens.h"

#include "screens/ingame/standins.h"

// Minimal: nothing of its own yet.
void CardMode_Create(PnTask*) { StandIn_Report("CardMode_Create"); }
// Minimal: nothing of its own yet.
void Passentry_Create(PnTask*) { StandIn_Report("Passentry_Create"); }
// Minimal: nothing of its own yet.
void Reissue_Create(PnTask*) { StandIn_Report("Reissue_Create"); }
// Minimal: nothing of its own yet.
void NameEntry_Create(PnTask*, int32_t) {}
// Minimal: nothing of its own yet.
void MakeICCard_Create(PnTask*) {}
// Minimal: nothing of its own yet.
void ConvEndMessage_Create(PnTask*, int32_t) {}
// Minimal: nothing of its own yet: 1.
int32_t ConvEndMessage_IsDone() { return 1; }
// Minimal: nothing of its own yet.
void ConvEndMessage_Delete() {}
// Minimal: nothing of its own yet.
void EntrySelect_ResetWord(int32_t) {}

// Minimal: no mode select screen yet.
void ModeSelect_Create(PnTask*) {}

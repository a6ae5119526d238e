// eventfloor_minimal.cpp -- the least of the event data of a VS and the event results
#include "screens/events/eventfloor.h"

// Minimal: 0 until the screen exists.
int32_t EventData_GetStageGenre() { return 0; }
// Minimal: -1 until the screen exists.
int32_t EventData_GetEventNo() { return -1; }
// Minimal: 0 until the screen exists.
int32_t EventData_GetStageResult(int32_t) { return 0; }
// Minimal: 0 until the screen exists.
int32_t EventData_GetStageFlags() { return 0; }
// Minimal: 0 until the screen exists.
int32_t EventData_GetStageNo() { return 0; }
// Minimal: nothing of its own yet.
void EventData_SetStageOutcome(int32_t) {}
// Minimal: nothing of its own yet.
void EventData_AskStageResults() {}

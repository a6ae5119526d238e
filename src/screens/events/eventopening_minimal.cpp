// eventopening_minimal.cpp -- the least of the event opening and of the event floors' kinds
#include "screens/events/eventopening.h"

#include "screens/ingame/standins.h"

namespace {
int32_t g_ownKind = 0, g_rivalMarked = 0;
}

// Minimal: no opening task exists yet.
void EventOpening_Kill() {}
// Minimal: without a task the opening counts as done.
int32_t EventOpening_IsDone() { return 1; }
// Minimal: the slide is reported, nothing else.
void EventOpening_StartSlide() { StandIn_Report("EventOpening_StartSlide"); }
// Minimal: the event parameters hold no floor kinds yet (0, or what a test set).
int32_t EventData_GetFloorKind(const CEventData*) { return g_ownKind; }
// Minimal: as above.
int32_t EventData_CheckFloorKind(const CEventData*, const CPlayerData*) { return g_rivalMarked; }
void EventOpening_SetStandInFloors(int32_t ownKind, int32_t rivalMarked)
{
    g_ownKind = ownKind;
    g_rivalMarked = rivalMarked;
}

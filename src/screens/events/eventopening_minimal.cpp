// eventopening_minimal.cpp -- the least of the event opening
#include "screens/events/eventopening.h"

#include "screens/ingame/standins.h"

// Minimal: no opening task exists yet.
void EventOpening_Kill() {}
// Minimal: without a task the opening counts as done.
int32_t EventOpening_IsDone() { return 1; }
// Minimal: the slide is reported, nothing else.
void EventOpening_StartSlide() { StandIn_Report("EventOpening_StartSlide"); }

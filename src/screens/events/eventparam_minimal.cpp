// eventparam_minimal.cpp -- the least of the event parameters
#include "screens/events/eventparam.h"

// Minimal: no event table yet.
void EventParam_Create() {}
// Minimal: see EventParam_Create.
void EventParam_Destroy() {}

// Minimal: no event data yet.
const int32_t* EventData_GetAreaWeights(int32_t) { return nullptr; }

// eventparam.h -- the event-parameter holder
#pragma once

#include <cstdint>

void EventParam_Create();
void EventParam_Destroy();
// The 13 quiz-kind weights of an event area, null without event data.
const int32_t* EventData_GetAreaWeights(int32_t area);

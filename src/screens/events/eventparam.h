// eventparam.h -- the event-parameter holder
#pragma once

#include <cstdint>

void EventParam_Create();
void EventParam_Destroy();

struct CEventData;
// The kind word of event data; 0 for none.
int32_t EventData_GetKind(const CEventData* data);
// Test hook of the stand-in: the kind every event data reads as.
void EventData_SetStandInKind(int32_t kind);

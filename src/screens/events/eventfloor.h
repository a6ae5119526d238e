// eventfloor.h -- the event data of a VS and the event results
#pragma once

#include <cstdint>

class PnTask;

// The current stage's genre (255: drawn by weight).
int32_t EventData_GetStageGenre();
int32_t EventData_GetEventNo();
// Stage 0/1, -1 the current one.
int32_t EventData_GetStageResult(int32_t stage);
int32_t EventData_GetStageFlags();
int32_t EventData_GetStageNo();
void EventData_SetStageOutcome(int32_t outcome);
void EventData_AskStageResults();
void EventResultV2_Create(PnTask* parent, int32_t value);

// eventfloor.h -- the event data of a VS and the event results
#pragma once

#include <cstdint>

class PnTask;

// The game's event data (Game_GetEventData) as the match managers see an event match: a stage is
// one of the event data's VS records. Without event data every value reads as "none".
// The current stage's genre (255: drawn by weight; 0 without a current event).
int32_t EventData_GetStageGenre();
// The current event's id; -1 without one.
int32_t EventData_GetEventNo();
// The result (1 win, 0 loss, 2 draw, 3 none) of VS record 0-7, -1 the current one.
int32_t EventData_GetStageResult(int32_t stage);
// Bit 0 a bonus floor passed, bit 1 the best floor raised, bit 2 the area changed.
int32_t EventData_GetStageFlags();
// The current VS record's index; -1 before the first match.
int32_t EventData_GetStageNo();
// The finished match's outcome applied to the current VS record (CEventData::ApplyResult).
void EventData_SetStageOutcome(int32_t outcome);
// The current VS record takes the rival's kind (2 human, 3 CPU) before the result is worked out.
void EventData_AskStageResults();
void EventResultV2_Create(PnTask* parent, int32_t value);

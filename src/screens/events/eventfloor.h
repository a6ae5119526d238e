// eventfloor.h -- the event data of a VS, the floor screen, the stage display and the event results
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
void EventFloor_Create(PnTask* parent);
int32_t EventFloor_IsReady();
int32_t EventFloor_IsDone();
void EventFloor_SetRivalKind(int32_t kind);
void EventFloor_SetReturn(int32_t flag);
void EventStage_Create(PnTask* parent, float time);
void EventStage_Start();
void EventStage_Release();
void EventResultV2_Create(PnTask* parent, int32_t value);

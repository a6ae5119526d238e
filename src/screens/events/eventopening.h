// eventopening.h -- the event opening task as the event versus result drives it, and the floor
// kinds of the event data it asks
#pragma once

#include <cstdint>

struct CEventData;
class CPlayerData;

void EventOpening_Kill();
// The opening's state is its end (300).
int32_t EventOpening_IsDone();
// The opening's slide (state 100) with its sound and the own player's counter.
void EventOpening_StartSlide();
// CEventData::GetFloorKind: the kind of the own player's current event floor.
int32_t EventData_GetFloorKind(const CEventData* event);
// CEventData::CheckFloorKind: the player's current event floor has kind 1.
int32_t EventData_CheckFloorKind(const CEventData* event, const CPlayerData* player);
// Test hook of the least forms: the floor kind of the own player and the rival's mark.
void EventOpening_SetStandInFloors(int32_t ownKind, int32_t rivalMarked);

// scrdsp.h -- the common quiz screen's display requests as the game core's services reach them
#pragma once

#include <cstdint>

class CGenreBallDsp;

// Deletes the current quiz screen's parts and stops the 128 display slots.
void ScrDspMgr_Clear();
// The common quiz screen's genre-ball display, or null.
CGenreBallDsp* ScrDspMgr_GetGenreBallDsp();
// A request of a display slot 0-127 (action 1 start, 2 stop, 3 update data, 4 pause, 5 resume)
// with its record of five words; nothing without the screen.
void ScrDspMgr_Request(int32_t slot, int32_t action, const int32_t record[5]);
// 0 idle, 1 running, 2 paused.
int32_t ScrDspMgr_GetSlotState(int32_t slot);

// Test hooks of the stand-in: a genre-ball display exists; how often the slots were cleared.
void ScrDspMgr_SetGenreBall(int32_t exists);
int32_t ScrDspMgr_GetClearCount();
// Test hooks of the stand-in: every request is handed to the hook (null: none); a slot's state.
using ScrDspRequestHook = void (*)(int32_t slot, int32_t action, const int32_t* record);
void ScrDspMgr_SetRequestHook(ScrDspRequestHook hook);
void ScrDspMgr_SetSlotState(int32_t slot, int32_t state);

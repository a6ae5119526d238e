// generalbar.h -- the general bar overlay and the touch-reaction data
#pragma once

#include <cstdint>

constexpr int32_t GENERALBAR_PARTS = 14;

// Commands of GeneralBar_SendCommand.
enum { GENERALBAR_NONE = 0, GENERALBAR_OPEN = 1, GENERALBAR_CLOSE = 2, GENERALBAR_CHANGE = 3,
       GENERALBAR_PAUSE = 4, GENERALBAR_RESUME = 5 };

// Creates the bar task once under the mode controller.
void GeneralBar_Create();
void GeneralBar_Release();
// 0 when no bar exists or the part (0-13) is not open (open is always accepted).
int32_t GeneralBar_SendCommand(int32_t part, int32_t command, const int32_t block[5]);
// Close to parts 0-6; at every mode switch.
void GeneralBar_CloseAll();
// 0 closed, 1 open, 2 open and paused.
int32_t GeneralBar_GetPartState(int32_t part);

void TouchActData_Create();
void TouchActData_Destroy();

// generalbar.h -- the general bar overlay and the touch-reaction data, as the game core drives them
#pragma once

#include <cstdint>
#include <vector>

#include "app/links.h" // GENERALBAR_PARTS and the commands of GeneralBar_SendCommand

// Creates the bar task once under the mode controller.
void GeneralBar_Create();
void GeneralBar_Release();
// Part 0-13, command, block of five ints. 0 when no bar exists or the part is not open (open is
// always accepted).
int32_t GeneralBar_SendCommand(int32_t part, int32_t command, const int32_t block[5]);
// Close to parts 0-6; at every mode switch.
void GeneralBar_CloseAll();
// 0 closed, 1 open, 2 open and paused.
int32_t GeneralBar_GetPartState(int32_t part);

void TouchActData_Create();
void TouchActData_Destroy();

// Test hooks of the stand-in: a bar exists, and every command sent, in order.
struct GeneralBarCall {
    int32_t part, command;
    int32_t block[5];
};
void GeneralBar_SetStandIn(int32_t exists);
std::vector<GeneralBarCall>& GeneralBar_Calls();

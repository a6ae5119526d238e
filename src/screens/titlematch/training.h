// training.h -- the training table and the training scene as the quiz modes ask about it
#pragma once

#include <cstdint>

// Copies the 30 training-table rows from the game parameters.
void TrainingTable_Load();

// The training scene (CV2Training), as the quiz modes ask about it: its finished flag (1 when no
// scene exists), the timer position it sets (x, y, z, w), and the input notice of a panel.
int32_t Training_IsEnd();
void Training_GetTimerPos(float out[4]);
void Training_NotifyInput();
// The training of the matching wait as the game flow drives it: created, asked to end, its timer
// started, ready (to hand over) and deleted.
class PnTask;
void Training_Create(PnTask* parent);
void Training_RequestEnd();
void Training_StartTimer();
int32_t Training_IsReady();
void Training_Delete();
// Test hook of the stand-in: a scene runs with this timer position (null: none runs).
void Training_SetStandIn(const float* timerPos);
int32_t Training_GetInputCount();
// The training screen's counter 0, 1 or both (-1) shows the value (-1 hides them).
void Training_SetCount(int32_t value, int32_t counter);
// Test hook of the stand-in: the values set so far (the last 32), oldest first.
int32_t Training_GetCountHistory(const int32_t** values);

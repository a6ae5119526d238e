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
// Test hook of the stand-in: a scene runs with this timer position (null: none runs).
void Training_SetStandIn(const float* timerPos);
int32_t Training_GetInputCount();

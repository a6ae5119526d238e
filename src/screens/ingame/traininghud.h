// traininghud.h -- the training scene as the quiz modes ask about it and drive its counters (the
// scene itself, which the game flow drives, is screens/titlematch/training.h)
#pragma once

#include <cstdint>

// The training scene (CV2Training), as the quiz modes ask about it: its finished flag (1 when no
// scene exists), the timer position it sets (x, y, z, w), and the input notice of a panel.
int32_t Training_IsEnd();
void Training_GetTimerPos(float out[4]);
void Training_NotifyInput();
// Test hook of the stand-in: a scene runs with this timer position (null: none runs).
void Training_SetStandIn(const float* timerPos);
int32_t Training_GetInputCount();
// The training screen's counter 0, 1 or both (-1) shows the value (-1 hides them).
void Training_SetCount(int32_t value, int32_t counter);
// Test hook of the stand-in: the values set so far (the last 32), oldest first.
int32_t Training_GetCountHistory(const int32_t** values);

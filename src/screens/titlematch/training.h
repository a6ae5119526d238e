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
// started, ready (to hand over) and deleted. The form of Training_Create: 1 the pair training,
// anything else the single one (0 from the normal entry; 2 from the doubles entry once the pair is
// fixed, single but for its dialogs); 1 when a scene was made, 0 when one exists.
class PnTask;
enum TrainingForm : int32_t { TRAINING_SINGLE = 0, TRAINING_PAIR = 1, TRAINING_PAIR_FIXED = 2 };
int32_t Training_Create(PnTask* parent, int32_t form);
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

// training.h -- the training table and the training scene of the matching wait as the game flow
// drives it (what the quiz modes ask of the running scene is screens/ingame/traininghud.h)
#pragma once

#include <cstdint>

class PnTask;

// Copies the 30 training-table rows from the game parameters.
void TrainingTable_Load();

// The training of the matching wait as the game flow drives it: created, asked to end, its timer
// started, ready (to hand over) and deleted. The form of Training_Create: 1 the pair training,
// anything else the single one (0 from the normal entry; 2 from the doubles entry once the pair is
// fixed, single but for its dialogs); 1 when a scene was made, 0 when one exists.
enum TrainingForm : int32_t { TRAINING_SINGLE = 0, TRAINING_PAIR = 1, TRAINING_PAIR_FIXED = 2 };
int32_t Training_Create(PnTask* parent, int32_t form);
void Training_RequestEnd();
void Training_StartTimer();
int32_t Training_IsReady();
void Training_Delete();

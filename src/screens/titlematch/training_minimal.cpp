// training_minimal.cpp -- the least of the training table and of the training scene the game flow drives
#include "screens/titlematch/training.h"

#include "screens/ingame/standins.h"

// Minimal: no game parameters to copy from yet.
void TrainingTable_Load() {}
// Minimal: no training scene of the matching wait yet, so none is made.
int32_t Training_Create(PnTask*, int32_t a) { return StandIn_Answer("Training_Create", 0, a); }
// Minimal: see Training_Create.
void Training_RequestEnd() {}
// Minimal: see Training_Create.
void Training_StartTimer() {}
// Minimal: no scene: ready at once.
int32_t Training_IsReady() { return 1; }
// Minimal: see Training_Create.
void Training_Delete() {}

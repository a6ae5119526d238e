// training_minimal.cpp -- the least of the training table
#include "screens/titlematch/training.h"

// Minimal: no game parameters to copy from yet.
void TrainingTable_Load() {}

// training.h -- the training table
#pragma once

// Copies the 30 training-table rows from the game parameters.
void TrainingTable_Load();

// doubles_minimal.cpp -- the least of the doubles screens the game flow calls
#include "screens/doubles/doubles.h"

// Minimal: no pair matching screen yet.
float DoublesMatching_GetMatchingTime() { return 0.0f; }

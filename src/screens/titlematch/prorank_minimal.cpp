// prorank_minimal.cpp -- the least of the training of the matching wait and the pro-ranking status
#include "screens/titlematch/prorank.h"

// Minimal: nothing of its own yet.
void Training_Delete() {}
// Minimal: nothing of its own yet.
void ProRankingStatus_Create(PnTask*) {}
// Minimal: nothing of its own yet.
void ProRankingStatus_Reset() {}

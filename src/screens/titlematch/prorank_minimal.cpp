// prorank_minimal.cpp -- the least of the training of the matching wait and the pro-ranking status
#include "screens/titlematch/prorank.h"

// Minimal: nothing of its own yet.
void Training_Delete() {}
// Minimal: nothing of its own yet.
void ProRankingStatus_Create(PnTask*) {}
// Minimal: nothing of its own yet.
void ProRankingStatus_Reset() {}

// Minimal: no training yet.
void Training_Create(PnTask*) {}
// Minimal: no training yet.
void Training_RequestEnd() {}
// Minimal: no training yet.
void Training_StartTimer() {}
// Minimal: no training: ready at once.
int32_t Training_IsReady() { return 1; }
// Minimal: no training: ended at once.
int32_t Training_IsEnd() { return 1; }

// prorank_minimal.cpp -- the least of the pro-ranking status
#include "screens/titlematch/prorank.h"

// Minimal: nothing of its own yet.
void ProRankingStatus_Create(PnTask*) {}
// Minimal: nothing of its own yet.
void ProRankingStatus_Reset() {}

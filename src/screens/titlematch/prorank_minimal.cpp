// prorank_minimal.cpp -- the least of the pro-ranking status
#include "screens/titlematch/prorank.h"

#include "screens/ingame/standins.h"

// Minimal: nothing of its own yet.
void ProRankingStatus_Create(PnTask*) { StandIn_Report("ProRankingStatus_Create"); }
// Minimal: nothing of its own yet.
void ProRankingStatus_Reset() { StandIn_Report("ProRankingStatus_Reset"); }

// chrtrunk_minimal.cpp -- the least of the character trunk displays the game core needs
#include "screens/chara/chrtrunk.h"

namespace {
int32_t g_ends;
}

// Minimal: counted only.
void ChrTrunkMgr_End() { g_ends++; }
// Minimal: test hook.
int32_t ChrTrunkMgr_GetEndCount() { return g_ends; }

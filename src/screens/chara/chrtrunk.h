// chrtrunk.h -- the character trunk displays as the game core's services end them
#pragma once

#include <cstdint>

// Ends both character trunk displays.
void ChrTrunkMgr_End();

// Test hook of the stand-in: how often they were ended.
int32_t ChrTrunkMgr_GetEndCount();

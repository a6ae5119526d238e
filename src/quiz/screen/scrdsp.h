// scrdsp.h -- the common quiz screen's display requests as the game core's services reach them
#pragma once

#include <cstdint>

class CGenreBallDsp;

// Deletes the current quiz screen's parts and stops the 128 display slots.
void ScrDspMgr_Clear();
// The common quiz screen's genre-ball display, or null.
CGenreBallDsp* ScrDspMgr_GetGenreBallDsp();

// Test hooks of the stand-in: a genre-ball display exists; how often the slots were cleared.
void ScrDspMgr_SetGenreBall(int32_t exists);
int32_t ScrDspMgr_GetClearCount();

// modetv.h -- the mode TV monitor, as the game flow drives it
#pragma once

#include <cstdint>

class PnTask;

// 1 created, 0 when the TV exists.
int32_t ModeTV_Create(PnTask* parent);
// The mode shown from the next update, its looping clips starting at the frame.
void ModeTV_SetMode(int32_t mode, float startFrame = 0.0f);
int32_t ModeTV_GetMode();
int32_t ModeTV_IsIdle();
// 1 when a TV was killed, 0 without one.
int32_t ModeTV_Delete();

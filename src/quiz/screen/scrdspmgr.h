// scrdspmgr.h -- the common quiz screen's life, as the game root and the pause of the game drive it
#pragma once

#include <cstdint>

class PnTask;

void ScrDspMgr_Create(PnTask* parent);
void ScrDspMgr_Delete();
void ScrDspMgr_Pause();
void ScrDspMgr_Resume();

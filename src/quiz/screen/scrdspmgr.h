// scrdspmgr.h -- the common quiz screen's life, as the game root and the pause of the game drive it
#pragma once

#include <cstdint>

class PnTask;

void ScrDspMgr_Create(PnTask* parent);
// The screen-request manager of the quiz screens (the mode select creates it with the quiz banks).
void ScrReqMgr_Create(PnTask* parent);
void ScrDspMgr_Delete();
void ScrDspMgr_Pause();
void ScrDspMgr_Resume();

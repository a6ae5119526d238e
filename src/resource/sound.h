// sound.h -- the movie manager as the start-up, the frame and the shut-down call it (the sound
// manager is soundmgr.h, the audio ports arport.h)
#pragma once

class PnTask;

void SofdecMgr_InitShader();
void SofdecMgr_FreeShader();
void SofdecMgr_Create(PnTask* parent);

// sound.h -- the movie manager and the INI pools as the start-up, the frame and the shut-down call
// them (the sound manager is soundmgr.h, the audio ports arport.h)
#pragma once

class PnTask;

void SofdecMgr_InitShader();
void SofdecMgr_FreeShader();
void SofdecMgr_Create(PnTask* parent);

void IniPool_Create();
void IniPool_Destroy();

// sound_minimal.cpp -- the least of the movie manager and the INI pools
#include "resource/sound.h"

// Minimal: no movie manager or its shader yet.
void SofdecMgr_InitShader() {}
// Minimal: see SofdecMgr_InitShader.
void SofdecMgr_FreeShader() {}
// Minimal: see SofdecMgr_InitShader.
void SofdecMgr_Create(PnTask*) {}

// Minimal: no INI reader pools yet.
void IniPool_Create() {}
// Minimal: see IniPool_Create.
void IniPool_Destroy() {}

// sound_minimal.cpp -- the least of the movie manager
#include "resource/sound.h"

// Minimal: no movie manager or its shader yet.
void SofdecMgr_InitShader() {}
// Minimal: see SofdecMgr_InitShader.
void SofdecMgr_FreeShader() {}
// Minimal: see SofdecMgr_InitShader.
void SofdecMgr_Create(PnTask*) {}

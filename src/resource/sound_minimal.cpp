// sound_minimal.cpp -- the least of the sound, movie-manager and INI-pool services
#include "resource/sound.h"

// Minimal: no sound manager yet.
void SoundMgr_Create() {}
// Minimal: see SoundMgr_Create.
void SoundMgr_Destroy() {}
// Minimal: see SoundMgr_Create.
void SoundMgr_BeginFrame() {}
// Minimal: see SoundMgr_Create.
void SoundMgr_Service() {}

// Minimal: no audio output object; reports started.
int32_t Ar_InitOutput(const uint32_t*) { return 1; }
// Minimal: no port system yet.
void Ar_Init(const uint32_t*) {}
// Minimal: see Ar_Init.
void Ar_Update() {}
// Minimal: see Ar_Init.
void AudioOut_Finish() {}
// Minimal: see Ar_InitOutput.
void AudioOut_Delete() {}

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

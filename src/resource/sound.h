// sound.h -- the sound manager, the audio output and ports, the movie manager and the INI pools
// as the start-up, the frame and the shut-down call them
#pragma once

#include <cstdint>

class PnTask;

void SoundMgr_Create();
void SoundMgr_Destroy();
// Clears the per-frame request words.
void SoundMgr_BeginFrame();
// Housekeeping, from the I/O gate.
void SoundMgr_Service();

// Block of two words: the X window and 0. 0 (and the output marked failed) when it cannot start.
int32_t Ar_InitOutput(const uint32_t block[2]);
// Block of two words {0, 15}: the port system.
void Ar_Init(const uint32_t block[2]);
void Ar_Update();
void AudioOut_Finish();
void AudioOut_Delete();

void SofdecMgr_InitShader();
void SofdecMgr_FreeShader();
void SofdecMgr_Create(PnTask* parent);

void IniPool_Create();
void IniPool_Destroy();

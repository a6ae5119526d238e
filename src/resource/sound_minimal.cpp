// sound_minimal.cpp -- the least of the sound manager (ports and a record), the movie manager and
// the INI pools
#include "resource/sound.h"

namespace {
SoundPlayHook g_hook = nullptr;
}

// Minimal: port 0 is always free.
int32_t SoundMgr_GetPortSe() { return 0; }

// Minimal: handed to the play hook, not played.
int32_t SoundMgr_PlayPort(int32_t port, const char* path, int32_t row, int32_t column, float pan, int32_t force)
{
    if (port < 0 || path == nullptr) {
        return 0;
    }
    if (g_hook != nullptr) {
        g_hook({port, path, row, column, pan, force});
    }
    return 1;
}

SoundPlayHook SoundMgr_SetPlayHook(SoundPlayHook hook)
{
    SoundPlayHook old = g_hook;
    g_hook = hook;
    return old;
}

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

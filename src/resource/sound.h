// sound.h -- the sound manager, its ports, the audio output, the movie manager and the INI pools
// as the start-up, the frame, the shut-down and the screens call them
#pragma once

#include <cstdint>
#include <string>

// A free sound-effect port 0-7, or -1 after logging "SOUNDMGR GETPORTSE OVER!!".
int32_t SoundMgr_GetPortSe();
// Plays a file under the bgm+ drive on a port with a volume-table row and column, pan 0..1024
// (512 centre) and force; non-zero when the sound started. Port -1 is refused.
int32_t SoundMgr_PlayPort(int32_t port, const char* path, int32_t row, int32_t column, float pan, int32_t force);

// What one play request asked for. Every request SoundMgr_PlayPort accepts goes to the play hook
// before it plays: the shared test kit's sound recorder listens there (testing/screenkit.h), the
// game sets none. The hook is part of this interface; the manager keeps calling it.
struct SoundPlayCall {
    int32_t port;
    std::string path;
    int32_t row, column;
    float pan;
    int32_t force;
};
using SoundPlayHook = void (*)(const SoundPlayCall& call);
// Installs the hook (null: none); returns the previous one.
SoundPlayHook SoundMgr_SetPlayHook(SoundPlayHook hook);

// as the start-up, the frame and the shut-down call them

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

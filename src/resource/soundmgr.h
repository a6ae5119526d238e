// soundmgr.h -- the game's one entry to sound: 15 ports of the audio-port layer with roles (0-7
// effects, 8-12 voices, 13 music, 14 the free port), volumes from a table loaded at start-up,
// reservations that skip the port handed out last, copy limits, deferred effects, fades counted
// in frames, attract-mode muting and music ducking under jingles
//
//   SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/20_Kettei.adx", 2, 22, 512.0f, 0);
//   SoundMgr_StopBgm();  SoundMgr_PlayBgm(3);
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t SOUNDMGR_PORTS = 15;
constexpr int32_t SOUNDMGR_PORT_BGM = 13;
constexpr int32_t SOUNDMGR_PORT_FREE = 14;
constexpr int32_t SOUNDMGR_SLOTS = 8;
constexpr int32_t SOUNDMGR_ROWS = 14;
// One volume-table row: its file under "bgm+", its entry count and the value of a row without file.
struct SoundVolumeRowInfo {
    const char* file;
    int32_t count;
    float fallback;
};
// Row 0-13, null outside (the data writers make the files from it).
const SoundVolumeRowInfo* SoundMgr_GetVolumeRow(int32_t row);
// Music ids below this are file indices of partition 0 with a volume of row 0.
constexpr int32_t SOUNDMGR_BGM_IDS = 125;
// File names hold at most 63 characters.
constexpr int32_t SOUNDMGR_NAME = 64;

// What the manager needs of the floors above it; the program fills it at start-up. Null members
// keep the defaults: mode 0 and advertise sound on (never muted), VqPrint for the log, and for the
// service tick the framework's file and ADX services and Ar_Server. Fades, ducking and deferred
// effects advance by the frame's delta (host/frameclock.h).
struct SoundHooks {
    int32_t (*GetMode)();
    uint32_t (*GetAdvertiseSound)();
    void (*Log)(const char* text);
    void (*ServiceTick)(uint32_t skipFlags);
};
void SoundMgr_SetHooks(const SoundHooks* hooks); // null: the defaults
const SoundHooks& SoundMgr_Hooks();

// What one play request asked for. Every SoundMgr_PlayPort request goes to the play hook as it
// was made, before the manager's checks: the shared test kit's sound recorder listens there
// (testing/screenkit.h), the game sets none.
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
// Every SoundMgr_PlayBgm request's music id goes to this hook the same way (null: none).
using SoundBgmHook = void (*)(int32_t id);
SoundBgmHook SoundMgr_SetBgmHook(SoundBgmHook hook);

// ---- reservation --------------------------------------------------------------------------
int32_t SoundMgr_GetPortSe();
int32_t SoundMgr_GetPortVoice();

// ---- playing (paths under "bgm+") -------------------------------------------------------------
// pan 0..1024, 512 the centre; force overrides the attract-mode muting. 1 started.
int32_t SoundMgr_PlayPort(int32_t port, const char* path, int32_t row, int32_t column, float pan, int32_t force);
// A sound as the screens name it: its file and its volume-table entry.
struct SoundCue {
    const char* path;
    int32_t row, column;
};
// The cue on a newly reserved effect port (a voice on a voice port) at the centre.
int32_t SoundMgr_PlayCue(const SoundCue& cue, bool voice = false);
int32_t SoundMgr_PlaySeRestart(const char* path, int32_t row, int32_t column, int32_t maxCopies);
int32_t SoundMgr_PlaySeMax(const char* path, int32_t row, int32_t column, int32_t maxCopies);
// kind 0 effect port, 1 voice port, 2 port 13, 3 port 14.
int32_t SoundMgr_PlayKind(const char* path, int32_t row, int32_t column, int32_t kind, float volume);
int32_t SoundMgr_PlayBgm(int32_t id);
// Slot 0-7, or -1 when all are used or there is no manager.
int32_t SoundMgr_QueueSe(const char* path, int32_t row, int32_t column, int32_t maxCopies, float delayFrames);
void SoundMgr_CancelQueuedSe(int32_t slot);

// ---- stopping, pausing, volume ----------------------------------------------------------------
void SoundMgr_StopPort(int32_t port);
void SoundMgr_StopBgm();
void SoundMgr_StopAllSe();
void SoundMgr_StopAllVoice();
void SoundMgr_StopAll();
void SoundMgr_PausePort(int32_t port);
void SoundMgr_ResumePort(int32_t port);
void SoundMgr_SetVolume(int32_t port, float volume);
void SoundMgr_SetPortVolume(int32_t port, float volume);
float SoundMgr_GetVolume(int32_t port);
void SoundMgr_FadeOutAll(float frames);
void SoundMgr_FadeOutSe(float frames);
void SoundMgr_FadeOutVoice(float frames);
void SoundMgr_FadeOutBgm(float frames);
void SoundMgr_FadeBgm(float from, float to, float frames);

// ---- queries ------------------------------------------------------------------------------
int32_t SoundMgr_IsPlaying(int32_t port);
int32_t SoundMgr_GetBgmId();
int32_t SoundMgr_FindSePort(const char* path);
inline int32_t SoundMgr_FindPortByFile(const char* path) { return SoundMgr_FindSePort(path); }
int32_t SoundMgr_CountPlaying(const char* path);
int32_t SoundMgr_IsMuted();
// The volume-table value (row, column): the row's default past its columns, 0 outside the rows.
float SoundMgr_GetTableVolume(int32_t row, int32_t column);
float SoundMgr_GetBgmVolume();
float SoundMgr_GetDuckTime();

// ---- life cycle ---------------------------------------------------------------------------
void SoundMgr_Init();
void SoundMgr_Setup();
void SoundMgr_ClearReservations();
void SoundMgr_Update();
void SoundMgr_Finalize();

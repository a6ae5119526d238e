// arport.h -- the audio-port layer over the audio kit: numbered ports, each one kit player with its
// own work buffer, the square volume curve between two output levels, pan steps, the per-frame
// status poll and the per-port fade counted in frames
//
//   uint32_t out[2] = {window, 0};   Ar_InitOutput(out);
//   VqAdxSystemInit(&cfg, 1);        // the framework's ADX layer in between
//   uint32_t ports[2] = {0, 15};     Ar_Init(ports);
//   ArPort_Create(13, 2, 44100, 0, nullptr, 0);
//   ArPort_PlayFile(13, "bgm+", "se/Win.adx", 0);   ...   Ar_Server() once per frame
//   Ar_Finish();  VqAdxSystemFinish();  Ar_FinishOutput();
#pragma once

#include <cstdint>

// Layer flags (Ar_GetFlags).
constexpr int32_t AR_FLAG_INIT = 0x1;
constexpr int32_t AR_FLAG_RUNNING = 0x4;
constexpr int32_t AR_FLAG_FINISHED = 0x40;
constexpr int32_t AR_FLAG_INIT_FAILED = 0x100;
constexpr int32_t AR_FLAG_STARTED = 0x200;
constexpr int32_t AR_FLAG_PORTS = 0x400;
constexpr int32_t AR_FLAG_NO_FETCH = 0x800;
constexpr int32_t AR_FLAG_OUTPUT = 0x1000;

// Error codes.
constexpr int32_t AR_ERR_BAD_PORT = -0x80003;
constexpr int32_t AR_ERR_PORT_CREATE = -0x80008;
constexpr int32_t AR_ERR_INIT = -0x20002;
constexpr int32_t AR_ERR_NOT_INIT = -0x20001;

// Output levels: 0 loudest, -960 the floor (also sent for volume 0).
constexpr int32_t AR_LEVEL_FLOOR = -960;

// Statuses of ArPort_GetStatus.
enum {
    AR_STAT_STOP = 0,
    AR_STAT_HEADER = 1,
    AR_STAT_PREP = 2,
    AR_STAT_PLAYING = 3,
    AR_STAT_DECEND = 4,
    AR_STAT_PLAYEND = 5,
    AR_STAT_ERROR = 6,
};

// ---- start-up and shut-down -------------------------------------------------------------------
// block = {window handle, voice count}. 1, or 0 for a missing block.
int32_t Ar_InitOutput(const uint32_t block[2]);
// block = {effect player count, port count}. 0 (also when already initialised), or -0x20002.
int32_t Ar_Init(const uint32_t block[2]);
// -0x20002 after a failed initialisation, 0 when initialised, -0x20001 otherwise.
int32_t Ar_GetState();
int32_t Ar_GetFlags();
void Ar_Finish();
int32_t Ar_FinishOutput();
// Once per frame: every port's server, then the effect players.
void Ar_Server();

void Ar_SetLevelDefaults(int32_t top, int32_t bottom);
void Ar_SetMasterVolume(float v);
float Ar_GetMasterVolume();

// ---- ports (0 .. port count - 1; anything else, negative numbers too, is refused at once) -------
int32_t ArPort_Create(int32_t port, int32_t channels, int32_t samplingRate, int32_t bufferCount, void* workBuffer,
                      int32_t reloadSectors);
int32_t ArPort_Create3D(int32_t port, int32_t bufferCount, int32_t samplingRate, void* workBuffer,
                        int32_t reloadSectors);
int32_t ArPort_Destroy(int32_t port);
int32_t ArPort_IsCreated(int32_t port);
int32_t ArPort_FindFree();

// Streams name of a drive ("bgm+") through the framework's file server; 1 started, 0 refused.
int32_t ArPort_PlayFile(int32_t port, const char* mount, const char* name, int32_t loop);
// Plays member index of a loaded AFS partition; no open-file check (the partition is loaded).
int32_t ArPort_PlayAfs(int32_t port, int32_t partition, int32_t index, int32_t loop);
int32_t ArPort_PlayMemIdx(int32_t port, const void* archive, int32_t index);
int32_t ArPort_PlayMem(int32_t port, const void* data, int32_t size);
void ArPort_EntryAfs(int32_t port, int32_t partition, int32_t index);
void ArPort_EntryFile(int32_t port, const char* path);
void ArPort_ResetEntry(int32_t port);
void ArPort_Stop(int32_t port);
void ArPort_Pause(int32_t port);
void ArPort_Resume(int32_t port);

void ArPort_SetVolume(int32_t port, float volume);
float ArPort_GetVolume(int32_t port);
void ArPort_SetPan(int32_t port, float pan);
float ArPort_GetPan(int32_t port);
// Raw output level: -960 without handle; the setter clamps to -960..0 and cancels the fade.
int32_t ArPort_GetLevel(int32_t port);
void ArPort_SetLevel(int32_t port, int32_t level);
// The port's levels for volume 1 (top) and just above 0 (bottom); a value outside -960..0 is
// not stored.
void ArPort_SetLevelTop(int32_t port, int32_t top);
void ArPort_SetLevelBottom(int32_t port, int32_t bottom);
void ArPort_SetLevelRange(int32_t port, int32_t top, int32_t bottom);

// Fades to volume over frames (fewer than 2: at once); stop: stop the port when it ends.
void ArPort_Fade(int32_t port, float volume, uint32_t frames, int32_t stop);
void ArPort_CancelFade(int32_t port);
int32_t ArPort_IsFading(int32_t port);

void ArPort_SetLoopFlag(int32_t port, int32_t on);
int32_t ArPort_GetLoopFlag(int32_t port);
int32_t ArPort_GetLoopCount(int32_t port);

// The status polled by the last Ar_Server (one frame late by design); 0 for an invalid port.
int32_t ArPort_GetStatus(int32_t port);
// 0, -1, -2 or -999 as latched by the last Ar_Server; -999 for an invalid port.
int32_t ArPort_GetErrorCode(int32_t port);

// The kit's player of the port (null without handle): what tests read levels and pans from.
struct AdxtPlayer;
AdxtPlayer* ArPort_GetHandle(int32_t port);

// 3D position: kept only on a 3D handle, without effect on the sound.
void ArPort_Set3DPos(int32_t port, float x, float y);
int32_t ArPort_Check3D(int32_t port);

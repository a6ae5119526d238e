// appframe.h -- the game's per-frame work: random steps, managers, task phases around the movie
// system and the draw layers, the data-bank queue, input, the service group and, at most every
// 8 ms, the I/O group; the service tick of long loads
#pragma once

#include <cstdint>

// App_ServiceTick flag bits: a set bit skips the part.
constexpr uint32_t APP_SKIP_AUDIO_PORTS = 0x001; // Ar_Server
constexpr uint32_t APP_SKIP_GRAPHICS = 0x002;    // GraphicsObj_Service
constexpr uint32_t APP_SKIP_ADX = 0x004;         // VqAdxSystemUpdate
constexpr uint32_t APP_SKIP_FILE_SERVER = 0x008; // VqFileServerUpdate
constexpr uint32_t APP_SKIP_CREDIT = 0x020;      // Credit_Update
constexpr uint32_t APP_SKIP_BOOKKEEPING = 0x040; // CConfigMgr::UpdatePlayTime
constexpr uint32_t APP_SKIP_JVS = 0x080;         // JvsIo_Update
constexpr uint32_t APP_SKIP_SOUND = 0x100;       // SoundMgr_Update

// The I/O group runs when more than this has passed since its last run.
constexpr uint64_t APP_IO_GATE_US = 8000;

void App_Frame();

// A picture the same as the one the window shows is not drawn again, where a software rasteriser
// draws (the development build): APP_PICTURE_ALWAYS draws every one (the default), APP_PICTURE_KEEP
// keeps the window's picture instead, APP_PICTURE_CHECK draws a kept one all the same and compares
// its pixels with those shown (a test's mode), still keeping the window's.
enum AppPictureKeep : int32_t { APP_PICTURE_ALWAYS = 0, APP_PICTURE_KEEP = 1, APP_PICTURE_CHECK = 2 };
void App_SetPictureKeep(int32_t mode);
struct AppPictureCounts {
    uint64_t drawn = 0, kept = 0;
    uint64_t checked = 0, differed = 0; // the check mode's
};
AppPictureCounts App_GetPictureCounts();
// Called at the start of every frame: the development build's simulated card reader and scripted
// player (null: none).
void App_SetFrameWatcher(void (*watcher)());
// Phases 1-3 over the task tree; 1.
int App_RunTaskPhases();
// Phase 4 and the kill sweep; 1.
int App_RunTaskLatePhase();
// One service group and the I/O gate, skipping the parts whose bits are set.
void App_ServiceTick(uint32_t skipFlags);
// Extra service groups and I/O gates per frame (0 in the game).
void App_SetServiceRepeat(int32_t count);
// The I/O gate time back to 0 (the state at load): the next gate opens.
void App_ResetIoGate();

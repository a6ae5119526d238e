// adxkit.h -- our audio kit: set-up, the server step, the sector file layer with AFS
// partitions, and sound players
//
// The kit works when it is stepped: ADXKit_ExecServer loads partitions, performs the reads that
// were started, and advances every sound player by the time passed on the process clock. So a
// test that drives the clock and the steps sees the same result every run. Call from one thread.
//
//   ADXKit_SetupLinux(nullptr);  ADXT_Init();
//   ADXF_LoadPartitionNw(0, "/data/bgm.afs", nullptr, info);
//   while (ADXF_GetPtStat(0) == ADXF_PT_LOADING) ADXKit_ExecServer();
//   ADXF f = ADXF_OpenAfs(0, 3);  ADXF_ReadNw(f, 2, buf);  ...  ADXF_GetStat(f) == ADXF_STAT_READEND
#pragma once

#include <cstdint>

// ---- set-up -------------------------------------------------------------------------------
// Linux set-up: the root directory is kept for relative paths of later opens (null = none).
void ADXKit_SetupLinux(const char* rootDir);
void ADXKit_FinishLinux();
// Threaded mode. Our kit does its work in the server step whichever mode is chosen; callers wait
// between polls in this mode (ADXKit_WaitFrame).
void ADXKit_SetupThreads();
void ADXKit_ShutdownThreads();
int ADXKit_IsThreaded();

void ADXT_Init();
void ADXT_Finish();
void AIXP_Init();
void AIXP_Finish();

// Error texts of the kit (failed opens, loads and reads). Null removes the callback.
using ADXKitErrorFn = void (*)(void* user, const char* text);
void ADXKit_SetErrorCallback(ADXKitErrorFn fn, void* user);
// How often a failed read is tried again, one try per server step; -1 = without limit.
void ADXKit_SetReadRetryLimit(int32_t limit);

// One step of the kit's servers.
void ADXKit_ExecServer();
// Sleeps about one frame on the process clock while a read is still under way after a server
// step (a failed one that is tried again); returns at once when the step finished everything.
constexpr int64_t ADXKIT_FRAME_MICRO = 16666;
void ADXKit_WaitFrame();

// The sound and movie players' time is the frame clock's steady time (host/frameclock.h): while
// that clock runs (a program stepped in lock-step with others) it counts the frames passed, 60 a
// second, not the process clock, as the game's timers do.

// ---- sector file layer --------------------------------------------------------------------
constexpr int32_t ADXF_SECTOR = 2048;
constexpr int32_t ADXF_MAX_PARTITIONS = 256;
constexpr int32_t ADXF_MAX_FILES = 64;

// Partition states.
enum { ADXF_PT_NONE = 0, ADXF_PT_LOADING = 2, ADXF_PT_LOADED = 3, ADXF_PT_FAILED = 4 };
// File states.
enum { ADXF_STAT_STOP = 1, ADXF_STAT_READING = 2, ADXF_STAT_READEND = 3, ADXF_STAT_ERROR = 4 };
// Seek origins.
enum { ADXF_SEEK_SET = 0, ADXF_SEEK_CUR = 1, ADXF_SEEK_END = 2 };

struct AdxfFile;
using ADXF = AdxfFile*;

// Starts loading an archive's directory as partition ptid (0 .. ADXF_MAX_PARTITIONS - 1); the
// next server step finishes it. The directory and the information buffer: the kit keeps the
// directory itself and does not write into info. 1 started, 0 refused (bad id, null path).
int32_t ADXF_LoadPartitionNw(int32_t ptid, const char* path, void* dir, void* info);
int32_t ADXF_GetPtStat(int32_t ptid);
// Number of members of a loaded partition, -1 otherwise.
int32_t ADXF_GetPtNumFiles(int32_t ptid);

// Opens a host file; returns once it is open, or null. attr is not used.
ADXF ADXF_Open(const char* path, int32_t attr);
// Opens member fid of a loaded partition, or null.
ADXF ADXF_OpenAfs(int32_t ptid, int32_t fid);
// Closes the file; a read under way is dropped.
void ADXF_Close(ADXF f);
// Size in whole sectors (a partial last sector counts), -1 for null.
int32_t ADXF_GetFsizeSct(ADXF f);
// Size in bytes, -1 for null.
int32_t ADXF_GetFsizeByte(ADXF f);
// Moves the read position; the new position in sectors, or -1 (null, a read under way, or a
// position outside 0 .. size).
int32_t ADXF_Seek(ADXF f, int32_t sector, int32_t origin);
int32_t ADXF_Tell(ADXF f);
// Starts reading nsct sectors at the position into buf; the next server step performs it. Every
// sector is written whole: the bytes past the end of the file in the last one are zeros, and
// sectors past the end are not read. Returns the sectors that will be read (-1 refused).
int32_t ADXF_ReadNw(ADXF f, int32_t nsct, void* buf);
// Sectors read by the last completed read.
int32_t ADXF_GetNumReadSct(ADXF f);
void ADXF_Stop(ADXF f);
int32_t ADXF_GetStat(ADXF f);

// ---- sound players ------------------------------------------------------------------------
constexpr int32_t ADXT_MAX_PLAYERS = 16;
constexpr int32_t ADXT_LEVEL_MIN = -960; // output levels in 0.1 dB, 0 loudest
constexpr int32_t ADXT_PAN_CENTER = 0;   // pans -15 (left) .. 15 (right)
constexpr int32_t ADXT_PAN_AUTO = -128;  // the channel's own position
constexpr int32_t ADXT_RANGE_ALL = 0xFFFFF;

enum {
    ADXT_STAT_STOP = 0,
    ADXT_STAT_DECHDR = 1,
    ADXT_STAT_PREP = 2,
    ADXT_STAT_PLAYING = 3,
    ADXT_STAT_DECEND = 4,
    ADXT_STAT_PLAYEND = 5,
    ADXT_STAT_ERROR = 6,
};
// Error codes of a player.
enum { ADXT_ERR_OK = 0, ADXT_ERR_OPEN = -1, ADXT_ERR_DATA = -2 };

struct AdxtPlayer;
using ADXT = AdxtPlayer*;

// A player of up to maxnch channels; the work buffer is the caller's (the kit needs
// adxt_CalcWorkSize bytes of it). Null when the limit of players is reached or the work is short.
ADXT adxt_Create(int32_t maxnch, void* work, int32_t worksize);
int32_t adxt_CalcWorkSize(int32_t maxnch);
void adxt_Destroy(ADXT t);

// Sectors sct .. sct + nsct of a host file (ADXT_RANGE_ALL for the rest of it).
void adxt_StartFnameRange(ADXT t, const char* path, int32_t sct, int32_t nsct);
void adxt_StartFnameRangeLp(ADXT t, const char* path, int32_t sct, int32_t nsct);
void adxt_StartAfs(ADXT t, int32_t ptid, int32_t fid);
void adxt_StartAfsLp(ADXT t, int32_t ptid, int32_t fid);
// A sound file in memory, and member index of an AFS archive image in memory; the memory stays
// the caller's until the player stops.
void adxt_StartMem(ADXT t, const void* data, int32_t size);
void adxt_StartMemIdx(ADXT t, const void* archive, int32_t index);
void adxt_Stop(ADXT t);
int32_t adxt_GetStat(ADXT t);
int32_t adxt_GetErrCode(ADXT t);
void adxt_ClearErrCode(ADXT t);

// Sounds queued to follow the current one without a gap.
void adxt_EntryAfs(ADXT t, int32_t ptid, int32_t fid);
void adxt_EntryFnameRange(ADXT t, const char* path, int32_t sct, int32_t nsct);
void adxt_ResetEntry(ADXT t);
int32_t adxt_GetNumEntry(ADXT t);

void adxt_SetOutVol(ADXT t, int32_t level);
int32_t adxt_GetOutVol(ADXT t);
void adxt_SetOutPan(ADXT t, int32_t ch, int32_t pan);
int32_t adxt_GetOutPan(ADXT t, int32_t ch);
void adxt_Pause(ADXT t, int32_t on);
int32_t adxt_GetPause(ADXT t);
// Loop flag: a sound that ends starts again while it is set.
void adxt_SetLpFlg(ADXT t, int32_t on);
int32_t adxt_GetLpCnt(ADXT t);
// Sectors read ahead per refill; kept, our reading needs no setting.
void adxt_SetReloadSct(ADXT t, int32_t nsct);

// What is sounding: channels and rate of the current sound, and the samples per channel it has
// played (loops included).
int32_t adxt_GetNumChan(ADXT t);
int32_t adxt_GetSfreq(ADXT t);
int64_t adxt_GetNumSmplPlayed(ADXT t);

// ---- sound output -------------------------------------------------------------------------
enum { ADXKIT_OUT_NULL = 0, ADXKIT_OUT_AUTO = 1 };
// The null output (the default) plays silently on the process clock. ADXKIT_OUT_AUTO uses
// OpenAL when a device opens, else the null output. 1 when the chosen output runs.
int ADXKit_OpenOutput(int kind);
void ADXKit_CloseOutput();
// ADXKIT_OUT_NULL, or ADXKIT_OUT_AUTO while OpenAL plays.
int ADXKit_GetOutputKind();

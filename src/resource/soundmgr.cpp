// soundmgr.cpp -- the sound manager over the 15 audio ports
#include "resource/soundmgr.h"

#include <cstdio>
#include <cstring>

#include "framework/adx/vqadx.h"
#include "framework/file/vqfile.h"
#include "framework/file/vqfileserver.h"
#include "host/frameclock.h"
#include "host/log/vqlog.h"
#include "resource/arport.h"

namespace {

// Both ends of each range are inclusive: eight ports for effects and five for voices.
constexpr int32_t kSeFirst = 0, kSeLast = 7;
constexpr int32_t kVoiceFirst = 8, kVoiceLast = 12;
// The mode in which the advertise sound setting can silence the ports; see Muted.
constexpr int32_t kAttractMode = 2;
// While a jingle sounds, the music plays at this share of its table volume, then climbs back over
// kDuckReturnFrames.
constexpr float kDuckLevel = 0.8f;
constexpr float kDuckReturnFrames = 30.0f;
constexpr char kDrive[] = "bgm+";

using VolumeRow = SoundVolumeRowInfo;
// Each row holds a file name, the number of volumes the file must contain, and the volume used
// when the file is unusable. The row index is the row argument of the play calls, so the order
// must not change.
constexpr VolumeRow kRows[SOUNDMGR_ROWS] = {
    {"bgm.bin", 125, 0.65f},         {"motion.bin", 118, 0.65f},  {"se.bin", 518, 0.65f},
    {"system_mirk.bin", 1442, 0.8f}, {"voice_m1.bin", 238, 0.8f}, {"voice_m2.bin", 242, 0.8f},
    {"voice_m3.bin", 244, 0.8f},     {"voice_m4.bin", 241, 0.8f}, {"voice_m5.bin", 248, 0.8f},
    {"voice_w1.bin", 250, 0.8f},     {"voice_w2.bin", 248, 0.8f}, {"voice_w3.bin", 251, 0.8f},
    {"voice_w4.bin", 252, 0.8f},     {"voice_w5.bin", 249, 0.8f},
};
// The width of g_table. It must not be smaller than the largest count in kRows, since LoadTable
// fills each row up to its count.
constexpr int32_t kMaxColumns = 1442;

// Jingles that lower the music while they sound (all in row 2); the first match counts.
struct DuckRec {
    // row and column name a sound as in the volume table; frames is how long the music stays
    // lowered.
    int32_t row, column;
    float frames;
};
constexpr DuckRec kDucks[] = {
    {2, 238, 90.0f},      {2, 240, 90.0f},      {2, 242, 150.0f},     {2, 243, 132.0f},  {2, 244, 150.0f},
    {2, 245, 162.0f},     {2, 247, 251.99998f}, {2, 255, 222.0f},     {2, 270, 90.0f},   {2, 281, 78.0f},
    {2, 296, 251.99998f}, {2, 443, 120.0f},     {2, 308, 78.0f},      {2, 315, 222.0f},  {2, 366, 156.0f},
    {2, 379, 180.0f},     {2, 372, 204.0f},     {2, 491, 125.99999f}, {2, 422, 228.0f},  {2, 41, 120.0f},
    {2, 301, 228.0f},     {2, 61, 240.0f},      {2, 164, 122.76f},    {2, 171, 81.72f},  {2, 172, 124.2f},
    {2, 176, 135.78f},    {2, 177, 179.4f},     {2, 178, 138.9f},     {2, 183, 239.94f}, {2, 184, 263.94f},
    {2, 188, 438.24f},    {2, 190, 145.92f},
};
static_assert(sizeof(kDucks) / sizeof(kDucks[0]) == 32, "ducking table");

// A slot is free when its name is empty. delay and elapsed are counted in the units of
// FrameClock_Delta.
struct QueueSlot {
    char name[SOUNDMGR_NAME];
    int32_t row, column, maxCopies;
    float delay, elapsed;
};

// The manager's state, allocated by SoundMgr_Init and released by SoundMgr_Finalize. A null g_work
// means there is no manager, which the public calls test for before touching it.
struct SoundMgrWork {
    // The id last given to SoundMgr_PlayBgm, or -1 once the music port is stopped or plays a file
    // by path.
    int32_t bgmId;
    // The full table volume of the music, not the lowered one; ducking computes from it and
    // returns to it.
    float bgmVolume;
    float duckTime;
    // Set for a port that Reserve has handed out. It keeps a second request from getting the same
    // port while its status still reads as free.
    int32_t reserved[SOUNDMGR_PORTS];
    // Owned by this block: Setup replaces it and Finalize deletes it.
    VqAfsPartition* partition;
    // The path each port was last asked to start, empty for none. The copy limits count these
    // names and not the port status.
    char names[SOUNDMGR_PORTS][SOUNDMGR_NAME];
    QueueSlot slots[SOUNDMGR_SLOTS];
};

// A linear volume change on one port. SoundMgr_FadeBgm and SoundMgr_Update fill it by position, so
// the order of the members matters.
struct FadeRec {
    int32_t active;
    float elapsed, duration, start, target, current;
};

SoundMgrWork* g_work = nullptr;
FadeRec g_fades[SOUNDMGR_PORTS] = {};
// The port handed out last for each kind, which Reserve skips on the next request; -1 skips none.
int32_t g_lastSe = -1;
int32_t g_lastVoice = -1;
int32_t g_initialised = 0;
// Kept outside the work block, so it can be read without a manager; it holds zeros until LoadTable
// has run.
float g_table[SOUNDMGR_ROWS][kMaxColumns] = {};
SoundPlayHook g_playHook = nullptr;
SoundBgmHook g_bgmHook = nullptr;

// With mode 0 and the advertise sound at 1, the default hooks never mute anything.
int32_t DefaultMode() { return 0; }
uint32_t DefaultAdvertise() { return 1; }
void DefaultLog(const char* text) { VqPrint("%s\n", text); }
// Moves file reading, the audio library and the ports on by one step. Setup calls it repeatedly
// while it waits for the music partition.
void DefaultTick(uint32_t)
{
    VqFileServerUpdate();
    VqAdxSystemUpdate();
    Ar_Server();
}
constexpr SoundHooks kDefaultHooks = {DefaultMode, DefaultAdvertise, DefaultLog, DefaultTick};
SoundHooks g_hooks = kDefaultHooks;

// The ports a caller may name: -1 (none) and 0-14.
bool IsPort(int32_t port) { return port >= 0 && port < SOUNDMGR_PORTS; }

// A port is silent only if the setting is off and the attract mode is running; the free port is
// exempt from both.
bool Muted(int32_t port)
{
    return port != SOUNDMGR_PORT_FREE && g_hooks.GetAdvertiseSound() == 0 && g_hooks.GetMode() == kAttractMode;
}

// A port whose decoding has ended counts as free here and not as busy in IsBusy, so it can be
// taken by a new sound and is left out of a fade.
bool IsFree(int32_t status)
{
    return status == AR_STAT_STOP || status == AR_STAT_DECEND || status == AR_STAT_PLAYEND || status == AR_STAT_ERROR;
}

bool IsBusy(int32_t port)
{
    const int32_t s = ArPort_GetStatus(port);
    return s == AR_STAT_HEADER || s == AR_STAT_PREP || s == AR_STAT_PLAYING;
}

bool Holds(int32_t port, const char* path) { return std::strcmp(g_work->names[port], path) == 0; }

// Takes the first port in the range that is free, unreserved and not the one handed out last. From
// a fresh start two calls give ports 0 and 1; if port 1 was last and is the only free one, the
// result is -1. The reservation lasts until ClearReservations, StopAll or Setup, even if nothing
// is then played.
int32_t Reserve(int32_t first, int32_t last, int32_t* lastPort, bool log)
{
    if (g_work == nullptr) {
        return -1;
    }
    for (int32_t p = first; p <= last; ++p) {
        if (IsFree(ArPort_GetStatus(p)) && p != *lastPort && g_work->reserved[p] == 0) {
            g_work->reserved[p] = 1;
            *lastPort = p;
            return p;
        }
    }
    if (log) {
        g_hooks.Log("SOUNDMGR GETPORTSE OVER!!");
    }
    return -1;
}

int32_t ReserveSe() { return Reserve(kSeFirst, kSeLast, &g_lastSe, true); }

// Starts path on port p (valid, with a work block) at pan -1..1 with the table volume.
int32_t Start(int32_t p, const char* path, int32_t row, int32_t column, float pan)
{
    // A fade left over from the previous sound would overwrite the new volume on the next Update.
    g_fades[p].active = 0;
    if (p == SOUNDMGR_PORT_BGM) {
        // The music port is about to play a file by path, so no music id describes it any more.
        g_work->bgmId = -1;
    }
    ArPort_Stop(p);
    const int32_t ok = ArPort_PlayFile(p, kDrive, path, 0);
    // The port holds the file it was last asked to start, whether or not it started; a path too
    // long for the name leaves the previous name in place.
    if (std::strlen(path) < size_t(SOUNDMGR_NAME - 1)) {
        std::strcpy(g_work->names[p], path);
    }
    if (ok != 1) {
        return ok;
    }
    ArPort_SetPan(p, pan);
    ArPort_SetVolume(p, SoundMgr_GetTableVolume(row, column));
    // A match sets the time anew rather than adding to it: column 238 of row 2 gives 90 frames,
    // whatever was left before. The music itself is lowered in SoundMgr_Update.
    for (const DuckRec& d : kDucks) {
        if (d.row == row && d.column == column) {
            g_work->duckTime = d.frames;
            break;
        }
    }
    return ok;
}

// Fades from the port's present volume to zero. Only the volume changes; the port goes on playing
// silently until it ends or is stopped.
void StartFade(int32_t p, float frames)
{
    FadeRec& f = g_fades[p];
    f.start = ArPort_GetVolume(p);
    f.duration = frames;
    f.active = 1;
    f.elapsed = 0.0f;
    f.target = 0.0f;
    f.current = 0.0f;
    ArPort_SetVolume(p, f.start);
}

void StepFades(float delta)
{
    for (int32_t p = 0; p < SOUNDMGR_PORTS; ++p) {
        FadeRec& f = g_fades[p];
        if (f.active == 0) {
            continue;
        }
        // With a start of 0.8, a target of 0 and a duration of 30, 15 elapsed frames give t = 0.5
        // and a volume of 0.4.
        f.elapsed += delta;
        if (f.elapsed >= f.duration) {
            // Without this limit a long frame would push t past 1 and the volume beyond the
            // target.
            f.elapsed = f.duration;
            f.active = 0;
        }
        // A duration of 0 leaves elapsed at 0 too; the test avoids dividing zero by zero and goes
        // straight to the target.
        const float t = f.duration * f.elapsed > 0.0f ? f.elapsed / f.duration : 1.0f;
        f.current = (1.0f - t) * f.start + t * f.target;
        ArPort_SetVolume(p, f.current);
    }
}

void FadeOutRange(int32_t first, int32_t last, float frames)
{
    if (g_work == nullptr) {
        return;
    }
    for (int32_t p = first; p <= last; ++p) {
        // Ports that are not sounding keep their volume and get no fade record.
        if (IsBusy(p)) {
            StartFade(p, frames);
        }
    }
}

void StopRange(int32_t first, int32_t last)
{
    for (int32_t p = first; p <= last; ++p) {
        if (p == SOUNDMGR_PORT_BGM && g_work != nullptr) {
            g_work->bgmId = -1;
        }
        ArPort_Stop(p);
    }
}

// Fills each row with its fallback first and then lays the file over it, so a row whose file fails
// any check is still complete. A file is a 4-byte count followed by that many 4-byte floats.
void LoadTable()
{
    for (int32_t r = 0; r < SOUNDMGR_ROWS; ++r) {
        for (int32_t c = 0; c < kRows[r].count; ++c) {
            g_table[r][c] = kRows[r].fallback;
        }
        VqFileHandle h(kDrive, kRows[r].file);
        if (h.ReadAll(nullptr, 0, 0) == 0 || h.IsError() != 0 || h.GetBuffer() == nullptr) {
            continue;
        }
        const auto* bytes = static_cast<const uint8_t*>(h.GetBuffer());
        const int32_t size = h.GetSize();
        uint32_t count = 0;
        if (size >= 4) {
            std::memcpy(&count, bytes, 4);
        }
        // The size is tested first because size - 4 would turn into a huge unsigned number for a
        // shorter file. bgm.bin must state 125 entries and have at least 4 + 125 * 4 = 504 bytes;
        // extra bytes are ignored.
        if (size < 4 || count != uint32_t(kRows[r].count) || uint32_t(size - 4) / 4 < count) {
            continue;
        }
        std::memcpy(g_table[r], bytes + 4, size_t(count) * 4);
    }
}

} // namespace

const SoundHooks& SoundMgr_Hooks() { return g_hooks; }

void SoundMgr_SetHooks(const SoundHooks* hooks)
{
    // Starting from the defaults means that a null member gets its default and no hook of an
    // earlier call survives. The pointers in g_hooks are therefore never null and are called
    // without a test.
    g_hooks = kDefaultHooks;
    if (hooks == nullptr) {
        return;
    }
    if (hooks->GetMode != nullptr) {
        g_hooks.GetMode = hooks->GetMode;
    }
    if (hooks->GetAdvertiseSound != nullptr) {
        g_hooks.GetAdvertiseSound = hooks->GetAdvertiseSound;
    }
    if (hooks->Log != nullptr) {
        g_hooks.Log = hooks->Log;
    }
    if (hooks->ServiceTick != nullptr) {
        g_hooks.ServiceTick = hooks->ServiceTick;
    }
}

// Returns the previous hook so that a caller can put it back later.
SoundPlayHook SoundMgr_SetPlayHook(SoundPlayHook hook)
{
    SoundPlayHook old = g_playHook;
    g_playHook = hook;
    return old;
}

SoundBgmHook SoundMgr_SetBgmHook(SoundBgmHook hook)
{
    SoundBgmHook old = g_bgmHook;
    g_bgmHook = hook;
    return old;
}

int32_t SoundMgr_GetPortSe() { return ReserveSe(); }
// Unlike the effect ports, running out of voice ports is not logged.
int32_t SoundMgr_GetPortVoice() { return Reserve(kVoiceFirst, kVoiceLast, &g_lastVoice, false); }

int32_t SoundMgr_PlayCue(const SoundCue& cue, bool voice)
{
    // A pan of 512 is the centre. If no port is free, -1 is passed on: the play hook still sees
    // the request, and PlayPort then returns 0.
    return SoundMgr_PlayPort(voice ? SoundMgr_GetPortVoice() : SoundMgr_GetPortSe(), cue.path, cue.row, cue.column,
                             512.0f, 0);
}

int32_t SoundMgr_PlayPort(int32_t port, const char* path, int32_t row, int32_t column, float pan, int32_t force)
{
    // The hook comes before all checks but the one for a null path, so it also sees requests that
    // are muted or name no valid port.
    if (g_playHook != nullptr && path != nullptr) {
        g_playHook({port, path, row, column, pan, force});
    }
    if (path == nullptr || !IsPort(port) || g_work == nullptr) {
        return 0;
    }
    // force lifts only the muting; the port, the path and the manager are still required.
    if (Muted(port) && force == 0) {
        return 0;
    }
    // Maps 0 to 1024 onto -1 to 1: 256 gives -0.5 and 512 gives 0. Values outside are cut off at
    // the ends.
    float p = pan / 512.0f - 1.0f;
    p = p < -1.0f ? -1.0f : p > 1.0f ? 1.0f : p;
    return Start(port, path, row, column, p);
}

// Below maxCopies the sound gets a port of its own; at the limit it restarts on the lowest effect
// port that holds the path. With a limit of 2 and copies on ports 0 and 3, port 0 starts over.
// Returns the port, or -1 if nothing was started.
int32_t SoundMgr_PlaySeRestart(const char* path, int32_t row, int32_t column, int32_t maxCopies)
{
    if (path == nullptr || g_work == nullptr) {
        return -1;
    }
    int32_t port = -1;
    if (SoundMgr_CountPlaying(path) < maxCopies) {
        port = ReserveSe();
    } else {
        port = SoundMgr_FindSePort(path);
        // The count covers every port, so the copies may all sit outside the effect range; then a
        // new port is needed after all.
        if (port < 0) {
            port = ReserveSe();
        }
    }
    if (port < 0 || Muted(port)) {
        return -1;
    }
    return Start(port, path, row, column, 0.0f) == 1 ? port : -1;
}

// At the limit this refuses the new sound and leaves the running copies alone, where
// SoundMgr_PlaySeRestart would restart one.
int32_t SoundMgr_PlaySeMax(const char* path, int32_t row, int32_t column, int32_t maxCopies)
{
    if (path == nullptr || g_work == nullptr || SoundMgr_CountPlaying(path) >= maxCopies) {
        return -1;
    }
    const int32_t port = ReserveSe();
    if (port < 0 || Muted(port)) {
        return -1;
    }
    return Start(port, path, row, column, 0.0f) == 1 ? port : -1;
}

// volume is used only if some port already holds the path. A first copy gets the table volume from
// Start.
int32_t SoundMgr_PlayKind(const char* path, int32_t row, int32_t column, int32_t kind, float volume)
{
    int32_t port = -1;
    switch (kind) {
    case 0: port = ReserveSe(); break;
    case 1: port = SoundMgr_GetPortVoice(); break;
    case 2: port = SOUNDMGR_PORT_BGM; break;
    case 3: port = SOUNDMGR_PORT_FREE; break;
    default: break;
    }
    if (g_work == nullptr || path == nullptr) {
        return g_work == nullptr ? port : -1;
    }
    if (SoundMgr_CountPlaying(path) == 0) {
        if (port < 0 || Muted(port)) {
            return -1;
        }
        return Start(port, path, row, column, 0.0f) == 1 ? port : -1;
    }
    if (port < 0 || Muted(port) || Start(port, path, row, column, 0.0f) != 1) {
        port = -1;
    }
    // Sets all copies to the same volume, even if the new one could not start. The new port is
    // normally among them, because Start has already recorded its name.
    for (int32_t p = 0; p < SOUNDMGR_PORTS; ++p) {
        if (Holds(p, path)) {
            ArPort_SetVolume(p, volume);
        }
    }
    return port;
}

int32_t SoundMgr_PlayBgm(int32_t id)
{
    if (g_bgmHook != nullptr) {
        g_bgmHook(id);
    }
    // Ids past partition 0's 125 files have no volume entry.
    if (g_work == nullptr || Muted(SOUNDMGR_PORT_BGM) || id < 0 || id >= SOUNDMGR_BGM_IDS) {
        return 0;
    }
    const float v = SoundMgr_GetTableVolume(0, id);
    ArPort_SetVolume(SOUNDMGR_PORT_BGM, v);
    // Remembered even for id 0, which sets the volume and then returns without stopping or
    // starting anything.
    g_work->bgmVolume = v;
    // The id packs two numbers: the upper part is the partition and the lower 16 bits are the
    // file. Id 37 is file 37 of partition 0.
    const int32_t index = id % 65536;
    if (index == 0) {
        return 0;
    }
    // A running fade would otherwise pull the volume of the new music away from the value set
    // above.
    g_fades[SOUNDMGR_PORT_BGM].active = 0;
    ArPort_Stop(SOUNDMGR_PORT_BGM);
    g_work->bgmId = id;
    return ArPort_PlayAfs(SOUNDMGR_PORT_BGM, id / 65536, index, 0);
}

// Takes the first empty slot and returns its number for SoundMgr_CancelQueuedSe, or -1 if all are
// in use. The sound gets a port only when its delay has passed, in SoundMgr_Update.
int32_t SoundMgr_QueueSe(const char* path, int32_t row, int32_t column, int32_t maxCopies, float delayFrames)
{
    // No slot number without a manager: 0 would read as a queued sound.
    if (g_work == nullptr || path == nullptr || path[0] == 0) {
        return -1;
    }
    for (int32_t i = 0; i < SOUNDMGR_SLOTS; ++i) {
        QueueSlot& s = g_work->slots[i];
        if (s.name[0] == 0) {
            std::snprintf(s.name, sizeof(s.name), "%.*s", SOUNDMGR_NAME - 1, path);
            s.row = row;
            s.column = column;
            s.maxCopies = maxCopies;
            s.delay = delayFrames;
            s.elapsed = 0.0f;
            return i;
        }
    }
    return -1;
}

// The number is valid only while the sound waits. Once it is due the slot is free again, and a
// later sound may be using the same number.
void SoundMgr_CancelQueuedSe(int32_t slot)
{
    if (g_work != nullptr && slot >= 0 && slot < SOUNDMGR_SLOTS) {
        g_work->slots[slot] = QueueSlot{};
    }
}

void SoundMgr_StopPort(int32_t port)
{
    // The free port is not stopped from here, nor by the range calls below.
    if (!IsPort(port) || port == SOUNDMGR_PORT_FREE) {
        return;
    }
    if (port == SOUNDMGR_PORT_BGM && g_work != nullptr) {
        g_work->bgmId = -1;
    }
    ArPort_Stop(port);
}

void SoundMgr_StopBgm() { SoundMgr_StopPort(SOUNDMGR_PORT_BGM); }
void SoundMgr_StopAllSe() { StopRange(kSeFirst, kSeLast); }
void SoundMgr_StopAllVoice() { StopRange(kVoiceFirst, kVoiceLast); }

// Also drops reservations, ducking and all fades, including one on the free port. Queued sounds
// stay in their slots and still come due.
void SoundMgr_StopAll()
{
    if (g_work != nullptr) {
        g_work->bgmVolume = 0.0f;
        g_work->duckTime = 0.0f;
        std::memset(g_work->reserved, 0, sizeof(g_work->reserved));
    }
    StopRange(0, SOUNDMGR_PORT_BGM);
    for (FadeRec& f : g_fades) {
        f.active = 0;
    }
}

void SoundMgr_PausePort(int32_t port)
{
    if (IsPort(port)) {
        ArPort_Pause(port);
    }
}

void SoundMgr_ResumePort(int32_t port)
{
    if (IsPort(port)) {
        ArPort_Resume(port);
    }
}

// Does nothing without a manager, whereas SoundMgr_SetPortVolume reaches the port either way.
void SoundMgr_SetVolume(int32_t port, float volume)
{
    if (g_work != nullptr) {
        SoundMgr_SetPortVolume(port, volume);
    }
}

void SoundMgr_SetPortVolume(int32_t port, float volume)
{
    if (IsPort(port)) {
        ArPort_SetVolume(port, volume);
    }
}

float SoundMgr_GetVolume(int32_t port) { return g_work != nullptr && IsPort(port) ? ArPort_GetVolume(port) : 0.0f; }

void SoundMgr_FadeOutAll(float frames) { FadeOutRange(0, SOUNDMGR_PORT_BGM, frames); }
void SoundMgr_FadeOutSe(float frames) { FadeOutRange(kSeFirst, kSeLast, frames); }
void SoundMgr_FadeOutVoice(float frames) { FadeOutRange(kVoiceFirst, kVoiceLast, frames); }
void SoundMgr_FadeOutBgm(float frames) { FadeOutRange(SOUNDMGR_PORT_BGM, SOUNDMGR_PORT_BGM, frames); }

// Can fade up as well as down, and starts whether or not the music is sounding. bgmVolume stays as
// it was, so a later duck works from the table volume again.
void SoundMgr_FadeBgm(float from, float to, float frames)
{
    if (g_work == nullptr) {
        return;
    }
    ArPort_SetVolume(SOUNDMGR_PORT_BGM, from);
    FadeRec& f = g_fades[SOUNDMGR_PORT_BGM];
    f = FadeRec{1, 0.0f, frames, from, to, from};
}

int32_t SoundMgr_IsPlaying(int32_t port)
{
    if (g_work == nullptr || !IsPort(port)) {
        return 0;
    }
    const int32_t s = ArPort_GetStatus(port);
    // Everything but stopped and played to the end counts, so a port that has finished decoding is
    // still reported as playing.
    return s != AR_STAT_STOP && s != AR_STAT_PLAYEND ? 1 : 0;
}

int32_t SoundMgr_GetBgmId() { return g_work != nullptr ? g_work->bgmId : -1; }

int32_t SoundMgr_FindSePort(const char* path)
{
    if (g_work == nullptr || path == nullptr) {
        return -1;
    }
    for (int32_t p = kSeFirst; p <= kSeLast; ++p) {
        if (Holds(p, path)) {
            return p;
        }
    }
    return -1;
}

int32_t SoundMgr_CountPlaying(const char* path)
{
    if (g_work == nullptr || path == nullptr) {
        return 0;
    }
    int32_t n = 0;
    for (int32_t p = 0; p < SOUNDMGR_PORTS; ++p) {
        // Counts names, not status: a sound that has just ended is still included until
        // SoundMgr_Update clears its name.
        n += Holds(p, path) ? 1 : 0;
    }
    return n;
}

// Port 0 can stand for the rest because Muted treats all ports but the free one alike.
int32_t SoundMgr_IsMuted() { return Muted(0) ? 1 : 0; }

// A bad row gives silence, while a bad column gives the fallback of its row: row 2 has 518
// columns, so column 518 gives 0.65.
float SoundMgr_GetTableVolume(int32_t row, int32_t column)
{
    if (row < 0 || row >= SOUNDMGR_ROWS) {
        return 0.0f;
    }
    if (column < 0 || column >= kRows[row].count) {
        return kRows[row].fallback;
    }
    return g_table[row][column];
}

float SoundMgr_GetBgmVolume() { return g_work != nullptr ? g_work->bgmVolume : 0.0f; }
float SoundMgr_GetDuckTime() { return g_work != nullptr ? g_work->duckTime : 0.0f; }

void SoundMgr_Init()
{
    // A second call keeps the existing block and only runs the setup again.
    if (g_work == nullptr) {
        g_work = new SoundMgrWork{};
        g_lastSe = g_lastVoice = -1;
    }
    SoundMgr_Setup();
}

void SoundMgr_Setup()
{
    if (g_work == nullptr) {
        return;
    }
    LoadTable();
    // Setup can run more than once, so the partition of an earlier run goes first; on the first
    // run the pointer is null and delete does nothing.
    delete g_work->partition;
    VqAfsPartitionParam param = {0, uint32_t(SOUNDMGR_BGM_IDS), nullptr};
    g_work->partition = new VqAfsPartition(kDrive, "bgm.afs", &param);
    g_work->partition->Load();
    // Without a running kit no service would ever end the load.
    while (g_work->partition->IsLoaded() == 0 && VqAdxIsInitialized() != 0) {
        // Blocks until the partition is loaded, moving the load on itself because no frame runs in
        // the meantime.
        g_hooks.ServiceTick(0);
    }
    for (int32_t p = 0; p < SOUNDMGR_PORTS; ++p) {
        ArPort_Create(p, p == SOUNDMGR_PORT_BGM ? 2 : 1, 44100, 0, nullptr, 0);
    }
    g_work->bgmVolume = 0.0f;
    g_work->duckTime = 0.0f;
    // Besides stopping the ports this sets bgmId to -1, which the zeroed block does not do by
    // itself.
    StopRange(0, SOUNDMGR_PORT_BGM);
    std::memset(g_work->reserved, 0, sizeof(g_work->reserved));
    for (FadeRec& f : g_fades) {
        f.active = 0;
    }
    std::memset(g_work->names, 0, sizeof(g_work->names));
    // Set last, so that SoundMgr_Update does nothing before the ports and tables are ready.
    g_initialised = 1;
}

void SoundMgr_ClearReservations()
{
    if (g_work != nullptr) {
        std::memset(g_work->reserved, 0, sizeof(g_work->reserved));
    }
}

// The order counts: fades step first, so ducking overrides a music fade in the same frame, and
// ended sounds lose their names before the queue checks its copy limits.
void SoundMgr_Update()
{
    if (g_initialised == 0 || g_work == nullptr) {
        return;
    }
    StepFades(FrameClock_Delta());
    if (g_work->duckTime > 0.0f) {
        // Applied anew on each Update. A music volume of 0.65 is held at 0.52 while the time runs.
        ArPort_SetVolume(SOUNDMGR_PORT_BGM, kDuckLevel * g_work->bgmVolume);
        g_work->duckTime -= FrameClock_Delta();
        if (g_work->duckTime <= 0.0f) {
            g_work->duckTime = 0.0f;
            const float low = kDuckLevel * g_work->bgmVolume;
            ArPort_SetVolume(SOUNDMGR_PORT_BGM, low);
            // The way back is an ordinary fade from the lowered level; StepFades takes its first
            // step on the next Update.
            g_fades[SOUNDMGR_PORT_BGM] = FadeRec{1, 0.0f, kDuckReturnFrames, low, g_work->bgmVolume, low};
        }
    }
    for (int32_t p = 0; p < SOUNDMGR_PORTS; ++p) {
        if (ArPort_GetStatus(p) == AR_STAT_PLAYEND) {
            g_work->names[p][0] = 0;
        }
    }
    for (QueueSlot& s : g_work->slots) {
        if (s.name[0] == 0) {
            continue;
        }
        s.elapsed += FrameClock_Delta();
        // The delay must be exceeded, not just reached: with a step of 1, a delay of 5 plays on
        // the sixth Update.
        if (s.elapsed > s.delay) {
            // The copy is needed because clearing the slot also wipes the name that is passed on.
            // A sound that finds no port or is muted is dropped, not queued again.
            const QueueSlot due = s;
            s = QueueSlot{};
            SoundMgr_PlaySeRestart(due.name, due.row, due.column, due.maxCopies);
        }
    }
}

void SoundMgr_Finalize()
{
    // The ports are destroyed before the partition from which the music port plays. This part runs
    // even without a work block.
    for (int32_t p = 0; p < SOUNDMGR_PORTS; ++p) {
        ArPort_Destroy(p);
    }
    if (g_work != nullptr) {
        delete g_work->partition;
        delete g_work;
        g_work = nullptr;
    }
    for (FadeRec& f : g_fades) {
        f = FadeRec{};
    }
    g_lastSe = g_lastVoice = -1;
    g_initialised = 0;
}

// The result points into the constant table, so the caller must not free it; an unknown row gives
// null.
const SoundVolumeRowInfo* SoundMgr_GetVolumeRow(int32_t row)
{
    return row >= 0 && row < SOUNDMGR_ROWS ? &kRows[row] : nullptr;
}

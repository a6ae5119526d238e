// arport.cpp -- the audio-port layer: ports over the kit's players, levels, pans, fades, the
// per-frame poll, and the layer's start and end
#include "resource/arport.h"

#include <cmath>
#include <cstring>
#include <new>

#include "framework/adx/vqadx.h"
#include "framework/file/vqfileserver.h"
#include "framework/heap/vqheap.h"
#include "host/log/vqlog.h"
#include "host/vqobject.h"
#include "hostsim/kit/adxkit.h"
#include "resource/internal/arlayer.h"

namespace {

// Runs a fixed set of streaming ports, each wrapping at most one kit player with its work buffer,
// level range and fade. Ar_InitOutput must succeed before Ar_Init, which builds the ports;
// ArPort_Create then gives a port its player, and the play calls start it. Ar_Server is the
// per-frame step: it advances the fades and refreshes the status and error code that the getters
// return. The ports hang off one global Layer, Get checks port numbers, and volumes from 0 to 1
// become kit levels in LevelOf.
constexpr char kNoHandle[] = "[Ar] ADX handle is not create.\n";

// Port flag bits.
constexpr uint32_t kOwnBuffer = 0x1;
constexpr uint32_t kErrorLatched = 0x2;
// Records how the last start was asked for; kLoopFlag is separate and holds the switch passed to
// adxt_SetLpFlg.
constexpr uint32_t kLooped = 0x4;
constexpr uint32_t kFading = 0x8;
constexpr uint32_t kFadeUp = 0x10;
constexpr uint32_t kFadeStop = 0x20;
constexpr uint32_t k3D = 0x40;
constexpr uint32_t kLoopFlag = 0x80;

// One port. The object lives from Ar_Init to Ar_Finish, while its player comes and goes with
// CreatePort and Release; a null m_hHandle marks a port as free.
class ArPort : public VqObject {
public:
    ~ArPort() override { Release(true); }

    // Handle, buffer (when owned or all) and path go; status 0.
    void Release(bool buffer)
    {
        if (m_hHandle != nullptr) {
            m_p3D = nullptr; // the kit's 3D release hook does nothing here
            // The player goes before its work memory, because it was created on that buffer and
            // could still be using it.
            adxt_Destroy(m_hHandle);
            m_hHandle = nullptr;
        }
        m_iStatus = 0;
        if (buffer) {
            // Only memory taken from the heap by CreatePort is freed; a buffer supplied by the
            // caller is merely forgotten and stays the caller's.
            if ((m_uBits & kOwnBuffer) != 0 && m_pWork != nullptr) {
                VqHeapFree(m_pWork);
            }
            m_uBits &= ~kOwnBuffer;
            m_pWork = nullptr;
            m_iWorkSize = 0;
        }
        if (m_pPath != nullptr) {
            VqHeapFree(m_pPath);
            m_pPath = nullptr;
        }
    }

    ADXT m_hHandle = nullptr;
    // The kit's state as of the last Ar_Server, not a live reading.
    int32_t m_iStatus = 0;
    int32_t m_iPause = 0;
    char* m_pPath = nullptr;
    void* m_pWork = nullptr;
    int32_t m_iWorkSize = 0;
    void* m_p3D = nullptr;
    int32_t m_i3DWord = 0;
    int32_t m_iChannels = 2;
    int32_t m_iBufferCount = 1;
    int32_t m_iRate = 48000;
    int32_t m_iError = 0;
    // Kit levels for volume 1 (top) and the quiet end of the curve (bottom), copied from the layer
    // when the port is created.
    int16_t m_sTop = 0;
    int16_t m_sBottom = 0;
    // ArPort_Fade stores at least 2 here, so the division in ServerPort never meets zero.
    uint32_t m_uFadeFrames = 0;
    uint32_t m_uFadeStep = 0;
    float m_fFadeStart = 0.0f;
    float m_fFadeTarget = 0.0f;
    uint32_t m_uBits = 0;
    float m_f3DX = 0.0f;
    float m_f3DY = 0.0f;
};

struct OutputRecord {
    int32_t words[3];
};

// State shared by the whole layer. Ar_InitOutput resets all of it, so a field added here starts at
// its default on each output start.
struct Layer {
    int32_t flags = 0;
    OutputRecord* output = nullptr;
    uint32_t window = 0;
    int32_t voices = 0;
    int32_t rate = 0;
    int32_t bits = 0;
    int32_t playerCount = 0;
    int32_t portCount = 0;
    ArPort** ports = nullptr;
    int16_t top = 0;
    int16_t bottom = 0;
    int32_t master = 0;
    float frameStep = 0.0f;
};
Layer g_layer;

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }
float ClampF(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

// Gives null for a number out of range or before the ports exist; callers turn that into an error
// code, a default or no action.
ArPort* Get(int32_t port)
{
    if (port < 0 || port >= g_layer.portCount || g_layer.ports == nullptr) {
        return nullptr;
    }
    return g_layer.ports[port];
}

// The square curve; volume exactly 0 is the floor.
int32_t LevelOf(const ArPort* p, float volume)
{
    if (volume == 0.0f) {
        return AR_LEVEL_FLOOR;
    }
    // The squared distance from full volume is spread over the port's range. With top 0 and bottom
    // -960, volume 0.5 gives a = 0.5, a * a = 0.25 and level -240; volume 1 gives the top.
    const float a = 1.0f - ClampF(volume, 0.0f, 1.0f);
    return int32_t(float(p->m_sTop) + float(p->m_sBottom - p->m_sTop) * a * a);
}

void SendVolume(ArPort* p, float volume) { adxt_SetOutVol(p->m_hHandle, LevelOf(p, volume)); }

void DestroyPorts()
{
    if (g_layer.ports == nullptr) {
        return;
    }
    // Each delete runs Release(true), so players, owned buffers and paths go with the ports.
    for (int32_t i = 0; i < g_layer.portCount; ++i) {
        delete g_layer.ports[i];
    }
    delete[] g_layer.ports;
    g_layer.ports = nullptr;
    g_layer.portCount = 0;
}

int32_t CreatePort(int32_t port, int32_t channels, int32_t rate, int32_t bufferCount, void* work, int32_t reload,
                   bool is3D)
{
    ArPort* p = Get(port);
    if (p == nullptr) {
        return AR_ERR_BAD_PORT;
    }
    // Zero or a negative count means one buffer share for each file the ADX layer may have open.
    if (bufferCount <= 0) {
        bufferCount = int32_t(VqAdxGetMaxOpenFile());
    }
    // Creating on a port in use ends its old player first, so a failure further down leaves the
    // port empty, not with its former stream.
    p->Release(true);
    // Whole kilohertz only: 44100 counts as 44.
    const int32_t k = rate / 1000;
    int32_t size;
    if (is3D) {
        const int32_t e = (bufferCount + 1) * (k * 25000 / 44);
        size = (e & ~2047) + 2048 + 16676;
    } else {
        // Stereo at 48000 with one buffer: 2 * 25000 * 48 / 44 is 54545, doubled 109090. Cutting
        // to a multiple of 2048 gives 108544, adding 2048 gives 110592, and the fixed part of
        // 33152 + 100 brings it to 143844 bytes.
        const int32_t e = (bufferCount + 1) * (channels * 25000 * k / 44);
        size = (e & ~2047) + 2048 + channels * 16576 + 100;
    }
    if (work == nullptr) {
        work = VqHeapAlloc(uint32_t(size));
        if (work == nullptr) {
            return AR_ERR_PORT_CREATE;
        }
        p->m_uBits |= kOwnBuffer;
    }
    // A caller's buffer must hold at least the size computed above, since that size is what the
    // kit is told.
    p->m_pWork = work;
    p->m_iWorkSize = size;
    p->m_iChannels = channels;
    p->m_iBufferCount = bufferCount;
    p->m_iRate = rate;
    p->m_hHandle = adxt_Create(is3D ? 1 : channels, work, size);
    if (p->m_hHandle == nullptr) {
        // The kit refused (its player limit): the port stays without handle and says so.
        p->Release(true);
        return AR_ERR_PORT_CREATE;
    }
    if (is3D) {
        p->m_uBits |= k3D;
    } else {
        p->m_uBits &= ~k3D;
    }
    // The defaults are copied, so a later Ar_SetLevelDefaults affects only ports created after it.
    p->m_sTop = g_layer.top;
    p->m_sBottom = g_layer.bottom;
    // A new port starts at its top level, the same as volume 1.
    adxt_SetOutVol(p->m_hHandle, Clamp(p->m_sTop, AR_LEVEL_FLOOR, 0));
    if (reload > 0) {
        adxt_SetReloadSct(p->m_hHandle, reload);
    }
    p->m_uBits |= kLoopFlag;
    return 0;
}

// A start: the fade ends, the loop bit records the kind of start; false without handle.
bool PrepareStart(ArPort* p, int32_t loop)
{
    // Without this ServerPort would go on changing the level of the new sound, and could stop it
    // at the end of the old fade. The level itself stays where the fade had brought it.
    p->m_uBits &= ~kFading;
    if (loop != 0) {
        p->m_uBits |= kLooped;
    } else {
        p->m_uBits &= ~kLooped;
    }
    // The check comes after the bits, so even a refused start has ended the fade and changed the
    // loop bit.
    if (p->m_hHandle == nullptr) {
        VqLogWarning("%s", kNoHandle);
        return false;
    }
    return true;
}

void ServerPort(ArPort* p)
{
    if (p->m_hHandle == nullptr) {
        return;
    }
    const int32_t e = adxt_GetErrCode(p->m_hHandle);
    if (e != 0) {
        // Codes -1 and -2 are kept as they are and any other becomes -999. The error is cleared
        // again on the first poll where the kit reports 0.
        p->m_iError = (e == -1 || e == -2) ? e : -999;
        p->m_uBits |= kErrorLatched;
    } else {
        p->m_iError = 0;
        p->m_uBits &= ~kErrorLatched;
    }
    if ((p->m_uBits & kFading) != 0) {
        // Counting up before computing makes the last step land on the target: from 1 to 0 in 4
        // frames the volumes sent are 0.75, 0.5, 0.25 and 0.
        p->m_uFadeStep += 1;
        const float v =
            p->m_fFadeStart + (p->m_fFadeTarget - p->m_fFadeStart) * float(p->m_uFadeStep) / float(p->m_uFadeFrames);
        SendVolume(p, v);
        if (p->m_uFadeStep >= p->m_uFadeFrames) {
            // The stop waits until the final volume has been sent, so the sound is not cut off
            // before the fade is complete.
            if ((p->m_uBits & kFadeStop) != 0) {
                adxt_Stop(p->m_hHandle);
            }
            p->m_uFadeStep = 0;
            p->m_uBits &= ~kFading;
        }
    }
    // Read last, so that a stop made by the fade above can already show in this frame's status.
    p->m_iStatus = adxt_GetStat(p->m_hHandle);
}

// Stores a level of the port while its present value is a level (-960..0); the new value is
// taken as it comes (to 16 bits).
void StoreLevel(int16_t* slot, int32_t value)
{
    // A slot that has left the range ignores further stores until CreatePort copies the defaults
    // in again.
    if (*slot >= AR_LEVEL_FLOOR && *slot <= 0) {
        *slot = int16_t(value);
    }
}

} // namespace

namespace arlayer {
// Returns a reference, so callers outside read and change the same flag word that Ar_Init and
// Ar_Server test.
int32_t& Flags() { return g_layer.flags; }
int32_t VoiceSlotCount() { return g_layer.voices; }
float FrameStep() { return g_layer.frameStep; }
} // namespace arlayer

int32_t Ar_InitOutput(const uint32_t block[2])
{
    if (block == nullptr) {
        g_layer.flags = (g_layer.flags | AR_FLAG_INIT_FAILED) & ~AR_FLAG_OUTPUT;
        return 0;
    }
    delete g_layer.output;
    // Everything goes back to defaults, port pointers included, so ports of an earlier run must
    // already be gone through Ar_Finish. The cleared flags also let the next Ar_Init build its
    // objects instead of returning early.
    g_layer = Layer();
    g_layer.output = new (std::nothrow) OutputRecord{};
    if (g_layer.output == nullptr) {
        g_layer.flags = (g_layer.flags | AR_FLAG_INIT_FAILED) & ~AR_FLAG_OUTPUT;
        return 0;
    }
    g_layer.window = block[0];
    // The kit's voice slots number at most 16.
    g_layer.voices = block[1] > 16 ? 16 : int32_t(block[1]);
    g_layer.rate = 48000;
    g_layer.bits = 16;
    g_layer.flags = (g_layer.flags & ~AR_FLAG_INIT_FAILED) | AR_FLAG_OUTPUT;
    return 1;
}

int32_t Ar_Init(const uint32_t block[2])
{
    if (block == nullptr) {
        g_layer.flags |= AR_FLAG_INIT_FAILED;
        return AR_ERR_INIT;
    }
    // A repeated call succeeds without doing anything: the existing ports and their number stay,
    // whatever the new block asks for.
    if ((g_layer.flags & AR_FLAG_INIT) != 0) {
        return 0;
    }
    if ((g_layer.flags & AR_FLAG_OUTPUT) == 0) {
        g_layer.flags |= AR_FLAG_INIT_FAILED;
        return AR_ERR_INIT;
    }
    g_layer.frameStep = 1.0f;
    // Compared while still unsigned, so a huge count ends up at 64 and cannot turn negative in the
    // conversion.
    const int32_t players = block[0] > 64 ? 64 : int32_t(block[0]);
    // The kit has 16 players; more ports than that could never all have a handle.
    const int32_t ports = block[1] > uint32_t(ADXT_MAX_PLAYERS) ? ADXT_MAX_PLAYERS : int32_t(block[1]);
    g_layer.playerCount = players;
    if (!arlayer::CreateSeObjects(players, ports)) {
        g_layer.flags |= AR_FLAG_INIT_FAILED;
        return AR_ERR_INIT;
    }
    g_layer.flags |= AR_FLAG_RUNNING;
    arlayer::CreatePlayers(players);
    // Every slot below portCount gets an object, which is why Ar_Server and ArPort_FindFree use
    // the entries without a null check.
    g_layer.ports = new ArPort*[size_t(ports > 0 ? ports : 1)];
    for (int32_t i = 0; i < ports; ++i) {
        g_layer.ports[i] = new ArPort();
    }
    g_layer.portCount = ports;
    if (ports > 0) {
        g_layer.flags |= AR_FLAG_PORTS;
    } else {
        g_layer.flags &= ~AR_FLAG_PORTS;
    }
    if (VqAdxGetMaxOpenFile() < uint32_t(ports)) {
        VqLogWarning("[Ar] warning: ADX port number is over ADX max open file.");
    }
    // The defaults are set here, so Ar_SetLevelDefaults has to come after Ar_Init to have an
    // effect.
    g_layer.top = 0;
    g_layer.bottom = AR_LEVEL_FLOOR;
    g_layer.flags = (g_layer.flags & ~AR_FLAG_INIT_FAILED) | AR_FLAG_INIT;
    return 0;
}

int32_t Ar_GetState()
{
    // The failure bit is tested first and wins even when the layer was initialised earlier.
    if ((g_layer.flags & AR_FLAG_INIT_FAILED) != 0) {
        return AR_ERR_INIT;
    }
    return (g_layer.flags & AR_FLAG_INIT) != 0 ? 0 : AR_ERR_NOT_INIT;
}

int32_t Ar_GetFlags() { return g_layer.flags; }

void Ar_Finish()
{
    DestroyPorts();
    arlayer::DestroySeObjects();
    // With the running and port bits cleared, a later Ar_Server does nothing.
    g_layer.flags = (g_layer.flags & ~(AR_FLAG_RUNNING | 0x10 | AR_FLAG_PORTS)) | AR_FLAG_FINISHED;
}

int32_t Ar_FinishOutput()
{
    delete g_layer.output;
    g_layer.output = nullptr;
    g_layer.flags &= ~AR_FLAG_OUTPUT;
    return 1;
}

void Ar_Server()
{
    if ((g_layer.flags & AR_FLAG_PORTS) != 0) {
        for (int32_t i = 0; i < g_layer.portCount; ++i) {
            ServerPort(g_layer.ports[i]);
        }
    }
    if ((g_layer.flags & AR_FLAG_RUNNING) != 0) {
        arlayer::ServerSe();
    }
}

void Ar_SetLevelDefaults(int32_t top, int32_t bottom)
{
    g_layer.top = int16_t(Clamp(top, AR_LEVEL_FLOOR, 0));
    g_layer.bottom = int16_t(Clamp(bottom, AR_LEVEL_FLOOR, 0));
}

void Ar_SetMasterVolume(float v)
{
    if (g_layer.output != nullptr) {
        // Kept in whole steps of 0 to 127, so 0.5 is stored as 63 and reads back as about 0.496.
        // Without an output the call is ignored.
        g_layer.master = int32_t(127.0f * ClampF(v, 0.0f, 1.0f));
    }
}

float Ar_GetMasterVolume() { return float(g_layer.master) / 127.0f; }

void Ar_SetFrameStep(float step) { g_layer.frameStep = step; }

int32_t ArPort_Create(int32_t port, int32_t channels, int32_t samplingRate, int32_t bufferCount, void* workBuffer,
                      int32_t reloadSectors)
{
    return CreatePort(port, channels, samplingRate, bufferCount, workBuffer, reloadSectors, false);
}

int32_t ArPort_Create3D(int32_t port, int32_t bufferCount, int32_t samplingRate, void* workBuffer,
                        int32_t reloadSectors)
{
    // A 3D port counts as one channel, so ArPort_SetPan treats it like a mono port.
    return CreatePort(port, 1, samplingRate, bufferCount, workBuffer, reloadSectors, true);
}

int32_t ArPort_Destroy(int32_t port)
{
    ArPort* p = Get(port);
    if (p == nullptr) {
        return AR_ERR_BAD_PORT;
    }
    p->Release(true);
    return 0;
}

int32_t ArPort_IsCreated(int32_t port)
{
    ArPort* p = Get(port);
    return p != nullptr && p->m_hHandle != nullptr ? 1 : 0;
}

int32_t ArPort_FindFree()
{
    for (int32_t i = 0; i < g_layer.portCount; ++i) {
        // Free means without a player. The port is not reserved, so two calls with no create
        // between them give the same number.
        if (g_layer.ports[i]->m_hHandle == nullptr) {
            return i;
        }
    }
    return -1;
}

int32_t ArPort_PlayFile(int32_t port, const char* mount, const char* name, int32_t loop)
{
    ArPort* p = Get(port);
    if (p == nullptr || !PrepareStart(p, loop)) {
        return 0;
    }
    // Reserved files count as open: with a limit of 4, three open and one reserved already refuse
    // the start.
    if (VqAdxGetMaxOpenFile() <= VqAdxGetOpenFileCount() + VqAdxGetReservedFileCount()) {
        VqLogWarning("[Ar] max open file over of ADX stream.\n");
        return 0;
    }
    if (VqFileServerGet() == nullptr) {
        VqLogWarning("File server does not exist.");
        return 0;
    }
    if (p->m_pPath != nullptr) {
        VqHeapFree(p->m_pPath);
        p->m_pPath = nullptr;
    }
    char* path = nullptr;
    if (VqFileServerMakePath(&path, mount, name) < 0 || path == nullptr) {
        return 0;
    }
    // The port now owns the path and frees it at the next PlayFile or in Release.
    p->m_pPath = path;
    if (loop != 0) {
        adxt_StartFnameRangeLp(p->m_hHandle, path, 0, ADXT_RANGE_ALL);
    } else {
        adxt_StartFnameRange(p->m_hHandle, path, 0, ADXT_RANGE_ALL);
    }
    return 1;
}

int32_t ArPort_PlayAfs(int32_t port, int32_t partition, int32_t index, int32_t loop)
{
    ArPort* p = Get(port);
    if (p == nullptr || !PrepareStart(p, loop)) {
        return 0;
    }
    if (loop != 0) {
        adxt_StartAfsLp(p->m_hHandle, partition, index);
    } else {
        adxt_StartAfs(p->m_hHandle, partition, index);
    }
    // Says that the start was passed to the kit, not that sound is playing; the outcome shows in
    // the status and error code after Ar_Server.
    return 1;
}

int32_t ArPort_PlayMemIdx(int32_t port, const void* archive, int32_t index)
{
    ArPort* p = Get(port);
    if (p == nullptr || !PrepareStart(p, 0)) {
        return 0;
    }
    adxt_StartMemIdx(p->m_hHandle, archive, index);
    return 1;
}

int32_t ArPort_PlayMem(int32_t port, const void* data, int32_t size)
{
    ArPort* p = Get(port);
    if (p == nullptr || !PrepareStart(p, 0)) {
        return 0;
    }
    adxt_StartMem(p->m_hHandle, data, size);
    return 1;
}

void ArPort_EntryAfs(int32_t port, int32_t partition, int32_t index)
{
    ArPort* p = Get(port);
    if (p != nullptr && p->m_hHandle != nullptr) {
        adxt_EntryAfs(p->m_hHandle, partition, index);
    }
}

void ArPort_EntryFile(int32_t port, const char* path)
{
    ArPort* p = Get(port);
    if (p != nullptr && p->m_hHandle != nullptr && path != nullptr) {
        adxt_EntryFnameRange(p->m_hHandle, path, 0, ADXT_RANGE_ALL);
    }
}

void ArPort_ResetEntry(int32_t port)
{
    ArPort* p = Get(port);
    // Goes by the polled status, so after a stop the reset is refused until an Ar_Server has seen
    // the new state.
    if (p != nullptr && p->m_hHandle != nullptr && (p->m_iStatus == AR_STAT_STOP || p->m_iStatus == AR_STAT_PLAYEND)) {
        adxt_ResetEntry(p->m_hHandle);
    }
}

void ArPort_Stop(int32_t port)
{
    ArPort* p = Get(port);
    if (p != nullptr && p->m_hHandle != nullptr) {
        adxt_Stop(p->m_hHandle);
        // Ends the fade too, so ServerPort sends no more volumes to the stopped player.
        p->m_uBits &= ~kFading;
    }
}

void ArPort_Pause(int32_t port)
{
    ArPort* p = Get(port);
    if (p != nullptr) {
        p->m_iPause = 1;
        if (p->m_hHandle != nullptr) {
            adxt_Pause(p->m_hHandle, 1);
        }
    }
}

void ArPort_Resume(int32_t port)
{
    ArPort* p = Get(port);
    if (p != nullptr) {
        p->m_iPause = 0;
        if (p->m_hHandle != nullptr) {
            adxt_Pause(p->m_hHandle, 0);
        }
    }
}

void ArPort_SetVolume(int32_t port, float volume)
{
    ArPort* p = Get(port);
    if (p == nullptr) {
        return;
    }
    // A volume set directly replaces a running fade, which would otherwise overwrite it on the
    // next frame.
    p->m_uBits &= ~kFading;
    if (p->m_hHandle != nullptr) {
        SendVolume(p, volume);
    }
}

float ArPort_GetVolume(int32_t port)
{
    ArPort* p = Get(port);
    if (p == nullptr || p->m_hHandle == nullptr) {
        return 0.0f;
    }
    const int32_t level = adxt_GetOutVol(p->m_hHandle);
    // The floor reads as 0 whatever the port's bottom is, matching LevelOf. Equal top and bottom
    // would divide by zero below, so any other level reads as 1.
    if (level == AR_LEVEL_FLOOR || p->m_sBottom == p->m_sTop) {
        return level == AR_LEVEL_FLOOR ? 0.0f : 1.0f;
    }
    // Undoes the curve of LevelOf: level -240 in the range 0 to -960 gives 0.25, its root is 0.5,
    // and the volume is 0.5.
    const float r = float(level - p->m_sTop) / float(p->m_sBottom - p->m_sTop);
    return 1.0f - std::sqrt(ClampF(r, 0.0f, 1.0f));
}

void ArPort_SetPan(int32_t port, float pan)
{
    ArPort* p = Get(port);
    if (p == nullptr) {
        return;
    }
    if (p->m_hHandle == nullptr) {
        VqLogWarning("%s", kNoHandle);
        return;
    }
    pan = ClampF(pan, -1.0f, 1.0f);
    // Rounds toward the centre on both sides: 0.5 gives step 7 and -0.5 gives -7.
    const int32_t step = pan >= 0.0f ? int32_t(pan * 15.0f) : -int32_t(-pan * 15.0f);
    if (p->m_iChannels == 2) {
        // Stereo music keeps its own channel positions.
        adxt_SetOutPan(p->m_hHandle, 0, ADXT_PAN_AUTO);
        adxt_SetOutPan(p->m_hHandle, 1, ADXT_PAN_AUTO);
    } else {
        adxt_SetOutPan(p->m_hHandle, 0, step);
    }
}

float ArPort_GetPan(int32_t port)
{
    ArPort* p = Get(port);
    if (p == nullptr) {
        return 0.5f;
    }
    if (p->m_hHandle == nullptr) {
        VqLogWarning("%s", kNoHandle);
        return 0.5f;
    }
    if (p->m_iChannels == 2) {
        return 0.5f;
    }
    // The result runs from 0 (left end, step -15) to 1 (step 15) with 0.5 in the centre, unlike
    // the -1 to 1 that ArPort_SetPan takes. Step 7 reads as 22 / 30, about 0.73.
    return float(adxt_GetOutPan(p->m_hHandle, 0) + 15) / 30.0f;
}

int32_t ArPort_GetLevel(int32_t port)
{
    ArPort* p = Get(port);
    return p != nullptr && p->m_hHandle != nullptr ? adxt_GetOutVol(p->m_hHandle) : AR_LEVEL_FLOOR;
}

void ArPort_SetLevel(int32_t port, int32_t level)
{
    ArPort* p = Get(port);
    if (p != nullptr && p->m_hHandle != nullptr) {
        p->m_uBits &= ~kFading;
        // The level goes to the kit as it is, without the volume curve or the port's own top and
        // bottom.
        adxt_SetOutVol(p->m_hHandle, Clamp(level, AR_LEVEL_FLOOR, 0));
    }
}

void ArPort_SetLevelTop(int32_t port, int32_t top)
{
    if (ArPort* p = Get(port)) {
        // Nothing is sent to the player here; the new range counts from the next volume or fade
        // step.
        StoreLevel(&p->m_sTop, top);
    }
}

void ArPort_SetLevelBottom(int32_t port, int32_t bottom)
{
    if (ArPort* p = Get(port)) {
        StoreLevel(&p->m_sBottom, bottom);
    }
}

void ArPort_SetLevelRange(int32_t port, int32_t top, int32_t bottom)
{
    ArPort_SetLevelTop(port, top);
    ArPort_SetLevelBottom(port, bottom);
}

void ArPort_Fade(int32_t port, float volume, uint32_t frames, int32_t stop)
{
    ArPort* p = Get(port);
    if (p == nullptr) {
        return;
    }
    // Too short to spread over frames, so the volume is set at once and no fade is left running.
    if (frames < 2) {
        ArPort_SetVolume(port, volume);
        return;
    }
    // Starts from the level the player has now, so a fade begun during another one continues
    // without a jump.
    p->m_fFadeStart = ArPort_GetVolume(port);
    p->m_fFadeTarget = volume;
    p->m_uFadeFrames = frames;
    p->m_uFadeStep = 0;
    // Clears what the previous fade left, or its stop request would also end this one.
    p->m_uBits &= ~(kFadeUp | kFadeStop);
    p->m_uBits |= kFading | (volume > p->m_fFadeStart ? kFadeUp : 0) | (stop != 0 ? kFadeStop : 0);
}

void ArPort_CancelFade(int32_t port)
{
    if (ArPort* p = Get(port)) {
        // The volume stays where the fade had brought it, and a stop asked for with the fade no
        // longer happens.
        p->m_uBits &= ~kFading;
    }
}

int32_t ArPort_IsFading(int32_t port)
{
    ArPort* p = Get(port);
    return p != nullptr && (p->m_uBits & kFading) != 0 ? 1 : 0;
}

void ArPort_SetLoopFlag(int32_t port, int32_t on)
{
    ArPort* p = Get(port);
    if (p == nullptr) {
        return;
    }
    if (on != 0) {
        // Recorded even without a player, but CreatePort turns the bit on again, so switching it
        // off has to follow the create.
        p->m_uBits |= kLoopFlag;
    } else {
        p->m_uBits &= ~kLoopFlag;
    }
    if (p->m_hHandle != nullptr) {
        adxt_SetLpFlg(p->m_hHandle, on != 0 ? 1 : 0);
    }
}

int32_t ArPort_GetLoopFlag(int32_t port)
{
    ArPort* p = Get(port);
    return p != nullptr && (p->m_uBits & kLoopFlag) != 0 ? 1 : 0;
}

int32_t ArPort_GetLoopCount(int32_t port)
{
    ArPort* p = Get(port);
    return p != nullptr && p->m_hHandle != nullptr ? adxt_GetLpCnt(p->m_hHandle) : 0;
}

AdxtPlayer* ArPort_GetHandle(int32_t port)
{
    ArPort* p = Get(port);
    return p != nullptr ? p->m_hHandle : nullptr;
}

int32_t ArPort_GetStatus(int32_t port)
{
    ArPort* p = Get(port);
    return p != nullptr ? p->m_iStatus : 0;
}

int32_t ArPort_GetErrorCode(int32_t port)
{
    ArPort* p = Get(port);
    // A bad port number gives -999, the same value as a kit error other than -1 and -2.
    return p != nullptr ? p->m_iError : -999;
}

int32_t ArPort_Check3D(int32_t port)
{
    ArPort* p = Get(port);
    // Each failed check logs a warning, so this is not a silent query for ports that may be
    // ordinary ones.
    if (p == nullptr || p->m_hHandle == nullptr || (p->m_uBits & k3D) == 0) {
        VqLogWarning("[Ar] ADX handle is not create, or not 3D handle.\n");
        return 0;
    }
    return 1;
}

void ArPort_Set3DPos(int32_t port, float x, float y)
{
    if (ArPort_Check3D(port) != 0) {
        // Needs no null test, because the check above has already found the port.
        ArPort* p = Get(port);
        p->m_f3DX = x;
        p->m_f3DY = y;
    }
}

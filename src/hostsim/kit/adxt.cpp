// adxt.cpp -- the kit's sound players: start by path, AFS member or memory, play on the
// process clock through the sound output, loop, queue entries, volume and pan
//
// Status by server step: a start reads the header (1), the next step prepares (2), the one after
// plays (3); a sound whose samples are all decoded is at decoding end (4) and, once the output has
// sounded them, at play end (5). A file that cannot be opened or read as a sound is an error (6).
#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/kit/adxkit.h"
#include "hostsim/kit/internal/audio.h"

namespace {

// Keeps a fixed table of sound players and moves the live ones on at every server step. A start
// call stores a source and sets the header status; later steps open it in Begin, wait one step,
// and then turn clock time into frames, which AdvanceFrames passes to Decode and on to the voice.
// Public calls that take a handle look it up in the table first, and an unknown one gets a default
// value or has no effect. Frames are counted from the clock, so progress does not need a device.
enum class SrcKind { None, File, Afs, Memory, MemoryMember };

// The meaning of a and b depends on kind: first sector and sector count for File, partition and
// member for Afs, member index in a for MemoryMember. The bytes behind mem are not copied, so the
// caller keeps them valid while the sound is in use.
struct SoundSource {
    SrcKind kind = SrcKind::None;
    std::string path;
    int32_t a = 0; // sector or partition id or member index
    int32_t b = 0; // sector count or member index
    const void* mem = nullptr;
    int32_t size = 0;
};

constexpr uint32_t kChunkFrames = 4096;

} // namespace

// Start resets the sound, the loop state, the played count and the error, but level, pan, pause
// and queued entries carry over from one start to the next.
struct AdxtPlayer {
    int32_t maxnch = 0;
    int32_t stat = ADXT_STAT_STOP;
    int32_t err = ADXT_ERR_OK;
    int32_t level = 0;
    int32_t pan[2] = {ADXT_PAN_AUTO, ADXT_PAN_AUTO};
    bool paused = false;
    bool loop = false;
    int32_t loopCount = 0;
    int32_t reloadSct = 0;
    SoundSource cur;
    std::deque<SoundSource> entries;
    kit::Source src;
    kit::WavInfo wav;
    uint32_t pos = 0; // frames of the current sound decoded
    int64_t lastTime = 0;
    int64_t carry = 0; // frames x 1,000,000 not yet played
    // Counted as frames are decoded, across loops and entries, so with a device it runs ahead of
    // what is heard by up to the lead.
    int64_t played = 0;
    // The player has no destructor that frees this, so VoiceDestroy must come before the slot is
    // reset.
    kit::Voice* voice = nullptr;
};

namespace {

std::unique_ptr<AdxtPlayer> g_players[ADXT_MAX_PLAYERS];

bool Known(ADXT t)
{
    if (!t) {
        return false;
    }
    for (auto& p : g_players) {
        if (p.get() == t) {
            return true;
        }
    }
    return false;
}

bool OpenSoundSource(AdxtPlayer* t, const SoundSource& s)
{
    switch (s.kind) {
    case SrcKind::File: return t->src.OpenFileRange(s.path.c_str(), uint32_t(s.a), uint32_t(s.b));
    case SrcKind::Afs: return t->src.OpenAfs(s.a, s.b);
    // A negative size would turn into a huge unsigned one: -1 becomes 4294967295.
    case SrcKind::Memory: return s.size >= 0 && t->src.OpenMemory(s.mem, uint32_t(s.size));
    case SrcKind::MemoryMember: return t->src.OpenMemoryMember(s.mem, s.a);
    default: return false;
    }
}

void Fail(AdxtPlayer* t, int32_t err)
{
    t->err = err;
    t->stat = ADXT_STAT_ERROR;
    t->src.Close();
    kit::VoiceStop(t->voice);
}

// Opens the sound of a source and reads its header; false with the error set.
bool Begin(AdxtPlayer* t, const SoundSource& s)
{
    t->cur = s;
    t->pos = 0;
    if (!OpenSoundSource(t, s)) {
        Fail(t, ADXT_ERR_OPEN);
        return false;
    }
    if (!kit::ParseWav(t->src, &t->wav) || int32_t(t->wav.channels) > t->maxnch) {
        kit::Error("not a sound the player can play");
        Fail(t, ADXT_ERR_DATA);
        return false;
    }
    return true;
}

void Start(ADXT t, SoundSource s, bool loop)
{
    if (!Known(t)) {
        return;
    }
    kit::VoiceStop(t->voice);
    t->src.Close();
    t->cur = static_cast<SoundSource&&>(s);
    t->loop = loop;
    t->loopCount = 0;
    t->played = 0;
    t->err = ADXT_ERR_OK;
    t->stat = ADXT_STAT_DECHDR;
}

// Decodes frames of the current sound into the output.
bool Decode(AdxtPlayer* t, uint32_t frames)
{
    // A lead of 0 means the null output, so the position moves on without reading. Rates begin at
    // 1000 Hz, so with OpenAL the lead is at least 200.
    if (!t->voice || kit::OutputLead(t->wav.rate) == 0) {
        t->pos += frames;
        return true;
    }
    std::vector<int16_t> buf(kChunkFrames * t->wav.channels);
    while (frames > 0) {
        uint32_t n = frames < kChunkFrames ? frames : kChunkFrames;
        uint32_t bytes = n * 2 * t->wav.channels;
        // With stereo data at offset 44, frame 1000 is read from 44 + 1000 * 4 = 4044; the 64-bit
        // cast keeps the product from wrapping in long sounds.
        int64_t got = t->src.ReadAt(t->wav.dataOffset + uint64_t(t->pos) * 2 * t->wav.channels, buf.data(), bytes);
        if (got != int64_t(bytes)) {
            return false;
        }
        kit::VoiceQueue(t->voice, buf.data(), n, t->wav.channels, t->wav.rate);
        t->pos += n;
        frames -= n;
    }
    return true;
}

// Plays frames of the sound: loops, moves to the next entry, or ends decoding.
void AdvanceFrames(AdxtPlayer* t, int64_t due)
{
    // A pass goes at most to the end of the current sound. With 350 frames due on a looping sound
    // of 100, the passes take 100, 100, 100 and 50, leaving loopCount at 3 and pos at 50.
    while (due > 0) {
        uint32_t left = t->wav.frames - t->pos;
        uint32_t n = due < int64_t(left) ? uint32_t(due) : left;
        if (!Decode(t, n)) {
            Fail(t, ADXT_ERR_DATA);
            return;
        }
        t->played += n;
        due -= n;
        if (t->pos < t->wav.frames) {
            continue;
        }
        // A sound without frames must not loop: it would never reduce due, and the while would not
        // end. The loop flag also goes before the entries, which wait until it is cleared.
        if (t->loop && t->wav.frames > 0) {
            t->pos = 0;
            t->loopCount++;
        } else if (!t->entries.empty()) {
            // Copied out because pop_front destroys the element that Begin still has to read.
            SoundSource next = t->entries.front();
            t->entries.pop_front();
            if (!Begin(t, next)) {
                return;
            }
        } else {
            t->stat = ADXT_STAT_DECEND;
            return;
        }
    }
}

// Moves the sound on by the frames due since the last step.
void Advance(AdxtPlayer* t, int64_t now)
{
    int64_t elapsed = now - t->lastTime;
    // Updated even while paused, so that paused time is not played in one burst on resuming.
    t->lastTime = now;
    if (elapsed <= 0 || t->paused) {
        return;
    }
    // The remainder is carried so that rounding does not build up: 16667 microseconds at 44100 Hz
    // give 735014700, that is 735 frames and a rest of 14700.
    t->carry += elapsed * int64_t(t->wav.rate);
    int64_t due = t->carry / 1000000;
    t->carry %= 1000000;
    AdvanceFrames(t, due);
}

void Step(AdxtPlayer* t, int64_t now)
{
    switch (t->stat) {
    case ADXT_STAT_DECHDR:
        if (Begin(t, t->cur)) {
            t->stat = ADXT_STAT_PREP;
        }
        break;
    case ADXT_STAT_PREP:
        t->stat = ADXT_STAT_PLAYING;
        // Time counts from here, so the steps spent on the header and on preparing use up no
        // frames.
        t->lastTime = now;
        t->carry = 0;
        AdvanceFrames(t, kit::OutputLead(t->wav.rate)); // the lead goes out at once
        break;
    case ADXT_STAT_PLAYING: Advance(t, now); break;
    case ADXT_STAT_DECEND:
        if (kit::VoiceDrained(t->voice)) {
            t->stat = ADXT_STAT_PLAYEND;
            t->src.Close();
        }
        break;
    default: break;
    }
}

void ApplyLevel(AdxtPlayer* t)
{
    // The level is in tenths of a decibel: -200 gives a gain of 0.1. The lowest level is cut to
    // true silence.
    float gain = t->level <= ADXT_LEVEL_MIN ? 0.0f : std::pow(10.0f, float(t->level) / 200.0f);
    kit::VoiceSetGain(t->voice, gain);
}

void ApplyPan(AdxtPlayer* t)
{
    int32_t p = t->pan[0];
    // Auto is tested before the clamp and means the centre. Steps -15 to 15 map to -1 to 1, the
    // range VoiceSetPan needs for its square root; a pan of 20 gives 1.
    float x = p == ADXT_PAN_AUTO ? 0.0f : float(p < -15 ? -15 : p > 15 ? 15 : p) / 15.0f;
    kit::VoiceSetPan(t->voice, x);
}

} // namespace

namespace kit {

void ServePlayers()
{
    int64_t now = Now();
    for (auto& p : g_players) {
        if (p) {
            Step(p.get(), now);
        }
    }
}

void ResetPlayers()
{
    for (auto& p : g_players) {
        if (p) {
            VoiceDestroy(p->voice);
            p.reset();
        }
    }
}

} // namespace kit

int32_t adxt_CalcWorkSize(int32_t maxnch) { return maxnch <= 0 ? 0 : 2048 + maxnch * 16576; }

ADXT adxt_Create(int32_t maxnch, void* work, int32_t worksize)
{
    if (maxnch < 1 || maxnch > 2 || !work || worksize < adxt_CalcWorkSize(maxnch)) {
        kit::Error("adxt_Create: bad parameters");
        return nullptr;
    }
    for (auto& p : g_players) {
        if (!p) {
            p = std::make_unique<AdxtPlayer>();
            p->maxnch = maxnch;
            p->voice = kit::VoiceCreate();
            return p.get();
        }
    }
    kit::Error("adxt_Create: too many players (%d)", ADXT_MAX_PLAYERS);
    return nullptr;
}

void adxt_Destroy(ADXT t)
{
    for (auto& p : g_players) {
        // Free slots hold null, so without the test of t a null handle would match one, and its
        // voice would be read through a null pointer.
        if (t && p.get() == t) {
            kit::VoiceDestroy(p->voice);
            p.reset();
        }
    }
}

static SoundSource FileSource(const char* path, int32_t sct, int32_t nsct)
{
    SoundSource s;
    s.kind = path ? SrcKind::File : SrcKind::None;
    s.path = path ? path : "";
    // OpenSoundSource casts both numbers to unsigned, so negatives are cut to 0 here.
    s.a = sct < 0 ? 0 : sct;
    s.b = nsct < 0 ? 0 : nsct;
    return s;
}

static SoundSource AfsSource(int32_t ptid, int32_t fid)
{
    SoundSource s;
    s.kind = SrcKind::Afs;
    s.a = ptid;
    s.b = fid;
    return s;
}

void adxt_StartFnameRange(ADXT t, const char* path, int32_t sct, int32_t nsct)
{
    Start(t, FileSource(path, sct, nsct), false);
}
void adxt_StartFnameRangeLp(ADXT t, const char* path, int32_t sct, int32_t nsct)
{
    Start(t, FileSource(path, sct, nsct), true);
}
void adxt_StartAfs(ADXT t, int32_t ptid, int32_t fid) { Start(t, AfsSource(ptid, fid), false); }
void adxt_StartAfsLp(ADXT t, int32_t ptid, int32_t fid) { Start(t, AfsSource(ptid, fid), true); }

void adxt_StartMem(ADXT t, const void* data, int32_t size)
{
    SoundSource s;
    s.kind = SrcKind::Memory;
    s.mem = data;
    s.size = size;
    Start(t, s, false);
}

void adxt_StartMemIdx(ADXT t, const void* archive, int32_t index)
{
    SoundSource s;
    s.kind = SrcKind::MemoryMember;
    s.mem = archive;
    s.a = index;
    Start(t, s, false);
}

void adxt_Stop(ADXT t)
{
    if (Known(t)) {
        kit::VoiceStop(t->voice);
        t->src.Close();
        t->stat = ADXT_STAT_STOP;
    }
}

int32_t adxt_GetStat(ADXT t) { return Known(t) ? t->stat : ADXT_STAT_STOP; }
int32_t adxt_GetErrCode(ADXT t) { return Known(t) ? t->err : ADXT_ERR_OK; }

void adxt_ClearErrCode(ADXT t)
{
    if (Known(t)) {
        t->err = ADXT_ERR_OK;
    }
}

// Entries are taken when a playing sound runs out; one added after decoding end waits for the next
// start.
void adxt_EntryAfs(ADXT t, int32_t ptid, int32_t fid)
{
    if (Known(t)) {
        t->entries.push_back(AfsSource(ptid, fid));
    }
}

void adxt_EntryFnameRange(ADXT t, const char* path, int32_t sct, int32_t nsct)
{
    if (Known(t) && path) {
        t->entries.push_back(FileSource(path, sct, nsct));
    }
}

void adxt_ResetEntry(ADXT t)
{
    if (Known(t)) {
        t->entries.clear();
    }
}

int32_t adxt_GetNumEntry(ADXT t) { return Known(t) ? int32_t(t->entries.size()) : 0; }

void adxt_SetOutVol(ADXT t, int32_t level)
{
    if (Known(t)) {
        t->level = level < ADXT_LEVEL_MIN ? ADXT_LEVEL_MIN : level > 0 ? 0 : level;
        ApplyLevel(t);
    }
}

int32_t adxt_GetOutVol(ADXT t) { return Known(t) ? t->level : ADXT_LEVEL_MIN; }

void adxt_SetOutPan(ADXT t, int32_t ch, int32_t pan)
{
    if (Known(t) && (ch == 0 || ch == 1)) {
        t->pan[ch] = pan;
        ApplyPan(t);
    }
}

int32_t adxt_GetOutPan(ADXT t, int32_t ch) { return Known(t) && (ch == 0 || ch == 1) ? t->pan[ch] : ADXT_PAN_AUTO; }

void adxt_Pause(ADXT t, int32_t on)
{
    if (Known(t)) {
        t->paused = on != 0;
        // Moves the time base to now, so a pause set and lifted between two steps is not counted
        // as played.
        t->lastTime = kit::Now();
        kit::VoicePause(t->voice, t->paused);
    }
}

int32_t adxt_GetPause(ADXT t) { return Known(t) && t->paused ? 1 : 0; }

// Clearing the flag lets the current pass finish before an entry or the end follows.
void adxt_SetLpFlg(ADXT t, int32_t on)
{
    if (Known(t)) {
        t->loop = on != 0;
    }
}

int32_t adxt_GetLpCnt(ADXT t) { return Known(t) ? t->loopCount : 0; }

void adxt_SetReloadSct(ADXT t, int32_t nsct)
{
    if (Known(t)) {
        t->reloadSct = nsct;
    }
}

int32_t adxt_GetNumChan(ADXT t) { return Known(t) ? int32_t(t->wav.channels) : 0; }
int32_t adxt_GetSfreq(ADXT t) { return Known(t) ? int32_t(t->wav.rate) : 0; }
int64_t adxt_GetNumSmplPlayed(ADXT t) { return Known(t) ? t->played : 0; }

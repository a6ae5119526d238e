// mwply.cpp -- the kit's movie players: our movie container read frame by frame and handed out
// at the movie's frame rate on the kit's clock (the process clock, or the frame clock)
//
// A player advances whenever it is called. After a start the first call opens the source and
// reads its header (status 1, preparing), the next one starts the play clock (status 2); the
// frame due is play time x frame rate. At the end of a source the player goes on with the next
// entry or, when looping, starts again (the concatenation count grows), else it has ended (3):
// each once the source's last frame has been handed out to a caller that comes in time for it.
// A source that cannot be opened or is no movie of ours is an error (4).
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/kit/internal/kitcore.h"
#include "hostsim/kit/kittest.h"
#include "hostsim/kit/sfdkit.h"

namespace {

enum class MvKind { File, Afs, Memory };

// Only the fields of its kind are read: path for File, ptid and fid for Afs, mem and size for
// Memory. Nothing is opened when the entry is made; OpenSource does that later.
struct MovieSource {
    MvKind kind = MvKind::File;
    std::string path;
    int32_t ptid = 0;
    int32_t fid = 0;
    const void* mem = nullptr;
    int32_t size = 0;
};

struct SfdKit {
    bool started = false;
    MwsfdInitPrm prm = {};
    int32_t timerCh = 0;
    MwsfdMallocFn alloc = nullptr;
    MwsfdFreeFn free = nullptr;
    void* user = nullptr;
};
SfdKit g_sfd;

// Later arithmetic leans on these limits. With sides up to 4096 the frame size cannot overflow 32
// bits, even sides give whole chroma planes, and a frame rate from 1 to 1000000 keeps SourceMicros
// free of a division by zero and its result at least 1000.
bool HeaderUsable(const WzMovieHeader& h)
{
    return memcmp(h.magic, WZMV_MAGIC, 4) == 0 && h.version == WZMV_VERSION && h.width > 0 && h.height > 0 &&
           h.width <= WZMV_MAX_SIDE && h.height <= WZMV_MAX_SIDE && h.width % 2 == 0 && h.height % 2 == 0 &&
           h.fps1000 > 0 && h.fps1000 <= 1000000 && h.frameCount > 0 && h.headerSize >= sizeof(WzMovieHeader) &&
           h.frameSize == WzMovieFrameSize(h.width, h.height);
}

uint32_t FrameBytes(int32_t w, int32_t h) { return WzMovieFrameSize(uint32_t(w), uint32_t(h)); }

} // namespace

struct MwPlayer {
    MwsfdCrePrm cprm = {};
    uint8_t* work = nullptr;
    bool workFromCallback = false;
    // Copied from the library state at creation, so the block goes back through the callback set
    // together with its allocator, even if the callbacks are changed or the library is finished in
    // between.
    MwsfdFreeFn free = nullptr;
    void* user = nullptr;
    uint8_t* frameBuf = nullptr;
    // One frame as packed in the file, before LoadFrame spreads its rows out in frameBuf.
    std::vector<uint8_t> scratch;

    int32_t stat = MWPLY_STAT_STOP;
    bool opened = false; // the current source is open and its header read
    bool paused = false;
    bool loop = false;
    std::vector<MovieSource> list;    // what plays
    std::vector<MovieSource> pending; // entries for the next seamless start
    size_t cur = 0;
    kit::Source src;
    WzMovieHeader hdr = {};

    int64_t playMicros = 0; // play time of the current source
    int64_t lastTime = 0;
    int32_t lastHanded = -1;  // frame of the current source handed out last
    int32_t framesBefore = 0; // frames of the sources finished before
    int32_t concat = 0;
    // Set while the caller has the frame. There is a single frameBuf, so no other frame may be
    // loaded until mwPlyRelCurFrm clears this.
    bool held = false;
    int32_t drops = 0;

    int32_t audioCh = 0;
    int32_t videoCh = 0;
    int32_t vol = 0;
    int32_t lumiIn = 0, lumiOut = 0, lumiKey = 0;
};

namespace {

std::unique_ptr<MwPlayer> g_mw[MWPLY_MAX_PLAYERS];
// How long past its time a source's last frame waits to be handed out (Advance).
constexpr int64_t kLastFrameHoldMicros = 1000000;

// Looks the handle up by address without dereferencing it, so the public calls can take a null or
// unknown handle and do nothing.
bool Known(MWPLY p)
{
    if (!p) {
        return false;
    }
    for (auto& s : g_mw) {
        if (s.get() == p) {
            return true;
        }
    }
    return false;
}

// Frames x 10^9 / (rate x 1000) gives microseconds: 6 frames at 30000 last 200000. The product
// needs 64 bits, as five frames already exceed 32.
int64_t SourceMicros(const WzMovieHeader& h) { return int64_t(h.frameCount) * 1000000000 / h.fps1000; }

// Needs a non-empty list, which Begin ensures by never entering PREP without one. On false the
// source may still be open, and the caller has to call Fail to close it.
bool OpenSource(MwPlayer* p)
{
    const MovieSource& s = p->list[p->cur];
    bool ok = s.kind == MvKind::File  ? p->src.OpenFile(s.path.c_str())
              : s.kind == MvKind::Afs ? p->src.OpenAfs(s.ptid, s.fid)
                                      : s.size > 0 && p->src.OpenMemory(s.mem, uint32_t(s.size));
    if (!ok) {
        return false;
    }
    WzMovieHeader h;
    if (p->src.ReadAt(0, &h, sizeof(h)) != int64_t(sizeof(h)) || !HeaderUsable(h)) {
        kit::Error("not a movie");
        return false;
    }
    if (int32_t(h.width) > p->cprm.max_width || int32_t(h.height) > p->cprm.max_height) {
        kit::Error("movie of %ux%u is larger than the player's %dx%d", h.width, h.height, p->cprm.max_width,
                   p->cprm.max_height);
        return false;
    }
    // Summed in 64 bits, since count x size can exceed 32. Three frames of 32x16 need 2048 + 3 x
    // 768 = 4352 bytes; one byte less is refused here, before play starts.
    if (uint64_t(h.headerSize) + uint64_t(h.frameCount) * h.frameSize > p->src.Size()) {
        kit::Error("movie is shorter than its header says");
        return false;
    }
    p->hdr = h;
    p->playMicros = 0;
    p->lastHanded = -1;
    p->held = false;
    return true;
}

void Fail(MwPlayer* p)
{
    p->stat = MWPLY_STAT_ERROR;
    p->src.Close();
    p->opened = false;
}

// The source after the current one ends; false when nothing follows.
bool NextSource(MwPlayer* p)
{
    size_t next = p->cur + 1;
    if (next >= p->list.size()) {
        if (!p->loop) {
            return false;
        }
        next = 0;
    }
    // Time already run past the end is credited to the next source, so the sequence keeps its
    // pace. It has to be worked out before OpenSource, which overwrites both hdr and playMicros.
    int64_t rest = p->playMicros - SourceMicros(p->hdr);
    p->framesBefore += int32_t(p->hdr.frameCount);
    p->concat++;
    // A single looping source stays open with its header and only the counters start over. With
    // several entries the next one is opened, even when the list wraps.
    if (next != p->cur || p->list.size() > 1) {
        p->cur = next;
        if (!OpenSource(p)) {
            Fail(p);
            // True although opening failed: false would make Advance replace the error status with
            // PLAYEND. The error status itself ends Advance's loop.
            return true;
        }
    }
    p->playMicros = rest;
    p->lastHanded = -1;
    p->held = false;
    return true;
}

// Moves the player up to the present; there is no thread behind it, so the public calls that need
// a current state come through here first. In PREP one call does one step only, which lets a
// polling caller see PREP before PLAYING.
void Advance(MwPlayer* p)
{
    int64_t now = kit::Now();
    if (p->stat == MWPLY_STAT_PREP) {
        if (!p->opened) {
            p->opened = OpenSource(p);
            if (!p->opened) {
                Fail(p);
            }
            p->lastTime = now;
            return;
        }
        // The clock starts here and not at the open, so time spent between the two calls is not
        // counted as play time.
        p->stat = MWPLY_STAT_PLAYING;
        p->lastTime = now;
        return;
    }
    if (p->stat != MWPLY_STAT_PLAYING) {
        return;
    }
    int64_t elapsed = now - p->lastTime;
    // Taken over even while paused, so that a pause leaves no backlog to be added on resuming. A
    // clock that steps back adds nothing.
    p->lastTime = now;
    if (!p->paused && elapsed > 0) {
        p->playMicros += elapsed;
    }
    // A single looping source wraps by arithmetic, however long the gap.
    int64_t d = SourceMicros(p->hdr);
    // Set when whole passes were cut out below. The remainder then lies between one and two
    // lengths and would look like a caller just late for the last frame; the flag keeps the hold
    // from applying.
    bool skipped = false;
    if (p->loop && p->list.size() == 1 && p->playMicros >= 2 * d) {
        // Leaves one finished pass for NextSource to count. With d = 200000 and play time 500000,
        // k is 1 and 300000 remains; NextSource takes off another 200000, so play goes on at
        // 100000 with concat 2 and framesBefore 4 for a two-frame movie.
        int64_t k = p->playMicros / d - 1;
        p->playMicros -= k * d;
        p->concat += int32_t(k);
        p->framesBefore += int32_t(k * p->hdr.frameCount);
        skipped = true;
    }
    while (p->stat == MWPLY_STAT_PLAYING && p->playMicros >= SourceMicros(p->hdr)) {
        // A source's last frame is handed out before what follows it (the next entry, the loop's
        // next pass, the end) to a caller that comes after its time, as long as it comes within
        // the source's length (at most kLastFrameHoldMicros): one that waits for the last frame
        // number sees it come. The time goes on meanwhile.
        const int64_t length = SourceMicros(p->hdr);
        // While held, DueFrame stays at the last frame. For a source of 200000 whose last frame
        // nobody takes, the hold lasts through play time 399999 and ends at 400000; sources longer
        // than a second wait one second.
        if (!skipped && p->lastHanded < int32_t(p->hdr.frameCount) - 1 &&
            p->playMicros - length < std::min(length, kLastFrameHoldMicros)) {
            break;
        }
        if (!NextSource(p)) {
            p->stat = MWPLY_STAT_PLAYEND;
            // Pinned to the end, where DueFrame still gives the last frame, so a caller who has
            // not taken it can do so after PLAYEND.
            p->playMicros = length;
        }
    }
}

// Rounds down, so a frame is never early: at 30000, 33333 microseconds still give frame 0 and
// 33334 give frame 1. The clamp covers the hold in Advance and the ended state, where play time is
// at or past the length.
int32_t DueFrame(const MwPlayer* p)
{
    int64_t f = p->playMicros * int64_t(p->hdr.fps1000) / 1000000000;
    return f >= int64_t(p->hdr.frameCount) ? int32_t(p->hdr.frameCount) - 1 : int32_t(f);
}

// Reads frame f of the current source into the frame buffer, laid out for the largest picture.
bool LoadFrame(MwPlayer* p, int32_t f)
{
    uint32_t w = p->hdr.width, h = p->hdr.height;
    p->scratch.resize(p->hdr.frameSize);
    uint64_t off = p->hdr.headerSize + uint64_t(f) * p->hdr.frameSize;
    // The read goes to scratch first, so a failed one leaves the picture in frameBuf untouched.
    if (p->src.ReadAt(off, p->scratch.data(), p->hdr.frameSize) != int64_t(p->hdr.frameSize)) {
        return false;
    }
    uint32_t mw = uint32_t(p->cprm.max_width), mh = uint32_t(p->cprm.max_height);
    const uint8_t* in = p->scratch.data();
    // Offsets and pitches come from the player's largest picture, not from the movie, and must
    // match mwPlyGetPlanes. For a 32x16 player Cb starts at 512 and Cr at 640, also when the movie
    // is 8x4; bytes outside the smaller picture are not written.
    uint8_t* planes[3] = {p->frameBuf, p->frameBuf + mw * mh, p->frameBuf + mw * mh + (mw / 2) * (mh / 2)};
    uint32_t pw[3] = {w, w / 2, w / 2}, ph[3] = {h, h / 2, h / 2}, pitch[3] = {mw, mw / 2, mw / 2};
    for (int i = 0; i < 3; i++) {
        for (uint32_t y = 0; y < ph[i]; y++) {
            memcpy(planes[i] + y * pitch[i], in, pw[i]);
            in += pw[i];
        }
    }
    return true;
}

// Common to all starts. It only resets the state; the source is opened by the next call that runs
// Advance, so a bad path shows up in the status and not here. The pause flag is left alone, so a
// player paused before stays paused through a new start.
void Begin(MWPLY p, std::vector<MovieSource> list, bool loop)
{
    if (!Known(p)) {
        return;
    }
    p->src.Close();
    p->list = static_cast<std::vector<MovieSource>&&>(list);
    p->cur = 0;
    p->loop = loop;
    p->opened = false;
    p->held = false;
    p->lastHanded = -1;
    p->framesBefore = 0;
    p->concat = 0;
    p->drops = 0;
    p->playMicros = 0;
    p->stat = p->list.empty() ? MWPLY_STAT_ERROR : MWPLY_STAT_PREP;
}

MovieSource FileSource(const char* path)
{
    MovieSource s;
    s.path = path ? path : "";
    return s;
}

MovieSource AfsSource(int32_t ptid, int32_t fid)
{
    MovieSource s;
    s.kind = MvKind::Afs;
    s.ptid = ptid;
    s.fid = fid;
    return s;
}

} // namespace

int32_t mwPlyInitSfdFx(const MwsfdInitPrm* prm)
{
    if (!prm) {
        return 0;
    }
    g_sfd.prm = *prm;
    g_sfd.started = true;
    return 1;
}

// Drops the callbacks and timer channel along with the start-up parameters. Existing players are
// not touched, but no new one can be created until mwPlyInitSfdFx is called again.
void mwPlyFinishSfdFx() { g_sfd = SfdKit(); }

int32_t KitTest_MovieSetUp(int32_t maxWidth, int32_t maxHeight, int32_t pool, MwsfdCrePrm* cprm,
                           std::vector<uint8_t>* work)
{
    MwsfdInitPrm ip = {59.94f, 1, 2, 1, {0, 0, 0, 0}};
    if (mwPlyInitSfdFx(&ip) != 1) {
        return 0;
    }
    *cprm = MwsfdCrePrm();
    cprm->ftype = MWSFD_FTYPE_SFD_VIDEO;
    cprm->max_width = maxWidth;
    cprm->max_height = maxHeight;
    cprm->nfrm_pool = pool;
    cprm->buf_fmt = MWSFD_BUFFMT_PLN_YCC420;
    cprm->compo_mode = MWSFD_COMPO_OPAQ;
    // Has to follow the size and pool settings above, from which it is calculated.
    cprm->wksize = mwPlyCalcWorkCprmSfd(cprm);
    work->resize(size_t(cprm->wksize));
    // Points into the caller's vector, which must neither be resized nor destroyed while a player
    // uses the block.
    cprm->work = work->data();
    return 1;
}
void mwPlySetTimerCh(int32_t ch) { g_sfd.timerCh = ch; }
int32_t mwPlyGetTimerCh() { return g_sfd.timerCh; }

// Zero means refused, for a null pointer too, and mwPlyCreateSofdec relies on that before it reads
// *c. The pool counts as 1 to 16 frames, which keeps the sum within 32 bits. For 32x16 and a pool
// of 5 it is 64 + 5 x 768 + 2048 = 5952.
int32_t mwPlyCalcWorkCprmSfd(const MwsfdCrePrm* c)
{
    if (!c || c->max_width <= 0 || c->max_height <= 0 || c->max_width > int32_t(WZMV_MAX_SIDE) ||
        c->max_height > int32_t(WZMV_MAX_SIDE)) {
        return 0;
    }
    int32_t pool = c->nfrm_pool > 0 ? c->nfrm_pool : 1;
    if (pool > 16) {
        pool = 16;
    }
    return 64 + pool * int32_t(FrameBytes(c->max_width, c->max_height)) + int32_t(KIT_SECTOR);
}

void mwPlySetMallocCallbacks(MwsfdMallocFn alloc, MwsfdFreeFn free, void* user)
{
    g_sfd.alloc = alloc;
    g_sfd.free = free;
    g_sfd.user = user;
}

MWPLY mwPlyCreateSofdec(const MwsfdCrePrm* c)
{
    int32_t need = mwPlyCalcWorkCprmSfd(c);
    if (!g_sfd.started || need == 0) {
        kit::Error("mwPlyCreateSofdec: kit not started or bad parameters");
        return nullptr;
    }
    std::unique_ptr<MwPlayer>* slot = nullptr;
    for (auto& s : g_mw) {
        if (!s) {
            slot = &s;
            break;
        }
    }
    if (!slot) {
        kit::Error("mwPlyCreateSofdec: too many players (%d)", MWPLY_MAX_PLAYERS);
        return nullptr;
    }
    // Owned locally until every check has passed; the slot is filled last, so an early return
    // leaves the table as it was.
    auto p = std::make_unique<MwPlayer>();
    p->cprm = *c;
    if (c->work) {
        if (c->wksize < need) {
            kit::Error("mwPlyCreateSofdec: work of %d bytes, %d needed", c->wksize, need);
            return nullptr;
        }
        p->work = static_cast<uint8_t*>(c->work);
    } else {
        p->work = g_sfd.alloc ? static_cast<uint8_t*>(g_sfd.alloc(g_sfd.user, uint32_t(need))) : nullptr;
        if (!p->work) {
            kit::Error("mwPlyCreateSofdec: no work memory");
            return nullptr;
        }
        p->workFromCallback = true;
        p->free = g_sfd.free;
        p->user = g_sfd.user;
    }
    // Rounds up to a multiple of 64. This skips at most 63 bytes, which the extra 64 in the work
    // size cover.
    uintptr_t a = (reinterpret_cast<uintptr_t>(p->work) + 63) & ~uintptr_t(63);
    p->frameBuf = reinterpret_cast<uint8_t*>(a);
    memset(p->frameBuf, 0, FrameBytes(c->max_width, c->max_height));
    *slot = static_cast<std::unique_ptr<MwPlayer>&&>(p);
    return slot->get();
}

void mwPlyDestroy(MWPLY p)
{
    for (auto& s : g_mw) {
        // Free slots hold null, so without the test of p a null handle would match one and be
        // dereferenced.
        if (p && s.get() == p) {
            if (p->workFromCallback && p->free) {
                // Gets the address the allocator returned, not the aligned frameBuf, and must run
                // before the reset destroys the player that holds it. A block supplied by the
                // caller is left to the caller.
                p->free(p->user, p->work);
            }
            s.reset();
        }
    }
}

void mwPlyStop(MWPLY p)
{
    if (Known(p)) {
        p->src.Close();
        p->opened = false;
        p->held = false;
        p->stat = MWPLY_STAT_STOP;
    }
}

void mwPlyPause(MWPLY p, int32_t on)
{
    if (Known(p)) {
        // Settles the time up to this call under the old flag: play time before a pause still
        // counts, and on resuming the paused span is thrown away. After a five-second pause at 10
        // frames a second, frame 1 is still due 0.1 s after resuming.
        Advance(p);
        p->paused = on != 0;
    }
}

int32_t mwPlyIsPause(MWPLY p) { return Known(p) && p->paused ? 1 : 0; }

int32_t mwPlyGetStat(MWPLY p)
{
    if (!Known(p)) {
        return MWPLY_STAT_ERROR;
    }
    Advance(p);
    return p->stat;
}

void mwPlyStartFname(MWPLY p, const char* path) { Begin(p, {FileSource(path)}, false); }
void mwPlyStartFnameLp(MWPLY p, const char* path) { Begin(p, {FileSource(path)}, true); }
void mwPlyStartAfs(MWPLY p, int32_t ptid, int32_t fid) { Begin(p, {AfsSource(ptid, fid)}, false); }
void mwPlyStartAfsLp(MWPLY p, int32_t ptid, int32_t fid) { Begin(p, {AfsSource(ptid, fid)}, true); }

// Only the pointer is noted here. The block must still be valid when the next advancing call opens
// it.
void mwPlyStartMem(MWPLY p, const void* data, int32_t size)
{
    MovieSource s;
    s.kind = MvKind::Memory;
    s.mem = data;
    s.size = size;
    Begin(p, {s}, false);
}

void mwPlyEntryFname(MWPLY p, const char* path)
{
    if (Known(p) && path) {
        p->pending.push_back(FileSource(path));
    }
}

void mwPlyEntryAfs(MWPLY p, int32_t ptid, int32_t fid)
{
    if (Known(p)) {
        p->pending.push_back(AfsSource(ptid, fid));
    }
}

// Looked at when a source ends, so it can be changed during play. The plain starts overwrite it;
// only mwPlyStartSeamless keeps a value set beforehand.
void mwPlySetLpFlg(MWPLY p, int32_t on)
{
    if (Known(p)) {
        p->loop = on != 0;
    }
}

void mwPlyStartSeamless(MWPLY p)
{
    if (Known(p)) {
        bool loop = p->loop;
        // The entries are used up by the start. Calling again without new entries passes an empty
        // list, which Begin turns into the error status.
        std::vector<MovieSource> list = static_cast<std::vector<MovieSource>&&>(p->pending);
        p->pending.clear();
        Begin(p, static_cast<std::vector<MovieSource>&&>(list), loop);
    }
}

// The pass in progress, and any entries still to come, play to their end before the player stops.
void mwPlyReleaseLp(MWPLY p) { mwPlySetLpFlg(p, 0); }
void mwPlyReleaseSeamless(MWPLY p) { mwPlySetLpFlg(p, 0); }

void mwPlySetAudioCh(MWPLY p, int32_t ch)
{
    if (Known(p)) {
        p->audioCh = ch;
    }
}

void mwPlySetVideoCh(MWPLY p, int32_t ch)
{
    if (Known(p)) {
        p->videoCh = ch;
    }
}

// Our container carries one picture stream and no sound.
int32_t mwPlyGetNumAudioCh(MWPLY) { return 0; }
int32_t mwPlyGetNumVideoCh(MWPLY p) { return Known(p) && p->opened ? 1 : 0; }

void mwPlySetOutVol(MWPLY p, int32_t level)
{
    if (Known(p)) {
        p->vol = level < MWPLY_VOL_MIN ? MWPLY_VOL_MIN : level > 0 ? 0 : level;
    }
}

int32_t mwPlyGetOutVol(MWPLY p) { return Known(p) ? p->vol : MWPLY_VOL_MIN; }
int32_t mwPlyGetOutPan(MWPLY, int32_t) { return 0; } // no sound, so always the centre

void mwPlyGetCurFrm(MWPLY p, MwsfdFrmInf* frm)
{
    if (!frm) {
        return;
    }
    // Without a new frame only the buffer address is cleared: the rest still tells of the frame
    // taken last (its concatenation count and number within its file).
    frm->bufadr = nullptr;
    if (!Known(p) || p->held) {
        return;
    }
    Advance(p);
    // PLAYEND is let through because the last frame may still be waiting.
    if (p->stat != MWPLY_STAT_PLAYING && p->stat != MWPLY_STAT_PLAYEND) {
        return;
    }
    int32_t f = DueFrame(p);
    if (f == p->lastHanded) {
        return;
    }
    if (!LoadFrame(p, f)) {
        kit::Error("cannot read frame %d", f);
        Fail(p);
        return;
    }
    // Going from frame 1 to frame 3 adds 3 - 1 - 1 = 1. With lastHanded at -1 at the start of a
    // source, taking frame 0 first adds nothing.
    p->drops += f - p->lastHanded - 1;
    p->lastHanded = f;
    p->held = true;
    const WzMovieHeader& h = p->hdr;
    // Cleared only once the new frame is loaded, so that the returns above keep the record of the
    // previous one.
    memset(frm, 0, sizeof(*frm));
    frm->bufadr = p->frameBuf;
    frm->buf_fmt = p->cprm.buf_fmt;
    frm->width = int32_t(h.width);
    frm->height = int32_t(h.height);
    // Blocks of 16 pixels, rounded up: a width of 32 gives 2, a width of 8 gives 1.
    frm->x_mb = int32_t((h.width + 15) / 16);
    frm->y_mb = int32_t((h.height + 15) / 16);
    frm->ptype = 1;
    frm->fps = int32_t(h.fps1000);
    // Runs on across sources and loop passes, unlike fno_per_file: frame 1 after four finished
    // frames is 5.
    frm->fno = p->framesBefore + f;
    frm->tunit = int32_t(h.fps1000);
    // Seconds are time / tunit: frame 1 at 30000 gives 1000 / 30000, a thirtieth of a second.
    frm->time = frm->fno * 1000;
    frm->concat_cnt = p->concat;
    frm->fno_per_file = f;
    frm->time_per_file = f * 1000;
    frm->frm_type = 1;
}

void mwPlyRelCurFrm(MWPLY p)
{
    if (Known(p)) {
        p->held = false;
    }
}

// Does not look at held: it can return 1 while mwPlyGetCurFrm still gives nothing because the
// previous frame has not been released.
int32_t mwPlyIsNextFrmReady(MWPLY p)
{
    if (!Known(p)) {
        return 0;
    }
    Advance(p);
    return (p->stat == MWPLY_STAT_PLAYING || p->stat == MWPLY_STAT_PLAYEND) && DueFrame(p) != p->lastHanded ? 1 : 0;
}

// Width and height must be the player's max_width and max_height, not those in the frame record,
// or the planes of a smaller movie are looked for in the wrong place.
void mwPlyGetPlanes(const void* buf, int32_t width, int32_t height, const uint8_t** y, const uint8_t** cb,
                    const uint8_t** cr, int32_t* yPitch, int32_t* cPitch)
{
    const uint8_t* b = static_cast<const uint8_t*>(buf);
    uint32_t w = width > 0 ? uint32_t(width) : 0, h = height > 0 ? uint32_t(height) : 0;
    *y = b;
    *cb = b + w * h;
    *cr = b + w * h + (w / 2) * (h / 2);
    *yPitch = int32_t(w);
    *cPitch = int32_t(w / 2);
}

void mwPlyGetTime(MWPLY p, int32_t* time, int32_t* tunit)
{
    *time = 0;
    *tunit = 1;
    if (!Known(p)) {
        return;
    }
    // Time is that of the current source and starts over with each one. 100000 microseconds at
    // 10000 give time 1000, or 0.1 s. The unit preset to 1 spares callers a division by zero when
    // nothing is open.
    Advance(p);
    if (p->opened && p->hdr.fps1000 > 0) {
        *tunit = int32_t(p->hdr.fps1000);
        *time = int32_t(p->playMicros * int64_t(p->hdr.fps1000) / 1000000);
    }
}

// Counts the current entry only, not the whole list, and is 0 until the header has been read.
int32_t mwPlyGetTotalFrmNum(MWPLY p) { return Known(p) && p->opened ? int32_t(p->hdr.frameCount) : 0; }

// Needs just the first 48 bytes of a movie and checks no frame data against size. The result is
// cleared first, so playable is 0 on refusal.
int32_t mwPlyGetHdrInf(const void* data, int32_t size, MwsfdHdrInf* result)
{
    if (!result) {
        return 0;
    }
    memset(result, 0, sizeof(*result));
    WzMovieHeader h;
    if (!data || size < int32_t(sizeof(h))) {
        return 0;
    }
    // Copied out because the caller's data need not be aligned for the struct.
    memcpy(&h, data, sizeof(h));
    if (!HeaderUsable(h)) {
        return 0;
    }
    result->playable = 1;
    result->ftype = MWSFD_FTYPE_SFD_VIDEO;
    result->width = int32_t(h.width);
    result->height = int32_t(h.height);
    result->fps = int32_t(h.fps1000);
    result->frame_count = int32_t(h.frameCount);
    return 1;
}

int32_t mwPlyGetSyncMode(MWPLY p) { return Known(p) ? MWPLY_SYNC_VSYNC : MWPLY_SYNC_NONE; }
int32_t mwPlyGetFrmSync(MWPLY p) { return Known(p) ? MWPLY_FRMSYNC_TIME : MWPLY_FRMSYNC_NONE; }
int32_t mwPlyGetNumDecPool(MWPLY p) { return Known(p) ? p->cprm.nfrm_pool : 0; }
int32_t mwPlyGetNumDropFrm(MWPLY p) { return Known(p) ? p->drops : 0; }
int32_t mwPlyGetNumSkipDec(MWPLY) { return 0; }
int32_t mwPlyGetNumSkipDisp(MWPLY) { return 0; }
int32_t mwPlyFxGetCompoMode(MWPLY p) { return Known(p) ? p->cprm.compo_mode : 0; }

void mwPlyFxSetLumiKey(MWPLY p, int32_t in, int32_t out, int32_t key)
{
    if (Known(p)) {
        p->lumiIn = in;
        p->lumiOut = out;
        p->lumiKey = key;
    }
}

void mwPlyFxGetLumiKey(MWPLY p, int32_t* in, int32_t* out, int32_t* key)
{
    bool k = Known(p);
    *in = k ? p->lumiIn : 0;
    *out = k ? p->lumiOut : 0;
    *key = k ? p->lumiKey : 0;
}

void mwPlyFxGet3ValAlpha(MWPLY p, int32_t* zero, int32_t* half, int32_t* full)
{
    (void)p;
    *zero = 0;
    *half = 128;
    *full = 255;
}

namespace kit {

// Leaves the table empty, so Known refuses every handle until a player is created, which takes a
// new mwPlyInitSfdFx first.
void ResetMovies()
{
    for (auto& s : g_mw) {
        s.reset();
    }
    g_sfd = SfdKit();
}

} // namespace kit

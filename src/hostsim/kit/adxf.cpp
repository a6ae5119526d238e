// adxf.cpp -- the kit's sector file layer: files on host paths and AFS members, read in whole
// 2048-byte sectors by the server step
#include <cstring>
#include <memory>

#include "hostsim/kit/adxkit.h"
#include "hostsim/kit/internal/kitcore.h"
#include "hostsim/kit/kittest.h"

// Keeps open files in a fixed table of slots and reads them in whole sectors, in two stages. An
// open moves a source into a free slot and hands out the address of the slot's object as the
// handle. ADXF_ReadNw only records the request and sets the reading state; kit::ServeFiles later
// performs it, and the caller polls the state. Until then the caller's buffer must stay valid,
// since only its pointer is kept. The statistics and the forced read failure are shared by all
// files.
struct AdxfFile {
    kit::Source src;
    int32_t stat = ADXF_STAT_STOP;
    int32_t pos = 0;    // read position in sectors
    int32_t reqSct = 0; // sectors of the read under way
    uint8_t* reqBuf = nullptr;
    int32_t readSct = 0; // sectors of the last completed read
    int32_t tries = 0;   // failed tries of the read under way
};

namespace {

std::unique_ptr<AdxfFile> g_files[ADXF_MAX_FILES];
KitTestStats g_stats;
bool g_failReads = false;

// Rounds up: 10000 bytes make 5 sectors, 1 byte makes 1, and an empty file 0.
int32_t SizeSectors(const AdxfFile* f) { return int32_t((f->src.Size() + KIT_SECTOR - 1) / KIT_SECTOR); }

// Takes the first empty slot. With all slots taken it reports an error and returns null.
ADXF Adopt(kit::Source&& src)
{
    for (auto& slot : g_files) {
        if (!slot) {
            slot = std::make_unique<AdxfFile>();
            slot->src = static_cast<kit::Source&&>(src);
            g_stats.opens++;
            return slot.get();
        }
    }
    kit::Error("too many open files (%d)", ADXF_MAX_FILES);
    return nullptr;
}

// Compares addresses without dereferencing f, so null or a pointer no slot holds is turned away
// before its fields are touched.
bool Known(ADXF f)
{
    if (!f) {
        return false;
    }
    for (auto& slot : g_files) {
        if (slot.get() == f) {
            return true;
        }
    }
    return false;
}

// Performs one read: whole sectors, zeros past the end of the file in the last one.
void Serve(AdxfFile* f)
{
    int32_t avail = SizeSectors(f) - f->pos;
    // Clips the request to what is left: 5 sectors asked at position 2 of a 5-sector file become
    // 3.
    int32_t n = f->reqSct < avail ? f->reqSct : (avail > 0 ? avail : 0);
    uint64_t offset = uint64_t(f->pos) * KIT_SECTOR;
    uint32_t bytes = uint32_t(n) * KIT_SECTOR;
    int64_t got = g_failReads ? -1 : f->src.ReadAt(offset, f->reqBuf, bytes);
    if (got < 0) {
        f->tries++;
        int32_t limit = kit::ReadRetryLimit();
        // With a limit of 2, the first and second failures leave the state at reading, so the next
        // server step tries again; the third makes tries 3 and ends in an error. A negative limit
        // never ends the read.
        if (limit >= 0 && f->tries > limit) {
            kit::Error("read error at sector %d", f->pos);
            f->stat = ADXF_STAT_ERROR;
            f->reqBuf = nullptr;
        }
        return;
    }
    // A short count is padded, not treated as a failure. For a 10000-byte file read from sector 2,
    // 6144 bytes are wanted, 5904 arrive and 240 are zeroed.
    memset(f->reqBuf + got, 0, bytes - uint32_t(got));
    f->pos += n;
    f->readSct = n;
    f->reqBuf = nullptr;
    f->stat = ADXF_STAT_READEND;
    g_stats.sectorsRead += uint32_t(n);
}

} // namespace

namespace kit {

// Gives each file that is reading one try per call, so retries are spaced by server steps.
void ServeFiles()
{
    for (auto& slot : g_files) {
        if (slot && slot->stat == ADXF_STAT_READING) {
            Serve(slot.get());
        }
    }
}

bool FilesPending()
{
    for (auto& slot : g_files) {
        if (slot && slot->stat == ADXF_STAT_READING) {
            return true;
        }
    }
    return false;
}

// Destroys every open file, so handles given out before are no longer valid.
void ResetFiles()
{
    for (auto& slot : g_files) {
        slot.reset();
    }
    g_stats = KitTestStats();
    g_failReads = false;
}

} // namespace kit

ADXF ADXF_Open(const char* path, int32_t attr)
{
    (void)attr;
    kit::Source src;
    if (!src.OpenFile(path)) {
        return nullptr;
    }
    return Adopt(static_cast<kit::Source&&>(src));
}

ADXF ADXF_OpenAfs(int32_t ptid, int32_t fid)
{
    kit::Source src;
    if (!src.OpenAfs(ptid, fid)) {
        return nullptr;
    }
    return Adopt(static_cast<kit::Source&&>(src));
}

// A pending request lives in the object destroyed here, so no later step writes to its buffer.
// Unknown handles are ignored and not counted.
void ADXF_Close(ADXF f)
{
    for (auto& slot : g_files) {
        if (f && slot.get() == f) {
            slot.reset();
            g_stats.closes++;
        }
    }
}

int32_t ADXF_GetFsizeSct(ADXF f) { return Known(f) ? SizeSectors(f) : -1; }

int32_t ADXF_GetFsizeByte(ADXF f) { return Known(f) ? int32_t(f->src.Size()) : -1; }

int32_t ADXF_Seek(ADXF f, int32_t sector, int32_t origin)
{
    if (!Known(f) || f->stat == ADXF_STAT_READING) {
        return -1;
    }
    // An origin other than current or end counts from the start. From the end, -2 in a 5-sector
    // file gives 3.
    int64_t base = origin == ADXF_SEEK_CUR ? f->pos : origin == ADXF_SEEK_END ? SizeSectors(f) : 0;
    // The sum is made in 64 bits so that a large offset cannot wrap into the valid range.
    int64_t to = base + sector;
    // The position just past the last sector is allowed; a read there completes with 0 sectors.
    if (to < 0 || to > SizeSectors(f)) {
        return -1;
    }
    f->pos = int32_t(to);
    g_stats.lastSeek = f->pos;
    return f->pos;
}

int32_t ADXF_Tell(ADXF f) { return Known(f) ? f->pos : -1; }

int32_t ADXF_ReadNw(ADXF f, int32_t nsct, void* buf)
{
    if (!Known(f) || f->stat == ADXF_STAT_READING || nsct < 0 || !buf) {
        return -1;
    }
    int32_t avail = SizeSectors(f) - f->pos;
    // The unclipped count is stored; Serve clips it again when the read is performed.
    f->reqSct = nsct;
    f->reqBuf = static_cast<uint8_t*>(buf);
    f->tries = 0;
    f->stat = ADXF_STAT_READING;
    g_stats.reads++;
    g_stats.lastReadSectors = nsct;
    return nsct < avail ? nsct : avail;
}

int32_t ADXF_GetNumReadSct(ADXF f) { return Known(f) ? f->readSct : -1; }

// The position stays where it was, because only a completed read moves it.
void ADXF_Stop(ADXF f)
{
    if (Known(f) && f->stat == ADXF_STAT_READING) {
        f->stat = ADXF_STAT_STOP;
        f->reqBuf = nullptr;
    }
}

// An unknown handle reports an error, so a loop that waits while the state is reading ends.
int32_t ADXF_GetStat(ADXF f) { return Known(f) ? f->stat : ADXF_STAT_ERROR; }

// The reference is to the live counters, so values seen through it change with later calls.
const KitTestStats& KitTest_GetStats() { return g_stats; }
void KitTest_ResetStats() { g_stats = KitTestStats(); }
// Acts on every file from the next server step on, including reads already started;
// KitTest_ResetStats does not clear it.
void KitTest_FailReads(bool fail) { g_failReads = fail; }

int32_t KitTest_OpenFileCount()
{
    int32_t n = 0;
    for (auto& slot : g_files) {
        n += slot ? 1 : 0;
    }
    return n;
}

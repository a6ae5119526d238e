// kitcore.cpp -- the kit's set-up, error texts, byte sources, AFS partitions and server step
#include "hostsim/kit/internal/kitcore.h"
#include "hostsim/kit/adxkit.h"
#include "hostsim/kit/kittest.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/clock.h"
#include "host/frameclock.h"

namespace {

// Keeps the kit's settings and its partition table, and provides the byte source that the players
// and the partition loader read from. A Source stands on a file descriptor or on memory, and
// ReadAt hides which. Requests such as ADXF_LoadPartitionNw only record what is wanted; the work
// is done when ADXKit_ExecServer runs. Its order matters: partitions come before players, so a
// partition requested before a step can already be opened by a player in that step.
struct KitState {
    std::string root;
    bool threaded = false;
    bool adxtInit = false;
    int aixpInit = 0;
    ADXKitErrorFn errorFn = nullptr;
    void* errorUser = nullptr;
    int32_t retryLimit = -1;
};
KitState g_kit;
kit::Partition g_partitions[ADXF_MAX_PARTITIONS];

} // namespace

namespace kit {

void Error(const char* fmt, ...)
{
    if (!g_kit.errorFn) {
        return;
    }
    // Longer texts are cut to 511 characters, as vsnprintf keeps room for the terminator.
    char text[512];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(text, sizeof(text), fmt, ap);
    va_end(ap);
    g_kit.errorFn(g_kit.errorUser, text);
}

std::string HostPath(const char* path)
{
    if (path[0] == '/' || g_kit.root.empty()) {
        return path;
    }
    return g_kit.root + "/" + path;
}

int64_t Now() { return FrameClock_SteadyMicro(); }

int32_t ReadRetryLimit() { return g_kit.retryLimit; }

Source& Source::operator=(Source&& o) noexcept
{
    // Without this test a move onto itself would close the descriptor and lose it.
    if (this != &o) {
        Close();
        m_fd = o.m_fd;
        m_mem = o.m_mem;
        m_base = o.m_base;
        m_size = o.m_size;
        // The other source gives up the descriptor, or its destructor would close the one now held
        // here.
        o.m_fd = -1;
        o.m_mem = nullptr;
        o.m_size = 0;
    }
    return *this;
}

bool Source::OpenFileRange(const char* path, uint32_t sct, uint32_t nsct)
{
    Close();
    if (!path) {
        return false;
    }
    std::string host = HostPath(path);
    int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Error("cannot open file \"%s\" (%s)", path, strerror(errno));
        return false;
    }
    struct stat st;
    // The size limit lets the length of a range fit the 32-bit m_size.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > INT32_MAX) {
        Error("not a readable file \"%s\"", path);
        close(fd);
        return false;
    }
    uint64_t fileSize = uint64_t(st.st_size);
    // Computed in 64 bits so that large sector numbers do not wrap, then clipped to the file. In a
    // file of 3.5 sectors, a range of 2 from sector 3 gives half a sector, and one starting at
    // sector 9 is empty.
    uint64_t begin = uint64_t(sct) * KIT_SECTOR;
    uint64_t end = begin + uint64_t(nsct) * KIT_SECTOR;
    if (begin > fileSize) {
        begin = fileSize;
    }
    if (end > fileSize) {
        end = fileSize;
    }
    // Set after the checks have passed, so a failed open leaves the source closed.
    m_fd = fd;
    m_base = begin;
    m_size = uint32_t(end - begin);
    return true;
}

// This count spans more than the largest file accepted, so the clipping reduces it to the whole
// file.
bool Source::OpenFile(const char* path) { return OpenFileRange(path, 0, UINT32_MAX / KIT_SECTOR); }

bool Source::OpenAfs(int32_t ptid, int32_t fid)
{
    Close();
    Partition* pt = GetPartition(ptid);
    if (!pt || pt->state != ADXF_PT_LOADED) {
        Error("partition %d is not loaded", ptid);
        return false;
    }
    if (fid < 0 || uint32_t(fid) >= pt->members.size()) {
        Error("partition %d has no member %d", ptid, fid);
        return false;
    }
    const WzAfsEntry& e = pt->members[fid];
    // The size is rounded up to whole sectors for the open: a member of one sector and one byte
    // asks for two.
    if (!OpenFileRange(pt->path.c_str(), e.sector, (e.size + KIT_SECTOR - 1) / KIT_SECTOR)) {
        return false;
    }
    // Trims the padding of the last sector, and keeps the smaller size if the file ends before the
    // member does.
    m_size = e.size < m_size ? e.size : m_size;
    return true;
}

bool Source::OpenMemory(const void* data, uint32_t size)
{
    Close();
    if (!data) {
        return false;
    }
    m_mem = static_cast<const uint8_t*>(data);
    m_size = size;
    return true;
}

bool Source::OpenMemoryMember(const void* archive, int32_t index)
{
    Close();
    if (!archive || index < 0) {
        return false;
    }
    WzAfsHeader h;
    // Copied out so that the image needs no particular alignment.
    memcpy(&h, archive, sizeof(h));
    if (memcmp(h.magic, WZAF_MAGIC, 4) != 0 || uint32_t(index) >= h.count) {
        Error("archive image has no member %d", index);
        return false;
    }
    WzAfsEntry e;
    memcpy(&e, static_cast<const uint8_t*>(archive) + sizeof(h) + sizeof(e) * uint32_t(index), sizeof(e));
    // Points into the caller's image, which must stay valid until the source is closed.
    m_mem = static_cast<const uint8_t*>(archive) + uint64_t(e.sector) * KIT_SECTOR;
    m_size = e.size;
    return true;
}

void Source::Close()
{
    if (m_fd >= 0) {
        close(m_fd);
    }
    m_fd = -1;
    m_mem = nullptr;
    m_base = 0;
    m_size = 0;
}

int64_t Source::ReadAt(uint64_t offset, void* dst, uint32_t count) const
{
    // Tested first, because m_size - offset below would wrap for an offset past the end.
    if (offset >= m_size) {
        return 0;
    }
    if (count > m_size - offset) {
        count = uint32_t(m_size - offset);
    }
    if (m_mem) {
        memcpy(dst, m_mem + offset, count);
        return count;
    }
    if (m_fd < 0) {
        return -1;
    }
    uint32_t done = 0;
    while (done < count) {
        // pread takes its position as an argument, so reads do not depend on a shared file offset.
        // The loop goes on after a partial read.
        ssize_t n = pread(m_fd, static_cast<uint8_t*>(dst) + done, count - done, off_t(m_base + offset + done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return -1;
        }
        // The file has become shorter since it was opened; the caller gets the bytes read so far.
        if (n == 0) {
            break;
        }
        done += uint32_t(n);
    }
    return done;
}

Partition* GetPartition(int32_t ptid)
{
    if (ptid < 0 || ptid >= ADXF_MAX_PARTITIONS) {
        return nullptr;
    }
    return &g_partitions[ptid];
}

// The data may hold just the header and the member table, so the size of the whole archive is
// passed separately to check where members end.
bool ParseAfsDirectory(const uint8_t* data, uint64_t size, uint64_t archiveSize, std::vector<WzAfsEntry>* out)
{
    out->clear();
    WzAfsHeader h;
    if (size < sizeof(h)) {
        return false;
    }
    memcpy(&h, data, sizeof(h));
    if (memcmp(h.magic, WZAF_MAGIC, 4) != 0 || h.version != WZAF_VERSION || h.count > WZAF_MAX_MEMBERS ||
        size < sizeof(h) + uint64_t(h.count) * sizeof(WzAfsEntry)) {
        return false;
    }
    out->resize(h.count);
    if (h.count > 0) { // an archive without members has no table to copy
        memcpy(out->data(), data + sizeof(h), h.count * sizeof(WzAfsEntry));
    }
    for (const WzAfsEntry& e : *out) {
        // The sum is made in 64 bits so that it cannot wrap. One member beyond the end rejects the
        // whole archive.
        if (uint64_t(e.sector) * KIT_SECTOR + e.size > archiveSize) {
            out->clear();
            return false;
        }
    }
    return true;
}

// Reads the directory of one partition that is loading.
static void LoadPartition(int32_t ptid, Partition& pt)
{
    Source src;
    std::vector<uint8_t> dir;
    bool ok = src.OpenFile(pt.path.c_str());
    if (ok) {
        WzAfsHeader h = {};
        // The count is checked against the limit before it sets the size of the buffer below.
        ok = src.ReadAt(0, &h, sizeof(h)) == int64_t(sizeof(h)) && h.count <= WZAF_MAX_MEMBERS;
        if (ok) {
            uint32_t bytes = uint32_t(sizeof(h) + h.count * sizeof(WzAfsEntry));
            dir.resize(bytes);
            // Read again from offset 0, because ParseAfsDirectory expects the header and the table
            // in one block.
            ok = src.ReadAt(0, dir.data(), bytes) == int64_t(bytes);
        }
        ok = ok && ParseAfsDirectory(dir.data(), dir.size(), src.Size(), &pt.members);
        if (!ok) {
            Error("\"%s\" is not an AFS archive", pt.path.c_str());
        }
    }
    // Either result leaves the loading state, so a failed load is not tried again until it is
    // requested anew.
    pt.state = ok ? ADXF_PT_LOADED : ADXF_PT_FAILED;
    if (!ok) {
        Error("loading partition %d failed", ptid);
    }
}

void ServePartitions()
{
    for (int32_t i = 0; i < ADXF_MAX_PARTITIONS; i++) {
        if (g_partitions[i].state == ADXF_PT_LOADING) {
            LoadPartition(i, g_partitions[i]);
        }
    }
}

void ResetPartitions()
{
    for (Partition& pt : g_partitions) {
        pt = Partition();
    }
}

} // namespace kit

// ---- set-up --------------------------------------------------------------------------------

void ADXKit_SetupLinux(const char* rootDir) { g_kit.root = rootDir ? rootDir : ""; }

void ADXKit_FinishLinux()
{
    kit::ResetFiles();
    kit::ResetPlayers();
    kit::ResetPartitions();
    g_kit.root.clear();
}

void ADXKit_SetupThreads() { g_kit.threaded = true; }
void ADXKit_ShutdownThreads() { g_kit.threaded = false; }
int ADXKit_IsThreaded() { return g_kit.threaded ? 1 : 0; }

void ADXT_Init() { g_kit.adxtInit = true; }

void ADXT_Finish()
{
    kit::ResetPlayers();
    g_kit.adxtInit = false;
}

void AIXP_Init() { g_kit.aixpInit = 1; }
void AIXP_Finish() { g_kit.aixpInit = 0; }

void ADXKit_SetErrorCallback(ADXKitErrorFn fn, void* user)
{
    g_kit.errorFn = fn;
    g_kit.errorUser = user;
}

void ADXKit_SetReadRetryLimit(int32_t limit) { g_kit.retryLimit = limit; }

void ADXKit_ExecServer()
{
    kit::ServePartitions();
    kit::ServeFiles();
    kit::ServePlayers();
}

// The wait lets the kit's own work go on between a caller's polls. Ours does that work in the server
// step (partitions load and reads complete there), so a frame is slept only while a read is still
// under way after the step: one whose device failed, tried again at the next step.
void ADXKit_WaitFrame()
{
    if (kit::FilesPending()) {
        Clock_SleepMicro(ADXKIT_FRAME_MICRO);
    }
}

// A result of 1 means that the request was taken, not that the partition is loaded; ADXF_GetPtStat
// tells that after a step. Members of an earlier load in the same slot are dropped at once.
int32_t ADXF_LoadPartitionNw(int32_t ptid, const char* path, void* dir, void* info)
{
    (void)dir;
    (void)info;
    kit::Partition* pt = kit::GetPartition(ptid);
    if (!pt || !path) {
        kit::Error("ADXF_LoadPartitionNw: bad partition %d", ptid);
        return 0;
    }
    *pt = kit::Partition();
    pt->path = kit::HostPath(path);
    pt->state = ADXF_PT_LOADING;
    return 1;
}

int32_t ADXF_GetPtStat(int32_t ptid)
{
    kit::Partition* pt = kit::GetPartition(ptid);
    return pt ? pt->state : ADXF_PT_NONE;
}

int32_t ADXF_GetPtNumFiles(int32_t ptid)
{
    kit::Partition* pt = kit::GetPartition(ptid);
    // The -1 tells a partition that is not loaded from a loaded archive with 0 members.
    return pt && pt->state == ADXF_PT_LOADED ? int32_t(pt->members.size()) : -1;
}

void KitTest_Reset()
{
    ADXKit_FinishLinux();
    kit::ResetMovies();
    // Comes after ADXKit_FinishLinux has destroyed the players, whose voices still need the
    // context to delete their sources.
    ADXKit_CloseOutput();
    // Done last, so the error callback stays in place during the calls above.
    g_kit = KitState();
}

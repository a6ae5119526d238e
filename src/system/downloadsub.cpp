// downloadsub.cpp -- lists, the transfer task, the download and file-list tasks, the uploads
//
// Index: [lists] [transfer task] [download tasks] [uploads]
#include "system/downloadsub.h"
#include "system/internal/downloadsub_internal.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <zlib.h>

#include "app/debuglog.h"
#include "app/playlog/booklog.h"
#include "app/sysinfo.h"
#include "framework/task/pntask.h"
#include "host/frameclock.h"
#include "host/sysroot.h"
#include "network/client/net_http_client.h"
#include "network/client/net_transd_client.h"
#include "network/system/net_msg_header.h"
#include "network/system/net_pack.h"
#include "system/masterlink.h"
#include "system/netmgr.h"
#include "system/netsettings.h"

const char DOWNLOAD_CENTER_PATH[] = "/~wz/share/list.txt";
const char DOWNLOAD_CENTER_LIST[] = "/home/disk1/share/list/center.lst";
const char DOWNLOAD_LIVE_LIST[] = "/home/disk1/share/list/daredazuv.lst";
const char DOWNLOAD_CACHE_LIST[] = "/home/disk1/share/list/cache.lst";

namespace {

constexpr char kShare[] = "/home/disk1/share";
constexpr char kListDir[] = "/home/disk1/share/list";
// The constants that get a file name joined straight onto them end in a slash, as this one and
// kBookDir do. kShare and kListDir have none, so SharePath adds its own.
constexpr char kCenterFiles[] = "/~wz/share/";
constexpr char kBookDir[] = "/home/disk1//share/book/";
constexpr char kUploadLayout[] = NET_LAYOUT_HEADER "68ECZ";
constexpr char kUploadAnswerLayout[] = NET_LAYOUT_HEADER "68EC";

std::string SharePath(const std::string& rel) { return std::string(kShare) + "/" + rel; }

// The size of a regular file under the system root, or -1.
int64_t FileSize(const std::string& sysPath)
{
    struct stat st;
    // lstat does not follow a link, so a symbolic link gives -1 like a missing file or a folder.
    // Callers may take any result of 0 or more as the length of a real file.
    if (lstat(SysRoot_Path(sysPath).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return -1;
    }
    return int64_t(st.st_size);
}

bool ReadWhole(const std::string& sysPath, std::string* out)
{
    FILE* f = fopen(SysRoot_Path(sysPath).c_str(), "rb");
    if (f == nullptr) {
        return false;
    }
    out->clear();
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0) {
        out->append(buf, n);
    }
    fclose(f);
    return true;
}

// Through "<path>.tmp", synced and renamed, so neither a reader nor a power cut sees half a list.
bool WriteWhole(const std::string& sysPath, const std::string& text)
{
    if (SysRoot_WriteFileAtomic(sysPath, text.data(), text.size()) != 0) {
        DebugLog("DownloadList: %s not written", sysPath.c_str());
        return false;
    }
    return true;
}

// A list that cannot be opened reads as an empty one. For the cache list this means that nothing
// is held yet, so the next pass fetches every wanted file.
std::vector<DownloadEntry> ReadList(const char* sysPath)
{
    std::string text;
    return ReadWhole(sysPath, &text) ? DownloadList_Parse(text) : std::vector<DownloadEntry>();
}

// The part before the last slash, without it: "a/b/c.bin" gives "a/b", and a path with no slash
// gives an empty string.
std::string DirOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

// ---- [lists] ----

bool DownloadList_ParseLine(const char* line, size_t length, DownloadEntry* out)
{
    size_t i = 0;
    // 64 bits are needed although the limit fits in 32: with size at the limit of 536870912, the
    // next digit makes it over 5 billion before the check refuses it. As the check runs on each
    // digit, no run of digits can overflow.
    uint64_t size = 0;
    while (i < length && line[i] >= '0' && line[i] <= '9') {
        size = size * 10 + uint64_t(line[i] - '0');
        if (size > DOWNLOAD_SIZE_MAX) {
            return false;
        }
        ++i;
    }
    // At least one digit and exactly one blank must stand before the path. For "120 a/b.bin" i
    // stops at 3, the path starts at offset 4 and n is 7.
    if (i == 0 || i >= length || line[i] != ' ') {
        return false;
    }
    const char* path = line + i + 1;
    const size_t n = length - i - 1;
    if (n == 0 || n > size_t(DOWNLOAD_PATH_MAX) || path[0] == '/' || path[n - 1] == '/') {
        return false;
    }
    size_t partStart = 0;
    // k runs one past the path so that its end closes the last part just as a slash would. For
    // "a/b.bin" the parts close at k = 1 and k = 7. The k < n test comes first because path[n]
    // lies outside the given length.
    for (size_t k = 0; k <= n; ++k) {
        // The cast to uint8_t matters where char is signed: a byte from 0x80 up would be negative
        // and pass the upper test.
        if (k < n && (uint8_t(path[k]) <= 0x20 || uint8_t(path[k]) >= 0x7F)) {
            return false;
        }
        if (k == n || path[k] == '/') {
            const size_t part = k - partStart;
            if (part == 0 || (part == 1 && path[partStart] == '.') ||
                (part == 2 && path[partStart] == '.' && path[partStart + 1] == '.')) {
                return false;
            }
            partStart = k + 1;
        }
    }
    // out is written only once the whole line has passed, so a refused line leaves the caller's
    // entry as it was.
    out->size = uint32_t(size);
    out->path.assign(path, n);
    return true;
}

std::vector<DownloadEntry> DownloadList_Parse(const std::string& text)
{
    std::vector<DownloadEntry> out;
    size_t at = 0;
    int lineNo = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        size_t stop = end;
        // A list with "\r\n" line ends reads the same as one with "\n". Without this the '\r'
        // would count as part of the path and get every line refused.
        if (stop > at && text[stop - 1] == '\r') {
            --stop;
        }
        // Empty lines are counted but neither parsed nor logged, so the number in the log matches
        // the line in the file.
        ++lineNo;
        DownloadEntry e;
        if (stop > at && DownloadList_ParseLine(text.data() + at, stop - at, &e)) {
            out.push_back(std::move(e));
        } else if (stop > at) {
            DebugLog("DownloadList: line %d refused", lineNo);
        }
        // For a last line without a newline, end is text.size(), so this steps past the end and
        // stops the loop.
        at = end + 1;
    }
    return out;
}

// Writes the form DownloadList_Parse reads, with a newline after the last entry too. The entries
// are not checked here, so a path must already keep the list's rules, or its line is refused on
// reading.
std::string DownloadList_Format(const std::vector<DownloadEntry>& entries)
{
    std::string text;
    for (const DownloadEntry& e : entries) {
        text += std::to_string(e.size) + " " + e.path + "\n";
    }
    return text;
}

std::vector<DownloadEntry> DownloadList_Differs(const std::vector<DownloadEntry>& wanted,
                                                const std::vector<DownloadEntry>& have)
{
    // The map makes each lookup cheap on long lists. If a path stands twice in have, the later
    // size counts; if it stands twice in wanted, each copy is compared and may be returned.
    std::unordered_map<std::string, uint32_t> held;
    held.reserve(have.size());
    for (const DownloadEntry& e : have) {
        held[e.path] = e.size;
    }
    std::vector<DownloadEntry> out;
    for (const DownloadEntry& e : wanted) {
        auto it = held.find(e.path);
        // Size is the only mark of a changed file. Wanting "120 a/b.bin" while holding it with 100
        // returns the entry; holding it with 120 does not, whatever the content.
        if (it == held.end() || it->second != e.size) {
            out.push_back(e);
        }
    }
    return out;
}

// ---- [transfer task] ----

namespace {

int g_transdPort = NET_TRANSD_PORT;

// Runs the queued downloads through the client pool and, on the LIVE only, one web job beside
// them. The free functions below reach it through s_pTask and answer 0 while there is no task.
class CTransferTask : public PnTask {
public:
    // The port is taken here, so TransferTask_SetPort has to be called before TransferTask_Create
    // to have an effect on this pool.
    explicit CTransferTask(PnTask* parent) : PnTask(parent), m_Pool(g_transdPort)
    {
        s_pTask = this;
        if (SysInfo_GetMachineRole() == MACHINE_ROLE_LIVE) {
            m_pWeb = std::make_unique<CNetWebGet>(NetMgr_GetEndpoints().webPort);
        }
    }
    ~CTransferTask() override { s_pTask = nullptr; }
    void Update() override
    {
        CNetMasterLink* link = NetMgr_GetLink();
        const char* host = link != nullptr ? link->GetMasterHost() : "";
        // Without a link or a known master host the jobs stay queued and are tried again at the
        // next Update. Otherwise jobs start in the order they were queued until no client is idle.
        while (!m_Queue.empty() && *host != '\0' && m_Pool.FindIdle() >= 0) {
            const Job& j = m_Queue.front();
            if (m_Pool.Download(host, j.remote.c_str(), j.localDir.c_str(), 0, 0, 1) < 0) {
                DebugLog("Transfer: %s refused", j.remote.c_str());
            }
            // The job leaves the queue whether or not it was started, so a refused one is logged
            // once and cannot block those behind it. j refers into the queue and must not be used
            // after this.
            m_Queue.pop_front();
        }
        if (m_pWeb != nullptr) {
            m_pWeb->Poll();
        }
        NetMgr_SetBusy(Pending() > 0 ? 1 : 0);
    }
    // Counts waiting jobs, running clients and the web job. With 3 queued, 2 running and an idle
    // web job it is 5. The download task takes 0 as the sign that all it asked for has ended, well
    // or badly, so a new kind of transfer must be counted here too.
    int32_t Pending() const
    {
        const bool web = m_pWeb != nullptr && !m_pWeb->IsIdle();
        return int32_t(m_Queue.size()) + m_Pool.CountBusy() + (web ? 1 : 0);
    }
    int32_t Queue(const char* remote, const char* localDir)
    {
        // The path is checked before it is queued, so the caller learns of a refusal at once. The
        // limit covers waiting jobs only, not those already running.
        if (int(m_Queue.size()) >= DOWNLOAD_QUEUE_MAX || NetTransdIsTransferPath(remote) == 0) {
            return 0;
        }
        // The job keeps its own copies of both strings, so callers may pass pointers into
        // temporaries, as StepFiles does.
        m_Queue.push_back({remote, localDir});
        return 1;
    }
    int32_t Web(const char* host, const char* path, const char* target)
    {
        // There is no queue for web requests: 0 means that this is not the LIVE, that the job is
        // busy or that the request was refused. The caller has to ask again.
        return m_pWeb != nullptr && m_pWeb->IsIdle() && m_pWeb->Request(host, path, target) == 1 ? 1 : 0;
    }

    static CTransferTask* s_pTask;

private:
    struct Job {
        std::string remote, localDir;
    };
    mutable CNetTransdClientPool m_Pool;
    std::deque<Job> m_Queue;
    std::unique_ptr<CNetWebGet> m_pWeb;
};
CTransferTask* CTransferTask::s_pTask = nullptr;

} // namespace

void TransferTask_Create(PnTask* parent)
{
    if (CTransferTask::s_pTask == nullptr) {
        new CTransferTask(parent);
    }
}

// The lock file is not world-writable: anyone could otherwise replace it with a link and have the
// next lock truncate another file.
int32_t Transfer_Lock()
{
    if (CTransferTask::s_pTask == nullptr) {
        return 0;
    }
    // The file's existence is the lock, so it is closed at once and nothing is written to it.
    // There is no O_EXCL, so locking twice succeeds, and a single unlock then releases it.
    const int fd = open(SysRoot_Path(NET_TRANSD_LOCK_FILE).c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return 0;
    }
    close(fd);
    // Brings the lock file to the disk before the caller goes on.
    sync();
    return 1;
}

int32_t Transfer_Unlock()
{
    if (CTransferTask::s_pTask == nullptr) {
        return 0;
    }
    // The result is not looked at: unlocking when no lock file exists also returns 1.
    unlink(SysRoot_Path(NET_TRANSD_LOCK_FILE).c_str());
    sync();
    return 1;
}

int32_t Transfer_GetPending() { return CTransferTask::s_pTask != nullptr ? CTransferTask::s_pTask->Pending() : 0; }

int32_t Transfer_QueueDownload(const char* remotePath, const char* localDirectory)
{
    return CTransferTask::s_pTask != nullptr && remotePath != nullptr && localDirectory != nullptr
               ? CTransferTask::s_pTask->Queue(remotePath, localDirectory)
               : 0;
}

int32_t Transfer_WebRequest(const char* host, const char* path, const char* target)
{
    return CTransferTask::s_pTask != nullptr ? CTransferTask::s_pTask->Web(host, path, target) : 0;
}

void TransferTask_SetPort(int port) { g_transdPort = port > 0 ? port : NET_TRANSD_PORT; }

// ---- [download tasks] ----

namespace {

// A pass of either role: a short table of steps, each waiting for the transfers it asked for.
class CDownloadTask : public PnTask {
public:
    // A pass goes from IDLE through FETCH_LIST, FETCH_FILES and FINISH back to IDLE. Update does
    // at most one step per call, and a pass with nothing to fetch still goes through all of them.
    enum Step { IDLE, FETCH_LIST, FETCH_FILES, FINISH };

    explicit CDownloadTask(PnTask* parent) : PnTask(parent), m_bLive(SysInfo_GetMachineRole() == MACHINE_ROLE_LIVE)
    {
        s_pTask = this;
    }
    ~CDownloadTask() override { s_pTask = nullptr; }

    void Update() override
    {
        const int64_t now = FrameClock_SteadyMicro();
        switch (m_iStep) {
        case IDLE:
            // If Start finds the task not ready it leaves m_llNext alone, so a due pass is tried
            // at every Update until the peers can be reached.
            if (m_llNext != 0 && now >= m_llNext) {
                Start();
            }
            break;
        case FETCH_LIST:
            // Pending covers all transfers, not just this task's own, so a download queued by
            // another caller also holds the pass here.
            if (Transfer_GetPending() == 0) {
                TakeList();
            }
            break;
        case FETCH_FILES: StepFiles(); break;
        case FINISH:
            if (Transfer_GetPending() == 0) {
                Finish();
            }
            break;
        default: break;
        }
        // m_llNext is 0 only until the first pass is scheduled or started by hand. Setting it to
        // now makes the next Update start that pass.
        if (m_iStep == IDLE && m_llNext == 0 && Ready()) {
            m_llNext = now; // the first pass once the peers can be reached
        }
    }
    bool Start()
    {
        if (m_iStep != IDLE || !Ready()) {
            return false;
        }
        SysRoot_MakeDirs(kListDir);
        const bool asked =
            m_bLive ? Transfer_WebRequest(SysInfo_GetCenterAddress(), DOWNLOAD_CENTER_PATH, DOWNLOAD_CENTER_LIST) == 1
                    : Transfer_QueueDownload(DOWNLOAD_LIVE_LIST, kListDir) == 1;
        // The interval runs from the start of a pass, not its end, and is set even if the request
        // was refused, which puts the next try 600 seconds away. A pass that lasts longer is
        // followed by the next as soon as the task is idle and ready.
        m_llNext = FrameClock_SteadyMicro() + DOWNLOAD_PASS_MICRO;
        if (asked) {
            m_iStep = FETCH_LIST;
        }
        return asked;
    }
    bool IsBusy() const { return m_iStep != IDLE; }
    static CDownloadTask* s_pTask;

private:
    bool Ready() const
    {
        if (m_bLive) {
            return *SysInfo_GetCenterAddress() != '\0' && Transfer_GetPending() == 0;
        }
        return NetMgr_GetLinkState() == NETLINK_ONLINE && Transfer_GetPending() == 0;
    }
    // The wanted list arrived (or not): what differs from what is held.
    void TakeList()
    {
        m_Wanted = ReadList(m_bLive ? DOWNLOAD_CENTER_LIST : DOWNLOAD_LIVE_LIST);
        std::vector<DownloadEntry> have;
        if (m_bLive) {
            for (const DownloadEntry& e : m_Wanted) {
                // The LIVE measures the files themselves, so one that was deleted or cut short by
                // hand is fetched again. The other role goes by its cache list, where a file that
                // is present but not listed counts as missing.
                const int64_t size = FileSize(SharePath(e.path));
                if (size >= 0) {
                    have.push_back({uint32_t(size), e.path});
                }
            }
        } else {
            have = ReadList(DOWNLOAD_CACHE_LIST);
        }
        const std::vector<DownloadEntry> todo = DownloadList_Differs(m_Wanted, have);
        m_Todo.assign(todo.begin(), todo.end());
        m_iStep = FETCH_FILES;
    }
    void StepFiles()
    {
        // The LIVE hands over one file and returns at the next, which stays at the front of m_Todo
        // until the web job is idle again. The other role queues its whole list in one call.
        while (!m_Todo.empty()) {
            const DownloadEntry& e = m_Todo.front();
            const std::string target = SharePath(e.path);
            // The folder is made before the transfer is asked for, since a listed path may lie in
            // one that does not exist yet.
            SysRoot_MakeDirs(DirOf(target).c_str());
            if (m_bLive) {
                if (Transfer_WebRequest(SysInfo_GetCenterAddress(), (kCenterFiles + e.path).c_str(), target.c_str()) !=
                    1) {
                    return; // the one web job is busy
                }
            } else if (Transfer_QueueDownload(target.c_str(), DirOf(target).c_str()) != 1) {
                // A file that could not be queued is skipped for this pass. If its size on disk
                // does not match, Finish leaves it out of the cache list and the next pass asks
                // for it again.
                DebugLog("DownloadTask: %s not queued", e.path.c_str());
            }
            m_Todo.pop_front();
        }
        m_iStep = FINISH;
    }
    void Finish()
    {
        if (m_bLive) {
            // This runs only after all transfers have ended, so the sizes listed are those of
            // files no longer being written by this task.
            WriteWhole(DOWNLOAD_LIVE_LIST, DownloadList_Format(DeliveredFiles()));
        } else {
            // The cache holds what came whole: a file the LIVE's lock kept out waits for the next pass.
            std::vector<DownloadEntry> cache;
            for (const DownloadEntry& e : m_Wanted) {
                // Sizes are measured anew here: a wanted file of 120 bytes of which 80 arrived is
                // left out, as is a missing one, for which FileSize gives -1.
                if (FileSize(SharePath(e.path)) == int64_t(e.size)) {
                    cache.push_back(e);
                }
            }
            WriteWhole(DOWNLOAD_CACHE_LIST, DownloadList_Format(cache));
        }
        m_iStep = IDLE;
    }
    // Every regular file of the folders the centre list names.
    std::vector<DownloadEntry> DeliveredFiles() const
    {
        std::vector<std::string> folders;
        for (const DownloadEntry& e : m_Wanted) {
            // Only the first part of the path counts: "a/b/c.bin" and "a/d.bin" both give "a",
            // which is walked once with everything below it. A file listed without a folder adds
            // none, so it does not appear in the result.
            const std::string top = e.path.substr(0, e.path.find('/'));
            if (e.path.find('/') != std::string::npos &&
                std::find(folders.begin(), folders.end(), top) == folders.end()) {
                folders.push_back(top);
            }
        }
        std::vector<DownloadEntry> out;
        for (const std::string& f : folders) {
            Walk(f, &out);
        }
        return out;
    }
    static void Walk(const std::string& rel, std::vector<DownloadEntry>* out)
    {
        DIR* d = opendir(SysRoot_Path(SharePath(rel)).c_str());
        if (d == nullptr) {
            return;
        }
        std::vector<std::string> names;
        while (struct dirent* e = readdir(d)) {
            if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) {
                names.push_back(e->d_name);
            }
        }
        closedir(d);
        // readdir gives names in no fixed order; sorting makes the same files yield the same list
        // each time.
        std::sort(names.begin(), names.end());
        for (const std::string& n : names) {
            const std::string child = rel + "/" + n;
            const std::string sys = SysRoot_Path(SharePath(child));
            struct stat st;
            // As links are not followed, a link is neither listed nor entered, and the walk cannot
            // leave the share folder or run in a circle through one.
            if (lstat(sys.c_str(), &st) != 0) {
                continue;
            }
            DownloadEntry entry;
            if (S_ISDIR(st.st_mode)) {
                // S_ISREG and the ".tmp" test below keep out half-written files. Each remaining
                // file is put through the list's own line parser, so a name with a blank or a file
                // over the size limit never reaches a list whose reader would refuse it.
                Walk(child, out);
            } else if (S_ISREG(st.st_mode) && (n.size() < 4 || n.compare(n.size() - 4, 4, ".tmp") != 0) &&
                       DownloadList_ParseLine((std::to_string(st.st_size) + " " + child).c_str(),
                                              std::to_string(st.st_size).size() + 1 + child.size(), &entry)) {
                out->push_back(entry);
            }
        }
    }

    const bool m_bLive;
    int m_iStep = IDLE;
    int64_t m_llNext = 0;
    std::vector<DownloadEntry> m_Wanted;
    std::deque<DownloadEntry> m_Todo;
};
CDownloadTask* CDownloadTask::s_pTask = nullptr;

} // namespace

void DownloadTask_Create(PnTask* parent)
{
    if (CDownloadTask::s_pTask == nullptr) {
        new CDownloadTask(parent);
    }
}

int32_t DownloadTask_StartPass()
{
    return CDownloadTask::s_pTask != nullptr && CDownloadTask::s_pTask->Start() ? 1 : 0;
}
int32_t DownloadTask_IsBusy() { return CDownloadTask::s_pTask != nullptr && CDownloadTask::s_pTask->IsBusy() ? 1 : 0; }

// ---- [uploads] ----

namespace {

bool EndsWith(const std::string& s, const char* tail)
{
    const size_t n = strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// A book file to send: .bin or .gz, but not a file gzip was run on twice.
bool IsUpload(const std::string& name)
{
    return EndsWith(name, ".bin") || (EndsWith(name, ".gz") && !EndsWith(name, ".gz.gz"));
}

// A copy the play log's packing left cut when the program stopped in the middle of it.
bool IsCutPacking(const std::string& name)
{
    return EndsWith(name, (std::string(".gz") + BOOKLOG_PACKING_SUFFIX).c_str());
}

// Only a whole copy goes up: every gzip member inflates to its end and nothing follows the last.
bool IsWholeGzip(const std::string& bytes)
{
    // The zeroed stream gives zlib its default allocator. Adding 16 to the window bits makes it
    // accept gzip data only, not a bare zlib stream.
    z_stream z = {};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) {
        return false;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = uInt(bytes.size());
    // The inflated bytes are thrown away; only the return code matters. The buffer is static to
    // keep 64 KiB off the stack, so this function must not run on two threads at once.
    static Bytef out[65536];
    int r = Z_OK;
    while (r == Z_OK) {
        z.next_out = out;
        z.avail_out = sizeof(out);
        r = inflate(&z, Z_NO_FLUSH);
        // Bytes left after a member must begin another one. The reset returns Z_OK and the loop
        // goes on; stray bytes then fail as a bad header. Input that ends inside a member makes
        // inflate return Z_BUF_ERROR, which also ends the loop with false.
        if (r == Z_STREAM_END && z.avail_in > 0) {
            r = inflateReset(&z);
        }
    }
    inflateEnd(&z);
    return r == Z_STREAM_END && !bytes.empty();
}

// Files whose pieces were all sent and whose answers are still awaited. Their names keep
// DownloadSub_UploadLogs from sending the same file twice.
std::vector<PendingUpload> g_uploads;

void CancelPieces(CNetRequestLink* link, const std::vector<int>& sendIds)
{
    if (link != nullptr) {
        for (int id : sendIds) {
            link->Cancel(id);
        }
    }
}

void CancelPieces(const std::vector<int>& sendIds) { CancelPieces(NetMgr_GetLink(), sendIds); }

bool IsPending(const std::string& name)
{
    return std::any_of(g_uploads.begin(), g_uploads.end(), [&](const PendingUpload& u) { return u.name == name; });
}

// Every piece of the file, each with its own send id (the answer's); false at the first refusal,
// whose file's sent pieces are then forgotten.
bool SendFile(const std::string& name, const std::string& bytes, std::vector<int>* sendIds)
{
    size_t offset = 0;
    // A file of 2500 bytes goes as pieces of 1024, 1024 and 452 bytes at offsets 0, 1024 and 2048.
    // The test stands at the end so that an empty file still sends one piece, which gives every
    // pending upload at least one send id.
    do {
        const size_t n = bytes.size() - offset < size_t(UPLOAD_PIECE) ? bytes.size() - offset : size_t(UPLOAD_PIECE);
        uint8_t block[NET_PACK_BLOCK_MAX];
        const int head = Pack(block, sizeof(block), "32S64SLL", NetMgr_GetSignature(), name.c_str(), int32_t(offset),
                              int32_t(bytes.size()));
        memcpy(block + head, bytes.data() + offset, n);
        int sendId = 0;
        if (NetMgr_Send(&sendId, kUploadLayout, UPLOAD_KIND_BOOK, unsigned(size_t(head) + n), block) != 1) {
            CancelPieces(*sendIds);
            return false;
        }
        sendIds->push_back(sendId);
        offset += n;
    } while (offset < bytes.size());
    return true;
}

} // namespace

int32_t DownloadSub_UploadLogs()
{
    DIR* d = opendir(SysRoot_Path(kBookDir).c_str());
    if (d == nullptr) {
        return 0;
    }
    std::vector<std::string> names;
    while (struct dirent* e = readdir(d)) {
        if (IsUpload(e->d_name)) {
            names.push_back(e->d_name);
        } else if (IsCutPacking(e->d_name)) {
            // No packing runs beside the uploads (both on the main thread): this one was cut.
            DebugLog("UploadLogs: %s cut, removed", e->d_name);
            unlink(SysRoot_Path(std::string(kBookDir) + e->d_name).c_str());
        }
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    int32_t sent = 0;
    for (const std::string& n : names) {
        const std::string path = std::string(kBookDir) + n;
        std::string bytes;
        // A file that is still waiting, is not a regular file or cannot be read is passed over
        // without ending the run.
        if (IsPending(n) || FileSize(path) < 0 || !ReadWhole(path, &bytes)) {
            continue;
        }
        if (EndsWith(n, ".gz") && !IsWholeGzip(bytes)) {
            DebugLog("UploadLogs: %s is not a whole gzip file, kept", n.c_str());
            continue;
        }
        // One deadline covers the whole file, counted from before its first piece is sent.
        PendingUpload u{n, {}, FrameClock_SteadyMicro() + UPLOAD_ANSWER_MICRO};
        if (!SendFile(n, bytes, &u.sendIds)) {
            DebugLog("UploadLogs: %s refused, kept", n.c_str());
            // A refused send ends the run: this file and those after it in the order stay on disk,
            // while the files sent before it go on waiting for their answers.
            break;
        }
        g_uploads.push_back(std::move(u));
        ++sent;
    }
    return sent;
}

int32_t DownloadSub_UpdateUploads()
{
    CNetMasterLink* link = NetMgr_GetLink();
    const bool online = link != nullptr && link->GetState() == NETLINK_ONLINE;
    // online is false whenever link is null, so the function below never uses a null link to read
    // replies.
    return DownloadSub_TakeUploadAnswers(link, online, FrameClock_SteadyMicro(), &g_uploads);
}

int32_t DownloadSub_TakeUploadAnswers(CNetRequestLink* link, bool online, int64_t now,
                                      std::vector<PendingUpload>* uploads)
{
    int32_t taken = 0;
    for (auto it = uploads->begin(); it != uploads->end();) {
        int32_t code = UPLOAD_TAKEN;
        // Each taken piece loses its id: from {7, 8, 9}, an answer for 8 leaves {7, 9}. The first
        // refusal ends the loop through code. Offline, no answers are read and the file falls to
        // the branches below.
        for (auto id = it->sendIds.begin(); online && code == UPLOAD_TAKEN && id != it->sendIds.end();) {
            if (link->HasReply(*id) != 1) {
                ++id;
            } else if (link->Recv(*id, kUploadAnswerLayout, &code) == 1 && code == UPLOAD_TAKEN) {
                id = it->sendIds.erase(id);
            } else {
                // code may still hold UPLOAD_TAKEN when Recv fails, and would then pass for a
                // success; -1 makes it a refusal.
                code = code == UPLOAD_TAKEN ? -1 : code; // an answer that does not read
            }
        }
        if (code != UPLOAD_TAKEN) {
            DebugLog("UploadLogs: %s not taken (%d), kept", it->name.c_str(), code);
            CancelPieces(link, it->sendIds);
        } else if (it->sendIds.empty()) {
            // Every piece was taken: only now the file goes.
            const std::string host = SysRoot_Path(std::string(kBookDir) + it->name);
            unlink(host.c_str());
            // Syncs the folder after the removal, so that a power cut does not bring the file back
            // to be sent again.
            SysRoot_SyncFolderOf(host);
            ++taken;
        } else if (!online || now >= it->deadline) {
            DebugLog("UploadLogs: %s not answered, kept", it->name.c_str());
            CancelPieces(link, it->sendIds);
        } else {
            ++it;
            continue;
        }
        // Taken, refused and unanswered files all leave the list here; only one still waiting
        // skips this through the continue above.
        it = uploads->erase(it);
    }
    return taken;
}

int32_t DownloadSub_GetPendingUploads() { return int32_t(g_uploads.size()); }

void DownloadSub_CancelUploads()
{
    for (const PendingUpload& u : g_uploads) {
        CancelPieces(u.sendIds);
    }
    // With the names gone, the next DownloadSub_UploadLogs sends these files again from their
    // first piece.
    g_uploads.clear();
}

int32_t DownloadSub_SendStatusLine(const char* line)
{
    if (line == nullptr) {
        return 0;
    }
    // The closing zero byte is sent too, so "ok" takes 3 bytes. A line that does not fit in one
    // block is refused, not cut.
    const size_t n = strlen(line) + 1;
    return n <= size_t(NET_PACK_BLOCK_MAX) &&
                   NetMgr_Send(nullptr, kUploadLayout, UPLOAD_KIND_STATUS, unsigned(n), line) == 1
               ? 1
               : 0;
}

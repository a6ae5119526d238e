// net_transd_client.cpp -- the file-transfer protocol and its client: whole files to and from wztransd
#include "network/client/net_transd_client.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "host/clock.h"
#include "host/sysroot.h"
#include "network/system/net_byteorder.h"
#include "network/system/net_logging.h"
#include "network/system/net_pack.h"

namespace {

// Moves whole files over one TCP connection each, driven by a step counter that both transfer
// directions share. The owner's thread goes through the pool to a free client, which checks the
// texts, claims itself under its lock, fills in the request and then asks for the connection. From
// there the connection thread works alone: it resets its state on connect, pumps both streams and
// takes a step per pass, and judges the result on disconnect. Busy, failed, cancelled and kind
// cross between the threads and are guarded by the lock; the request fields rely on being written
// before the connect request.
const char kSrc[] = "network/client/net_transd_client.cpp";

// Where files may be fetched from and sent to on the LIVE cabinet: the delivered content.
const char* const kTransferFolders[] = {
    "/home/disk1/share",
};

constexpr int kWriteAttempts = 4;
// A write that never completes sleeps after each of the four attempts, so it holds its thread for
// about 400 ms.
constexpr int64_t kWriteRetryMicro = 100000;
constexpr int kAckByte = 255;

bool HasControl(const char* text)
{
    // Read as unsigned, so bytes from 0x80 up, as in UTF-8 names, pass; as signed chars they would
    // be negative and count as below 0x20. The text must not be null, which callers settle with
    // FitsText first.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p < 0x20 || *p == 0x7F) {
            return true;
        }
    }
    return false;
}

// The path with repeated '/' folded; false when a part is "." or "..".
bool FoldPath(const char* path, std::string* out)
{
    // "/home/disk1//share/" becomes "/home/disk1/share". A relative "a/b" would come out as
    // "/a/b", so the caller has to check for the leading '/' before folding.
    out->clear();
    const char* p = path;
    while (*p) {
        while (*p == '/') {
            ++p;
        }
        const char* end = p;
        while (*end && *end != '/') {
            ++end;
        }
        std::string part(p, size_t(end - p));
        // Compares the whole part, so a name such as "..a" is still allowed.
        if (part == "." || part == "..") {
            return false;
        }
        if (!part.empty()) {
            *out += "/" + part;
        }
        p = end;
    }
    if (out->empty()) {
        out->push_back('/'); // not "= \"/\"": GCC 12 at -O2 warns wrongly (-Wrestrict) on that assignment
    }
    return true;
}

// A rename survives a power loss only once the directory holding the name is synced too. This is
// best effort: a directory that cannot be opened or synced changes nothing for the caller.
void FsyncDirectoryOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    // A slash at position 0 needs its own case, because substr(0, 0) would give an empty name
    // instead of the root.
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// Counts bytes, not characters: 127 leaves room for the terminator in the 128-byte fields. A null
// text does not fit, so callers may test this first and read the text afterwards.
bool FitsText(const char* text) { return text != nullptr && strlen(text) <= size_t(NET_TRANSD_TEXT_MAX); }

} // namespace

// --- shared rules ---------------------------------------------------------------------------

int NetTransdIsTransferPath(const char* path)
{
    if (!FitsText(path) || path[0] != '/' || HasControl(path)) {
        return 0;
    }
    std::string folded;
    if (!FoldPath(path, &folded)) {
        return 0;
    }
    for (const char* folder : kTransferFolders) {
        size_t n = strlen(folder);
        // The character after the prefix must be '/' or the end. Otherwise
        // "/home/disk1/sharex/a.bin" would pass as lying inside "/home/disk1/share". The folder
        // itself passes, since an upload may name it as its directory.
        if (folded.compare(0, n, folder) == 0 && (folded.size() == n || folded[n] == '/')) {
            return 1;
        }
    }
    return 0;
}

int NetTransdIsFileName(const char* name)
{
    if (!FitsText(name) || name[0] == '\0' || strchr(name, '/') != nullptr || HasControl(name)) {
        return 0;
    }
    return (strcmp(name, ".") != 0 && strcmp(name, "..") != 0) ? 1 : 0;
}

const char* NetTransdBaseName(const char* path)
{
    // The result points into the caller's text. A path ending in '/' gives "", which
    // NetTransdIsFileName then refuses.
    const char* slash = strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

int NetTransdWriteChunk(FILE* fp, const void* data, size_t n)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (int attempt = 0; attempt < kWriteAttempts && n > 0; ++attempt) {
        // Cleared so that an old EAGAIN is not taken for the outcome of this write.
        errno = 0;
        size_t put = fwrite(p, 1, n, fp);
        p += put;
        n -= put;
        if (n == 0) {
            break;
        }
        // Gives up only when nothing at all was written and the cause is not EAGAIN. Any progress
        // earns another attempt: if 10000 of 16384 bytes went out, the next one starts 10000 bytes
        // on with 6384 left.
        if (put == 0 && errno != EAGAIN) {
            NET_SYSERR(kSrc, errno);
            return 0;
        }
        // A FILE keeps its error flag until it is cleared, so it is dropped before the retry.
        clearerr(fp);
        Clock_SleepMicro(kWriteRetryMicro);
    }
    return n == 0 ? 1 : 0;
}

int NetTransdInstall(const char* tmpPath, const char* finalPath)
{
    std::string tmp = SysRoot_Path(tmpPath);
    std::string lock = SysRoot_Path(NET_TRANSD_LOCK_FILE);
    // The lock's age comes from its modification time. The difference is signed, so a lock dated
    // in the future has a negative age and counts as fresh.
    struct stat st;
    if (stat(lock.c_str(), &st) != 0) {
        // ENOENT is the ordinary case of no lock. Any other error leaves it unknown whether a
        // reader is active, so the new file is dropped.
        if (errno != ENOENT) {
            NET_SYSERR(kSrc, errno);
            remove(tmp.c_str());
            return 0;
        }
    } else {
        // The plain time of day: file times carry no operator clock offset.
        if (int64_t(Clock_Time()) - int64_t(st.st_mtime) < NET_TRANSD_LOCK_FRESH_SECONDS) {
            // Someone is reading the delivered files: the new one must not change under them.
            remove(tmp.c_str());
            return 0;
        }
        // A lock that old was left behind by a reader that died.
        remove(lock.c_str());
    }
    std::string dst = SysRoot_Path(finalPath);
    // The rename replaces an existing file in one step, so whoever opens the name gets the old
    // file or the new one, whole. Both names must be on the same file system, which holds for
    // FinishDownload because they share a directory.
    if (rename(tmp.c_str(), dst.c_str()) != 0) {
        NET_SYSERR(kSrc, errno);
        remove(tmp.c_str());
        return 0;
    }
    FsyncDirectoryOf(dst);
    return 1;
}

// --- CNetTransdClient -----------------------------------------------------------------------

CNetTransdClient::CNetTransdClient(int port)
    : m_stateLock(kSrc), m_iPort(port), m_pChunk(new uint8_t[NET_TRANSD_CHUNK]()), m_reader(STREAM_BUFFER),
      m_writer(STREAM_BUFFER)
{
}

CNetTransdClient::~CNetTransdClient()
{
    // The thread has to end first, since it works with the file and the chunk buffer released
    // below.
    if (IsRunning()) {
        Stop();
    }
    // A download cut off by the end of the program leaves nothing half-written behind.
    bool partial = m_pFile != nullptr && m_tmpPath[0] != '\0';
    // Closing nulls m_pFile, so whether a partial download exists is worked out before this. An
    // upload does not count as one: its m_tmpPath stays empty.
    CloseFile();
    if (partial) {
        remove(SysRoot_Path(m_tmpPath).c_str());
    }
    delete[] m_pChunk;
}

int CNetTransdClient::StartTransfer(int kind, const char* host, const char* path, const char* directory, int blockSize,
                                    int pause, int cancellable)
{
    if ((kind != NET_TRANSFER_DOWNLOAD && kind != NET_TRANSFER_UPLOAD) || host == nullptr || !FitsText(path) ||
        !FitsText(directory)) {
        NetLogPrint("TRANSFER REFUSED: bad request");
        return 0;
    }
    const char* name = NetTransdBaseName(path);
    // The side that names a place on the daemon differs by kind: the file itself for a download,
    // the target directory for an upload. The base name of the path is used either way.
    const char* remote = kind == NET_TRANSFER_DOWNLOAD ? path : directory;
    if (!NetTransdIsTransferPath(remote) || !NetTransdIsFileName(name)) {
        NetLogPrint("TRANSFER REFUSED: %s (%s)", remote, name);
        return 0;
    }
    // The local temporary name must fit whole, or the file would land under another name.
    if (kind == NET_TRANSFER_DOWNLOAD && strlen(directory) + 1 + strlen(name) + 4 > size_t(NET_TRANSD_TEXT_MAX)) {
        NetLogPrint("TRANSFER REFUSED: %s/%s is too long", directory, name);
        return 0;
    }
    // Not being busy is not enough: OnDisconnect and Cancel clear the busy flag while the
    // connection may still be winding down.
    if (!IsIdle()) {
        return 0;
    }
    {
        NET_EXCLUSIVE(m_stateLock);
        // Tested and set under one exclusive lock, so two callers cannot both claim this client.
        if (m_bBusy) {
            return 0;
        }
        m_bBusy = 1;
        m_bFailed = 0;
        m_bCancelled = 0;
        m_iKind = kind;
    }
    // The texts were measured above, so none is cut here. These fields must be complete before
    // Connect, because the connection thread reads them without the lock.
    snprintf(m_path, sizeof(m_path), "%s", path);
    snprintf(m_directory, sizeof(m_directory), "%s", directory);
    snprintf(m_name, sizeof(m_name), "%s", name);
    m_iStep = STEP_REQUEST;
    m_iBlockSize = blockSize;
    m_iPause = pause;
    m_bCancellable = cancellable ? 1 : 0;
    // When the request is not taken, the claim is given back, or the client would stay busy with
    // no connection to end it.
    if (!Connect(host, m_iPort, NET_TRANSD_CONNECT_TIMEOUT, 1)) {
        NET_EXCLUSIVE(m_stateLock);
        m_bBusy = 0;
        return 0;
    }
    return 1;
}

bool CNetTransdClient::IsBusy()
{
    NET_SHARED(m_stateLock);
    return m_bBusy != 0;
}

bool CNetTransdClient::IsFailed()
{
    NET_SHARED(m_stateLock);
    return m_bFailed != 0;
}

int CNetTransdClient::GetBusyKind()
{
    NET_SHARED(m_stateLock);
    // m_iKind keeps its value after a transfer ends, so it counts only together with the busy
    // flag.
    return m_bBusy ? m_iKind : 0;
}

int CNetTransdClient::Cancel()
{
    {
        NET_EXCLUSIVE(m_stateLock);
        if (!m_bBusy || !m_bCancellable) {
            return 0;
        }
        // The caller sees the transfer gone at once, though the connection thread may still be
        // cleaning up.
        m_bBusy = 0;
        m_bFailed = 0;
        // Also ends a transfer whose connection is still being made: Process sees the flag.
        m_bCancelled = 1;
    }
    // Called after the lock is released, because OnDisconnect takes the same lock.
    Disconnect();
    return 1;
}

void CNetTransdClient::OnConnect(int socket)
{
    m_reader.Start(socket, NET_TRANSD_CHUNK);
    m_reader.Clear();
    m_writer.Start(socket, NET_TRANSD_CHUNK);
    m_writer.Clear();
    // Both timers start at the connect, so a peer that stays silent from the beginning runs into
    // the time-out as well.
    m_lastRecv.SetTimerNow();
    m_lastSend.SetTimerNow();
    // Forgets the previous transfer's temporary name. Otherwise FinishDownload could act on it
    // when this connection breaks before a size arrives.
    m_tmpPath[0] = '\0';
    CloseFile();
    m_uTotal = 0;
    m_uDone = 0;
    m_iChunkLength = 0;
    m_bLocalFailed = 0;
    m_bPeerClosed = 0;
}

void CNetTransdClient::CloseFile()
{
    // May be called with no file open; nulling the pointer keeps a later call from closing the
    // file twice.
    if (m_pFile != nullptr) {
        fclose(m_pFile);
        m_pFile = nullptr;
    }
}

void CNetTransdClient::OnDisconnect()
{
    m_reader.Clear();
    m_writer.Clear();
    // The file has to be closed before FinishDownload renames or removes it.
    CloseFile();
    int kind;
    bool cancelled;
    {
        NET_SHARED(m_stateLock);
        kind = m_iKind;
        cancelled = m_bCancelled != 0;
    }
    bool failed = false;
    if (kind == NET_TRANSFER_DOWNLOAD) {
        // Disk work runs without the lock, so an owner polling IsBusy is not held up by it.
        FinishDownload(&failed);
    } else {
        // The daemon closes only once it has the whole file.
        failed = m_bLocalFailed || !(m_iStep == STEP_WAIT_CLOSE && m_bPeerClosed && m_writer.GetHeld() == 0);
    }
    // Result and busy flag change under one lock, so an owner who sees the transfer ended also
    // sees how it ended.
    NET_EXCLUSIVE(m_stateLock);
    if (failed && !cancelled) {
        m_bFailed = 1;
    }
    m_bBusy = 0;
}

void CNetTransdClient::FinishDownload(bool* failed)
{
    if (m_tmpPath[0] == '\0') {
        // The size never came: the daemon could not open the file, or the connection broke.
        *failed = true;
        return;
    }
    // With 400 of 1000 bytes received the file is removed. Once all bytes are in and synced, the
    // file is installed even if the connection ends by time-out after the acknowledgement.
    if (m_bLocalFailed || m_uDone < m_uTotal) {
        NetLogDebug("CORRUPT FILE (%u < %u) %s", m_uDone, m_uTotal, m_tmpPath);
        remove(SysRoot_Path(m_tmpPath).c_str());
        *failed = true;
        return;
    }
    // Two texts of 127, the '/' and the terminator make exactly 256 bytes.
    char finalPath[2 * NET_TRANSD_TEXT_MAX + 2];
    snprintf(finalPath, sizeof(finalPath), "%s/%s", m_directory, m_name);
    // A dropped file has not arrived either: the caller must try again later.
    *failed = !NetTransdInstall(m_tmpPath, finalPath);
}

void CNetTransdClient::OnConnectFail()
{
    NET_EXCLUSIVE(m_stateLock);
    m_bBusy = 0;
    // A cancel during the connection attempt has already been reported to the owner as a plain
    // end, so it must not turn into a failure.
    m_bFailed = m_bCancelled ? 0 : 1;
}

int CNetTransdClient::FailLocal()
{
    // The 0 is handed up through Process and ends the connection; the flag tells OnDisconnect that
    // the cause was local.
    m_bLocalFailed = 1;
    return 0;
}

int CNetTransdClient::Process()
{
    int kind;
    {
        NET_SHARED(m_stateLock);
        if (m_bCancelled) {
            return 0;
        }
        kind = m_iKind;
    }
    // Each kind is timed on the side that carries the file: downloads by the last bytes received,
    // uploads by the last bytes sent. For an upload this also limits the wait for the daemon's
    // close to 10 seconds after the last bytes left.
    if (m_reader.Poll() > 0) {
        m_lastRecv.SetTimerNow();
    } else if (kind == NET_TRANSFER_DOWNLOAD && NetWholeSecondsSince(m_lastRecv) >= NET_TRANSD_TIMEOUT_SECONDS) {
        NetLogPrint("TRANSFER(RECV) TIMEOUT");
        return 0;
    }
    switch (m_reader.GetState()) {
    // The end is recorded because an upload counts as delivered only when the daemon closed the
    // connection itself.
    case NET_STREAM_CLOSED: m_bPeerClosed = 1; return 0;
    case NET_STREAM_ERROR: return 0;
    default: break;
    }
    if (m_writer.Poll() > 0) {
        m_lastSend.SetTimerNow();
    } else if (kind == NET_TRANSFER_UPLOAD && NetWholeSecondsSince(m_lastSend) >= NET_TRANSD_TIMEOUT_SECONDS) {
        NetLogPrint("TRANSFER(SEND) TIMEOUT");
        return 0;
    }
    switch (m_writer.GetState()) {
    case NET_STREAM_CLOSED:
    case NET_STREAM_ERROR: return 0;
    default: break;
    }
    const int step = m_iStep;
    const int rc = kind == NET_TRANSFER_DOWNLOAD ? ProcessDownload() : ProcessUpload();
    // A step taken: the next one may need no socket event (reading the file, a chunk handed on).
    if (m_iStep != step) {
        PassAgain();
    }
    // Bytes still held by the writer need a pass when the socket takes more, even if the step did
    // not change.
    if (m_writer.GetHeld() > 0) {
        WaitWritable();
    }
    return rc;
}

int CNetTransdClient::ProcessDownload()
{
    switch (m_iStep) {
    case STEP_REQUEST: {
        // Kind byte, 128 bytes of path, then block size and pause at 4 bytes each. Any other
        // packed length means the request would not match the protocol, and the transfer fails.
        uint8_t msg[1 + 136];
        int n =
            Pack(msg, sizeof(msg), "C128SLL", NET_TRANSFER_DOWNLOAD, m_path, int32_t(m_iBlockSize), int32_t(m_iPause));
        if (n != int(sizeof(msg)) || !m_writer.Write(msg, n)) {
            return FailLocal();
        }
        m_iStep = STEP_SIZE;
        break;
    }
    case STEP_SIZE: {
        uint8_t size[4];
        // Without the size the step stays as it is, and a later pass asks again.
        if (!m_reader.Read(size, 4)) {
            break;
        }
        m_uTotal = NetGetBe32(size);
        NetLogDebug("REMOTE FILESIZE = %u", m_uTotal);
        // StartTransfer made sure the name fits whole.
        char tmp[2 * (NET_TRANSD_TEXT_MAX + 1) + 8];
        snprintf(tmp, sizeof(tmp), "%s/%s.tmp", m_directory, m_name);
        if (strlen(tmp) > size_t(NET_TRANSD_TEXT_MAX)) {
            return FailLocal();
        }
        m_pFile = fopen(SysRoot_Path(tmp).c_str(), "wb");
        if (m_pFile == nullptr) {
            NET_SYSERR(kSrc, errno);
            return FailLocal();
        }
        // Set only after the file was opened, so FinishDownload does not remove or install a file
        // this transfer did not create.
        memcpy(m_tmpPath, tmp, strlen(tmp) + 1);
        m_iStep = STEP_DATA;
        // An empty file is complete as soon as its size is known.
        return m_uTotal == 0 ? ProcessDownload() : 1;
    }
    case STEP_DATA: {
        // Reads are capped at what is left, so m_uDone cannot pass m_uTotal and the subtraction
        // cannot wrap. A size of 40000 is taken in pieces of at most 16384, 16384 and 7232, and
        // bytes beyond the announced size stay unread.
        uint32_t want = m_uTotal - m_uDone < uint32_t(NET_TRANSD_CHUNK) ? m_uTotal - m_uDone : NET_TRANSD_CHUNK;
        int got = m_reader.ReadSome(m_pChunk, int(want));
        if (got > 0 && !NetTransdWriteChunk(m_pFile, m_pChunk, size_t(got))) {
            return FailLocal();
        }
        m_uDone += uint32_t(got);
        if (m_uDone >= m_uTotal) {
            // Flushed and synced before the acknowledgement is queued: the 255 tells the daemon
            // that the file arrived whole. The file is closed even when syncing failed.
            bool synced = fflush(m_pFile) == 0 && fsync(fileno(m_pFile)) == 0;
            int rc = fclose(m_pFile);
            m_pFile = nullptr;
            if (rc != 0 || !synced) {
                NET_SYSERR(kSrc, errno);
                return FailLocal();
            }
            m_iStep = STEP_SEND;
        }
        break;
    }
    case STEP_SEND: {
        uint8_t ack = kAckByte;
        if (!m_writer.Write(&ack, 1)) {
            return FailLocal();
        }
        // This step has no case of its own; passes return 1 until the daemon closes or the
        // time-out strikes.
        m_iStep = STEP_WAIT_CLOSE;
        break;
    }
    default: break;
    }
    return 1;
}

int CNetTransdClient::ProcessUpload()
{
    switch (m_iStep) {
    case STEP_REQUEST: {
        // Kind byte plus two 128-byte texts. Only the base name is sent, not the local path.
        uint8_t msg[1 + 256];
        int n = Pack(msg, sizeof(msg), "C128S128S", NET_TRANSFER_UPLOAD, m_name, m_directory);
        if (n != int(sizeof(msg)) || !m_writer.Write(msg, n)) {
            return FailLocal();
        }
        m_iStep = STEP_SIZE;
        break;
    }
    case STEP_SIZE: {
        m_pFile = fopen(SysRoot_Path(m_path).c_str(), "rb");
        if (m_pFile == nullptr) {
            NET_SYSERR(kSrc, errno);
            return FailLocal();
        }
        if (fseeko(m_pFile, 0, SEEK_END) != 0) {
            NET_SYSERR(kSrc, errno);
            return FailLocal();
        }
        off_t size = ftello(m_pFile);
        if (size < 0) {
            NET_SYSERR(kSrc, errno);
            return FailLocal();
        }
        // The size field has 4 bytes, so 4294967295 is the largest size that can be announced; a
        // larger one would be cut to a wrong number.
        if (size > off_t(UINT32_MAX)) {
            NetLogPrint("TRANSFER REFUSED: %s is larger than the protocol can announce", m_path);
            return FailLocal();
        }
        m_uTotal = uint32_t(size);
        uint8_t msg[4];
        NetPutBe32(msg, m_uTotal);
        // Finding the size left the position at the end, so it must go back before STEP_DATA
        // reads.
        if (!m_writer.Write(msg, 4) || fseeko(m_pFile, 0, SEEK_SET) != 0) {
            return FailLocal();
        }
        m_iStep = STEP_DATA;
        break;
    }
    case STEP_DATA: {
        if (m_iPause > 0) {
            // The pause is given in nanoseconds: 5000 becomes 5 microseconds, and anything under
            // 1000 becomes 0. It is taken once per chunk, on the connection thread.
            Clock_SleepMicro(m_iPause / 1000);
        }
        // A block size that is not positive, or is 16384 or more, becomes 16384, so the pool's
        // default of 65536 does too. An empty file passes through here once with a chunk of 0
        // bytes and then waits for the close.
        int block = m_iBlockSize > 0 && m_iBlockSize < NET_TRANSD_CHUNK ? m_iBlockSize : NET_TRANSD_CHUNK;
        uint32_t want = m_uTotal - m_uDone < uint32_t(block) ? m_uTotal - m_uDone : uint32_t(block);
        size_t got = fread(m_pChunk, 1, want, m_pFile);
        // Exactly the announced size goes out: a file that shrank meanwhile cannot be sent.
        if (got != want) {
            // Reaching the end of the file early sets no errno, so EIO stands in for it in the
            // log.
            NET_SYSERR(kSrc, ferror(m_pFile) ? errno : EIO);
            return FailLocal();
        }
        m_iChunkLength = int(got);
        m_iStep = STEP_SEND;
        break;
    }
    case STEP_SEND:
        // The chunk waits until the writer has room for all of it.
        if (m_iChunkLength > NET_TRANSD_CHUNK - m_writer.GetHeld()) {
            break;
        }
        m_writer.Write(m_pChunk, m_iChunkLength);
        m_uDone += uint32_t(m_iChunkLength);
        m_iStep = m_uDone >= m_uTotal ? STEP_WAIT_CLOSE : STEP_DATA;
        break;
    default: break;
    }
    return 1;
}

// --- CNetTransdClientPool -------------------------------------------------------------------

CNetTransdClientPool::CNetTransdClientPool(int port) : CNetPtrArray<CNetTransdClient>(SIZE)
{
    for (int i = 0; i < SIZE; ++i) {
        CNetTransdClient* client = new CNetTransdClient(port);
        Append(client);
        client->Start();
    }
}

CNetTransdClientPool::~CNetTransdClientPool()
{
    // All clients are stopped before the first one is deleted.
    for (int i = 0; i < GetCount(); ++i) {
        Get(i)->Stop();
    }
    while (CNetTransdClient* client = RemoveLast()) {
        delete client;
    }
}

int CNetTransdClientPool::Assign(int kind, const char* host, const char* path, const char* directory, int blockSize,
                                 int pause, int cancellable)
{
    // The search and the claim are separate, so StartTransfer checks again under its lock. If it
    // refuses, the other client is not tried and the caller gets -1.
    int index = FindIdle();
    if (index < 0) {
        return -1;
    }
    // Only 0 is replaced; any other value is passed on as given, and a download sends it to the
    // daemon.
    int block = blockSize == 0 ? DEFAULT_BLOCK : blockSize;
    return Get(index)->StartTransfer(kind, host, path, directory, block, pause, cancellable) ? index : -1;
}

int CNetTransdClientPool::Download(const char* host, const char* remotePath, const char* localDirectory, int blockSize,
                                   int pause, int cancellable)
{
    return Assign(NET_TRANSFER_DOWNLOAD, host, remotePath, localDirectory, blockSize, pause, cancellable);
}

int CNetTransdClientPool::Upload(const char* host, const char* localPath, const char* remoteDirectory, int blockSize,
                                 int pause, int cancellable)
{
    return Assign(NET_TRANSFER_UPLOAD, host, localPath, remoteDirectory, blockSize, pause, cancellable);
}

bool CNetTransdClientPool::IsBusy(int index)
{
    CNetTransdClient* client = Get(index);
    return client != nullptr && client->IsBusy();
}

bool CNetTransdClientPool::IsFailed(int index)
{
    CNetTransdClient* client = Get(index);
    return client != nullptr && client->IsFailed();
}

int CNetTransdClientPool::CountBusy()
{
    int n = 0;
    for (int i = 0; i < GetCount(); ++i) {
        // Each client is asked under its own lock, so the sum is not a snapshot of one moment.
        n += Get(i)->IsBusy() ? 1 : 0;
    }
    return n;
}

int CNetTransdClientPool::FindIdle()
{
    for (int i = 0; i < GetCount(); ++i) {
        // The lowest free index wins. Both conditions are needed, as a finished transfer may still
        // have its connection winding down.
        if (!Get(i)->IsBusy() && Get(i)->IsIdle()) {
            return i;
        }
    }
    return -1;
}

void CNetTransdClientPool::CancelKind(int kind)
{
    for (int i = 0; i < GetCount(); ++i) {
        if (Get(i)->GetBusyKind() == kind) {
            // A transfer started as not cancellable refuses this and goes on.
            Get(i)->Cancel();
        }
    }
}

void CNetTransdClientPool::CancelDownloads() { CancelKind(NET_TRANSFER_DOWNLOAD); }
void CNetTransdClientPool::CancelUploads() { CancelKind(NET_TRANSFER_UPLOAD); }

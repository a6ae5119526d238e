// net_transd_client.h -- the file-transfer protocol and its client: whole files to and from wztransd
//
// One transfer per TCP connection (port 32403 of the LIVE cabinet); no framing, fields packed
// with net_pack.h, numbers big-endian:
//   step  sender          layout       bytes  content
//   1     client          "C"          1      kind: 1 download (daemon to client), 2 upload
//   2/1   client          "128SLL"     136    remote path; block size; pause in nanoseconds
//   2/2   client          "128S128S"   256    file name; remote directory
//   3     file's sender   "L"          4      file size
//   4     file's sender   raw          size   the bytes, in chunks of at most 16384
//   5/1   client          "C"          1      255: the download arrived whole
//   6     daemon          -            0      closes: after the 255 (kind 1) or the last byte (kind 2)
// Texts hold at most 127 characters, zero padded to 128.
//
// The receiver writes "<dir>/<name>.tmp" and installs it as "<dir>/<name>" unless the lock file
// "/var/tmp/transd.lock" is younger than 60 seconds (a reader of delivered files holds it).
// Remote paths lie inside the transfer folders and file names are plain names: the client never
// asks for anything else, and the daemon refuses the same (NetTransdIsTransferPath,
// NetTransdIsFileName).
#pragma once

#include <cstdint>
#include <cstdio>

#include "network/client/net_connect_thread.h"
#include "network/system/net_array.h"
#include "network/system/net_lock.h"
#include "network/system/net_stream_io.h"
#include "network/system/net_time.h"

constexpr int NET_TRANSD_PORT = 32403;
constexpr int NET_TRANSD_CONNECT_TIMEOUT = 20;
constexpr int NET_TRANSD_CHUNK = 16384;
constexpr int NET_TRANSD_TEXT_MAX = 127;
constexpr int NET_TRANSD_TIMEOUT_SECONDS = 10;
constexpr int NET_TRANSD_LOCK_FRESH_SECONDS = 60;
constexpr char NET_TRANSD_LOCK_FILE[] = "/var/tmp/transd.lock";

enum NetTransferKind { NET_TRANSFER_NONE = 0, NET_TRANSFER_DOWNLOAD = 1, NET_TRANSFER_UPLOAD = 2 };

// 1 for an absolute path of at most 127 characters, without control characters and without "."
// or ".." parts, that names a transfer folder or lies inside one; else 0.
int NetTransdIsTransferPath(const char* path);
// 1 for a name that can only stand for a file inside its directory: not empty, no '/', not "."
// or "..", at most 127 characters, no control characters; else 0.
int NetTransdIsFileName(const char* name);
// The text after the last '/' (the whole text when there is none).
const char* NetTransdBaseName(const char* path);
// Writes n bytes: up to four attempts, 100 ms apart after a short write or EAGAIN; 1 when all
// were written.
int NetTransdWriteChunk(FILE* fp, const void* data, size_t n);
// Installs a received temporary file (system paths) under its final name, unless the lock file
// is younger than NET_TRANSD_LOCK_FRESH_SECONDS; a lock file that old or older is removed first.
// 1 installed; 0 dropped (the temporary file is removed).
int NetTransdInstall(const char* tmpPath, const char* finalPath);

class CNetTransdClient : public CNetConnectThread {
public:
    static constexpr int STREAM_BUFFER = 65536;

    // port: the daemon's port (the store's unless a test names one).
    explicit CNetTransdClient(int port = NET_TRANSD_PORT);
    ~CNetTransdClient() override;

    // Owner's thread. Assigns a transfer and asks for the connection; 1 when the connect request
    // was recorded. 0 when busy, when the connection is not idle, or when the transfer is refused:
    // a remote path outside the transfer folders, a name that is not a plain file name, or a
    // text longer than 127 characters (a cut path would name another file).
    //   download: path = remote file, directory = local directory
    //   upload:   path = local file,  directory = remote directory
    int StartTransfer(int kind, const char* host, const char* path, const char* directory, int blockSize, int pause,
                      int cancellable);
    bool IsBusy();
    bool IsFailed();
    // The kind of a busy transfer; 0 when not busy.
    int GetBusyKind();
    // For a busy, cancellable transfer: busy and failed cleared, the connection ended; 1.
    int Cancel();

    // Connection thread.
    void OnConnect(int socket) override;
    void OnDisconnect() override;
    int Process() override;
    void OnConnectFail() override;

private:
    enum Step { STEP_REQUEST = 0, STEP_SIZE = 1, STEP_DATA = 2, STEP_SEND = 3, STEP_WAIT_CLOSE = 4 };

    int ProcessDownload();
    int ProcessUpload();
    // Ends the connection after a local failure (file, disk); the transfer counts as failed.
    int FailLocal();
    void FinishDownload(bool* failed);
    void CloseFile();

    NetRwLock m_stateLock;
    uint8_t m_bBusy = 0;
    uint8_t m_bFailed = 0;
    uint8_t m_bCancelled = 0;
    int m_iKind = NET_TRANSFER_NONE;

    // Written by the owner before the connect request, read by the connection thread after it.
    int m_iPort;
    int m_iStep = STEP_REQUEST;
    char m_path[NET_TRANSD_TEXT_MAX + 1] = {};
    char m_directory[NET_TRANSD_TEXT_MAX + 1] = {};
    char m_name[NET_TRANSD_TEXT_MAX + 1] = {};
    int m_iBlockSize = 0;
    int m_iPause = 0;
    uint8_t m_bCancellable = 0;

    // Connection thread only.
    char m_tmpPath[NET_TRANSD_TEXT_MAX + 1] = {};
    FILE* m_pFile = nullptr;
    uint32_t m_uTotal = 0;
    uint32_t m_uDone = 0; // received (kind 1) or handed to the writer (kind 2)
    uint8_t m_bLocalFailed = 0;
    uint8_t m_bPeerClosed = 0;
    uint8_t* m_pChunk;
    int m_iChunkLength = 0;
    CNetStreamReader m_reader;
    CNetStreamWriter m_writer;
    CNetTimeValue m_lastRecv;
    CNetTimeValue m_lastSend;
};

// The transfer task's two connections: up to two transfers at once, named by index 0 and 1.
class CNetTransdClientPool : public CNetPtrArray<CNetTransdClient> {
public:
    static constexpr int SIZE = 2;
    static constexpr int DEFAULT_BLOCK = 65536;

    explicit CNetTransdClientPool(int port = NET_TRANSD_PORT);
    ~CNetTransdClientPool() override;

    // The index of the connection that took the transfer, or -1 (none idle, or refused). A block
    // size of 0 means DEFAULT_BLOCK.
    int Download(const char* host, const char* remotePath, const char* localDirectory, int blockSize, int pause,
                 int cancellable);
    int Upload(const char* host, const char* localPath, const char* remoteDirectory, int blockSize, int pause,
               int cancellable);
    bool IsBusy(int index);
    bool IsFailed(int index);
    int CountBusy();
    // The first connection that is neither busy nor connected, or -1.
    int FindIdle();
    void CancelDownloads();
    void CancelUploads();

private:
    int Assign(int kind, const char* host, const char* path, const char* directory, int blockSize, int pause,
               int cancellable);
    void CancelKind(int kind);
};

// vqfile.h -- file objects on device-letter paths: requests, the per-frame service pass, handles, the FIFO ring
//
// Game code reads data files through a VqFileHandle:
//
//   VqFileHandle h("data+", "bininfo.bin");
//   h.ReadAll(nullptr, 0, 0);                     // whole file, now; or ReadAllAsync and poll
//   if (!h.IsError()) use(h.GetBuffer(), h.GetSize());
//
// A read is a request queued on the file and run as a resumable state machine: each step routine
// keeps its progress in the current frame's state word and returns nonzero when finished, 0 when
// it must run again (waiting for its device, or having just started a sub-request). Synchronous
// requests are driven to the end inside the call; asynchronous ones advance once per frame in
// VqFileServerUpdate. A failure sets the error bit and code and drops every queued request.
#pragma once

#include <cstdint>
#include <string>

#include "host/vqobject.h"

class VqHeap;
class VqFileServer;
class VqFifoBuffer;
class VqFile;

constexpr uint32_t VQ_TAG_FILE = VqTag("FILE");

// Status flags.
constexpr uint32_t VQFILE_BUSY = 0x80000000u;
constexpr uint32_t VQFILE_ERROR = VQ_OBJ_UNUSABLE;

// Error codes. The file kinds add their own: 10 open, 11 size, 12 read.
enum {
    VQFILE_ERR_STATE = 1,      // a step routine met a state it does not know
    VQFILE_ERR_NOT_SERVED = 2, // the file has no path or no server, so no request can run
    VQFILE_ERR_NESTED = 3,     // a step tried to start a second nested sub-request
    VQFILE_ERR_ALLOC = 4,      // the data buffer could not be allocated
    VQFILE_ERR_OPEN = 10,
    VQFILE_ERR_SIZE = 11,
    VQFILE_ERR_READ = 12,
    VQFILE_ERR_SEEK = 13, // the offset lies at or beyond the end of the file; or a failed seek
};

// Run states.
enum { VQFILE_RUN_NONE = 0, VQFILE_RUN_READY = 1, VQFILE_RUN_CURRENT = 2 };

using VqFileStep = int (VqFile::*)();

// A request's four argument words: (heap or 0, destination or data or 0, offset, size).
struct VqFileArgs {
    VqHeap* heap;
    void* data;
    uint32_t offset;
    uint32_t size;
};

struct VqFileRequest {
    VqFileStep step;
    VqFileArgs args;
    VqFileRequest* next;
};

struct VqFileFrame {
    int32_t state;
    VqFileStep step;
    VqFileArgs args;
};

// Size of the FIFO read's staging record beyond the chunk: file size, spare, chunk size, FIFO.
constexpr uint32_t VQFILE_FIFO_STAGING_EXTRA = 68;

class VqFile : public VqObject {
public:
    // Asks the file server for the host path; without a server or a path the file gets the
    // error bit and no request will ever be served.
    VqFile(const char* deviceText, const char* fileName);
    ~VqFile() override;

    // Closes the file and clears the open flag; nonzero on success. Called directly, not as a step.
    virtual int Close() = 0;
    // Step operations of the file kind.
    virtual int _execReadOpenLow() = 0;
    virtual int _execWriteOpenLow() = 0;
    virtual int _execGetSizeLow() = 0;
    virtual int _execReadLow() = 0;
    virtual int _execWriteLow() = 0;
    virtual int _execFIFOReadLow() = 0;
    virtual int _execSeekLow() = 0;
    virtual int _execReadOpenSyncLow() = 0;
    virtual int _execWriteOpenSyncLow() = 0;
    virtual int _execGetSizeSyncLow() = 0;
    virtual int _execReadSyncLow() = 0;
    virtual int _execWriteSyncLow() = 0;
    virtual int _execSeekSyncLow() = 0;

    // Sets the error bit and code, drops every queued request; 1 (a step ends with its result).
    int SetError(int32_t code);
    // One service pass; 0 when the file is not served at all.
    int Service();

    int RequestGetSizeAsync();
    int RequestReadAsync(void* dst, uint32_t offset, uint32_t size);
    int RequestReadAllAsync(VqHeap* heap, uint32_t offset, uint32_t size);
    int RequestFifoReadAsync(VqFifoBuffer* fifo, uint32_t chunkSize);
    int RequestWriteAsync(const void* data, uint32_t offset, uint32_t size);
    int RequestGetSize();
    int RequestRead(void* dst, uint32_t offset, uint32_t size);
    int RequestReadAll(VqHeap* heap, uint32_t offset, uint32_t size);
    int RequestWrite(const void* data, uint32_t offset, uint32_t size);

    // Starts a sub-request from inside a step; 0 (without an error) when one is already nested.
    int CallStep(VqFileStep step, const VqFileArgs& args);
    int TakeNextRequest();
    int HasPendingRequests() const { return m_pQueue != nullptr; }
    void ClearRequests();

    bool IsBusy() const { return (m_uFlags & VQFILE_BUSY) != 0; }
    bool IsError() const { return (m_uFlags & VQFILE_ERROR) != 0; }
    int32_t GetErrorCode() const { return m_iErrorCode; }
    int32_t GetFileSize() const { return m_iFileSize; }
    void* GetBuffer() const { return m_pBuffer; }
    const char* GetHostPath() const { return m_pHostPath; }
    int32_t GetDeviceKind() const { return m_iDeviceKind; }
    int GetRunState() const { return m_uRunState; }
    bool IsOpen() const { return m_uOpen != 0; }

protected:
    // What the step operations of a file kind work with.
    int32_t& StepState() { return m_cur.state; }
    const VqFileArgs& StepArgs() const { return m_cur.args; }
    void SetOpen(bool open) { m_uOpen = open ? 1 : 0; }
    void SetFileSize(int32_t size) { m_iFileSize = size; }

private:
    friend class VqFileServer;

    int Queue(VqFileStep step, const VqFileArgs& args);
    int RunSync(VqFileStep step, const VqFileArgs& args);
    // Starts a sub-request and leaves the step to resume in resumeState; the step's result.
    int Sub(int32_t resumeState, VqFileStep step, const VqFileArgs& args);
    // The server is going away: the file leaves its list and is no longer served.
    void LoseServer();

    // Request step routines.
    int SizeSteps(bool sync);
    int ReadSteps(bool sync, bool whole);
    int WriteSteps(bool sync);
    int StepGetSizeAsync() { return SizeSteps(false); }
    int StepGetSizeSync() { return SizeSteps(true); }
    int StepReadAsync() { return ReadSteps(false, false); }
    int StepReadSync() { return ReadSteps(true, false); }
    int StepReadAllAsync() { return ReadSteps(false, true); }
    int StepReadAllSync() { return ReadSteps(true, true); }
    int StepWriteAsync() { return WriteSteps(false); }
    int StepWriteSync() { return WriteSteps(true); }
    int StepFifoRead();

    int32_t m_iErrorCode = 0;
    uint16_t m_uRunState = VQFILE_RUN_NONE;
    uint16_t m_uOpen = 0;
    VqFile* m_pNextFile = nullptr;
    VqFile* m_pPrevFile = nullptr;
    char* m_pHostPath = nullptr;
    void* m_pBuffer = nullptr;
    int32_t m_iFileSize = -1;
    int32_t m_iDeviceKind = -1;
    VqFileServer* m_pServer = nullptr;
    VqFileRequest* m_pQueue = nullptr;
    VqFileFrame m_cur = {};
    int32_t m_iDepth = 0;
    VqFileFrame m_saved = {};
};

// The game's handle: creates the file object of the kind its letter's assignment names.
// Every handle made reports its device text and file name to this hook, before the file is
// created: the shared test kit's file recorder listens there (testing/screenkit.h), the game sets
// none. Installs the hook (null: none); returns the previous one.
struct VqFileOpenCall {
    std::string device;
    std::string name;
};
using VqFileOpenHook = void (*)(const VqFileOpenCall& call);
VqFileOpenHook VqFileHandle_SetOpenHook(VqFileOpenHook hook);

class VqFileHandle {
public:
    // extra goes to the read-only file system's file kind.
    VqFileHandle(const char* deviceText, const char* fileName, int32_t extra = 0);
    virtual ~VqFileHandle();
    VqFileHandle(const VqFileHandle&) = delete;
    VqFileHandle& operator=(const VqFileHandle&) = delete;

    // Whole-file reads: heap null (the current heap), offset 0 and size 0 read the whole file.
    int ReadAll(VqHeap* heap, uint32_t offset, uint32_t size);
    int ReadAllAsync(VqHeap* heap, uint32_t offset, uint32_t size);
    int ReadSync(void* dst, uint32_t offset, uint32_t size);
    int ReadAsync(void* dst, uint32_t offset, uint32_t size);
    int GetSizeSync();
    int GetSizeAsync();
    int FifoReadAsync(VqFifoBuffer* fifo, uint32_t chunkSize);
    int WriteAsync(const void* data, uint32_t offset, uint32_t size);
    int WriteSync(const void* data, uint32_t offset, uint32_t size);

    int IsBusy() const;
    // Latches: once an error was reported it stays until the next request through the handle.
    int IsError();
    void* GetBuffer() const;
    // 0 while not yet known.
    int32_t GetSize() const;
    VqFile* GetFile() const { return m_pFile; }
    int32_t GetMode() const { return m_iMode; }

private:
    // Every request through the handle clears the latch first.
    template <typename... P, typename... A>
    int Forward(int (VqFile::*request)(P...), A... args)
    {
        if (!m_pFile) {
            return 0;
        }
        m_iErrorLatch = 0;
        return (m_pFile->*request)(args...);
    }

    VqFile* m_pFile = nullptr;
    int32_t m_iMode = 0;
    int32_t m_iErrorLatch = 0;
};

// Creates the file object for an assignment mode (the one place that knows the file kinds).
VqFile* VqFileCreateForMode(int32_t mode, const char* deviceText, const char* fileName, int32_t extra);

// A ring buffer in caller memory; the FIFO read streams a file into it.
class VqFifoBuffer : public VqObject {
public:
    VqFifoBuffer(void* buffer, uint32_t size);
    uint32_t GetFreeSize() const;
    uint32_t GetDataSize() const;
    uint32_t Write(const void* data, uint32_t count);
    uint32_t Read(void* dst, uint32_t count);
    uint32_t GetReadTotal() const { return m_uReadTotal; }
    bool IsEmpty() const { return m_bEmpty; }

private:
    uint8_t* m_pBuffer;
    uint32_t m_uSize;
    uint32_t m_uWrite = 0;
    uint32_t m_uRead = 0;
    bool m_bEmpty = true;
    uint32_t m_uReadTotal = 0;
};

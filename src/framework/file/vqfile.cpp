// vqfile.cpp -- file objects: request queue, service pass, request step routines, handles, FIFO ring
//
// Request steps (sub-requests are the file kind's step operations; sync requests use the *Sync*
// operations and leave the file open):
//   get size   [open] size                                    (finished at once when known)
//   read       [open] [size] range check, seek, read
//   read all   [open] [size] range check, new buffer, seek, read, close (async only)
//   FIFO read  [open] [size] staging record, seek, FIFO read
//   write      write-open, write
#include "framework/file/vqfile.h"

#include <utility>

#include "framework/file/vqfileserver.h"
#include "framework/heap/vqheap.h"
#include "framework/mem/vqmem.h"
#include "host/log/vqlog.h"

namespace {

// Frees a heap block the file owns, if it has one, and forgets it.
template <typename T>
void FreeBlock(T*& p)
{
    if (p) {
        VqHeapFree(p, 0);
        p = nullptr;
    }
}

} // namespace

// ---- construction ----

VqFile::VqFile(const char* deviceText, const char* fileName) : VqObject(VQ_TAG_FILE)
{
    VqFileServer* server = VqFileServerGet();
    if (!server) {
        VqLogWarning("File server does not exist.");
        m_uFlags |= VQFILE_ERROR;
        return;
    }
    char* path = nullptr;
    // A file that returns early here or above keeps run state VQFILE_RUN_NONE and no server, so
    // Queue later refuses its requests and the destructor skips RemoveFile.
    m_iDeviceKind = server->MakePath(&path, deviceText, fileName);
    if (m_iDeviceKind < 0) {
        m_uFlags |= VQFILE_ERROR;
        return;
    }
    m_pHostPath = path;
    server->AddFile(this);
    m_uRunState = VQFILE_RUN_READY;
    m_pServer = server;
}

VqFile::~VqFile()
{
    // The file leaves the server's list before its queue and blocks are freed. The derived part is
    // already destroyed at this point, so Close of the file kind can't be called from here.
    if (m_pServer) {
        m_pServer->RemoveFile(this);
    }
    ClearRequests();
    FreeBlock(m_pHostPath);
    FreeBlock(m_pBuffer);
}

void VqFile::LoseServer()
{
    // Needs a file that still has its server, as m_pServer is used without a check.
    m_pServer->RemoveFile(this);
    m_pServer = nullptr;
    m_uRunState = VQFILE_RUN_NONE;
    if (m_uFlags & VQFILE_BUSY) {
        // Nothing will serve what is queued or running: it ends as failed instead of staying busy.
        SetError(VQFILE_ERR_NOT_SERVED);
        m_uFlags &= ~VQFILE_BUSY;
    }
}

// ---- queue and service ----

void VqFile::ClearRequests()
{
    while (m_pQueue) {
        VqFileRequest* r = m_pQueue;
        m_pQueue = r->next;
        VqHeapFree(r, 0);
    }
}

int VqFile::SetError(int32_t code)
{
    m_uFlags |= VQFILE_ERROR;
    // Queue clears the error bit but not this code, so the code only means something while the bit
    // is set.
    m_iErrorCode = code;
    ClearRequests();
    // With depth 0 and an empty queue, Service takes the 1 returned here as the end of the whole
    // request, even from inside a sub-request. It then clears the busy bit and does not resume the
    // saved caller.
    m_iDepth = 0;
    return 1;
}

int VqFile::TakeNextRequest()
{
    VqFileRequest* r = m_pQueue;
    if (!r) {
        return 0;
    }
    m_pQueue = r->next;
    // The request is copied into the current frame and its node freed before the step runs, so a
    // ClearRequests during the step can't touch the running request.
    m_cur.state = 0;
    m_cur.step = r->step;
    m_cur.args = r->args;
    VqHeapFree(r, 0);
    m_uFlags |= VQFILE_BUSY;
    m_iDepth = 0;
    m_uRunState = VQFILE_RUN_CURRENT;
    return 1;
}

int VqFile::Service()
{
    if (m_uRunState == VQFILE_RUN_NONE) {
        return 0;
    }
    // One pass runs as many steps as it can, going on to further queued requests, and stops only
    // when the queue is empty or a step waits. A read on a closed file of unknown size runs open,
    // size, seek and read in a single pass if none of them has to wait.
    for (;;) {
        if (m_uRunState == VQFILE_RUN_READY && !TakeNextRequest()) {
            return 1;
        }
        // Kept to tell the two meanings of a 0 result apart: if the depth went from 0 to 1, the
        // step has just started a sub-request, which runs at once; if it is unchanged, the step is
        // waiting.
        int32_t depth = m_iDepth;
        if ((this->*m_cur.step)()) {
            if (m_iDepth == 0) {
                // The busy bit stays set while more requests are queued, so a caller that polls it
                // sees the whole queue as one busy period.
                if (!m_pQueue) {
                    m_uFlags &= ~VQFILE_BUSY;
                }
                m_uRunState = VQFILE_RUN_READY;
            } else {
                m_iDepth = 0;
                m_cur = m_saved; // the caller resumes in the state it saved
            }
            continue;
        }
        if (m_iDepth == depth) {
            return 1; // waiting: the same step runs again in the next pass
        }
    }
}

int VqFile::Queue(VqFileStep step, const VqFileArgs& args)
{
    // Clearing the error bit lets a file take requests again after a failure. A file that is not
    // served gets the bit back just below.
    m_uFlags &= ~(VQFILE_BUSY | VQFILE_ERROR);
    if (m_uRunState == VQFILE_RUN_NONE) {
        // No service pass would ever run it: fail now rather than stay busy for ever.
        VqLogWarning("request on a file that is not served.");
        SetError(VQFILE_ERR_NOT_SERVED);
        return 0;
    }
    auto* r = static_cast<VqFileRequest*>(VqHeapAlloc(sizeof(VqFileRequest), 0));
    if (!r) {
        VqLogWarning("alloc fail.");
        return 0;
    }
    r->step = step;
    r->args = args;
    r->next = nullptr;
    // Appending at the tail makes requests run in the order they were queued.
    VqFileRequest** link = &m_pQueue;
    while (*link) {
        link = &(*link)->next;
    }
    *link = r;
    m_uFlags |= VQFILE_BUSY;
    return 1;
}

int VqFile::RunSync(VqFileStep step, const VqFileArgs& args)
{
    if (!Queue(step, args)) {
        return 0;
    }
    // The busy bit covers the whole queue, so asynchronous requests queued earlier are finished
    // first. If one of them fails, SetError drops this request too and the result is 0.
    while (m_uFlags & VQFILE_BUSY) {
        if (!Service()) {
            // The server went away under the request.
            SetError(VQFILE_ERR_NOT_SERVED);
            m_uFlags &= ~VQFILE_BUSY;
        }
    }
    return !(m_uFlags & VQFILE_ERROR);
}

int VqFile::CallStep(VqFileStep step, const VqFileArgs& args)
{
    // There is only one saved frame, so a sub-request can't start another one; a second save would
    // overwrite the caller's state.
    if (m_iDepth >= 1) {
        return 0;
    }
    m_saved = m_cur;
    m_cur.state = 0;
    m_cur.step = step;
    // args may refer to m_cur.args itself, as it does in ReadSteps. The frame is therefore changed
    // field by field; clearing it as a whole first would wipe the arguments.
    m_cur.args = args;
    m_iDepth = 1;
    return 1;
}

int VqFile::Sub(int32_t resumeState, VqFileStep step, const VqFileArgs& args)
{
    // Must be set before CallStep, which copies the current frame into m_saved. Otherwise the
    // caller would resume in its old state and start the same sub-request again.
    m_cur.state = resumeState;
    if (!CallStep(step, args)) {
        return SetError(VQFILE_ERR_NESTED);
    }
    return 0;
}

// ---- request step routines ----

int VqFile::SizeSteps(bool sync)
{
    const VqFileArgs none = {};
    // The state is the point to resume at after a sub-request: 1 after opening, 2 after the size
    // query. A file that is already open falls through to the query.
    switch (m_cur.state) {
    case 0:
        if (m_iFileSize >= 0) {
            return 1;
        }
        if (!m_uOpen) {
            return Sub(1, sync ? &VqFile::_execReadOpenSyncLow : &VqFile::_execReadOpenLow, none);
        }
        [[fallthrough]];
    case 1: return Sub(2, sync ? &VqFile::_execGetSizeSyncLow : &VqFile::_execGetSizeLow, none);
    case 2: return 1;
    default: return SetError(VQFILE_ERR_STATE);
    }
}

int VqFile::ReadSteps(bool sync, bool whole)
{
    // A reference, so that the trimmed size and the new buffer chosen in state 2 are stored in the
    // frame. CallStep saves them with it, and they are still there for the read in state 3.
    VqFileArgs& a = m_cur.args;
    switch (m_cur.state) {
    case 0:
        if (!m_uOpen) {
            return Sub(1, sync ? &VqFile::_execReadOpenSyncLow : &VqFile::_execReadOpenLow, a);
        }
        [[fallthrough]];
    case 1:
        if (m_iFileSize < 0) {
            return Sub(2, sync ? &VqFile::_execGetSizeSyncLow : &VqFile::_execGetSizeLow, a);
        }
        [[fallthrough]];
    case 2: {
        if (m_iFileSize < 0) {
            return SetError(VQFILE_ERR_SIZE);
        }
        uint32_t fileSize = uint32_t(m_iFileSize);
        // An offset equal to the file size is refused as well, so any read of an empty file ends
        // with this error.
        if (a.offset >= fileSize) {
            VqLogWarning("bad seek point.");
            return SetError(VQFILE_ERR_SEEK);
        }
        if (a.size == 0) {
            a.size = fileSize - a.offset;
        }
        // The sum is made in 64 bits because offset 16 with size 0xFFFFFFFF would wrap to 15 and
        // pass the check. For a file of 100 bytes, offset 90 with size 20 is cut to 10.
        if (uint64_t(a.offset) + a.size > fileSize) {
            VqLogWarning("read request size is too large. limited to file-end.");
            a.size = fileSize - a.offset;
        }
        if (whole) {
            // Pointers obtained earlier from GetBuffer end here. The new buffer has room for the
            // whole file even if the request covers a part of it, and the read is given the
            // buffer's start whatever the offset is.
            FreeBlock(m_pBuffer);
            m_pBuffer = a.heap ? a.heap->Alloc(fileSize, 0) : VqHeapAlloc(fileSize, 0);
            if (!m_pBuffer) {
                VqLogWarning("File buffer alloc fail.");
                return SetError(VQFILE_ERR_ALLOC);
            }
            a.data = m_pBuffer;
        }
        return Sub(3, sync ? &VqFile::_execSeekSyncLow : &VqFile::_execSeekLow, a);
    }
    case 3: return Sub(4, sync ? &VqFile::_execReadSyncLow : &VqFile::_execReadLow, a);
    case 4:
        if (whole && !sync) {
            Close();
        }
        return 1;
    default: return SetError(VQFILE_ERR_STATE);
    }
}

int VqFile::WriteSteps(bool sync)
{
    switch (m_cur.state) {
    // Unlike a read, a write starts its open step without looking at the open flag, and it has no
    // range check or seek step; the offset goes to the step operations in the arguments.
    case 0: return Sub(1, sync ? &VqFile::_execWriteOpenSyncLow : &VqFile::_execWriteOpenLow, m_cur.args);
    case 1: return Sub(2, sync ? &VqFile::_execWriteSyncLow : &VqFile::_execWriteLow, m_cur.args);
    case 2: return 1;
    default: return SetError(VQFILE_ERR_STATE);
    }
}

// The staging record the audio kit's FIFO read works from: file size, spare, chunk size, FIFO.
int VqFile::StepFifoRead()
{
    const VqFileArgs none = {};
    switch (m_cur.state) {
    case 0:
        if (!m_uOpen) {
            return Sub(1, &VqFile::_execReadOpenLow, none);
        }
        [[fallthrough]];
    case 1:
        if (m_iFileSize < 0) {
            return Sub(2, &VqFile::_execGetSizeLow, none);
        }
        [[fallthrough]];
    case 2: {
        uint32_t chunk = m_cur.args.size;
        // The staging block takes the place of any whole-file buffer, so GetBuffer now returns
        // this record and not file contents.
        FreeBlock(m_pBuffer);
        // The check keeps the sum from wrapping: a chunk size of UINT32_MAX - 67 plus 68 would
        // give 0. Such a size takes the same error path as a failed allocation.
        m_pBuffer = chunk <= UINT32_MAX - VQFILE_FIFO_STAGING_EXTRA ? VqHeapAlloc(chunk + VQFILE_FIFO_STAGING_EXTRA, 0)
                                                                    : nullptr;
        if (!m_pBuffer) {
            VqLogWarning("File buffer alloc fail.");
            return SetError(VQFILE_ERR_ALLOC);
        }
        auto* words = static_cast<uint32_t*>(m_pBuffer);
        // Only the record in front is cleared; the chunk space behind it is left as allocated.
        VqMemSet(words, 0, VQFILE_FIFO_STAGING_EXTRA);
        words[0] = uint32_t(m_iFileSize);
        words[2] = chunk;
        words[3] = uint32_t(reinterpret_cast<uintptr_t>(m_cur.args.data));
        // The sub-requests get empty arguments, so the seek is given offset 0. The chunk size and
        // the FIFO are passed on only in the record, which must be filled by now.
        return Sub(3, &VqFile::_execSeekLow, none);
    }
    case 3: return Sub(4, &VqFile::_execFIFOReadLow, none);
    case 4: return 1;
    default: return SetError(VQFILE_ERR_STATE);
    }
}

// ---- queuing functions ----

int VqFile::RequestGetSizeAsync() { return Queue(&VqFile::StepGetSizeAsync, {}); }

int VqFile::RequestReadAsync(void* dst, uint32_t offset, uint32_t size)
{
    // Only the pointer is queued, so dst must stay valid until the request has ended.
    return Queue(&VqFile::StepReadAsync, {nullptr, dst, offset, size});
}

int VqFile::RequestReadAllAsync(VqHeap* heap, uint32_t offset, uint32_t size)
{
    // The data word is null because ReadSteps puts its own buffer there once the file size is
    // known.
    return Queue(&VqFile::StepReadAllAsync, {heap, nullptr, offset, size});
}

int VqFile::RequestFifoReadAsync(VqFifoBuffer* fifo, uint32_t chunkSize)
{
    // The FIFO travels in the data word and the chunk size in the size word, where StepFifoRead
    // picks them up.
    return Queue(&VqFile::StepFifoRead, {nullptr, fifo, 0, chunkSize});
}

int VqFile::RequestWriteAsync(const void* data, uint32_t offset, uint32_t size)
{
    // The argument record is shared with reads, hence the cast. The data is not copied here, so
    // the caller must keep it unchanged until the write has ended.
    return Queue(&VqFile::StepWriteAsync, {nullptr, const_cast<void*>(data), offset, size});
}

int VqFile::RequestGetSize() { return RunSync(&VqFile::StepGetSizeSync, {}); }

int VqFile::RequestRead(void* dst, uint32_t offset, uint32_t size)
{
    return RunSync(&VqFile::StepReadSync, {nullptr, dst, offset, size});
}

int VqFile::RequestReadAll(VqHeap* heap, uint32_t offset, uint32_t size)
{
    return RunSync(&VqFile::StepReadAllSync, {heap, nullptr, offset, size});
}

int VqFile::RequestWrite(const void* data, uint32_t offset, uint32_t size)
{
    return RunSync(&VqFile::StepWriteSync, {nullptr, const_cast<void*>(data), offset, size});
}

// ---- handle ----

namespace {
VqFileOpenHook g_openHook = nullptr;
} // namespace

VqFileOpenHook VqFileHandle_SetOpenHook(VqFileOpenHook hook) { return std::exchange(g_openHook, hook); }

VqFileHandle::VqFileHandle(const char* deviceText, const char* fileName, int32_t extra)
{
    // Runs before the server check, so handles that fail below are reported too. Null texts become
    // empty ones because a std::string can't be built from a null pointer.
    if (g_openHook != nullptr) {
        g_openHook({deviceText != nullptr ? deviceText : "", fileName != nullptr ? fileName : ""});
    }
    VqFileServer* server = VqFileServerGet();
    if (!server) {
        VqLogWarning("File server does not exist.");
        m_iErrorLatch = 1;
        return;
    }
    const char* device = deviceText ? deviceText : "";
    char letter[VQFS_LETTER_MAX + 1];
    uint32_t n = 0;
    // Takes the text before '+': "data+" gives "data". Exactly VQFS_LETTER_MAX characters still
    // fit, as the array has one more place for the terminator.
    while (device[n] && device[n] != '+') {
        if (n == VQFS_LETTER_MAX) {
            VqLogWarning("Device letter is too long.");
            m_iErrorLatch = 1;
            return;
        }
        letter[n] = device[n];
        n++;
    }
    letter[n] = 0;
    // The loop stopped at the end of the text and not at a '+', so there is no letter to look up
    // and the standard mode is used.
    if (!device[n]) {
        VqLogWarning("caution: no device name.");
        m_iMode = VQFS_MODE_STD;
    } else {
        m_iMode = server->GetAssignMode(letter);
    }
    m_pFile = VqFileCreateForMode(m_iMode, device, fileName, extra);
    // A file object that reports an error is kept, not deleted here; the destructor frees it.
    if (!m_pFile || m_pFile->IsError()) {
        VqLogWarning("Creating VqFile was failed.");
        m_iErrorLatch = 1;
    }
}

// Deleting the file drops requests that are still queued without running them, so wait until
// IsBusy is false if their results matter.
VqFileHandle::~VqFileHandle() { delete m_pFile; }

int VqFileHandle::ReadAll(VqHeap* heap, uint32_t offset, uint32_t size)
{
    return Forward(&VqFile::RequestReadAll, heap, offset, size);
}

int VqFileHandle::ReadAllAsync(VqHeap* heap, uint32_t offset, uint32_t size)
{
    // A nonzero result only means the request was queued. Success is known from IsError once
    // IsBusy is false, whereas the synchronous calls return the outcome itself.
    return Forward(&VqFile::RequestReadAllAsync, heap, offset, size);
}

int VqFileHandle::ReadSync(void* dst, uint32_t offset, uint32_t size)
{
    return Forward(&VqFile::RequestRead, dst, offset, size);
}

int VqFileHandle::ReadAsync(void* dst, uint32_t offset, uint32_t size)
{
    return Forward(&VqFile::RequestReadAsync, dst, offset, size);
}

int VqFileHandle::GetSizeSync() { return Forward(&VqFile::RequestGetSize); }

int VqFileHandle::GetSizeAsync() { return Forward(&VqFile::RequestGetSizeAsync); }

int VqFileHandle::FifoReadAsync(VqFifoBuffer* fifo, uint32_t chunkSize)
{
    return Forward(&VqFile::RequestFifoReadAsync, fifo, chunkSize);
}

int VqFileHandle::WriteAsync(const void* data, uint32_t offset, uint32_t size)
{
    return Forward(&VqFile::RequestWriteAsync, data, offset, size);
}

int VqFileHandle::WriteSync(const void* data, uint32_t offset, uint32_t size)
{
    return Forward(&VqFile::RequestWrite, data, offset, size);
}

int VqFileHandle::IsBusy() const { return m_pFile && m_pFile->IsBusy(); }

int VqFileHandle::IsError()
{
    if (m_iErrorLatch || !m_pFile) {
        return 1;
    }
    // The error is copied into the latch because a request made directly on GetFile() clears the
    // file's own bit; the handle still reports the earlier failure.
    if (m_pFile->IsError()) {
        m_iErrorLatch = 1;
        return 1;
    }
    return 0;
}

void* VqFileHandle::GetBuffer() const { return m_pFile ? m_pFile->GetBuffer() : nullptr; }

// An unknown size is -1 in the file and becomes 0 here, so the result does not tell an unknown
// size from an empty file.
int32_t VqFileHandle::GetSize() const { return m_pFile && m_pFile->GetFileSize() > 0 ? m_pFile->GetFileSize() : 0; }

// ---- FIFO ring ----

VqFifoBuffer::VqFifoBuffer(void* buffer, uint32_t size)
    : VqObject(VQ_TAG_BASE), m_pBuffer(static_cast<uint8_t*>(buffer)), m_uSize(buffer ? size : 0)
{
}

uint32_t VqFifoBuffer::GetFreeSize() const { return m_uSize - GetDataSize(); }

uint32_t VqFifoBuffer::GetDataSize() const
{
    // Equal positions mean either empty or full, and only this flag tells which. With size 8,
    // write 2 and read 6 there are 8 - 4 = 4 bytes; with both at 6 and the flag false there are 8.
    if (m_bEmpty) {
        return 0;
    }
    if (m_uWrite > m_uRead) {
        return m_uWrite - m_uRead;
    }
    return m_uSize - (m_uRead - m_uWrite); // full when the positions meet
}

uint32_t VqFifoBuffer::Write(const void* data, uint32_t count)
{
    uint32_t n = GetFreeSize();
    n = count < n ? count : n;
    // Also covers a ring of size 0, made from a null buffer, which would otherwise reach the
    // modulo by zero below.
    if (n == 0) {
        return 0;
    }
    // Copies up to the end of the buffer, then the rest to its start: with size 8, write position
    // 6 and n = 5, 2 bytes go to 6 and 3 to 0, and the position becomes 3.
    uint32_t first = m_uSize - m_uWrite < n ? m_uSize - m_uWrite : n;
    VqMemMove(m_pBuffer + m_uWrite, data, first);
    VqMemMove(m_pBuffer, static_cast<const uint8_t*>(data) + first, n - first);
    m_uWrite = (m_uWrite + n) % m_uSize;
    m_bEmpty = false;
    return n;
}

uint32_t VqFifoBuffer::Read(void* dst, uint32_t count)
{
    uint32_t n = GetDataSize();
    n = count < n ? count : n;
    if (n == 0) {
        return 0;
    }
    uint32_t first = m_uSize - m_uRead < n ? m_uSize - m_uRead : n;
    VqMemMove(dst, m_pBuffer + m_uRead, first);
    VqMemMove(static_cast<uint8_t*>(dst) + first, m_pBuffer, n - first);
    m_uRead = (m_uRead + n) % m_uSize;
    // At least one byte was just taken out, so positions that meet here mean empty, not full.
    m_bEmpty = m_uRead == m_uWrite;
    m_uReadTotal += n;
    return n;
}

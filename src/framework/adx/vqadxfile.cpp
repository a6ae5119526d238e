// vqadxfile.cpp -- the audio-kit file object: counted and uncounted opens, sizes in whole
// sectors, exact reads through a scratch sector, FIFO reads
#include "framework/adx/vqadxfile.h"

#include <cstring>

#include "framework/adx/vqadx.h"
#include "framework/file/vqfileserver.h"
#include "host/log/vqlog.h"
#include "hostsim/kit/adxkit.h"

namespace {

// Turns open, size, seek and read requests into small steps over the kit's sector file layer. A
// step returns 0 to be called again and nonzero when it has ended, well or with an error, and
// StepState holds its place between calls. An open gives m_pHandle, a seek sets m_uPos, and a read
// is cut by StartPiece into pieces that PollRead finishes one by one, moving m_uPos on. The open
// must come first, because the other steps pass m_pHandle to the kit.
constexpr uint32_t kSector = ADXF_SECTOR;

// Offsets of the FIFO read's staging record (kept in the file's data buffer).
enum { FIFO_REMAINING = 0, FIFO_CHUNK = 1, FIFO_CHUNK_SIZE = 2, FIFO_BUFFER = 3 };
// Staged bytes start 64 bytes in, clear of the four 32-bit words (16 bytes) of the record, so a
// read does not overwrite them.
constexpr uint32_t kFifoData = 64;

} // namespace

VqAdxFile::VqAdxFile(const char* deviceText, const char* fileName, int32_t attribute) : VqFile(deviceText, fileName)
{
    m_iAttribute = GetDeviceKind() == 2 ? attribute : 0;
}

// A null partition leaves the partition id at -1 and the error flag set. Otherwise the pointer is
// kept and read again by later steps, so the partition must outlive the requests made on this
// file.
VqAdxFile::VqAdxFile(VqAfsPartition* partition, int32_t memberIndex)
    : VqFile(partition ? partition->GetDeviceText() : nullptr, partition ? partition->GetFileName() : nullptr)
{
    m_bMember = true;
    m_iMemberIndex = memberIndex;
    if (!partition) {
        m_uFlags |= VQFILE_ERROR;
        return;
    }
    m_pPartition = partition;
    m_iPartitionId = partition->GetPartitionId();
}

VqAdxFile::~VqAdxFile() { Close(); }

int VqAdxFile::Close()
{
    if (!m_pHandle) {
        return 0;
    }
    ADXF_Close(m_pHandle);
    m_pHandle = nullptr;
    m_iKitStatus = VQADXFILE_STOPPED;
    SetOpen(false);
    // Only an open that took a slot gives one back, so uncounted opens cannot wear the count down.
    if (m_bCounted) {
        VqAdxRemoveOpenFile();
        m_bCounted = false;
    }
    return 1;
}

void VqAdxFile::Serve()
{
    ADXKit_ExecServer();
    if (VqAdxIsThreaded()) {
        ADXKit_WaitFrame();
    }
}

// Asks only whether the load has ended; a load that ended in failure passes here. Files opened by
// path have no partition and pass too.
int VqAdxFile::PartitionCheck()
{
    if (m_pPartition && !m_pPartition->IsDone()) {
        return SetError(VQADXFILE_ERR_OPEN);
    }
    return 0;
}

AdxfFile* VqAdxFile::KitOpen(int32_t attribute)
{
    if (m_bMember) {
        return m_pPartition ? ADXF_OpenAfs(m_iPartitionId, m_iMemberIndex) : nullptr;
    }
    return GetHostPath() ? ADXF_Open(GetHostPath(), attribute) : nullptr;
}

int VqAdxFile::_execReadOpenLow()
{
    switch (StepState()) {
    case 0:
        if (PartitionCheck()) {
            return 1;
        }
        if (m_pHandle) {
            return 1;
        }
        StepState() = 1;
        [[fallthrough]];
    case 1: {
        uint32_t max = VqAdxGetMaxOpenFile(), reserved = VqAdxGetReservedFileCount();
        // With 2 slots and 2 reserved, closing files could not make room, so this fails instead of
        // waiting.
        if (max <= reserved) {
            return SetError(VQADXFILE_ERR_OPEN);
        }
        // With 15 slots, 2 of them reserved, the fourteenth counted open waits here: 15 <= 13 + 2.
        // The state stays 1, so the next pass comes straight back to this test.
        if (max <= VqAdxGetOpenFileCount() + reserved) {
            // Every slot is taken: ask for an idle file to be closed and try again next pass.
            if (VqFileServer* server = VqFileServerGet()) {
                server->CloseIdleFile();
            }
            return 0;
        }
        // The slot is taken before the kit open. m_bCounted is still false, so Close would not
        // return it, and both failures below must do so themselves.
        VqAdxAddOpenFile();
        StepState() = 2;
        [[fallthrough]];
    }
    case 2:
        if (m_bMember && m_iMemberIndex == -1) {
            VqAdxRemoveOpenFile();
            return SetError(VQADXFILE_ERR_OPEN);
        }
        m_pHandle = KitOpen(m_iAttribute);
        if (!m_pHandle) {
            VqAdxRemoveOpenFile();
            return SetError(VQADXFILE_ERR_OPEN);
        }
        m_bCounted = true;
        SetOpen(true);
        return 1;
    default: return SetError(VQFILE_ERR_STATE);
    }
}

// Opens without a slot: m_bCounted stays false, so this can succeed even when counted opens fill
// the limit, and Close leaves the count alone.
int VqAdxFile::_execReadOpenSyncLow()
{
    if (StepState() != 0) {
        return SetError(VQFILE_ERR_STATE);
    }
    if (PartitionCheck() || m_pHandle) {
        return 1;
    }
    if (m_bMember && m_iMemberIndex == -1) {
        return SetError(VQADXFILE_ERR_OPEN);
    }
    m_pHandle = KitOpen(0);
    if (!m_pHandle) {
        return SetError(VQADXFILE_ERR_OPEN);
    }
    SetOpen(true);
    Serve();
    return 1;
}

int VqAdxFile::_execGetSizeLow()
{
    if (StepState() != 0) {
        return SetError(VQFILE_ERR_STATE);
    }
    if (PartitionCheck() || GetFileSize() >= 0) {
        return 1;
    }
    // Sizes come in whole sectors, so a 10000-byte file has 5 and is reported as 10240 bytes. A
    // negative stored size means it is not known yet.
    int32_t sectors = ADXF_GetFsizeSct(m_pHandle);
    if (sectors < 0) {
        return SetError(VQADXFILE_ERR_SIZE);
    }
    SetFileSize(sectors * int32_t(kSector));
    return 1;
}

int VqAdxFile::_execSeekLow()
{
    if (StepState() == 1) {
        return 1;
    }
    if (StepState() != 0) {
        return SetError(VQFILE_ERR_STATE);
    }
    if (PartitionCheck()) {
        return 1;
    }
    uint32_t offset = StepArgs().offset;
    if (offset % kSector != 0) {
        VqLogWarning("VqAdxFile warning: seeking position is not on a sector boundary.");
    }
    // The kit moves in whole sectors; the bytes before the offset are skipped at the read.
    if (ADXF_Seek(m_pHandle, int32_t(offset / kSector), ADXF_SEEK_SET) < 0) {
        return SetError(VQFILE_ERR_SEEK);
    }
    m_uPos = offset;
    StepState() = 1;
    return 1;
}

// Each piece is either part of one sector, read through m_scratch, or a run of whole sectors read
// straight into the destination. For 6000 bytes at offset 3000, the first piece skips 952 bytes of
// sector 1 and takes 1096, the second takes 4096 directly from offset 4096, and the last takes 808
// through the scratch sector.
bool VqAdxFile::StartPiece()
{
    auto request = [this] {
        uint32_t sector = m_uPos / kSector;
        m_uSkip = m_uPos % kSector;
        if (ADXF_Seek(m_pHandle, int32_t(sector), ADXF_SEEK_SET) < 0) {
            return false;
        }
        if (m_uSkip != 0 || m_uLeft < kSector) {
            m_bScratch = true;
            m_uPiece = kSector - m_uSkip < m_uLeft ? kSector - m_uSkip : m_uLeft;
            return ADXF_ReadNw(m_pHandle, 1, m_scratch) >= 0;
        }
        m_bScratch = false;
        // Rounded down, so the kit, which writes whole sectors, does not pass the end of the
        // destination.
        m_uPiece = m_uLeft / kSector * kSector;
        return ADXF_ReadNw(m_pHandle, int32_t(m_uPiece / kSector), m_pDst) >= 0;
    };
    if (request()) {
        return true;
    }
    m_iKitStatus = VQADXFILE_OTHER;
    SetError(VQADXFILE_ERR_READ);
    return false;
}

bool VqAdxFile::StartRead(void* destination, uint32_t size)
{
    m_pDst = static_cast<uint8_t*>(destination);
    m_uLeft = size;
    if (!StartPiece()) {
        return false;
    }
    StepState() = 1;
    return true;
}

int VqAdxFile::PollRead(bool* stopped)
{
    *stopped = false;
    switch (ADXF_GetStat(m_pHandle)) {
    // No bytes are copied and m_uPos does not move; the flag tells the caller that this 1 is not a
    // completed read.
    case ADXF_STAT_STOP:
        m_iKitStatus = VQADXFILE_STOPPED;
        *stopped = true;
        return 1;
    case ADXF_STAT_READING: m_iKitStatus = VQADXFILE_READING; return 0;
    case ADXF_STAT_READEND:
        m_iKitStatus = VQADXFILE_READEND;
        if (m_bScratch) {
            memcpy(m_pDst, m_scratch + m_uSkip, m_uPiece);
        }
        m_uPos += m_uPiece;
        m_pDst += m_uPiece;
        m_uLeft -= m_uPiece;
        if (m_uLeft == 0) {
            return 1;
        }
        // More bytes remain: the next piece starts in this same poll, and 0 asks to be polled
        // again.
        return StartPiece() ? 0 : -1;
    case ADXF_STAT_ERROR: m_iKitStatus = VQADXFILE_KIT_ERROR; break;
    default: m_iKitStatus = VQADXFILE_OTHER; break;
    }
    SetError(VQADXFILE_ERR_READ);
    return -1;
}

int VqAdxFile::ReadSteps(bool sync)
{
    switch (StepState()) {
    case 0:
        m_iKitStatus = VQADXFILE_READING;
        if (PartitionCheck()) {
            return 1;
        }
        if (StepArgs().size % kSector != 0) {
            VqLogWarning("VqAdxFile warning: request read size is not sector aligned.");
        }
        if (StepArgs().size == 0) {
            m_iKitStatus = VQADXFILE_READEND;
            return 1;
        }
        if (!StartRead(StepArgs().data, StepArgs().size)) {
            return 1;
        }
        [[fallthrough]];
    case 1: {
        bool stopped;
        int r = PollRead(&stopped);
        if (r < 0) {
            return 1;
        }
        // A synchronous read serves the kit itself after a poll, so that the next poll can find
        // progress.
        if (sync) {
            Serve();
        }
        return r;
    }
    default: return SetError(VQFILE_ERR_STATE);
    }
}

int VqAdxFile::_execFIFOReadLow()
{
    auto* words = static_cast<uint32_t*>(GetBuffer());
    if (!words) {
        return SetError(VQFILE_ERR_STATE);
    }
    auto* fifo = reinterpret_cast<VqFifoBuffer*>(uintptr_t(words[FIFO_BUFFER]));
    uint8_t* data = reinterpret_cast<uint8_t*>(words) + kFifoData;
    switch (StepState()) {
    case 0: {
        if (PartitionCheck()) {
            return 1;
        }
        m_iKitStatus = VQADXFILE_READING;
        if (words[FIFO_REMAINING] == 0) {
            return 1;
        }
        uint32_t free = fifo->GetFreeSize();
        if (free == 0) {
            return 0;
        }
        uint32_t chunk = words[FIFO_CHUNK_SIZE];
        chunk = chunk < free ? chunk : free;
        // The smallest of chunk size, free space and remaining bytes: 4096 asked with 2500 free
        // and 10240 left gives 2500.
        chunk = chunk < words[FIFO_REMAINING] ? chunk : words[FIFO_REMAINING];
        // Free space and remaining bytes are both nonzero here, so this is a chunk size of 0,
        // which would make no progress.
        if (chunk == 0) {
            return 1;
        }
        words[FIFO_REMAINING] -= chunk;
        words[FIFO_CHUNK] = chunk;
        // Exactly the chunk's bytes land in the staging area, whatever its size.
        if (!StartRead(data, chunk)) {
            return 1;
        }
        [[fallthrough]];
    }
    case 1: {
        bool stopped;
        int r = PollRead(&stopped);
        if (r < 0 || stopped) {
            return 1;
        }
        if (r == 0) {
            return 0;
        }
        // Room for the whole chunk was measured before the read started, and draining the FIFO
        // only adds to it. PollRead has already moved m_uPos, so the next chunk follows on without
        // a seek request.
        fifo->Write(data, words[FIFO_CHUNK]);
        StepState() = 0;
        return 0;
    }
    default: return SetError(VQFILE_ERR_STATE);
    }
}

// vqadxfile.h -- VqAdxFile: the file kind that reads through the audio kit's sector file layer
//
// Created by the file handle for letters assigned in the audio kit's modes, and directly for a
// member of an AFS partition. The kit reads in whole 2048-byte sectors; this file kind reads the
// exact bytes asked for at the exact offset sought, going through a scratch sector for the parts
// of sectors at either end, so nothing lands past the caller's buffer. Its open takes one of the
// kit file slots counted by the ADX system.
#pragma once

#include <cstdint>

#include "framework/file/vqfile.h"

class VqAfsPartition;
struct AdxfFile;

// Error codes of this file kind (beside the base codes).
enum { VQADXFILE_ERR_OPEN = 10, VQADXFILE_ERR_SIZE = 11, VQADXFILE_ERR_READ = 12 };

// Kit status as the file last saw it.
enum {
    VQADXFILE_STOPPED = 1,
    VQADXFILE_READING = 2,
    VQADXFILE_READEND = 3,
    VQADXFILE_KIT_ERROR = 4,
    VQADXFILE_OTHER = -1
};

class VqAdxFile : public VqFile {
public:
    VqAdxFile(const char* deviceText, const char* fileName, int32_t attribute);
    VqAdxFile(VqAfsPartition* partition, int32_t memberIndex);
    ~VqAdxFile() override;

    int Close() override;
    int _execReadOpenLow() override;
    int _execWriteOpenLow() override { return 1; }
    int _execGetSizeLow() override;
    int _execReadLow() override { return ReadSteps(false); }
    int _execWriteLow() override { return 1; }
    int _execFIFOReadLow() override;
    int _execSeekLow() override;
    int _execReadOpenSyncLow() override;
    int _execWriteOpenSyncLow() override { return 1; }
    int _execGetSizeSyncLow() override { return _execGetSizeLow(); }
    int _execReadSyncLow() override { return ReadSteps(true); }
    int _execWriteSyncLow() override { return 1; }
    int _execSeekSyncLow() override { return _execSeekLow(); }

    int32_t GetKitStatus() const { return m_iKitStatus; }
    AdxfFile* GetKitHandle() const { return m_pHandle; }
    VqAfsPartition* GetPartition() const { return m_pPartition; }
    int32_t GetPartitionId() const { return m_iPartitionId; }
    int32_t GetMemberIndex() const { return m_iMemberIndex; }
    int32_t GetAttribute() const { return m_iAttribute; }

private:
    // The partition's load has not ended: code 10. 1 when the step must stop.
    int PartitionCheck();
    // Opens in the kit; null on failure.
    AdxfFile* KitOpen(int32_t attribute);
    int ReadSteps(bool sync);
    // Starts the next piece of the running read; false when the kit refused it (the error is set).
    bool StartPiece();
    // Starts a read of `size` bytes into `destination` and moves the step to polling; false when
    // the kit refused it (the error is set).
    bool StartRead(void* destination, uint32_t size);
    // Polls the kit: 1 the read is complete, 0 poll again, -1 failed (the error is set).
    int PollRead(bool* stopped);
    // The kit's server step and, in threaded mode, its wait (synchronous steps).
    static void Serve();

    int32_t m_iKitStatus = VQADXFILE_STOPPED;
    AdxfFile* m_pHandle = nullptr;
    VqAfsPartition* m_pPartition = nullptr;
    int32_t m_iPartitionId = -1;
    int32_t m_iMemberIndex = -1;
    int32_t m_iAttribute = 0;
    bool m_bMember = false;
    bool m_bCounted = false; // the open took a kit file slot

    // The running read: bytes from m_uPos into m_pDst.
    uint32_t m_uPos = 0;
    uint8_t* m_pDst = nullptr;
    uint32_t m_uLeft = 0;
    uint32_t m_uPiece = 0;   // bytes of the current piece
    bool m_bScratch = false; // the piece goes through the scratch sector
    uint32_t m_uSkip = 0;    // its offset in the scratch sector
    alignas(64) uint8_t m_scratch[2048];
};

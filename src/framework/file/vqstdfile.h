// vqstdfile.h -- VqStdFile: host files read through the system library's buffered streams
//
// The file kind of every device letter assigned in mode 0. Every step completes within one call,
// so a request on a standard file never waits for a later frame. Reading only: the write,
// write-open and FIFO-read steps report "not yet..." and finish without effect.
#pragma once

#include <cstdio>

#include "framework/file/vqfile.h"

class VqStdFile : public VqFile {
public:
    VqStdFile(const char* deviceText, const char* fileName);
    ~VqStdFile() override;

    int Close() override;
    int _execReadOpenLow() override;
    int _execWriteOpenLow() override;
    int _execGetSizeLow() override;
    int _execReadLow() override;
    int _execWriteLow() override;
    int _execFIFOReadLow() override;
    int _execSeekLow() override;
    int _execReadOpenSyncLow() override { return _execReadOpenLow(); }
    int _execWriteOpenSyncLow() override { return _execWriteOpenLow(); }
    int _execGetSizeSyncLow() override { return _execGetSizeLow(); }
    int _execReadSyncLow() override { return _execReadLow(); }
    int _execWriteSyncLow() override { return _execWriteLow(); }
    int _execSeekSyncLow() override { return _execSeekLow(); }

private:
    const char* Path() const { return GetHostPath() ? GetHostPath() : ""; }

    FILE* m_pStream = nullptr;
};

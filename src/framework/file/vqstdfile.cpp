// vqstdfile.cpp -- the standard file's steps: open, size, seek and read on a host file
#include "framework/file/vqstdfile.h"

#include "framework/file/vqfileserver.h"
#include "host/log/vqlog.h"

// Carries out the requests of a host file with C stream calls, one step function for each kind of
// request. StepState() holds the progress: 0 does the work, the finished state only reports
// success again, and an unexpected value is an error. The open step fills m_pStream, which the
// size, read and seek steps then share. Results reach the base class through SetOpen, SetFileSize
// and SetError.
VqStdFile::VqStdFile(const char* deviceText, const char* fileName) : VqFile(deviceText, fileName) {}

VqStdFile::~VqStdFile()
{
    // A stream still open is released here directly; the open flag needs no update on an object
    // that is going away.
    if (m_pStream) {
        if (fclose(m_pStream) == 0) {
            VqLogDebug("VQFS: Close");
        } else {
            VqLogWarning("File close error.");
        }
        m_pStream = nullptr;
    }
}

int VqStdFile::Close()
{
    // Closing a file that is not open returns 0 without a warning.
    if (!m_pStream) {
        return 0;
    }
    // A failed fclose has still released the stream: it is never used again either way.
    int r = fclose(m_pStream);
    m_pStream = nullptr;
    SetOpen(false);
    if (r != 0) {
        VqLogWarning("File close error.");
        return 0;
    }
    VqLogDebug("VQFS: Close");
    return 1;
}

int VqStdFile::_execReadOpenLow()
{
    switch (StepState()) {
    case 0:
        // Opening again would overwrite the pointer and leak the stream, so a live one counts as
        // success.
        if (m_pStream) {
            SetOpen(true);
            return 1;
        }
        StepState() = 1;
        [[fallthrough]];
    case 1:
        VqLogDebug("[%s]", Path());
        // A memory device names no host file.
        m_pStream = GetDeviceKind() == VQFS_DEVICE_MEMORY ? nullptr : fopen(Path(), "rb");
        if (!m_pStream) {
            VqLogDebug("VQFS: Read open error %s (%d)", Path(), 0);
            return SetError(VQFILE_ERR_OPEN);
        }
        SetOpen(true);
        StepState() = 2;
        return 1;
    case 2: return 1;
    default: return SetError(VQFILE_ERR_STATE);
    }
}

int VqStdFile::_execGetSizeLow()
{
    switch (StepState()) {
    case 0:
        // A negative size means not yet known; a known one, 0 included, is not measured again.
        if (GetFileSize() >= 0) {
            return 1;
        }
        StepState() = 1;
        [[fallthrough]];
    case 1: {
        long size = -1;
        if (m_pStream) {
            // The position is saved and restored around the jump to the end, so that a later read
            // continues where it was.
            long pos = ftell(m_pStream);
            if (pos >= 0 && fseek(m_pStream, 0, SEEK_END) == 0) {
                size = ftell(m_pStream);
            }
            fseek(m_pStream, pos < 0 ? 0 : pos, SEEK_SET);
        }
        // The size is kept as int32_t, so 2147483647 bytes is the largest accepted.
        if (size < 0 || size > INT32_MAX) {
            return SetError(VQFILE_ERR_SIZE);
        }
        SetFileSize(int32_t(size));
        StepState() = 2;
        VqLogDebug("VQFS: Get size of %s = %d.", Path(), GetFileSize());
        return 1;
    }
    case 2: VqLogDebug("VQFS: Get size of %s = %d.", Path(), GetFileSize()); return 1;
    default: return SetError(VQFILE_ERR_STATE);
    }
}

int VqStdFile::_execReadLow()
{
    switch (StepState()) {
    case 0: {
        const VqFileArgs& a = StepArgs();
        // A read of 0 bytes succeeds without touching the stream or the buffer.
        if (a.size > 0) {
            // A file that shrank since its size was taken would leave the tail of the buffer
            // unfilled: that is a failed read, not a success.
            size_t got = m_pStream && a.data ? fread(a.data, 1, a.size, m_pStream) : 0;
            if (got != a.size) {
                VqLogWarning("VQFS: Short read %u of %u byte on %s.", unsigned(got), unsigned(a.size), Path());
                return SetError(VQFILE_ERR_READ);
            }
        }
        StepState() = 1;
        [[fallthrough]];
    }
    case 1: VqLogDebug("VQFS: Read %d byte on %s.", int32_t(StepArgs().size), Path()); return 1;
    default: return SetError(VQFILE_ERR_STATE);
    }
}

int VqStdFile::_execSeekLow()
{
    switch (StepState()) {
    case 0:
        // long has 32 bits on some platforms, where a larger offset would not survive the cast.
        if (!m_pStream || StepArgs().offset > INT32_MAX || fseek(m_pStream, long(StepArgs().offset), SEEK_SET) < 0) {
            return SetError(VQFILE_ERR_SEEK);
        }
        StepState() = 1;
        [[fallthrough]];
    case 1: VqLogDebug("VQFS: Seek at %d on %s.", int32_t(StepArgs().offset), Path()); return 1;
    default: return SetError(VQFILE_ERR_STATE);
    }
}

int VqStdFile::_execWriteOpenLow()
{
    VqLogWarning("VqStdFile::_execWriteOpenLow(): not yet...");
    return 1;
}

int VqStdFile::_execWriteLow()
{
    VqLogWarning("VqStdFile::_execWriteLow(): not yet...");
    return 1;
}

int VqStdFile::_execFIFOReadLow()
{
    VqLogWarning("VqStdFile::_execFIFOReadLow(): not yet...");
    return 1;
}

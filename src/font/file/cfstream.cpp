// cfstream.cpp -- paths, the abstract stream with windows and counted opens, stdio files, and
// the buffered disk-file stream
//
// [path] CfPath   [stream] CfStream   [stdio] CfStdioFile   [file] CfFile
#include "font/file/cfstream.h"

#include <cstring>

#include "font/base/fontexception.h"
#include "font/base/fontport.h"

// [path] -----------------------------------------------------------------------------------------

CfPath::CfPath(const char* text) { Set(text); }

CfPath::CfPath(const CfPath& other) { FontPortStrCpy(m_path, other.m_path); }

CfPath& CfPath::operator=(const CfPath& other)
{
    if (this != &other) FontPortStrCpy(m_path, other.m_path);
    return *this;
}

bool CfPath::Set(const char* text)
{
    const void* end = memchr(text, 0, kMax + 1);
    if (end == nullptr) {
        m_path[0] = 0;
        return false;
    }
    FontPortStrCpy(m_path, text);
    return true;
}

int CfPath::GetExtension(char out[8]) const
{
    out[0] = 0;
    const char* dot = strrchr(m_path, '.');
    if (dot != nullptr && FontPortStrLen(dot) <= 7) FontPortStrCpy(out, dot);
    return 1;
}

const char* CfPath::GetQualifier(char out[256]) const
{
    const char* colon = strrchr(m_path, ':');
    if (colon == nullptr) {
        out[0] = 0;
        return nullptr;
    }
    FontPortStrCpy(out, colon);
    return colon;
}

int CfPath::Equals(const CfPath& other) const { return FontPortStrCmp(m_path, other.m_path) == 0 ? 1 : 0; }

int CfPath::Exists(uint8_t* flag) const
{
    if (flag != nullptr) *flag = 0;
    FILE* f = fopen(m_path, "rb");
    if (f == nullptr) return 0;
    fclose(f);
    return 1;
}

int CfPath::MeasureSize(int32_t* size) const
{
    *size = 0;
    FILE* f = fopen(m_path, "rb");
    if (f == nullptr) return 0;
    long n = -1;
    if (fseek(f, 0, SEEK_END) == 0) n = ftell(f);
    fclose(f);
    if (n < 0 || n > 0x7FFFFFFF) return 0;
    *size = int32_t(n);
    return 1;
}

// [stream] ---------------------------------------------------------------------------------------

CfStream* CfStream::Clone() { return nullptr; }

void CfStream::GetQualifier(char out[256]) { out[0] = 0; }

void CfStream::OpenLow(bool) { throw CfException(FONT_ERR_GENERAL); }

int CfStream::CloseLow() { throw CfException(FONT_ERR_GENERAL); }

void CfStream::SeekLow(int32_t) { throw CfException(FONT_ERR_GENERAL); }

void CfStream::ReadLow(int32_t*, void*) { throw CfException(FONT_ERR_GENERAL); }

void CfStream::WriteLow(int32_t*, const void*) { throw CfException(FONT_ERR_GENERAL); }

void CfStream::TellLow(int32_t* position)
{
    *position = 0;
    throw CfException(FONT_ERR_GENERAL);
}

void CfStream::SizeLow(int32_t* size)
{
    *size = 0;
    throw CfException(FONT_ERR_GENERAL);
}

void CfStream::RefreshSize()
{
    if (m_sizeStale) {
        SizeLow(&m_size);
        m_sizeStale = 0;
    }
}

int32_t CfStream::End() const
{
    if (m_windowStart == -1) return m_size;
    return m_windowEnd < m_size ? m_windowEnd : m_size;
}

void CfStream::Open(bool write)
{
    m_writeAccess = write ? 1 : 0;
    if (m_openCount == 0) OpenLow(write);
    m_sizeStale = 0;
    ++m_openCount;
}

int CfStream::Close()
{
    if (m_openCount <= 0) return 0;
    RefreshSize();
    if (--m_openCount == 0) return CloseLow();
    return m_openCount;
}

void CfStream::Read(int32_t* length, void* buffer)
{
    if (*length < 0) throw CfException(FONT_ERR_GENERAL);
    RefreshSize();
    int32_t p = 0;
    TellLow(&p);
    const int64_t end = End();
    int32_t n = int64_t(p) + *length < end ? *length : int32_t(end > p ? end - p : 0);
    ReadLow(&n, buffer);
    if (n != *length) {
        *length = n;
        throw CfException(FONT_ERR_EOF);
    }
}

void CfStream::Write(int32_t* length, const void* data)
{
    if (!m_writeAccess) throw CfException(FONT_ERR_NO_WRITE);
    WriteLow(length, data);
    m_sizeStale = 1;
}

void CfStream::Seek(int32_t position)
{
    RefreshSize();
    const int64_t target = int64_t(position) + (m_windowStart == -1 ? 0 : m_windowStart);
    if (target > End()) throw CfException(FONT_ERR_EOF);
    SeekLow(int32_t(target));
}

void CfStream::Tell(int32_t* position)
{
    RefreshSize();
    int32_t p = 0;
    TellLow(&p);
    int64_t at = p;
    int64_t limit = m_size;
    if (m_windowStart != -1) {
        at -= m_windowStart;
        limit = int64_t(End()) - m_windowStart;
    }
    if (at < 0 || at > limit) throw CfException(FONT_ERR_GENERAL);
    *position = int32_t(at);
}

void CfStream::SetWindow(int32_t start, int32_t length)
{
    if (start == -1) {
        m_windowStart = m_windowEnd = -1;
        return;
    }
    RefreshSize();
    const int64_t end = int64_t(start) + length;
    if (start < 0 || start > m_size || end < 0 || end > m_size) throw CfException(FONT_ERR_GENERAL);
    m_windowStart = start;
    m_windowEnd = int32_t(end);
}

// [stdio] ----------------------------------------------------------------------------------------

namespace {
constexpr int kOpRead = 1;
constexpr int kOpWrite = 2;
} // namespace

CfStdioFile::~CfStdioFile() { Close(); }

void CfStdioFile::Turn(int op)
{
    if (m_lastOp != 0 && m_lastOp != op) fseek(m_handle, 0, SEEK_CUR);
    m_lastOp = op;
}

int CfStdioFile::Open(int mode, int refuse)
{
    if ((refuse & 0xFF) != 0) return -1;
    static const char* const kModes[] = {nullptr, "rb", "wb", "w+b"};
    if (mode < 1 || mode > 3) return FONT_ERR_BAD_MODE;
    Close();
    m_handle = fopen(m_path.Get(), kModes[mode]);
    m_lastOp = 0;
    return m_handle == nullptr ? -1 : 0;
}

int CfStdioFile::Close()
{
    if (m_handle != nullptr) fclose(m_handle);
    m_handle = nullptr;
    return 0;
}

int CfStdioFile::Read(int32_t* length, void* buffer)
{
    if (m_handle == nullptr) {
        *length = 0;
        return -1;
    }
    Turn(kOpRead);
    const size_t n = fread(buffer, 1, size_t(*length), m_handle);
    if (n == size_t(*length)) return 0;
    *length = int32_t(n);
    if (feof(m_handle)) return FONT_ERR_EOF;
    const int e = ferror(m_handle);
    return e != 0 ? e : FONT_ERR_EOF;
}

int CfStdioFile::Write(int32_t* length, const void* data)
{
    if (m_handle == nullptr) {
        *length = 0;
        return -1;
    }
    Turn(kOpWrite);
    const size_t n = fwrite(data, 1, size_t(*length), m_handle);
    if (n == size_t(*length)) return 0;
    *length = int32_t(n);
    const int e = ferror(m_handle);
    return e != 0 ? e : -1;
}

int CfStdioFile::Seek(int origin, int32_t offset)
{
    if (m_handle == nullptr) return -1;
    if (origin == 0) return 0;
    const int whence = origin == 2 ? SEEK_END : origin == 3 ? SEEK_CUR : SEEK_SET;
    const int r = fseek(m_handle, offset, whence);
    if (r == 0) m_lastOp = 0;
    return r;
}

int CfStdioFile::Tell(int32_t* position)
{
    const long p = m_handle == nullptr ? -1 : ftell(m_handle);
    if (p < 0 || p > 0x7FFFFFFF) return -1;
    *position = int32_t(p);
    return 0;
}

int CfStdioFile::GetSize(int32_t* size)
{
    int32_t at = 0;
    if (Tell(&at) != 0) return -1;
    int r = fseek(m_handle, 0, SEEK_END);
    if (r != 0) return r;
    if (Tell(size) != 0) return -1;
    r = fseek(m_handle, at, SEEK_SET);
    m_lastOp = 0;
    return r;
}

// [file] -----------------------------------------------------------------------------------------

CfFile::CfFile(const CfPath& path, uint16_t mode) { SetPath(path, mode); }

CfFile::~CfFile()
{
    if (m_file.IsOpen()) {
        try {
            CloseLow();
        } catch (...) {
            // a failing flush still lets the handle go (below)
        }
    }
    FreeBuffer();
    m_file.Close();
}

void CfFile::SetPath(const CfPath& path, uint16_t mode)
{
    m_path = path;
    m_file.SetPath(path);
    m_mode = mode;
    m_buffer = nullptr;
    m_bufferSize = m_filled = m_position = m_fileAhead = 0;
    m_dirty = 0;
    if (!m_path.Exists()) throw CfException(FONT_ERR_GENERAL);
    m_path.MeasureSize(&m_size);
}

CfStream* CfFile::Clone() { return new CfFile(m_path, m_mode); }

void CfFile::GetQualifier(char out[256]) { m_path.GetQualifier(out); }

void CfFile::FreeBuffer()
{
    if (m_buffer != nullptr) FontPortFree(m_buffer);
    m_buffer = nullptr;
    m_bufferSize = 0;
    m_filled = m_position = m_fileAhead = 0;
    m_dirty = 0;
}

void CfFile::OpenLow(bool write)
{
    m_filled = m_position = m_fileAhead = 0;
    m_dirty = 0;
    if ((write && (m_mode & kBufferWrites)) || (!write && (m_mode & kBufferReads))) {
        // As large as memory allows up to 512 KiB, down to 512 bytes; else unbuffered.
        for (int32_t size = 0x80000; size >= 512 && m_buffer == nullptr; size /= 2) {
            m_buffer = static_cast<uint8_t*>(FontPortAlloc(uint32_t(size)));
            if (m_buffer != nullptr) m_bufferSize = size;
        }
    }
    const int r = m_file.Open(write ? 3 : 1, 0);
    if (r != 0) {
        FreeBuffer();
        throw CfException(r);
    }
}

// Writes back dirty bytes and puts the stdio position on the logical position; the buffer is
// empty afterwards.
void CfFile::Flush()
{
    if (m_filled == 0) return;
    int r;
    if (m_dirty) {
        if (m_fileAhead != 0) {
            r = m_file.Seek(3, -m_fileAhead);
            if (r != 0) throw CfException(r);
            m_fileAhead = 0;
        }
        int32_t n = m_filled;
        r = m_file.Write(&n, m_buffer);
        m_fileAhead = n;
        m_dirty = 0;
        if (r != 0) throw CfException(r);
    }
    if (m_fileAhead != m_position) {
        r = m_file.Seek(3, m_position - m_fileAhead);
        if (r != 0) throw CfException(r);
    }
    m_filled = m_position = m_fileAhead = 0;
    m_dirty = 0;
}

int CfFile::CloseLow()
{
    Flush();
    FreeBuffer();
    return m_file.Close();
}

void CfFile::ReadLow(int32_t* length, void* buffer)
{
    uint8_t* out = static_cast<uint8_t*>(buffer);
    const int32_t want = *length;
    int32_t done = 0;
    int r = 0;
    if (m_filled != 0 && m_dirty) {
        Flush();
    } else if (m_filled != 0) {
        const int32_t k = m_filled - m_position < want ? m_filled - m_position : want;
        FontPortMemMove(m_buffer + m_position, out, uint32_t(k));
        m_position += k;
        done = k;
        if (m_position == m_filled) Flush();
    }
    const int32_t rest = want - done;
    if (rest > 0 && (m_bufferSize == 0 || rest >= m_bufferSize / 2)) {
        int32_t n = rest;
        r = m_file.Read(&n, out + done);
        done += n;
    } else if (rest > 0) {
        int32_t n = m_bufferSize;
        r = m_file.Read(&n, m_buffer);
        if (r != 0 && r != FONT_ERR_EOF) throw CfException(r);
        m_filled = m_fileAhead = n;
        m_position = 0;
        const int32_t k = n < rest ? n : rest;
        FontPortMemMove(m_buffer, out + done, uint32_t(k));
        m_position = k;
        done += k;
        r = k < rest ? FONT_ERR_EOF : 0;
        if (m_filled != 0 && m_position == m_filled) Flush();
    }
    *length = done;
    if (r != 0) throw CfException(r);
}

void CfFile::WriteLow(int32_t* length, const void* data)
{
    const uint8_t* in = static_cast<const uint8_t*>(data);
    const int32_t want = *length;
    int32_t done = 0;
    int r = 0;
    if (m_filled != 0) {
        const int32_t room = m_bufferSize - m_position;
        const int32_t k = room < want ? room : want;
        FontPortMemMove(in, m_buffer + m_position, uint32_t(k));
        m_position += k;
        if (m_position > m_filled) m_filled = m_position;
        m_dirty = 1;
        done = k;
        if (done < want || m_position == m_bufferSize) Flush();
    }
    const int32_t rest = want - done;
    if (rest > 0 && m_bufferSize != 0 && rest < m_bufferSize / 2) {
        FontPortMemMove(in + done, m_buffer, uint32_t(rest));
        m_filled = m_position = rest;
        m_fileAhead = 0;
        m_dirty = 1;
        done += rest;
    } else if (rest > 0) {
        int32_t n = rest;
        r = m_file.Write(&n, in + done);
        done += n;
    }
    *length = done;
    if (r != 0) throw CfException(r);
}

void CfFile::SeekLow(int32_t target)
{
    if (m_filled != 0) {
        int32_t t = 0;
        const int r = m_file.Tell(&t);
        if (r != 0) throw CfException(r);
        const int64_t base = int64_t(t) - m_fileAhead;
        if (base + m_position == target) return;
        if (base <= target && target <= base + m_filled) {
            m_position = int32_t(target - base);
            return;
        }
        Flush();
    }
    const int r = m_file.Seek(1, target);
    if (r != 0) throw CfException(r);
}

void CfFile::TellLow(int32_t* position)
{
    int32_t t = 0;
    const int r = m_file.Tell(&t);
    if (r != 0) throw CfException(r);
    if (m_filled != 0) t += m_position - m_fileAhead;
    *position = t;
}

void CfFile::SizeLow(int32_t* size)
{
    int32_t s = 0;
    int r = m_file.GetSize(&s);
    if (r != 0) throw CfException(r);
    if (m_filled != 0 && m_dirty) {
        int32_t t = 0;
        r = m_file.Tell(&t);
        if (r != 0) throw CfException(r);
        const int32_t end = t + m_filled - m_fileAhead;
        if (end > s) s = end;
    }
    *size = s;
}

// packfile.cpp -- CPackFile: a file object over the system's buffered files
#include "quiz/data/packfile.h"

// Minimal: open, seek, tell, read and close; the archive reading comes with the quiz data.
CPackFile::CPackFile() : m_fp(nullptr) {}

// Minimal: enough for the callers so far.
CPackFile::~CPackFile() { Close(); }

// Minimal: the mode text built from the flags (1 r, 2 w, 3 a; 4 adds "+", 8 adds "b").
int32_t CPackFile::Open(const char* path, int32_t flags)
{
    Close();
    static const char* const kBase[] = {nullptr, "r", "w", "a"};
    const int32_t kind = flags & 3;
    if (kind == 0) {
        return 0;
    }
    char mode[4];
    int32_t n = 0;
    mode[n++] = kBase[kind][0];
    if (flags & PACKFILE_PLUS) {
        mode[n++] = '+';
    }
    if (flags & PACKFILE_BINARY) {
        mode[n++] = 'b';
    }
    mode[n] = 0;
    m_fp = fopen(path, mode);
    return m_fp != nullptr ? 1 : 0;
}

// Minimal: enough for the callers so far.
int32_t CPackFile::Seek(int32_t offset, int32_t whence) { return m_fp != nullptr ? fseek(m_fp, offset, whence) : -1; }

// Minimal: enough for the callers so far.
int32_t CPackFile::Tell() { return m_fp != nullptr ? int32_t(ftell(m_fp)) : -1; }

// Minimal: enough for the callers so far.
int32_t CPackFile::Read(void* buffer, int32_t size, int32_t count)
{
    if (m_fp == nullptr || size <= 0 || count <= 0) {
        return 0;
    }
    return int32_t(fread(buffer, size_t(size), size_t(count), m_fp));
}

// Minimal: enough for the callers so far.
void CPackFile::Close()
{
    if (m_fp != nullptr) {
        fclose(m_fp);
        m_fp = nullptr;
    }
}

// fileholder.h -- holders that close a file and release a data bank with their owner, a whole-file
// loader and the inflation of compressed image blocks
#pragma once

#include <cstdint>
#include <cstdio>

#include "resource/wzmisc.h"

// One standard stream file, closed when the holder goes.
class CFilePtr {
public:
    CFilePtr() : m_fp(nullptr) {}
    ~CFilePtr();
    CFilePtr(const CFilePtr&) = delete;
    CFilePtr& operator=(const CFilePtr&) = delete;

    // Closes a held file first, also when the new one does not open.
    int32_t Open(const char* path, const char* mode);
    FILE* Get() const { return m_fp; }
    int32_t IsOpen() const { return m_fp != nullptr ? 1 : 0; }
    // The close result, or 0 when nothing was open.
    int32_t Close();

private:
    FILE* m_fp;
};

// Keeps one data bank requested while it lives. The name is not copied: it must outlive the holder.
class CDataBankRef {
public:
    explicit CDataBankRef(const char* bankName);
    ~CDataBankRef();
    CDataBankRef(const CDataBankRef&) = delete;
    CDataBankRef& operator=(const CDataBankRef&) = delete;

    int32_t IsLoaded() const;

private:
    const char* m_pName;
};

namespace WzMisc {

// 1 when the file can be read.
int32_t FileExists(const char* path);
// The whole file in a new[] buffer the caller deletes; null when missing, empty or unreadable.
char* LoadFile(const char* path);

} // namespace WzMisc

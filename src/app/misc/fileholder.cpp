// fileholder.cpp -- file and data-bank holders, whole-file loading, compressed image blocks
#include "app/misc/fileholder.h"

#include "app/debuglog.h"
#include "resource/databank.h"
#include <unistd.h>

CFilePtr::~CFilePtr() { Close(); }

int32_t CFilePtr::Open(const char* path, const char* mode)
{
    Close();
    m_fp = fopen(path, mode);
    return m_fp != nullptr ? 1 : 0;
}

int32_t CFilePtr::Close()
{
    if (m_fp == nullptr) {
        return 0;
    }
    const int32_t r = fclose(m_fp);
    m_fp = nullptr;
    return r;
}

CDataBankRef::CDataBankRef(const char* bankName) : m_pName(bankName) { DataBankMgr_ReqLoad(m_pName, 0, 0); }

CDataBankRef::~CDataBankRef() { DataBankMgr_ReqFree(m_pName, 0); }

int32_t CDataBankRef::IsLoaded() const { return DataBankMgr_IsLoaded(m_pName); }

namespace WzMisc {

int32_t FileExists(const char* path) { return access(path, R_OK) == 0 ? 1 : 0; }

// Read through the standard stream holder (the quiz data's file object is the same buffered file,
// but it sits on a floor above this one).
char* LoadFile(const char* path)
{
    CFilePtr file;
    if (!file.Open(path, "rb")) {
        return nullptr;
    }
    fseek(file.Get(), 0, SEEK_END);
    const long size = ftell(file.Get());
    DebugLog("size:%d", int32_t(size));
    if (size <= 0) {
        return nullptr;
    }
    char* buffer = new char[size];
    fseek(file.Get(), 0, SEEK_SET);
    // A file that shrank under us is not handed out with a tail of garbage.
    if (long(fread(buffer, 1, size_t(size), file.Get())) != size) {
        delete[] buffer;
        return nullptr;
    }
    return buffer;
}

} // namespace WzMisc

// fileholder.cpp -- file and data-bank holders, whole-file loading, compressed image blocks
#include "app/misc/fileholder.h"

#include <unistd.h>
#include <zlib.h>

#include <climits>

#include "app/debuglog.h"
#include "resource/databank.h"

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

namespace {

uint64_t ReadCount(const void* block)
{
    const uint8_t* p = static_cast<const uint8_t*>(block);
    uint64_t n = 0;
    for (int i = 7; i >= 0; i--) {
        n = (n << 8) | p[i];
    }
    return n;
}

} // namespace

uint64_t GetInflatedSize(const void* block)
{
    if (block == nullptr) {
        return 0;
    }
    return ReadCount(block) + kInflateSlack;
}

int32_t InflateBlock(const void* block, uint64_t blockSize, void* out, uint64_t outSize)
{
    if (block == nullptr || out == nullptr || blockSize < kInflateHeader) {
        return 0;
    }
    const uint64_t n = ReadCount(block);
    uint64_t inAvail = n < blockSize - kInflateHeader ? n : blockSize - kInflateHeader;
    uint64_t outAvail = n <= UINT64_MAX - kInflateSlack ? n + kInflateSlack : UINT64_MAX;
    if (outAvail > outSize) {
        outAvail = outSize;
    }
    // zlib counts in 32 bits; nothing that large is a texture.
    if (inAvail > UINT_MAX || outAvail > UINT_MAX) {
        return 0;
    }

    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) {
        return 0;
    }
    zs.next_in = const_cast<Bytef*>(static_cast<const Bytef*>(block) + kInflateHeader);
    zs.avail_in = uInt(inAvail);
    zs.next_out = static_cast<Bytef*>(out);
    zs.avail_out = uInt(outAvail);
    const int r = inflate(&zs, Z_NO_FLUSH);
    const int end = inflateEnd(&zs);
    return (r == Z_STREAM_END && end == Z_OK) ? 1 : 0;
}

} // namespace WzMisc

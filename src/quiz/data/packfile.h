// packfile.h -- CPackFile: a file object over the system's buffered files
#pragma once

#include <cstdint>
#include <cstdio>

// Open flags.
constexpr int32_t PACKFILE_READ = 1;
constexpr int32_t PACKFILE_WRITE = 2;
constexpr int32_t PACKFILE_APPEND = 3;
constexpr int32_t PACKFILE_PLUS = 4;
constexpr int32_t PACKFILE_BINARY = 8;

class CPackFile {
public:
    CPackFile();
    ~CPackFile();
    CPackFile(const CPackFile&) = delete;
    CPackFile& operator=(const CPackFile&) = delete;

    int32_t Open(const char* path, int32_t flags); // 0 on failure
    int32_t Seek(int32_t offset, int32_t whence);
    int32_t Tell();
    int32_t Read(void* buffer, int32_t size, int32_t count); // items read
    void Close();

private:
    FILE* m_fp;
};

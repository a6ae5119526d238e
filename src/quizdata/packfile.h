// packfile.h -- CPackFile: the file object every reader of pack archives opens them through
//
// A pack archive: a header with an Adler-32 checksum, an index of scrambled (offset, size) words
// and entry bodies that are blobs (stored or zlib-packed) or field-by-field records whose texts
// are scrambled (packformat.h). Readers report failure by returning 0 and log nothing.
#pragma once

#include <cstdint>
#include <cstdio>

// Open flags: the flags modulo 4 select 1 "r", 2 "w", 3 "a"; 4 adds "+", 8 adds "b".
constexpr int32_t PACKFILE_READ = 1;
constexpr int32_t PACKFILE_WRITE = 2;
constexpr int32_t PACKFILE_APPEND = 3;
constexpr int32_t PACKFILE_PLUS = 4;
constexpr int32_t PACKFILE_BINARY = 8;

class CQuizQuestion;

class CPackFile {
public:
    CPackFile();
    virtual ~CPackFile();
    CPackFile(const CPackFile&) = delete;
    CPackFile& operator=(const CPackFile&) = delete;

    // 1 opened / 0. Closes an open stream first; absolute paths lie under the system root.
    int32_t Open(const char* path, int32_t flags);
    int32_t OpenRead(const char* path) { return Open(path, PACKFILE_READ | PACKFILE_BINARY); }
    // 1 when fclose succeeded; 0 when nothing was open or fclose failed.
    int32_t Close();
    int32_t IsOpen() const { return m_iOpen; }
    int32_t Read(void* buffer, int32_t size, int32_t count); // fread result
    int32_t Seek(int32_t offset, int32_t whence);            // fseek result
    int32_t Tell();
    int32_t IsEof();
    // One stored text at the current position, unscrambled and NUL-terminated; 0 when the
    // marker differs or the length does not fit below the capacity.
    int32_t ReadString(char* buffer, int32_t capacity);

    uint32_t GetChecksumWord();
    uint32_t GetFormatWord();
    uint32_t GetVersionWord();
    uint32_t GetEntryCount();
    // Unscrambled size word; 0 above 0x20000000 or when the file cannot hold the entry.
    uint32_t GetEntrySize(uint32_t n);
    // A blob entry whole into the buffer (capacity at least the size word).
    int32_t ReadEntry(uint32_t n, void* buffer, uint64_t capacity);
    // A question record entry; a failure leaves what was set before the failing field.
    int32_t ReadQuestion(uint32_t n, CQuizQuestion* question);
    // 1 when the checksum word equals the Adler-32 of bytes 16..end.
    int32_t Verify();

    FILE* GetStream() const { return m_fp; }

    // Record readers (the touch-area archive's among them) read their fields with these: 1 read, 0 not.
    int32_t ReadWordAt(uint32_t offset, uint32_t* value);
    int32_t ReadU32(uint32_t* value);
    // Entry n's unscrambled offset and size word (sizes above the limit read as 0).
    int32_t ReadIndex(uint32_t n, uint32_t* offset, uint32_t* size);

private:
    int64_t FileSize();

    FILE* m_fp;
    int32_t m_iOpen;
};

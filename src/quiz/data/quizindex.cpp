// quizindex.cpp -- CQuizIndexFile: checksum, header and records of a quiz index file
#include "quiz/data/quizindex.h"

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <memory>

#include "quiz/data/packfile.h"
#include "quiz/data/packformat.h"

int32_t CQuizIndexFile::SetPath(const char* path)
{
    m_Path = path != nullptr && path[0] != 0 ? path : nullptr;
    return 1;
}

int32_t CQuizIndexFile::Verify()
{
    CPackFile f;
    if (m_Path.IsEmpty() || !f.OpenRead(m_Path.GetText())) {
        return 0;
    }
    FILE* fp = f.GetStream();
    if (fseek(fp, QUIZINDEX_HEADER, SEEK_SET) != 0) {
        return 0;
    }
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[PackFormat::kVerifyBlock]);
    if (!block) {
        return 0;
    }
    uint32_t adler = 1;
    size_t got = 0;
    while ((got = fread(block.get(), 1, PackFormat::kVerifyBlock, fp)) > 0) {
        adler = PackFormat::Adler32(adler, block.get(), got);
    }
    uint32_t word = 0;
    if (f.Seek(12, SEEK_SET) != 0 || f.Read(&word, 4, 1) != 1) {
        return 0;
    }
    return word == adler ? 1 : 0;
}

int32_t CQuizIndexFile::ReadHeader()
{
    CPackFile f;
    if (m_Path.IsEmpty() || !f.OpenRead(m_Path.GetText())) {
        return 0;
    }
    int32_t words[2] = {};
    if (f.Seek(4, SEEK_SET) != 0 || f.Read(words, 4, 2) != 2 || fseeko(f.GetStream(), 0, SEEK_END) != 0) {
        return 0;
    }
    // Both words lie outside the checksum: the records must be in the file, and the slot's last
    // number (base + count - 1) a 32-bit number.
    const int64_t bytes = int64_t(ftello(f.GetStream()));
    const int64_t records = (bytes - QUIZINDEX_HEADER) / QUIZINDEX_RECORD;
    const int64_t last = int64_t(words[1]) + words[0] - 1;
    if (bytes < QUIZINDEX_HEADER || words[0] < 0 || words[0] > records || last < INT32_MIN || last > INT32_MAX) {
        return 0;
    }
    m_iCount = words[0];
    m_iBase = words[1];
    return 1;
}

int32_t CQuizIndexFile::ReadRecord(int32_t n, uint8_t* record)
{
    CPackFile f;
    if (n < 0 || record == nullptr || m_Path.IsEmpty() || !f.OpenRead(m_Path.GetText())) {
        return 0;
    }
    // One 16-byte record a call, and draws read many: no stream buffer to allocate for it.
    setvbuf(f.GetStream(), nullptr, _IONBF, 0);
    uint8_t tmp[QUIZINDEX_RECORD];
    if (fseeko(f.GetStream(), off_t(QUIZINDEX_HEADER) + off_t(QUIZINDEX_RECORD) * n, SEEK_SET) != 0 ||
        f.Read(tmp, 1, QUIZINDEX_RECORD) != QUIZINDEX_RECORD) {
        return 0;
    }
    for (int32_t i = 0; i < QUIZINDEX_RECORD; i++) {
        record[i] = tmp[i];
    }
    return 1;
}

// quizindex.cpp -- CQuizIndexFile: checksum, header and records of a quiz index file; the index
// copies a question draw reads its records from
#include "quizdata/quizindex.h"

#include <sys/types.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "quizdata/packfile.h"
#include "quizdata/packformat.h"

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

// ---- the draw's index copies

namespace {

constexpr int32_t kCachedSlots = 64;
// Positions in a slot are below 1,000,000 (the question id's low part): no index is read further.
constexpr size_t kMaxIndexBytes = size_t(QUIZINDEX_HEADER) + size_t(QUIZINDEX_RECORD) * 1000000u;

struct IndexCopy {
    bool read = false;
    std::vector<uint8_t> bytes; // the file from offset 0, at most kMaxIndexBytes
};

struct IndexCache {
    int32_t depth = 0;
    bool enabled = true;
    IndexCopy slots[kCachedSlots];
};
IndexCache g_cache;

void Load(IndexCopy& c, const char* path)
{
    c.read = true;
    CPackFile f;
    if (path == nullptr || path[0] == 0 || !f.OpenRead(path)) {
        return;
    }
    uint8_t block[65536];
    size_t got = 0;
    while (c.bytes.size() < kMaxIndexBytes &&
           (got = fread(block, 1, std::min(sizeof block, kMaxIndexBytes - c.bytes.size()), f.GetStream())) > 0) {
        c.bytes.insert(c.bytes.end(), block, block + got);
    }
}

} // namespace

CQuizIndexCache::CQuizIndexCache() { g_cache.depth++; }

CQuizIndexCache::~CQuizIndexCache()
{
    if (--g_cache.depth == 0) {
        for (IndexCopy& c : g_cache.slots) {
            c = IndexCopy();
        }
    }
}

void CQuizIndexCache::SetEnabled(bool on) { g_cache.enabled = on; }

int32_t CQuizIndexCache::ReadRecord(int32_t slot, int32_t n, uint8_t* record, const char* (*path)(int32_t slot))
{
    if (n < 0 || record == nullptr) {
        return 0;
    }
    if (g_cache.depth == 0 || !g_cache.enabled || slot < 1 || slot > kCachedSlots) {
        CQuizIndexFile idx;
        idx.SetPath(path(slot));
        return idx.ReadRecord(n, record);
    }
    IndexCopy& c = g_cache.slots[slot - 1];
    if (!c.read) {
        Load(c, path(slot));
    }
    const size_t at = size_t(QUIZINDEX_HEADER) + size_t(QUIZINDEX_RECORD) * size_t(n);
    if (at + QUIZINDEX_RECORD > c.bytes.size()) {
        return 0;
    }
    memcpy(record, c.bytes.data() + at, QUIZINDEX_RECORD);
    return 1;
}

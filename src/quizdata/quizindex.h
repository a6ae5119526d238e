// quizindex.h -- CQuizIndexFile: the quiz index file (quiz%04d.idx), one 16-byte record a question
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"

// Header: word 4 record count, word 8 base number, word 12 Adler-32 of bytes 16..end.
constexpr int32_t QUIZINDEX_HEADER = 16;
constexpr int32_t QUIZINDEX_RECORD = 16;

class CQuizIndexFile {
public:
    ~CQuizIndexFile() { ReleasePath(); }
    int32_t SetPath(const char* path);
    void ReleasePath() { m_Path.Release(); }
    // Each opens the file anew and closes it before returning.
    int32_t Verify();
    int32_t ReadHeader();
    // 1 only when the whole record n was read.
    int32_t ReadRecord(int32_t n, uint8_t* record);

    int32_t m_aReserved[3] = {};
    int32_t m_iBase = 0;
    int32_t m_iCount = 0;
    PnString m_Path;
};

// A question draw reads many records of a few index files: while a CQuizIndexCache lives (they
// nest; the outermost one owns the copies), the records of slots 1-64 come from a whole copy of
// their index file, read once when its first record is asked for and dropped with the scope.
// Without a scope every record is read from its file (CQuizIndexFile::ReadRecord).
class CQuizIndexCache {
public:
    CQuizIndexCache();
    ~CQuizIndexCache();
    CQuizIndexCache(const CQuizIndexCache&) = delete;
    CQuizIndexCache& operator=(const CQuizIndexCache&) = delete;

    // Record n of the index of slot; path(slot) names the file (asked once per scope and slot).
    // 1 only when the whole record was read, as CQuizIndexFile::ReadRecord.
    static int32_t ReadRecord(int32_t slot, int32_t n, uint8_t* record, const char* (*path)(int32_t slot));
    // Off: every record read from its file even inside a scope (benchmarks and tests compare).
    static void SetEnabled(bool on);
};

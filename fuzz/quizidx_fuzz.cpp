// quizidx_fuzz.cpp -- libFuzzer target: any bytes as a quiz index file (checksum, header, records);
// a header that is taken holds a count the file has records for
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "quizdata/quizindex.h"
#include "quizpackwriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzWriteFile("/fuzz/quiz.idx", data, size);
    CQuizIndexFile idx;
    idx.SetPath("/fuzz/quiz.idx");
    idx.Verify();
    if (idx.ReadHeader()) {
        // What the header promises: the records are in the file, the slot's last number is a number.
        if (idx.m_iCount < 0 || QUIZINDEX_HEADER + int64_t(QUIZINDEX_RECORD) * idx.m_iCount > int64_t(size) ||
            int64_t(idx.m_iBase) + idx.m_iCount - 1 < INT32_MIN) {
            abort();
        }
        uint8_t rec[16];
        for (int32_t n : {0, 1, idx.m_iCount - 1, idx.m_iCount, -1}) {
            idx.ReadRecord(n, rec);
        }
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    const std::vector<uint8_t> b =
        QuizPack::BuildIndex(101, {QuizPack::IndexRecord(101, 1, 2, 3), QuizPack::IndexRecord(102, 4, 5, 255)});
    WzFuzzSeed("two.idx", b.data(), b.size());
}

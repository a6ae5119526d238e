// quizdraw_bench.cpp -- one question draw over 100,000 questions in the 63 ordinary slots, worst case:
// no question has the wanted format, so the draw runs through every relaxation to the fallback id;
// as the program draws (each index file copied once per draw) and reading every record from its
// file (the copies off), beside one sequential read of every index file and one pass reading each
// of the 100,000 records from its file
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/task/pntask.h"
#include "host/sysroot.h"
#include "quizdata/quizindex.h"
#include "quizdata/quizmgr.h"
#include "quizpackwriter.h"

namespace {

constexpr int32_t kSlots = 63;
constexpr int32_t kPerSlot = 1588; // 63 x 1588 = 100,044

struct Data {
    std::string root;
    PnTaskSystem tasks;
    PnTask top{&tasks};
    CQuizMgr* mgr = nullptr;
    Data()
    {
        char tmpl[] = "/tmp/wz_quizdraw_bench.XXXXXX";
        root = mkdtemp(tmpl) != nullptr ? tmpl : "/tmp";
        SysRoot_Set(root.c_str());
        SysRoot_MakeDirs("/home/disk1//share/quiz/data/");
        SysRoot_MakeDirs("/run/bin/");
        SysRoot_MakeDirs("/data/quiz/default/");
        if (chdir((root + "/run/bin").c_str()) != 0) {
            return;
        }
        mgr = new CQuizMgr(&top);
        for (int32_t s = 1; s <= kSlots; s++) {
            std::vector<std::array<uint8_t, 16>> recs;
            for (int32_t i = 0; i < kPerSlot; i++) {
                // Format 3 only: a buzzer draw wants format 4 and never finds one.
                recs.push_back(QuizPack::IndexRecord(uint32_t(s * 100000 + i * 7), 3, uint8_t(i % 8), 1));
            }
            const std::string dir = s <= 2 ? root + "/data/quiz/default/" : root + "/home/disk1/share/quiz/data/";
            char name[32];
            snprintf(name, sizeof(name), "quiz%04d.idx", s);
            QuizPack::WriteFile(dir + name, QuizPack::BuildIndex(1, recs));
            QuizSlotInfo& slot = mgr->m_PackList.slots[s - 1];
            slot.defined = slot.loaded = slot.active = 1;
            slot.fileNumber = s;
            slot.count = kPerSlot;
        }
        mgr->m_PackList.preSearchCount = 30;
    }
    ~Data()
    {
        delete mgr;
        const std::string cmd = "rm -rf '" + root + "'";
        if (system(cmd.c_str()) != 0) {
            root.clear();
        }
    }
};

Data& Get()
{
    static Data d;
    return d;
}

void WorstCaseDraw(benchmark::State& state, bool copies)
{
    Get();
    CQuizIndexCache::SetEnabled(copies);
    for (auto _ : state) {
        const int32_t id = QuizMgr_LotQuiz(0, 4, 9, 1, 0);
        if (id != 2000000) {
            state.SkipWithError("the draw found a question");
        }
        // The recent ring stays empty: nothing was drawn.
    }
    CQuizIndexCache::SetEnabled(true);
}

void BM_WorstCaseDraw(benchmark::State& state) { WorstCaseDraw(state, true); }
BENCHMARK(BM_WorstCaseDraw)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WorstCaseDrawFileByFile(benchmark::State& state) { WorstCaseDraw(state, false); }
BENCHMARK(BM_WorstCaseDrawFileByFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadIndexFilesOnce(benchmark::State& state)
{
    Get();
    std::vector<uint8_t> buf(16 + 16 * kPerSlot + 4096);
    for (auto _ : state) {
        size_t sum = 0;
        for (int32_t s = 1; s <= kSlots; s++) {
            if (FILE* fp = fopen(g_pQuizMgr->GetFilePath(s, 3), "rb")) {
                sum += fread(buf.data(), 1, buf.size(), fp);
                fclose(fp);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadIndexFilesOnce)->Unit(benchmark::kMillisecond);

// Every record once: read from its file, or inside one scope from the copies as a draw reads.
void ReadEveryIndexRecord(benchmark::State& state, bool copies)
{
    Get();
    for (auto _ : state) {
        std::unique_ptr<CQuizIndexCache> scope(copies ? new CQuizIndexCache : nullptr);
        uint8_t rec[16];
        int64_t sum = 0;
        for (int32_t s = 1; s <= kSlots; s++) {
            for (int32_t i = 0; i < kPerSlot; i++) {
                sum += QuizMgr_GetIndexRecord(rec, s * 1000000 + i);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_ReadEveryIndexRecord(benchmark::State& state) { ReadEveryIndexRecord(state, false); }
BENCHMARK(BM_ReadEveryIndexRecord)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadEveryIndexRecordFromCopies(benchmark::State& state) { ReadEveryIndexRecord(state, true); }
BENCHMARK(BM_ReadEveryIndexRecordFromCopies)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

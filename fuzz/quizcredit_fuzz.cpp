// quizcredit_fuzz.cpp -- libFuzzer target: any bytes as a credit-text file (quiz%04d.cpy) of a
// file number given directly
#include <cstdint>
#include <memory>

#include "framework/task/pntask.h"
#include "fuzz_support.h"
#include "quizdata/quizmgr.h"
#include "quizpackwriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzWriteFile("/home/disk1//share/quiz/data/quiz0070.cpy", data, size);
    static PnTaskSystem tasks;
    static PnTask top(&tasks);
    static CQuizMgr* mgr = new CQuizMgr(&top);
    (void)mgr;
    std::unique_ptr<char[]> text(new char[4096]);
    for (int32_t k : {0, 1, 3, -1}) {
        QuizMgr_GetCreditText(70, k, text.get());
    }
    return 0;
}

WZ_FUZZ_SEEDS { WzFuzzSeed("credits.cpy", QuizPack::BuildCredits({{1, "one"}, {3, "a\\\\b\\nc"}, {3, "again"}})); }

// quizdeleted_fuzz.cpp -- libFuzzer target: any bytes as the deleted-question list, the first
// half as the list and the rest as its continuation file
#include <cstdint>

#include "framework/task/pntask.h"
#include "fuzz_support.h"
#include "quizdata/quizmgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzWriteFile("/home/disk1//share/quiz/ini/quizdeleted35.ini", data, size / 2);
    WzFuzzWriteFile("/home/disk1//share/quiz/ini/quizdeleted35_01.ini", data + size / 2, size - size / 2);
    static PnTaskSystem tasks;
    static PnTask top(&tasks);
    static CQuizMgr* m = new CQuizMgr(&top);
    m->LoadDeleted();
    for (int32_t s : {0, 1, 42, -5, 2147483647}) {
        QuizMgr_IsDeletedQuestion(s);
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("list.ini", std::string("QUIZDELETED V1.00\n900\nP5\n3\nC\n") + "QUIZDELETED V1.00\n42\nP64\nC\n");
}

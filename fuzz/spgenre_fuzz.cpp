// spgenre_fuzz.cpp -- libFuzzer target: any bytes as the special-genre file chevent35_base.ini
// (the genre, its rates, the open days and the previous packs), then every query over it. A genre
// that is taken names a pack of the special range.
#include <cstdint>
#include <cstdlib>

#include "framework/task/pntask.h"
#include "fuzz_support.h"
#include "quizdata/quizmgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzWriteFile("/home/disk1//share/event/chevent35_base.ini", data, size);
    static PnTaskSystem tasks;
    static PnTask top(&tasks);
    static CQuizMgr* m = new CQuizMgr(&top);
    m->LoadSpGenre();
    if (m->m_SpGenre.valid && (m->m_SpGenre.packNumber < 8000 || m->m_SpGenre.packNumber > 9999)) {
        abort();
    }
    for (int32_t a : {0, 1}) {
        for (int32_t b : {0, 1}) {
            QuizMgr_GetSpGenreCode(a, b, 0);
        }
    }
    volatile const char* name = QuizMgr_GetSpGenreName();
    (void)name;
    QuizMgr_GetSpGenreStartDate();
    QuizMgr_GetSpGenreEndDate();
    QuizMgr_HasSpGenreImages();
    for (int32_t k : {-1, 0, 43, 44}) {
        QuizMgr_GetSpGenreQuizRate(k);
        QuizMgr_GetSpGenreImageRate(k);
    }
    const int32_t prev = QuizMgr_GetPrevPackCount();
    for (int32_t i : {-1, 0, prev - 1, prev, 15, 16}) {
        QuizMgr_GetPrevPack(i);
        QuizMgr_GetPrevPackToCheck(i);
    }
    for (int32_t pack : {0, 8000, 8100, 9999}) {
        QuizMgr_IsPrevPack(pack);
        QuizMgr_GetPrevPackValue(pack);
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("genre.ini", "[SpecialGenre]\nFormatVersion = 100\nEnable = 1\nQuizPack = 8100\nTargetVersion = 3500\n"
                            "StartDate = 20090301\nEndDate = 20090331\nGenreName = \"Trains\"\nUseEvent = 1\n"
                            "[QuizPercentage]\nQuizRate00 = 30\nGazouRate00 = 10\nQuizRate43 = 5\n"
                            "[OpenInfo]\n0 = oooooooooooooooooooooooo\n20090305 = ooo...oooooooooooooooooo\n"
                            "[SubGenres]\nSubGenre1 = 1\n"
                            "[PrevPackInfo]\n8050 = 1 1 0 3400\n8060 = 0 0 1 0\n");
}

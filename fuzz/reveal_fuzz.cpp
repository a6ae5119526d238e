// reveal_fuzz.cpp -- libFuzzer target: any bytes as a worm.ini (up to the first zero byte) and a
// question text (the rest) for the technical buzzer's hidden panels and its kanji-first reveal: the
// character scan, the panels' widths and cells and both weights stay inside their tables, and the
// open score never passes the total
#include <cstdint>
#include <cstring>
#include <string>

#include "framework/task/pntask.h"
#include "fuzz_support.h"
#include "quiz/rules/fasttech.h"
#include "quiz/rules/fastwormeaten.h"
#include "quizdata/question.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The program runs from <root>/run/bin: "../../data/wormpanel/" lies under the root.
    WzFuzzWorkDir bin("/run/bin");
    WzFuzzInput in(data, size);
    const int32_t mode = in.Pick(0, 1);
    const int32_t seed = int32_t(in.Word());
    WzFuzzWriteFile("/data/wormpanel/worm.ini", in.TakeUntilZero());
    const std::string text(reinterpret_cast<const char*>(in.Rest()), in.RestSize());

    PnTaskSystem tasks;
    PnTask top(&tasks);
    CQuizQuestion q;
    q.SetText(text.c_str());
    New_FastWormEatenSystem(&top);
    CFastWormEatenSystem* w = FastWormEatenSystem_Get();
    FastWormEatenSystem_SetQuestion(&q, seed, mode);
    int32_t end = 0;
    for (int32_t k = 0; k < w->m_iPanelNum; k++) {
        const WormPanel& p = w->m_Panels[k];
        if (p.width < 0 || p.width > CFastWormEatenSystem::MAX_WIDTH || p.first != end) {
            __builtin_trap();
        }
        end += p.width;
    }
    for (int32_t i = 0; i < 16; i++) {
        FastWormEatenSystem_OpenStep();
    }
    const int32_t open = FastWormEatenSystem_GetOpenScore(), total = FastWormEatenSystem_GetTotalScore();
    if (open < 0 || open > total || total > 3 * w->CharCount()) {
        __builtin_trap();
    }
    w->Draw();
    Delete_FastWormEatenSystem();

    // The technical reveal's own scan of the same text, and its kanji-first draw.
    FastTechSystem_Create(&top);
    CFastTechSystem* t = FastTechSystem_Get();
    FastTechSystem_SetQuestion(&q, seed, 3);
    if (t->m_iKanjiNum < 0 || t->m_iKanjiNum > t->m_iCharNum || t->m_fTotalScore > 3.0f * float(t->m_iCharNum)) {
        __builtin_trap();
    }
    FastTechSystem_Start();
    FastTechSystem_SetProgress(100.0f, 0.5f);
    t->Draw();
    FastTechSystem_Stop();
    t->Draw();
    if (t->m_fOpenScore > t->m_fTotalScore + 0.001f) {
        __builtin_trap();
    }
    FastTechSystem_Delete();
    top.KillChildren();
    return 0;
}

WZ_FUZZ_SEEDS
{
    const std::string ini = "[Const]\nversion = 1\n[0011]\n00 = 3\n01 = 2\n02 = 99\n03 = -4\n[1011]\n00 = 1\n01 = 15\n";
    const std::string text12 = "\x82\xa0\x82\xa2\x88\x9f\x83\x41\x82\x4f\x82\xa4\x82\xa6\x82\xa8\x82\xa9\x82\xab"
                               "\x82\xad\x82\xaf"; // twelve characters: kana, a kanji, katakana, a digit
    WzFuzzSeed("eight.bin", std::string("\x00\x05\x00", 3) + ini + std::string(1, '\0') + text12);
    WzFuzzSeed("sixteen.bin", std::string("\x01\x07\x00", 3) + ini + std::string(1, '\0') + text12);
    WzFuzzSeed("leadbyte.bin", std::string("\x00\x01\x00", 3) + ini + std::string(1, '\0') + "\x82\xa0\x82");
    WzFuzzSeed("ascii.bin", std::string("\x01\x02\x00", 3) + std::string(1, '\0') + "ABC\ndef 123");
}

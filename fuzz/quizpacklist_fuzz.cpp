// quizpacklist_fuzz.cpp -- libFuzzer target: any bytes as the quiz-pack list quizpack35.ini, then
// every slot query over what was taken. A list that is taken names its version in a text and
// every slot it defines with a file number of four digits.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "framework/task/pntask.h"
#include "fuzz_support.h"
#include "quizdata/quizmgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzWriteFile("/home/disk1//share/quiz/ini/quizpack35.ini", data, size);
    // The tasks and the manager are built once and kept for the whole process, so a list is loaded
    // over the state the previous input left. Anything a load does not reset carries into the next
    // run.
    static PnTaskSystem tasks;
    static PnTask top(&tasks);
    static CQuizMgr* m = new CQuizMgr(&top);
    // The checks inside apply to a list that was taken; the queries further down run after a
    // refused one too.
    if (m->LoadPackList(0)) {
        if (strlen(QuizMgr_GetPackVersionText()) == 0) {
            abort();
        }
        for (int32_t slot = 1; slot <= QUIZ_SLOTS; ++slot) {
            const QuizSlotInfo& s = m->m_PackList.slots[slot - 1];
            // Slot numbers start at 1 and the array at 0, so slot 1 is slots[0]. An undefined slot
            // may hold anything; a defined one needs a file number from 1 to 9999 and a name of at
            // most 8 bytes.
            if (s.defined && (s.fileNumber < 1 || s.fileNumber > 9999 || strlen(s.name) > 8)) {
                abort();
            }
        }
    }
    // Slot numbers below 1 and around 64 are asked for on purpose: the queries have to take a
    // number that names no slot.
    for (int32_t slot : {-1, 0, 1, 2, 3, 63, 64, 65}) {
        QuizMgr_IsSlotEnabled(slot);
        volatile const char* name = QuizMgr_GetSlotName(slot);
        (void)name;
        QuizMgr_GetSlotCount(slot);
        QuizMgr_GetSlotFileVersion(slot);
        QuizMgr_GetMissingFileNumber(slot);
    }
    QuizMgr_GetTotalCount(0);
    QuizMgr_GetTotalCount(1);
    QuizMgr_GetLastSlot();
    QuizMgr_GetActiveSlotMask();
    QuizMgr_GetMatchingVersion();
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("list.ini", "[QuizPack]\nFormatVersion = 100\nQuizPackVersion = 3.50\nMatchingVersion = 2\n"
                           "PreSearchCount = 30\n[PackInfo]\nPack_01 = One,1,3500,20000101,0,0\n"
                           "Pack_02 = Two,2,3500,20000101,0,0\nPack_03 = Three,12,3500,20090101,20091231,3500\n"
                           "[QuizRate]\nGeneral = 50 50 0 0\nPack_03 = 10 20 30\n[QuizRateEvent]\nGeneral = 1 2\n"
                           "[QuizRateEvent_Area1]\nEnable = 1\nPack_01 = 10\n[QuizRateEvent_Area2]\nEnable = 0\n");
    WzFuzzSeed("shipped.ini", "[QuizPack]\nFormatVersion = 100\nQuizPackVersion = 3.00\nMatchingVersion = 1\n"
                              "PreSearchCount = 1\n[PackInfo]\nPack_01 = One,1,0,0,0,0\nPack_02 = Two,2,0,0,0,0\n");
}

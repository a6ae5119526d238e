// localevent_fuzz.cpp -- libFuzzer target: any text as the store's local events (localevent35.ini);
// the lists keep their counts, the selection names a listed event or none, texts stay terminated
// and the in-store draw never gives quiz types 8 or 9
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "screens/notices/localevent.h"

namespace {

// Writes the input where the event reader looks for its settings, reloads, and then asks for what
// a screen would ask: the counts, the listed events, the selected ones, the quiz types and the
// levels. The reload has to follow the write, and the final destroy ends the state before the next
// input is loaded.
constexpr char kPath[] = "/home/disk1//share/conf//localevent35.ini";

// A null event passes, since a selection may name none. Otherwise a zero byte must lie within each
// of the three arrays, which memchr finds without running past them as strlen could.
void CheckText(const LocalEventData* e)
{
    if (e != nullptr &&
        (memchr(e->title, 0, sizeof e->title) == nullptr || memchr(e->string1, 0, sizeof e->string1) == nullptr ||
         memchr(e->string2, 0, sizeof e->string2) == nullptr)) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzWriteFile(kPath, data, size);
    LocalEventCtrl_Reload();
    const int32_t four = LocalEventCtrl_GetEventCount(), store = LocalEventCtrl_GetStoreEventCount();
    if (four < 0 || store < 0) {
        __builtin_trap();
    }
    for (int32_t n = 0; n < four; ++n) {
        CheckText(LocalEventCtrl_GetEventByNo(n));
    }
    for (int32_t n = 0; n < store; ++n) {
        CheckText(LocalEventCtrl_GetStoreEventByNo(n));
    }
    CheckText(LocalEventCtrl_GetEvent());
    CheckText(LocalEventCtrl_GetStoreEvent());
    int32_t kinds[3] = {0, 0, 0};
    for (int32_t round = 0; round < 3; ++round) {
        // The draw is given the array it is filling: in round 1, kinds[0] holds the first draw and
        // the other two are still 0.
        kinds[round] = LocalEventCtrl_PickStoreQuizType(round, kinds);
        if (kinds[round] == 8 || kinds[round] == 9) {
            __builtin_trap();
        }
    }
    int32_t fourKinds[3] = {0, 0, 0};
    for (int32_t round = 0; round < 3; ++round) {
        // These draws have no forbidden types here; they run for crashes and sanitizer reports
        // alone.
        fourKinds[round] = LocalEventCtrl_PickQuizType(round, fourKinds);
    }
    LocalEventCtrl_GetQuizLevel();
    LocalEventCtrl_GetStoreQuizLevel();
    LocalEventCtrl_Destroy();
    return 0;
}

// The second seed leaves out Event01 and gives only table row 2 of 3, whose nonzero weights stand
// at positions 8 and 9, the types the store draw must not return.
WZ_FUZZ_SEEDS
{
    WzFuzzSeed("two.ini", std::string("[Const]\nVersion=1\nMatchingTime4P=40\nMatchingTime2P=10 10 10 10 10 10\n"
                                      "RandomTblNum4P=1\nRandomTblNum2P=1\nQuizTypeMax4P=14\nQuizTypeMax2P=13\n"
                                      "[Event00]\nType=0\nId=1\nTitle=STORE CUP\nString1=a\nDifficulty=1\n"
                                      "Round1_QuizType=16\nRound2_QuizType=50\nRound3_QuizType=50\n"
                                      "[Event01]\nType=1\nId=2\nTitle=STORE DUEL\nString1=b\nDifficulty=0\n"
                                      "Round1_QuizType=0\nRound2_QuizType=50\nRound3_QuizType=50\n"
                                      "[QuizTypeRatioFour_Tbl]\n0=1 1 1 1 1 1 1 1 1 1 1 1 1 1\n"
                                      "[QuizTypeRatio2P_Tbl]\n0=1 1 1 1 1 1 1 1 1 1 1 1 1\n"));
    WzFuzzSeed("gap.ini", std::string("[Const]\nRandomTblNum2P=3\nQuizTypeMax2P=20\n[Event00]\nType=7\n[Event02]\n"
                                      "Type=1\n[QuizTypeRatio2P_Tbl]\n2=0 0 0 0 0 0 0 0 9 9\n"));
}

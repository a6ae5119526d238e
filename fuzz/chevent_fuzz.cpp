// chevent_fuzz.cpp -- libFuzzer target: any text as the special challenges' base list
// (chevent35_base.ini); at most 128 entries, today's entry one of them or none, every open rule
// answered without a fault
#include <cstdint>

#include "framework/task/pntask.h"
#include "fuzz/fuzz_support.h"
#include "screens/notices/challengeevent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzWriteFile(SpChallenge_BaseListPath(), data, size);
    static PnTaskSystem system;
    static PnTask* parent = new PnTask(&system);
    auto* c = new CChallengeEvent(parent);
    const int32_t n = c->GetCount();
    const int32_t today = c->FindTodayEntry();
    if (n < 0 || n > CHALLENGE_EVENT_ENTRIES || today < -1 || today >= n) {
        __builtin_trap();
    }
    c->IsOpen(1, 0);
    c->IsOpen(0, 1);
    c->GetPointRate(0);
    c->IsChallengeQuiz(0, 0);
    delete c;
    return 0;
}

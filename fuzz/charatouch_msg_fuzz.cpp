// charatouch_msg_fuzz.cpp -- libFuzzer target: any touch messages of other cabinets as the
// character touch reads them: a message taken names a member or the own avatar and one of the
// twelve slots, so nothing it indexes lies outside
//
// Input: records of the own member (a byte), the sender (32 bits) and the word (32 bits).
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "quiz/game/charatouchtask.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzInput in(data, size);
    for (int records = 0; in.RestSize() > 0 && records < 4096; ++records) {
        const int32_t own = in.Byte() % 4;
        int32_t sender = 0;
        uint32_t word = 0;
        const std::string a = in.Take(4), b = in.Take(4);
        memcpy(&sender, a.data(), a.size());
        memcpy(&word, b.data(), b.size());
        CharaTouchMessage m = {-1, -1, -1, -1};
        if (CharaTouch_ReadMessage(sender, own, word, &m) == 1 &&
            (sender == own || sender > 3 || (m.target > 3 && m.target != CHARATOUCH_OWN) || m.target < 0 ||
             m.slot < 0 || m.slot >= TOUCHACT_SLOTS || m.random < 0 || m.random > 255 || m.flag < 0 || m.flag > 255)) {
            __builtin_trap();
        }
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    // Member 1 touches the own avatar in slot 9, member 2 touches member 0 (random 1, flag 2); a
    // slot past the twelve and a target past the members.
    const uint8_t seed[] = {0, 1, 0, 0, 0, 255, 0, 0, 9,  0, 2, 0, 0, 0, 0, 1, 2, 0,
                            0, 1, 0, 0, 0, 255, 0, 0, 12, 0, 3, 0, 0, 0, 7, 0, 0, 0};
    WzFuzzSeed("messages.bin", seed, sizeof seed);
}

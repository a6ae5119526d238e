// eventvs_rival_fuzz.cpp -- libFuzzer target: any TM_SEQUENCE records in the party session's
// queue as the event versus panel takes its rival's choice from them: at most one choice taken,
// only from a record of the panel's marker and another member, its risk one of the three
//
// Input: the own member (a byte), then records of three 32-bit words (value, member, code), at
// most the queue's 40; one panel's frame takes them (at most 24), a second the rest.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "party_world.h"
#include "screens/results/versusintro.h"

namespace {

void Put(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out += char(uint8_t(v >> (8 * i)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static WzFuzzPartyWorld* world = new WzFuzzPartyWorld;
    (void)world;
    WzFuzzInput in(data, size);
    const int32_t own = in.Byte() % 4;
    auto& ring = g_pPartySession->m_Gate.m_TmRing;
    ring.Clear();
    struct Word3 {
        int32_t w[3];
    };
    Word3 sent[40];
    int32_t count = 0;
    while (in.RestSize() > 0 && count < 40) {
        const std::string bytes = in.Take(12);
        Word3 r = {};
        memcpy(r.w, bytes.data(), bytes.size());
        SequenceRecord* item = ring.Reserve();
        if (item == nullptr) {
            break;
        }
        memset(item, 0, sizeof(*item));
        memcpy(item->Value, r.w, sizeof(r.w));
        ring.Commit();
        sent[count++] = r;
    }
    EventVsRival rival;
    for (int frame = 0; frame < 2; ++frame) {
        EventVs_ReceiveRival(own, &rival);
    }
    bool any = false;
    for (int32_t i = 0; i < count; ++i) {
        any = any || (uint32_t(sent[i].w[0]) == EVENTVS_MARKER && sent[i].w[1] != own && sent[i].w[2] == rival.choice);
    }
    if ((rival.done != 0 && !any) || rival.risk < 0 || rival.risk > 2 || (rival.done == 0 && rival.choice != -1)) {
        __builtin_trap();
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    std::string seed(1, '\0'); // own member 0
    for (uint32_t v : {EVENTVS_MARKER, 0u, 1u, 0x12345678u, 1u, 1u, EVENTVS_MARKER, 1u, 0u}) {
        Put(seed, v);
    }
    WzFuzzSeed("own-then-rival.bin", seed);
    std::string flood(1, '\x02');
    for (int i = 0; i < 40; ++i) {
        Put(flood, EVENTVS_MARKER);
        Put(flood, uint32_t(i % 4));
        Put(flood, uint32_t(-i));
    }
    WzFuzzSeed("flood.bin", flood);
}

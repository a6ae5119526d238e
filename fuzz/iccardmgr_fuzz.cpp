// iccardmgr_fuzz.cpp -- libFuzzer target: hostile card bytes through the card manager's judgement
// of one or two cards, its queries and its block builder
//
// Input: a flag byte (bit 0: two cards, bit 1: the test menu's write check, bit 2: single-card
// evaluation, bits 3-4: the slot the queries select), then per card its 64 header bytes and its
// 1984-byte data area (zero-padded when the input ends).
#include <cstdint>
#include <cstring>

#include "devices/iccardmgr.h"
#include "devices/internal/iccardmgr_local.h"
#include "fuzz/fuzz_support.h"

namespace {

void MakeCardBytes(uint8_t header[64], uint8_t data[1984], uint8_t kind, bool breakMirror)
{
    memset(header, 0, 64);
    memcpy(header + 16, "BMS 0000", 8);
    memset(header + 32, 0xFF, 4);
    memset(data, 0, 1984);
    data[0] = 2;
    data[2] = 8;
    data[103] = 1;
    uint8_t x = 0;
    for (int i = 0; i < 987; ++i) {
        x ^= data[i];
    }
    data[987] = x;
    memcpy(data + 988, data, 988);
    if (breakMirror) {
        data[1000] ^= 1;
    }
    const uint8_t trailer[8] = {0, 1, 2, 3, 4, kind, 6, kind};
    memcpy(data + 1976, trailer, 8);
}

} // namespace

WZ_FUZZ_SEEDS
{
    uint8_t seed[1 + 2 * (64 + 1984)];
    struct Seed {
        const char* name;
        uint8_t flags, kind0, kind1;
        bool broken;
    } seeds[] = {
        {"one_ok.bin", 0, 7, 7, false},        {"one_new.bin", 0, 0xFF, 7, false},
        {"one_mirror.bin", 0, 7, 7, true},     {"two_old_new.bin", 1, 7, 0xFF, false},
        {"two_new.bin", 1, 0xFF, 0xFF, false}, {"check.bin", 2, 36, 7, false},
    };
    for (const Seed& s : seeds) {
        seed[0] = s.flags;
        MakeCardBytes(seed + 1, seed + 65, s.kind0, s.broken);
        MakeCardBytes(seed + 1 + 2048, seed + 65 + 2048, s.kind1, false);
        WzFuzzSeed(s.name, seed, sizeof(seed));
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    if (IcCardMgr_GetTask() == nullptr) {
        IcCardMgr_Create(nullptr); // no reader line: every write request is refused
    }
    WzFuzzInput in(data, size);
    const uint8_t flags = in.Byte();
    static IcCardReadResult r;
    memset(&r, 0, sizeof(r));
    r.count = (flags & 1) ? 2 : 1;
    for (int s = 0; s < r.count; ++s) {
        r.slot[s].cardId = 0x100u + uint32_t(s);
        r.slot[s].length = ICCARD_BLOCK_SIZE;
        for (uint8_t& b : r.slot[s].header.bytes) {
            b = in.Byte();
        }
        for (uint8_t& b : r.slot[s].data) {
            b = in.Byte();
        }
    }
    iccard::JudgeReadResult(r, (flags >> 1) & 1, (flags >> 2) & 1);
    const int32_t slot = (flags >> 3) & 3;
    if (slot <= 1) {
        IcCardMgr_SelectSlot(slot);
    }
    uint32_t a = 0, b = 0;
    IcCardMgr_GetCardId(&a);
    IcCardMgr_GetOtherCardId(&a);
    IcCardMgr_GetCardIdPair(&a, &b);
    IcCardMgr_GetSlotIdPair(&a, &b);
    IcCardMgr_ReadData(1, 1);
    IcCardMgr_IsVer1Card(0);
    IcCardMgr_IsVer0Card(1);
    IcCardMgr_IsVer0CardInSlot(-1);
    IcCardMgr_IsDeadline();
    IcCardMgr_IsSlotKindSpecial(-1);
    IcCardMgr_CheckSlot(0);
    IcCardMgr_CheckSlot(1);
    IcCardMgr_GetRemainingPlays();
    IcCardMgr_IsBlankSlot(1);
    IcCardMgr_StartWrite(IcCardMgr_GetSlotData(0), flags >> 5, flags >> 6, 1, flags >> 7);
    return 0;
}

// storefight_fuzz.cpp -- libFuzzer target: the reconcile step of the store fight's pairing over two
// StoreFight card records of 214 bytes, the own one and the one the rival's cabinet sent: the own
// entry of the rival found by id and the 12 name bytes, the rival's slot about the own player
// checked and, when sound, taken from the other side; whatever the bytes, a slot is only taken when
// its history and counters agree, the class stays within 0-6 and the names stay bounded
//
// Input: bytes 0-213 the own record, 214-427 the rival's; byte 428 bit 0 this cabinet the game
// master, bits 1-3 the slot of the rival's record that names the own player.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "screens/notices/storefight/storefightrecord.h"

namespace {

constexpr size_t kRecord = 214;

StoreFight Record(const uint8_t* bytes)
{
    StoreFight r{};
    memcpy(&r, bytes, kRecord);
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 * kRecord + 1) {
        return 0;
    }
    const StoreFight own = Record(data);
    const StoreFight rival = Record(data + kRecord);
    const uint8_t flags = data[2 * kRecord];
    const StoreFightEntry& about = rival.Entries[(flags >> 1) & 7];
    // The own entry of the rival: by the id and name of the slot the rival's record names.
    char rivalName[STOREFIGHT_NAME_BYTES];
    memcpy(rivalName, rival.Entries[0].Name, sizeof rivalName); // maybe unterminated
    const int32_t index = StoreFight_FindSlot(own, about.Id, nullptr);
    StoreFightEntry pairing = index >= 0 ? own.Entries[index] : StoreFight_FreshEntry("", about.Id);
    const StoreFightEntry before = pairing;
    const int32_t taken = StoreFight_Reconcile(&pairing, index >= 0 ? 1 : 0, about, rivalName, about.Id, flags & 1);
    if (taken != 0) {
        if (!StoreFight_IsSoundEntry(about) || pairing.Win != about.Lose || pairing.Lose != about.Win ||
            pairing.History != StoreFight_SwapHistory(about.History)) {
            __builtin_trap();
        }
    } else if (memcmp(&pairing, &before, sizeof pairing) != 0) {
        __builtin_trap();
    }
    const int32_t cls = StoreFight_Classify(pairing.Win, pairing.Lose, pairing.Draw);
    int32_t slots[STOREFIGHT_HISTORY_SLOTS];
    StoreFight_HistorySlots(pairing.History, slots);
    for (const int32_t s : slots) {
        if (s < 0 || s > 3) {
            __builtin_trap();
        }
    }
    if (cls < 0 || cls >= STOREFIGHT_CLASSES || StoreFight_MeetingKind(cls, slots[0]) > 4 ||
        StoreFight_GapFlag(cls) < -1 || StoreFight_GapFlag(cls) > 1) {
        __builtin_trap();
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    auto entry = [](StoreFight* r, int32_t slot, const char* name, uint32_t id, uint16_t w, uint16_t l, uint16_t h) {
        r->Entries[slot] = StoreFight_FreshEntry(name, id);
        r->Entries[slot].Win = w;
        r->Entries[slot].Lose = l;
        r->Entries[slot].History = h;
    };
    struct Seed {
        const char* file;
        uint16_t theirWins, theirLosses, theirHistory;
        uint8_t flags;
    };
    const Seed seeds[] = {{"taken.bin", 4, 1, 0xFC00 | 0x155, 0},
                          {"master.bin", 1, 1, 0xFFF0 | 0x4, 1},
                          {"unsound.bin", 0, 1, 0xFFFD, 0}};
    for (const Seed& s : seeds) {
        StoreFight own{}, rival{};
        entry(&own, 2, "RIVALNAME123", 500, 1, 1, 0xFFF0 | (1 << 2));
        entry(&rival, 0, "RIVALNAME123", 500, 0, 0, 0xFFFF);
        entry(&rival, 3, "OWNNAME", 500, s.theirWins, s.theirLosses, s.theirHistory);
        std::string bytes(reinterpret_cast<const char*>(&own), kRecord);
        bytes.append(reinterpret_cast<const char*>(&rival), kRecord);
        bytes.push_back(char(s.flags | (3 << 1)));
        WzFuzzSeed(s.file, bytes);
    }
}

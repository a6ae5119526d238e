// cardrestore_fuzz.cpp -- libFuzzer target: the test menu's card-backup restore over any backup the
// SRAM holds and any card in the reader: a refusal the menu knows, or the image to write back,
// which is the backup's but for the restore count
//
// Input: the backup record (1056 bytes), the card's access code (32 bits), then the card's image
// (980 bytes; fewer: the card cannot be read).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "testmode/iccardpages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzInput in(data, size);
    CardBackupData backup;
    const std::string record = in.Take(sizeof backup);
    memset(&backup, 0, sizeof backup);
    memcpy(&backup, record.data(), record.size());
    uint32_t cardId = 0;
    const std::string id = in.Take(4);
    memcpy(&cardId, id.data(), id.size());
    std::vector<uint8_t> card;
    if (in.RestSize() >= size_t(ICCARD_IMAGE_SIZE)) {
        card.assign(in.Rest(), in.Rest() + ICCARD_IMAGE_SIZE); // exact size: a read past it is reported
    }
    std::vector<uint8_t> image(size_t(ICCARD_IMAGE_SIZE), 0xEE);
    const char* refused = IcCardRestore_Judge(backup, cardId, card.empty() ? nullptr : card.data(), image.data());
    if (refused != nullptr) {
        const bool known = strcmp(refused, "DIFFERENT ACCESS CODE") == 0 || strcmp(refused, "WRITE ERROR") == 0 ||
                           strcmp(refused, "DIFFERENT PLAY NUMBER") == 0;
        if (!known || image[0] != 0xEE) {
            __builtin_trap();
        }
        return 0;
    }
    int differ = 0;
    for (int i = 0; i < ICCARD_IMAGE_SIZE; ++i) {
        differ += image[size_t(i)] != backup.image[i] ? 1 : 0;
    }
    if (differ > 1 || cardId == 0 || cardId != backup.cardId) {
        __builtin_trap();
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    // A 2.8 card's backup: its image, access code 7, play number 5; the card in the reader with
    // play number 4 (restorable), then one with 9 (a later play: refused).
    CardBackupData b = {};
    const uint16_t version[2] = {2, 8};
    memcpy(b.image, version, sizeof version);
    b.cardId = 7;
    b.playNumber = 5;
    std::vector<uint8_t> card(b.image, b.image + ICCARD_IMAGE_SIZE);
    std::string bytes(reinterpret_cast<const char*>(&b), sizeof b);
    const uint32_t id = 7;
    bytes.append(reinterpret_cast<const char*>(&id), 4);
    card[86] = 4;
    WzFuzzSeed("restorable.bin", bytes + std::string(card.begin(), card.end()));
    card[86] = 9;
    WzFuzzSeed("later-play.bin", bytes + std::string(card.begin(), card.end()));
    WzFuzzSeed("unreadable.bin", bytes);
}

// iccard_fuzz.cpp -- the card image's validation and the conversions of older cards against
// hostile card bytes
//
// Input: the card's bytes (cut or zero-padded to the 980-byte image). The image is checked and
// upgraded as the card-mode screen does, and converted as the card manager does for older cards,
// both from a separate buffer and in place.
#include <cstdint>
#include <cstring>

#include "player/iccarddata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uint8_t bytes[IC_CARD_IMAGE_SIZE] = {};
    memcpy(bytes, data, size < sizeof(bytes) ? size : sizeof(bytes));

    CICCardData card;
    memcpy(static_cast<void*>(&card), bytes, sizeof(bytes));
    if (!card.IsValid()) {
        card.UpdateVersion();
    }
    const int older = card.IsVersion189() + card.IsVersion06x() + card.IsVersion061() + card.IsNewerThan061();

    CICCardData converted;
    if (converted.ConvertFrom189(bytes) != 1) {
        converted.ConvertFromVer0(bytes);
    }
    if (older > 0 && card.ConvertFrom189(&card) != 1) {
        card.ConvertFromVer0(&card);
    }
    card.Reset();
    if (card.IsValid() != 1) {
        __builtin_trap(); // a reset image is always valid
    }
    return 0;
}

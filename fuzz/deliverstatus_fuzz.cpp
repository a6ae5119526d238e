// deliverstatus_fuzz.cpp -- libFuzzer target: any datagram on the delivery control's status poll,
// read as the content fetcher's status reply
//
// Input: the datagram.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "system/downloadctl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uint8_t* copy = static_cast<uint8_t*>(malloc(size > 0 ? size : 1));
    memcpy(copy, data, size);
    int32_t words[DELIVER_STATUS_WORDS + 1];
    words[DELIVER_STATUS_WORDS] = 0x5A5A5A5A;
    const int32_t r = Deliver_DecodeStatus(copy, int(size), words);
    if ((r == 1 && size != size_t(DELIVER_REPLY_SIZE)) || r < -1 || r > 1 ||
        words[DELIVER_STATUS_WORDS] != 0x5A5A5A5A) {
        abort();
    }
    free(copy);
    return 0;
}

WZ_FUZZ_SEEDS
{
    uint8_t reply[DELIVER_REPLY_SIZE] = {1};
    reply[4] = 9;
    reply[46] = 3;
    WzFuzzSeed("reply.bin", reply, sizeof(reply));
    WzFuzzSeed("zero.bin", std::string(1, '\0'));
    WzFuzzSeed("short.bin", reply, 20);
}

// aspk_fuzz.cpp -- libFuzzer target: any SE package image through the audio-port layer's
// registration, then the queries and a play request on what was registered
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "resource/arport.h"
#include "resource/sepackage.h"
#include "tools/kit/aspkwriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        const uint32_t out[2] = {0, 0};
        const uint32_t ports[2] = {0, 0};
        return Ar_InitOutput(out) == 1 && Ar_Init(ports) == 0;
    }();
    if (!started) {
        return 0;
    }
    uint8_t* image = static_cast<uint8_t*>(malloc(size ? size : 1));
    if (size) {
        memcpy(image, data, size);
    }
    const uint32_t id = Ar_SetSePackage(image, uint32_t(size));
    free(image); // the layer keeps its own copy
    if (id != 0) {
        // Sound ids and keys from the start of the input: any of them may or may not exist.
        for (size_t i = 0; i + 1 < size && i < 16; i += 2) {
            const uint32_t sound = uint32_t(data[i]) | uint32_t(data[i + 1]) << 8;
            uint32_t n = 0;
            const uint32_t* extra = Ar_FindSeExtra(id, sound, &n);
            uint32_t sum = 0;
            for (uint32_t k = 0; extra != nullptr && k < n; ++k) {
                sum += extra[k];
            }
            (void)sum;
            Ar_GetSeValueA(id, sound);
            Ar_GetSeSubCount(id, sound);
            ArSeRequest r = {-1, 0, sound, data[i]};
            Ar_PlaySe(&r);
            Ar_GetSeVariantByte(sound, data[i + 1]);
        }
        Ar_RemoveSePackage(id);
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    const KitBytes one = WzAspkBuild("one", {{1, 2, 3, {{0x21, 5, 1, 7, 8}}, false, {}}});
    WzFuzzSeed("one.aspk", one.data(), one.size());
    const KitBytes two = WzAspkBuild(
        "two", {{5, 77, 9, {{0x21, 5, 0xA1, 1, 2}, {0x01, 6, 0xA2, 3, 4}}, true, {10, 20}}, {6, 78, 10, {}, true, {}}});
    WzFuzzSeed("two.aspk", two.data(), two.size());
}

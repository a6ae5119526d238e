// kit_wav_fuzz.cpp -- libFuzzer target: any sound file (RIFF WAVE under the game's ".adx" names)
// through the kit's header reader, and its samples read where the header says they are
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "hostsim/kit/internal/audio.h"
#include "tools/kit/kitwriters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uint8_t* file = static_cast<uint8_t*>(malloc(size ? size : 1));
    if (size) {
        memcpy(file, data, size);
    }
    kit::Source src;
    kit::WavInfo info;
    if (size > 0 && src.OpenMemory(file, uint32_t(size)) && kit::ParseWav(src, &info)) {
        // What a player reads: the data chunk, frame by frame, as far as the source goes.
        int16_t frame[2];
        const uint64_t step = uint64_t(info.channels) * 2;
        for (uint32_t f = 0; f < info.frames && f < 4096; ++f) {
            src.ReadAt(info.dataOffset + f * step, frame, uint32_t(step));
        }
    }
    free(file);
    return 0;
}

WZ_FUZZ_SEEDS
{
    KitBytes mono = WzWavTone(1, 22050, 64);
    WzFuzzSeed("mono.adx", mono.data(), mono.size());
    KitBytes stereo = WzWavBuild(2, 44100, {1, -1, 1000, -1000, 32767, -32768});
    WzFuzzSeed("stereo.adx", stereo.data(), stereo.size());
}

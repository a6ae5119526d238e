// wav.cpp -- reading the chunks of a RIFF WAVE sound file
#include <cstring>

#include "hostsim/kit/internal/audio.h"

namespace kit {

// The bytes are joined one at a time, so neither the host's byte order nor the alignment of p
// matters: 44 AC 00 00 gives 44100. Each byte is widened first, because shifting a promoted int
// left by 24 could reach its sign bit.
static uint32_t Le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
static uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// Walks the chunks from offset 12 and stops at the first data chunk. The fmt chunk must come
// before it, and out is written only on success.
bool ParseWav(const Source& src, WavInfo* out)
{
    uint8_t riff[12];
    if (src.ReadAt(0, riff, 12) != 12 || memcmp(riff, "RIFF", 4) != 0 || memcmp(riff + 8, "WAVE", 4) != 0) {
        return false;
    }
    bool haveFmt = false;
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    uint64_t off = 12;
    while (off + 8 <= src.Size()) {
        uint8_t ch[8];
        if (src.ReadAt(off, ch, 8) != 8) {
            return false;
        }
        uint32_t size = Le32(ch + 4);
        uint64_t body = off + 8;
        if (memcmp(ch, "fmt ", 4) == 0) {
            uint8_t f[16];
            if (size < 16 || src.ReadAt(body, f, 16) != 16) {
                return false;
            }
            format = Le16(f);
            channels = Le16(f + 2);
            rate = Le32(f + 4);
            bits = Le16(f + 14);
            haveFmt = true;
        } else if (memcmp(ch, "data", 4) == 0) {
            if (!haveFmt || format != 1 || bits != 16 || channels < 1 || channels > 2 || rate < 1000 || rate > 192000) {
                return false;
            }
            // A declared size beyond the end of the source is cut to what is there, and a partial
            // last frame is dropped: 10 stereo bytes give 2 frames.
            uint64_t avail = src.Size() - body;
            uint64_t bytes = size < avail ? size : avail;
            out->channels = channels;
            out->rate = rate;
            out->dataOffset = uint32_t(body);
            out->frames = uint32_t(bytes / (2u * channels));
            return true;
        }
        // Chunks are padded to an even length, so a size of 5 moves on by 6.
        off = body + size + (size & 1);
    }
    return false;
}

} // namespace kit

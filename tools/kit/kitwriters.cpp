// kitwriters.cpp -- writers of the kit's AFS archives, movies and sound files
#include "tools/kit/kitwriters.h"

#include <cstdio>
#include <cstring>

#include "hostsim/kit/kitformat.h"

namespace {

// Builds archives, movies and sound files as byte buffers in memory, which WzWriteFile can then
// put on disk. The archive and movie builders return an empty buffer for input they refuse, so
// callers must test for that before writing. Put32 fills bytes that exist already, while the two
// append helpers grow the buffer; all of them store the low byte first.
void Put32(KitBytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++) {
        b[at + i] = uint8_t(v >> (8 * i));
    }
}

void Append32(KitBytes& b, uint32_t v)
{
    b.resize(b.size() + 4);
    Put32(b, b.size() - 4, v);
}

void Append16(KitBytes& b, uint16_t v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

// Adds zeros up to the next sector boundary and nothing when the size is already a multiple.
void PadToSector(KitBytes& b) { b.resize((b.size() + KIT_SECTOR - 1) / KIT_SECTOR * KIT_SECTOR, 0); }

} // namespace

KitBytes WzAfsBuild(const std::vector<KitBytes>& members)
{
    if (members.size() > WZAF_MAX_MEMBERS) {
        return {};
    }
    KitBytes out(sizeof(WzAfsHeader) + members.size() * sizeof(WzAfsEntry), 0);
    memcpy(out.data(), WZAF_MAGIC, 4);
    Put32(out, 4, WZAF_VERSION);
    Put32(out, 8, uint32_t(members.size()));
    // Members must start on a sector boundary, because the table stores their positions as sector
    // numbers.
    PadToSector(out);
    for (size_t i = 0; i < members.size(); i++) {
        if (members[i].size() > 0x7FFFFFFFu || out.size() / KIT_SECTOR > 0xFFFFFFFFu) {
            return {};
        }
        Put32(out, sizeof(WzAfsHeader) + i * 8, uint32_t(out.size() / KIT_SECTOR));
        // Holds the true length without padding. An empty member gets length 0 and the same sector
        // as the member after it.
        Put32(out, sizeof(WzAfsHeader) + i * 8 + 4, uint32_t(members[i].size()));
        out.insert(out.end(), members[i].begin(), members[i].end());
        PadToSector(out);
    }
    return out;
}

KitBytes WzMovieBuild(uint32_t width, uint32_t height, uint32_t fps1000, const std::vector<KitBytes>& frames)
{
    uint32_t frameSize = WzMovieFrameSize(width, height);
    // The sides must be even because the chroma planes have half the width and half the height.
    if (width == 0 || height == 0 || width % 2 || height % 2 || width > WZMV_MAX_SIDE || height > WZMV_MAX_SIDE ||
        fps1000 == 0 || frames.empty()) {
        return {};
    }
    KitBytes out(WZMV_HEADER_SIZE, 0);
    memcpy(out.data(), WZMV_MAGIC, 4);
    uint32_t words[] = {WZMV_VERSION, width, height, fps1000, uint32_t(frames.size()), WZMV_HEADER_SIZE, frameSize};
    for (size_t i = 0; i < sizeof(words) / 4; i++) {
        Put32(out, 4 + 4 * i, words[i]);
    }
    for (const KitBytes& f : frames) {
        // One frame of another size rejects the whole movie; equal sizes let a frame be found by
        // multiplication.
        if (f.size() != frameSize) {
            return {};
        }
        out.insert(out.end(), f.begin(), f.end());
    }
    return out;
}

KitBytes WzMovieTestFrame(uint32_t width, uint32_t height, uint32_t index)
{
    KitBytes f(WzMovieFrameSize(width, height));
    size_t at = 0;
    for (uint32_t y = 0; y < height; y++) {
        for (uint32_t x = 0; x < width; x++) {
            // The sum wraps at 256 and shifts by 8 per frame: x 3, y 2 and index 1 give 3 + 4 + 8
            // = 15.
            f[at++] = uint8_t(x + 2 * y + 8 * index);
        }
    }
    // Each of the two chroma planes has a quarter of the pixels: a 4 by 2 frame is 8 + 2 + 2
    // bytes.
    size_t chroma = (width / 2) * (height / 2);
    memset(f.data() + at, uint8_t(16 + index), chroma);
    memset(f.data() + at + chroma, uint8_t(240 - index), chroma);
    return f;
}

// A count of 0 leaves no frames, so WzMovieBuild returns an empty buffer.
KitBytes WzMovieBuildPattern(uint32_t width, uint32_t height, uint32_t fps1000, uint32_t count)
{
    std::vector<KitBytes> frames;
    for (uint32_t i = 0; i < count; i++) {
        frames.push_back(WzMovieTestFrame(width, height, i));
    }
    return WzMovieBuild(width, height, fps1000, frames);
}

KitBytes WzWavBuild(uint32_t channels, uint32_t rate, const std::vector<int16_t>& samples)
{
    uint32_t data = uint32_t(samples.size() * 2);
    KitBytes out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size omits its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the data
    // chunk's header make 36.
    Append32(out, 36 + data);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Append32(out, 16);
    Append16(out, 1);
    Append16(out, uint16_t(channels));
    Append32(out, rate);
    // Bytes per second: 48000 Hz in stereo gives 192000.
    Append32(out, rate * channels * 2);
    Append16(out, uint16_t(channels * 2));
    Append16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Append32(out, data);
    for (int16_t s : samples) {
        Append16(out, uint16_t(s));
    }
    return out;
}

KitBytes WzWavTone(uint32_t channels, uint32_t rate, uint32_t frames)
{
    std::vector<int16_t> s(size_t(frames) * channels);
    for (size_t i = 0; i < s.size(); i++) {
        // All channels of a frame share one value. The square wave repeats every 100 frames, so a
        // rate of 48000 sounds at 480 Hz. With 0 channels the list is empty and the division is
        // never reached.
        s[i] = int16_t(((i / channels) % 100 < 50) ? 1000 : -1000);
    }
    return WzWavBuild(channels, rate, s);
}

bool WzWriteFile(const std::string& path, const KitBytes& data)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) {
        return false;
    }
    bool ok = fwrite(data.data(), 1, data.size(), f) == data.size();
    // Closes the file in either case, and counts a failed close as a failed write.
    return fclose(f) == 0 && ok;
}

bool WzReadFile(const std::string& path, KitBytes* out)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) {
        return false;
    }
    out->clear();
    uint8_t buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0) {
        out->insert(out->end(), buf, buf + n);
    }
    bool ok = !ferror(f);
    fclose(f);
    return ok;
}

// kitwriters.h -- writers of the kit's own formats (layouts in src/hostsim/kit/kitformat.h)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using KitBytes = std::vector<uint8_t>;

// An AFS archive of the members in this order; empty when a member is too large.
KitBytes WzAfsBuild(const std::vector<KitBytes>& members);

// A movie of the given frames (each WzMovieFrameSize(width, height) bytes, Y then Cb then Cr);
// empty when the sizes do not fit.
KitBytes WzMovieBuild(uint32_t width, uint32_t height, uint32_t fps1000, const std::vector<KitBytes>& frames);
// Frame index of a test pattern: Y = (x + 2y + 8 index) mod 256, Cb = 16 + index, Cr = 240 - index
// (mod 256), so every plane and every frame can be told apart.
KitBytes WzMovieTestFrame(uint32_t width, uint32_t height, uint32_t index);
// A movie of count test-pattern frames.
KitBytes WzMovieBuildPattern(uint32_t width, uint32_t height, uint32_t fps1000, uint32_t count);

// A RIFF WAVE file of 16-bit PCM; samples interleaved, frames = samples.size() / channels.
KitBytes WzWavBuild(uint32_t channels, uint32_t rate, const std::vector<int16_t>& samples);
// A sound of frames frames of a quiet tone.
KitBytes WzWavTone(uint32_t channels, uint32_t rate, uint32_t frames);

bool WzWriteFile(const std::string& path, const KitBytes& data);
bool WzReadFile(const std::string& path, KitBytes* out);

// aspkwriter.h -- writer of SE package images ("ASPK"), the format the audio-port layer registers
// (src/resource/sepackage.h)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/kit/kitwriters.h"

struct WzAspkVariant {
    uint16_t key;     // low 5 bits: the group
    uint8_t priority; // the top byte of the word at offset 4
    uint8_t byte;     // offset 6, the variant-byte query
    uint32_t a, b;    // handed to the voice back end
};

struct WzAspkEntry {
    uint16_t soundId;
    uint32_t waveId;
    uint16_t value;
    std::vector<WzAspkVariant> variants;
    bool hasExtra;
    std::vector<uint32_t> extra;
};

// An image of the entries in this order; the name is cut to 15 characters.
KitBytes WzAspkBuild(const std::string& name, const std::vector<WzAspkEntry>& entries);

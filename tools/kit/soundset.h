// soundset.h -- sounds made in code for the development data (chimes, melodies, jingles as 16-bit
// PCM), the sound manager's volume-table files, and speech of a synthesiser taken into the kit's
// sound format; the set itself is listed in a text file (ParseSoundList) and written by wzsoundset
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/kit/kitwriters.h"

struct WzNote {
    float hz; // 0: a rest
    float seconds;
};

// A bell: a few inharmonic partials over baseHz, each decaying, for the given time.
std::vector<int16_t> WzSynthChime(uint32_t rate, float baseHz, float seconds);
// Notes one after another, each a soft square wave with a short attack and release.
std::vector<int16_t> WzSynthMelody(uint32_t rate, const std::vector<WzNote>& notes);
// A jingle of about the given length: a rising arpeggio over baseHz, repeated, ending on a chime.
std::vector<int16_t> WzSynthJingle(uint32_t rate, float baseHz, float seconds);

// A volume-table file: u32 count, then count little-endian floats. Empty, with a reason, for a
// value that is not a number within 0..1.
KitBytes WzVolumeFile(const std::vector<float>& volumes, std::string* error);

// A WAVE file of 16-bit PCM, 1 or 2 channels, 1000-192000 Hz, as the kit plays it; false, with a
// reason, for anything the kit cannot play (another encoding or sample size, more channels,
// another rate, a cut or damaged file).
bool WzWavDecode(const KitBytes& wav, uint32_t* channels, uint32_t* rate, std::vector<int16_t>* samples,
                 std::string* error);

// One line of the sound list. Kinds and their fields:
//   chime  PATH SECONDS HZ        a bell
//   jingle PATH FRAMES HZ         a jingle of FRAMES / 60 s (the music is lowered that long)
//   speech PATH VOICE TEXT...     a line of the synthesiser's VOICE (made beside, read as PATH.wav)
struct WzSoundLine {
    std::string kind, path;
    float length = 0, hz = 0;
    std::string voice, text;
};
// Lines starting with '#' and empty lines are skipped; false, with the line number and a reason,
// for a line of another kind, missing fields, a path that leaves its folder or a length out of range.
bool WzParseSoundList(const std::string& text, std::vector<WzSoundLine>* out, std::string* error);

// The 16-bit mono rate of the generated sounds.
constexpr uint32_t WZSOUND_RATE = 22050;

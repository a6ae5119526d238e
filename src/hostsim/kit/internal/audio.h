// audio.h -- sound files and the sound output of the kit's players
#pragma once

#include <cstdint>

#include "hostsim/kit/internal/kitcore.h"

namespace kit {

// The "fmt " and "data" chunks of a RIFF WAVE file of 16-bit PCM.
struct WavInfo {
    uint32_t channels = 0;
    uint32_t rate = 0;
    uint32_t dataOffset = 0;
    uint32_t frames = 0; // samples per channel
};
// false for anything but 16-bit PCM with one or two channels and a rate of 1000 .. 192000 Hz.
bool ParseWav(const Source& src, WavInfo* out);

// One voice of the output per player.
struct Voice;
Voice* VoiceCreate();
void VoiceDestroy(Voice* v);
// Interleaved 16-bit samples; the null output drops them.
void VoiceQueue(Voice* v, const int16_t* samples, uint32_t frames, uint32_t channels, uint32_t rate);
void VoiceSetGain(Voice* v, float gain);
void VoiceSetPan(Voice* v, float x); // -1 left .. 1 right
void VoicePause(Voice* v, bool on);
void VoiceStop(Voice* v);
// Everything queued has sounded.
bool VoiceDrained(Voice* v);
// Frames a player decodes ahead of the clock so that the output never runs dry.
uint32_t OutputLead(uint32_t rate);

} // namespace kit

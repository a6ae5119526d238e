// arlayer.h -- what the port layer and the SE-package half of the audio-port layer share
#pragma once

#include <cstdint>

namespace arlayer {

// The layer's flags word (arport.cpp).
int32_t& Flags();
// Voice slots given to Ar_InitOutput (at most 16).
int32_t VoiceSlotCount();
// Frame step of the effect players' fades (1.0 after Ar_Init).
float FrameStep();

// SE-package half (sepackage.cpp): the player map, waveform table, list object, package registry
// and command queue. false when one cannot be allocated (what was made is deleted again).
bool CreateSeObjects(int32_t players, int32_t ports);
void CreatePlayers(int32_t players);
void DestroySeObjects();
// The effect players' update and the count of playing voice slots.
void ServerSe();

} // namespace arlayer

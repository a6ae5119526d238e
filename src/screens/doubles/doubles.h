// doubles.h -- the doubles screens as the game flow reaches them
#pragma once

#include <cstdint>

// The pair matching screen's matching time in seconds.
float DoublesMatching_GetMatchingTime();
// The seat's genre icon: kind 0 its good genre, 1 its weak genre; its closing clip.
void DoublesStrongWeak_Show(int32_t seat, int32_t kind);
void DoublesStrongWeak_Hide(int32_t seat);

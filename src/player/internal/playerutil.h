// playerutil.h -- small helpers the player data's sources share
#pragma once

#include <cstdint>

// A table index outside [lo, hi] is logged "This value is out of range!! %d, %d, %d" and replaced
// by fallback.
int32_t PlayerRange(int32_t v, int32_t lo, int32_t hi, int32_t fallback = 0);

// Counters that stop at their maximum instead of wrapping.
template <class T>
void IncTo(T& v, T max)
{
    if (v < max) {
        ++v;
    }
}
template <class T>
void IncSat(T& v)
{
    IncTo(v, T(~T(0)));
}

// Text copied into a fixed field: at most size - 1 bytes and always terminated.
void PlayerCopyText(char* out, int32_t size, const char* text);

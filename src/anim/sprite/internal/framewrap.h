// framewrap.h -- frame wrapping shared by the key tracks and the player's advance
#pragma once

#include <cmath>
#include <cstdint>

// x wrapped into one span, the fraction kept: with n = x truncated toward zero,
// r = (n rem span, sign of n) + (x - n), and span + r when r is negative. A frame beyond 32
// bits wraps by fmod instead of an undefined conversion; an infinite or NaN frame gives 0.
inline float SpriteFrame_Wrap(float x, int64_t span)
{
    if (!std::isfinite(x) || span == 0) {
        return 0.0f;
    }
    float r;
    if (x >= -2147483648.0f && x < 2147483648.0f) {
        const int32_t n = static_cast<int32_t>(x);
        r = static_cast<float>(n % span) + (x - static_cast<float>(n));
    } else {
        r = static_cast<float>(std::fmod(static_cast<double>(x), static_cast<double>(span)));
    }
    return r < 0.0f ? static_cast<float>(span) + r : r;
}

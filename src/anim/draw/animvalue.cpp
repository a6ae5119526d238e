// animvalue.cpp -- the module value functions and the fixed random byte table
#include "anim/draw/animvalue.h"

#include <cmath>
#include <cstdint>

#include "anim/draw/animmath.h"

namespace {

// Which per-element values a scene shows depends on this order: never change it.
constexpr uint8_t kRandTable[256] = {
    6,   128, 80,  27,  174, 56,  0,   132, 28,  150, 163, 182, 148, 23,  60,  73,  4,   91,  2,   13,  14,  220,
    24,  11,  200, 41,  221, 18,  225, 49,  140, 36,  193, 164, 195, 113, 160, 64,  212, 38,  59,  153, 50,  244,
    76,  77,  15,  180, 19,  254, 68,  201, 196, 115, 42,  57,  206, 54,  100, 251, 166, 95,  90,  62,  143, 126,
    30,  114, 29,  102, 79,  249, 185, 224, 81,  107, 110, 133, 84,  82,  147, 106, 26,  86,  44,  152, 88,  112,
    130, 211, 71,  235, 53,  108, 242, 245, 34,  137, 46,  145, 234, 138, 52,  109, 204, 197, 149, 83,  85,  183,
    98,  131, 178, 177, 134, 116, 162, 139, 39,  118, 188, 146, 22,  136, 1,   169, 158, 198, 122, 121, 104, 213,
    248, 117, 217, 215, 157, 16,  216, 191, 78,  12,  37,  144, 141, 203, 89,  226, 171, 232, 65,  8,   33,  74,
    228, 31,  227, 173, 124, 35,  209, 10,  3,   187, 252, 167, 142, 250, 240, 229, 70,  176, 151, 241, 45,  119,
    7,   253, 129, 207, 32,  125, 243, 199, 190, 175, 161, 55,  230, 101, 61,  222, 179, 237, 123, 99,  92,  58,
    231, 247, 17,  170, 181, 255, 96,  184, 75,  155, 94,  67,  5,   127, 9,   159, 238, 25,  189, 194, 236, 69,
    21,  233, 219, 239, 214, 186, 218, 210, 20,  135, 208, 103, 223, 192, 156, 111, 165, 105, 154, 87,  246, 47,
    120, 168, 72,  93,  40,  172, 48,  97,  205, 202, 63,  43,  66,  51,
};

// Eight bits wide on purpose of the table size: stepping past 255 wraps to 0, which is the table
// length. The two cursors are shared by the callers of the whole program.
uint8_t g_cursorA = 0;
uint8_t g_cursorB = 0;

// NaN fails both comparisons and comes out as 0.
float Clamp01(float v) { return v > 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f); }

} // namespace

// Entry 0 is read only on the 256th call after a reset, when the cursor wraps.
float AnimRandTable_NextFloat() { return AnimRandTable_Float(++g_cursorA); }
int32_t AnimRandTable_NextByte() { return AnimRandTable_Byte(++g_cursorB); }
// The mask lets an index run past the table: 258 reads entry 2, which is 80 / 256 = 0.3125. The
// largest result is 255 / 256, so 1.0 is never returned.
float AnimRandTable_Float(uint32_t index) { return static_cast<float>(kRandTable[index & 0xFFu]) / 256.0f; }
int32_t AnimRandTable_Byte(uint32_t index) { return kRandTable[index & 0xFFu]; }

void AnimRandTable_ResetCursors()
{
    g_cursorA = 0;
    g_cursorB = 0;
}

float Anim_LimitRange(float v, float low, float high, int32_t mode)
{
    if (mode == 1) {
        return v < low ? low : (high < v ? high : v);
    }
    if (mode == 2) {
        // The remainder keeps the sign of v - low, which is why the two sides add it to different
        // ends. In 0 to 10, -3 leaves -3 and gives 10 - 3 = 7, while 12 leaves 2 and gives 2.
        // Values equal to a bound pass through unchanged.
        const float r = Anim_Fmod(v - low, high - low);
        if (v < low) {
            return high + r;
        }
        if (v > high) {
            return low + r;
        }
    }
    return v;
}

void AnimColor_Clamp01(float c[4])
{
    for (int i = 0; i < 4; ++i) {
        c[i] = Clamp01(c[i]);
    }
}

void AnimColor_Saturate(float c[4])
{
    for (int i = 0; i < 4; ++i) {
        // Testing the sign bit also turns -0.0 into +0.0. A NaN with a clear sign bit ends as 1
        // here, unlike in the 0-1 clamp above.
        c[i] = std::signbit(c[i]) ? 0.0f : (c[i] < 1.0f ? c[i] : 1.0f);
    }
}

void AnimVec4_ClampUnit(float c[4])
{
    for (int i = 0; i < 4; ++i) {
        // NaN is not greater than 1, so it passes through unchanged.
        if (Anim_Fabs(c[i]) > 1.0f) {
            c[i] = c[i] < 0.0f ? -1.0f : 1.0f;
        }
    }
}

float Anim_Wave(uint32_t period, int32_t phase, float amplitude, float offset, uint32_t time)
{
    // A period of 0 comes from data: the wave then stands at its phase instead of dividing by 0.
    const uint32_t step = period ? time * 65536u / period : 0u;
    // The sum is made unsigned so that a negative phase wraps instead of overflowing. A negative
    // remainder is harmless because the sine looks only at the low 16 bits. With period 4 and time
    // 1 the step is 16384, a quarter turn.
    const int32_t angle = static_cast<int32_t>(step + static_cast<uint32_t>(phase)) % 65536;
    return amplitude * AnimAngle_Sin(angle) + offset;
}

int32_t AnimDraw_NormalizeMode(int32_t mode) { return mode >= 4 && mode <= 6 ? mode : 3; }

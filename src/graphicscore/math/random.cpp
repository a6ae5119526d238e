// random.cpp -- the integer and float 64-bit streams and the rand wrapper
#include "graphicscore/jbrandom.h"

#include <cstdlib>

namespace {

uint64_t g_intState;
uint64_t g_floatState;

// One step of either stream; the draw value is bits 32-62 of the new state.
uint32_t Step(uint64_t* state)
{
    *state = *state * 0x5851F42D4C957F2DULL + 1u;
    return static_cast<uint32_t>(*state >> 32) & 0x7FFFFFFFu;
}

} // namespace

uint64_t jbSetRandomSeed(uint64_t state)
{
    uint64_t old = g_intState;
    g_intState = state;
    return old;
}

uint64_t jbSetRandomFloatSeed(uint64_t state)
{
    uint64_t old = g_floatState;
    g_floatState = state;
    return old;
}

int32_t jbSrand(int32_t seed)
{
    g_floatState = static_cast<uint32_t>(seed);
    srand(static_cast<unsigned>(seed));
    return seed;
}

void jbResetRandom()
{
    srand(0);
    g_intState = 0;
    g_floatState = 0;
}

uint32_t jbRandomInt(uint32_t n)
{
    if (n == 0) {
        return 0;
    }
    return Step(&g_intState) % n;
}

float jbRandomFloat(float x)
{
    float f = static_cast<float>(Step(&g_floatState));
    f = f * x;
    return f * 0x1p-31f; // 4.656613e-10, bit pattern 0x30000000
}

float jbRandFloat(float x)
{
    float r = static_cast<float>(rand() % 30000);
    return r * x / 29999.0f;
}

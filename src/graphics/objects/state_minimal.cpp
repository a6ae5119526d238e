// state_minimal.cpp -- the least of the render-state flag pair that the graphics core needs
#include "graphics/objects/hystate.h"

namespace {
jbStateFlags g_flags;
} // namespace

// Minimal: only the pair itself; the environment and object draws that fill it come later.
jbStateFlags jbSetStateFlags(uint32_t keepLow, uint32_t keepHigh, uint32_t setLow, uint32_t setHigh)
{
    g_flags.low = (g_flags.low & keepLow) | setLow;
    g_flags.high = (g_flags.high & keepHigh) | setHigh;
    return g_flags;
}

// Minimal: as above.
jbStateFlags HyGetStateFlags() { return g_flags; }

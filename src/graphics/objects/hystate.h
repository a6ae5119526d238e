// hystate.h -- the graphics objects' render-state flag pair (draw flags low and high)
#pragma once

#include <cstdint>

struct jbStateFlags {
    uint32_t low, high;
};

// Minimal: each word = (word AND keep) OR set; returns the new pair.
jbStateFlags jbSetStateFlags(uint32_t keepLow, uint32_t keepHigh, uint32_t setLow, uint32_t setHigh);
// Minimal: the current pair.
jbStateFlags HyGetStateFlags();

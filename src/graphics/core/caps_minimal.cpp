// caps_minimal.cpp -- the least of the capability query and the texture cache
#include "graphics/core/jbcaps.h"

// Minimal: no limits are read yet.
void jbInitGraphicsCaps(int32_t, int32_t) {}
// Minimal: no texture cache yet.
void GraphicsCache_Reset() {}

// jbcaps.h -- the graphics library's capability query and texture-cache reset at start-up and shut-down
#pragma once

#include <cstdint>

// First call (GL context current): reads the implementation's limits once.
void jbInitGraphicsCaps(int32_t width, int32_t height);
// Deletes the cached textures and clears the cache state.
void GraphicsCache_Reset();

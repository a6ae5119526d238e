// jbcaps.h -- the graphics library's capability query and texture-cache reset at start-up and shut-down
#pragma once

#include "graphicscore/jbstate.h" // jbInitGraphicsCaps

// Deletes the cached textures and clears the cache state.
void GraphicsCache_Reset();

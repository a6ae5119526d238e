// cache_minimal.cpp -- the graphics library's texture cache as the shut-down resets it
#include "graphics/core/jbcaps.h"

// Minimal: the library keeps no texture cache of its own yet; nothing to delete.
void GraphicsCache_Reset() {}

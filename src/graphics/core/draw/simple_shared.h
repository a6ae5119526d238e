// simple_shared.h -- settings the screen-space and 3D simple drawing share (inside the graphics core)
#pragma once

#include <cstdint>

namespace jbimpl {

struct SimpleShared {
    int32_t envMode;  // GL_REPLACE or GL_MODULATE
    int32_t wrapS, wrapT;
    int32_t envMap;   // 1: the 3D drawing maps the texture as an environment
    uint32_t texture; // GL name
    int32_t textured; // 1: the texture is valid
    int32_t blendMode;
};

SimpleShared& Simple();

// Enables blending with the mode's factors and equation, or disables it for a switch other than 1.
void ApplySimpleBlend(int32_t blend, int32_t mode);

} // namespace jbimpl

// simple_shared.h -- settings the screen-space and 3D simple drawing share (inside the graphics core)
#pragma once

#include <cstdint>

#include "graphicscore/internal/gl.h"

namespace jbimpl {

struct SimpleShared {
    int32_t envMode; // GL_REPLACE or GL_MODULATE
    int32_t wrapS, wrapT;
    int32_t envMap;   // 1: the 3D drawing maps the texture as an environment
    uint32_t texture; // GL name
    int32_t textured; // 1: the texture is valid
    int32_t blendMode;
};

SimpleShared& Simple();

// Alpha and depth tests and write masks: the screen-space and the 3D drawing keep a set each.
struct SimpleTests {
    uint32_t alphaFunc = GL_GREATER;
    float alphaRef = 0.0f;
    uint32_t depthFunc = GL_LEQUAL;
    uint8_t depthWrite = GL_TRUE;
    uint8_t alphaWrite = GL_TRUE;
};

// The 3D drawing's set (the screen-space drawing keeps its own beside its settings).
const SimpleTests& Simple3DTests();

// The begin steps both share: the tests and masks on, and no buffer objects bound.
void ApplySimpleTests(const SimpleTests& t);

// A vertex colour packed as 0xRRGGBBAA.
void SimpleColor(uint32_t c);

// Enables blending with the mode's factors and equation, or disables it for a switch other than 1.
void ApplySimpleBlend(int32_t blend, int32_t mode);

} // namespace jbimpl

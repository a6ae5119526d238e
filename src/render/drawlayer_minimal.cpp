// drawlayer_minimal.cpp -- the least of the draw-layer manager that the graphics core reads
#include "render/drawlayer.h"

// Minimal: the screen size global only; the manager that writes it comes with the rendering
// support. Zero until something sets it.
float DrawLayer_ScreenSize[2] = {0.0f, 0.0f};

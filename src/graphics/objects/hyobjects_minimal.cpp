// hyobjects_minimal.cpp -- the least of the graphics objects: the screen size
#include "graphics/objects/hyobjects.h"

namespace {

float g_screenW = 640.0f, g_screenH = 480.0f;

} // namespace

// Minimal: the size the graphics start-up would take from its configuration.
float HyGetScreenWidth() { return g_screenW; }
float HyGetScreenHeight() { return g_screenH; }

void HySetScreenSize(float width, float height)
{
    g_screenW = width;
    g_screenH = height;
}

// hyobjects_minimal.cpp -- the least of the graphics objects: the screen size and the debug-text settings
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

// Minimal: debug text is not drawn, so its settings are not kept.
void HyDebugTextPush() {}
void HyDebugTextPop() {}
void HySetDebugColor(uint32_t) {}
void HySetDebugFontSize(int) {}

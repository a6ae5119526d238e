// app_minimal.cpp -- the display handle of the graphics start-up, kept for the framework's input
#include "graphics/objects/hyapp.h"

namespace {
struct _XDisplay* g_pDisplay = nullptr;
}

// Minimal: only the handle; the rest of the graphics start-up is not here yet.
struct _XDisplay* HyGetDisplay() { return g_pDisplay; }

// Minimal: set by whoever opens the display until the graphics start-up does it.
void HySetDisplay(struct _XDisplay* display) { g_pDisplay = display; }

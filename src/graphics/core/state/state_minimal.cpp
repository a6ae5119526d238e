// state_minimal.cpp -- the least of the state cache and the view that the CPU half needs
#include "graphics/core/jbstate.h"

namespace {
float g_projectionScale = 1.0f;
} // namespace

// Minimal: the cache itself comes with the GL half; nothing is cached yet.
void jbResetStateCache() {}
// Minimal: as above.
void jbDirtyStateCache() {}
// Minimal: only the factor; the rest of the view state comes with the GL half.
float jbGetProjectionScale() { return g_projectionScale; }
// Minimal: as above.
void jbSetProjectionScale(float scale) { g_projectionScale = scale; }

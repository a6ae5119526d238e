// state_minimal.cpp -- the least of the render-state flag pair that the graphics objects read
#include "graphics/objects/hystate.h"

// Minimal: the pair as the graphics core holds it; the environment and object draws that fill it come later.
jbStateFlags HyGetStateFlags() { return jbSetStateFlags(~0u, ~0u, 0, 0); }

// hystate.h -- the graphics objects' reading of the render-state flag pair (the graphics core holds
// the pair and its setter, jbSetStateFlags in jbstate.h)
#pragma once

#include "graphics/core/jbstate.h"

// The current pair.
jbStateFlags HyGetStateFlags();

// animruntime.h -- the runtime's own registrations at start-up: its resource kinds and node types
#pragma once

#include <cstdint>

#include "anim/core/registry.h"

// Makes both registries current (each only when none is), registers 'JCIF', 'DDM ', 'DDS ' and the
// node types 0 model, 5 camera, 8 quad, 7 light (a registry refuses what it holds already), installs
// the length of the motion, camera and light resources (AnimResource_GetLength: the end frame of
// their motion) and appends the draw-reset hook to the tracks' layer hooks (once). 1.
int32_t AnimRuntime_RegisterTypes(CAnimHandlerRegistry* resources, CAnimNodeRegistry* nodes);
// Removes every layer hook and the resource length, clears the current node-type and resource-kind
// registries; the game destroys them. 1.
int32_t AnimRuntime_UnregisterTypes();

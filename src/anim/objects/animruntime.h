// animruntime.h -- the runtime's own registrations at start-up: its resource kinds and node types
#pragma once

#include <cstdint>

#include "anim/core/registry.h"

// Makes both registries current (each only when none is) and registers 'JCIF', 'DDM ', 'DDS ' and
// the node types that exist (8 quad, 5 camera, 7 light); a registry refuses what it holds already. 1.
int32_t AnimRuntime_RegisterTypes(CAnimHandlerRegistry* resources, CAnimNodeRegistry* nodes);
// Clears the current node-type and resource-kind registries; the game destroys them. 1.
int32_t AnimRuntime_UnregisterTypes();

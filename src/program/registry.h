// registry.h -- the program's registries: the mode creators, the resident service tasks, the layer
// cameras, and the links of the services to the floors above them
#pragma once

#include <cstdint>

#include "app/modecontrol.h"

// The tables the mode controller is created with.
const ModeControlTables& Program_ModeTables();
// The camera the mode controller gives a draw layer (0-65), -1 outside.
int32_t ModeControl_LayerCamera(int32_t layer);
// Fills the services' table of calls into the floors above them (App_Links) with the real
// functions; main does it first thing.
void Program_WireLinks();

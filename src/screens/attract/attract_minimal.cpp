// attract_minimal.cpp -- the least of the attract mode
#include "screens/attract/attract.h"

#include "app/modecontrol.h"
#include "framework/task/pntask.h"

// Minimal: an attract task that shows nothing.
void Attract_Create() { ModeControl_SetModeTask(new PnTask(ModeControl_Get())); }
// Minimal: no logo parameters yet.
void AdvLogoParam_Create() {}
// Minimal: see AdvLogoParam_Create.
void AdvLogoParam_Destroy() {}

// attract.h -- the attract mode and the advertisement-logo parameters
#pragma once

#include <cstdint>

#include "displays/ingame/attractstate.h" // Attract_Exists, AdvLogoParam_GetData
#include "screens/attract/advlogo.h"

// Mode 2: the attract task under the mode controller.
void Attract_Create();
inline void AdvertiseMode_Create() { Attract_Create(); }

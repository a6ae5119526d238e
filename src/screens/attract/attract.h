// attract.h -- the attract mode and the advertisement-logo parameters
#pragma once

#include <cstdint>

// Mode 2: the attract task under the mode controller.
void Attract_Create();
// 1 while the attract task exists.
int32_t Attract_Exists();
void AdvLogoParam_Create();
void AdvLogoParam_Destroy();
// Data blob 0-3 of the current advertisement-logo pack (2 and 3: the logo scene's data and
// resource data); null without the parameters.
const void* AdvLogoParam_GetData(int32_t n);

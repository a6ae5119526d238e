// attract.h -- the attract mode and the advertisement-logo parameters
#pragma once

// Mode 2: the attract task under the mode controller.
void Attract_Create();
void AdvLogoParam_Create();
void AdvLogoParam_Destroy();

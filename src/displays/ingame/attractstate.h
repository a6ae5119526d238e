// attractstate.h -- what the in-game displays read of the attract mode (the general bar: whether
// its task is up and its opening warning shown, the logo pack's data); the attract mode
// (screens/attract) publishes it
#pragma once

#include <cstdint>

// The attract task's life: 1 from its construction to its destruction (the attract task sets it).
void AttractState_SetUp(int32_t up);
// 1 while the attract task exists.
int32_t Attract_Exists();
// 1 when the attract task exists and the file "/var/tmp/warning" (which it makes when it shows its
// warning screen) exists.
int32_t Advertise_IsWarningShown();
// Data blob 0-3 of the current advertisement-logo pack (2 and 3: the logo scene's data and
// resource data); null without the parameters.
const void* AdvLogoParam_GetData(int32_t n);
// Where those blobs come from (the logo parameters set it while they exist; null: none).
using AttractLogoData = const void* (*)(int32_t n);
void AttractState_SetLogoData(AttractLogoData get);

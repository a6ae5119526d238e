// advertise_minimal.cpp -- least version of the attract mode's start type
#include "screens/attract/advertise.h"

namespace {
int32_t g_startType = 0;
} // namespace

// Minimal: kept until the attract mode reads it.
void Advertise_SetStartType(int32_t type) { g_startType = type; }
// Minimal:
int32_t Advertise_GetStartType() { return g_startType; }

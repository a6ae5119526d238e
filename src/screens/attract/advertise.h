// advertise.h -- the attract mode as the rest of the game reaches it
#pragma once

#include <cstdint>

// Which attract sequence the next attract mode starts with.
void Advertise_SetStartType(int32_t type);
int32_t Advertise_GetStartType();

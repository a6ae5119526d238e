// jvsio.h -- the JVS output state as the rest of the game reaches it
#pragma once

#include <cstdint>

// While non-zero the credit task skips coin handling and coin sounds.
void JvsIo_SetCreditHold(uint32_t word);
uint32_t JvsIo_GetCreditHold();

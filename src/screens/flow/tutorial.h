// tutorial.h -- the tutorial screens, as the rest of the game asks about them
#pragma once

#include <cstdint>

// Nonzero while a tutorial screen exists and has not finished.
int32_t Tutorial_IsRunning();

// gamescreens.h -- the round result and the doubles versus screen, as the game flow ends them
#pragma once

#include <cstdint>

#include "screens/doubles/doublesvs.h"
#include "screens/results/roundresult.h"

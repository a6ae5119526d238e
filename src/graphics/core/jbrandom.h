// jbrandom.h -- the graphics library's random generators
#pragma once

#include <cstdint>

void jbResetRandom();

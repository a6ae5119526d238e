// random_minimal.cpp -- the graphics library's generator reset used by the framework start-up
#include "graphics/core/jbrandom.h"

#include <cstdlib>

namespace {
uint64_t g_intState;
uint64_t g_floatState;
} // namespace

// Minimal: only the reset that the framework start-up calls; the generators themselves come later.
void jbResetRandom()
{
    srand(0);
    g_intState = 0;
    g_floatState = 0;
}

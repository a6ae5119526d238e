// debugtext_minimal.cpp -- debug text lines of the graphics library
#include "graphics/core/jbdebug.h"

// Minimal: debug text is not enabled, so the lines are not drawn.
void jbDebugPrintf(float, float, const char*, ...) {}

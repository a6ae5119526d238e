// jbdebug.h -- the graphics library's debug text lines at pixel positions
#pragma once

// Writes a debug text line at (x, y) when debug text is enabled.
void jbDebugPrintf(float x, float y, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

// leastscreen.cpp -- the least forms' text lines and the player's decision
#include "screens/ingame/leastscreen.h"

#include <cstdarg>
#include <cstdio>

#include "devices/touchpanel.h"
#include "render/text/fontprint.h"

void LeastScreen_Print(int32_t line, const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    // Text past 255 bytes is cut off, and the last byte holds the terminator.
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    FontPrint_Reset();
    FontPrint_Printf(LEASTSCREEN_X, LEASTSCREEN_Y + line * LEASTSCREEN_LINE, "%s", text);
}

int32_t LeastScreen_Decided() { return TouchPanel_IsTouching() != 0 || TouchPanel_IsTrigger() != 0 ? 1 : 0; }

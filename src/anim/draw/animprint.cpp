// animprint.cpp -- the runtime's text output: short lines on standard error
#include <cstdio>

#include "anim/draw/animmath.h"

void Anim_VFormat(char out[ANIM_TEXT_BYTES], const char* fmt, va_list ap) { vsnprintf(out, ANIM_TEXT_BYTES, fmt, ap); }

void Anim_Printf(const char* fmt, ...)
{
    char buf[ANIM_TEXT_BYTES];
    va_list ap;
    va_start(ap, fmt);
    Anim_VFormat(buf, fmt, ap);
    va_end(ap);
    fputs(buf, stderr);
}

// fontprint_minimal.cpp -- the least text printer: it formats and records, it draws nothing yet
#include "render/fontprint.h"

#include <cstdarg>
#include <cstdio>

namespace {

std::vector<FontPrintCall>* g_calls = nullptr;

void Record(const char* op, int x, int y, float sx, float sy, const char* text)
{
    if (g_calls) {
        FontPrintCall c;
        c.op = op;
        c.x = x;
        c.y = y;
        c.sx = sx;
        c.sy = sy;
        c.text = text;
        g_calls->push_back(c);
    }
}

} // namespace

// Minimal:
void FontPrint_Record(std::vector<FontPrintCall>* calls) { g_calls = calls; }

// Minimal: recorded only.
void FontPrint_Reset() { Record("reset", 0, 0, 0, 0, ""); }

// Minimal: recorded only.
void FontPrint_SetScale(float x, float y) { Record("scale", 0, 0, x, y, ""); }

// Minimal: formatted into the printer's 64 KiB buffer and recorded.
void FontPrint_Printf(int x, int y, const char* fmt, ...)
{
    static char buffer[65536];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buffer, sizeof(buffer), fmt, ap);
    va_end(ap);
    Record("print", x, y, 0, 0, buffer);
}

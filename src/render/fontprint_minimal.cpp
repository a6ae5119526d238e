// fontprint_minimal.cpp -- the least of the text printer the game core needs: its settings, and
// every reset, scale and print handed to the print hook
#include "render/fontprint.h"

#include <cstdarg>
#include <cstdio>

namespace {

FontPrintCall g_state;
FontPrintHook g_hook = nullptr;

// The operation with the settings in force.
void Report(const char* op, int32_t x, int32_t y, float sx, float sy, const char* text)
{
    if (g_hook != nullptr) {
        FontPrintCall c = g_state;
        c.op = op;
        c.x = x;
        c.y = y;
        c.sx = sx;
        c.sy = sy;
        c.text = text;
        g_hook(c);
    }
}

void Defaults()
{
    g_state = FontPrintCall{};
    g_state.layer = 61;
    g_state.ownLayer = 1;
    g_state.priority = 5000;
    g_state.r = g_state.g = g_state.b = g_state.a = 1.0f;
    g_state.width = g_state.height = 0;
}

struct Init {
    Init() { Defaults(); }
} g_init;

} // namespace

// Minimal: enough for the callers so far.
void FontPrint_Reset()
{
    Defaults();
    Report("reset", 0, 0, 0, 0, "");
}
// Minimal: reported only.
void FontPrint_SetScale(float x, float y) { Report("scale", 0, 0, x, y, ""); }
// Minimal: enough for the callers so far.
void FontPrint_SetLayer(int32_t layer) { g_state.layer = layer; }
// Minimal: enough for the callers so far.
void FontPrint_ClearLayer() { g_state.ownLayer = 0; }
// Minimal: enough for the callers so far.
void FontPrint_SetPriority(int32_t priority) { g_state.priority = priority; }
// Minimal: enough for the callers so far.
void FontPrint_SetHAlign(int32_t align) { g_state.hAlign = align; }
// Minimal: enough for the callers so far.
void FontPrint_SetVAlign(int32_t align) { g_state.vAlign = align; }
// Minimal: enough for the callers so far.
void FontPrint_SetDepth(float depth) { g_state.depth = depth; }
// Minimal: enough for the callers so far.
void FontPrint_SetFont(int32_t font) { g_state.font = font; }
// Minimal: enough for the callers so far.
void FontPrint_SetSize(int32_t width, int32_t height)
{
    g_state.width = width;
    g_state.height = height;
}
// Minimal: enough for the callers so far.
void FontPrint_SetColorF(float r, float g, float b, float a)
{
    g_state.r = r;
    g_state.g = g;
    g_state.b = b;
    g_state.a = a;
}
// Minimal: enough for the callers so far.
void FontPrint_SetAlpha(float a) { g_state.a = a; }
// Minimal: enough for the callers so far.
void FontPrint_SetMaxColumns(int32_t columns) { g_state.maxColumns = columns; }

// Minimal: reports the formatted text with the settings instead of drawing it.
void FontPrint_Printf(int32_t x, int32_t y, const char* fmt, ...)
{
    static char buf[65536];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof(buf), fmt, ap);
    va_end(ap);
    Report("print", x, y, 0, 0, buf);
}

FontPrintHook FontPrint_SetHook(FontPrintHook hook)
{
    FontPrintHook old = g_hook;
    g_hook = hook;
    return old;
}

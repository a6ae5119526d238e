// fontprint_minimal.cpp -- the least of the text printer the game core needs: its settings and a
// record of what was printed
#include "render/fontprint.h"

#include <cstdarg>
#include <cstdio>

namespace {

FontPrintCall g_state;
std::vector<FontPrintCall> g_calls;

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
void FontPrint_Reset() { Defaults(); }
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

// Minimal: records the formatted text with the settings instead of drawing it.
void FontPrint_Printf(int32_t x, int32_t y, const char* fmt, ...)
{
    char buf[2048];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof(buf), fmt, ap);
    va_end(ap);
    FontPrintCall call = g_state;
    call.text = buf;
    call.x = x;
    call.y = y;
    g_calls.push_back(call);
}

// Minimal: test hook.
std::vector<FontPrintCall>& FontPrint_Calls() { return g_calls; }

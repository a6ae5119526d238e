// fontprint.h -- the text printer: text drawn at pixel positions in a draw layer
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Restores the defaults (font 0, scale 1, priority 5000, layer 61, white, no column limit) and
// selects layer 61.
void FontPrint_Reset();
void FontPrint_SetLayer(int32_t layer);
void FontPrint_ClearLayer(); // the printer keeps no draw layer of its own
void FontPrint_SetPriority(int32_t priority);
void FontPrint_SetHAlign(int32_t align); // 0 left, 1 centre, 2 right
void FontPrint_SetVAlign(int32_t align); // 0 top, 1 centre, 2 bottom
void FontPrint_SetDepth(float depth);
void FontPrint_SetFont(int32_t font);
void FontPrint_SetSize(int32_t width, int32_t height);
void FontPrint_SetColorF(float r, float g, float b, float a);
void FontPrint_SetAlpha(float a);
void FontPrint_SetMaxColumns(int32_t columns);
// Formats and prints at integer pixel coordinates; byte 10 starts a new line.
void FontPrint_Printf(int32_t x, int32_t y, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

// Test hooks of the stand-in: every print with the settings in force.
struct FontPrintCall {
    std::string text;
    int32_t x, y;
    int32_t layer, ownLayer, priority, font, hAlign, vAlign, maxColumns;
    float depth, r, g, b, a;
    int32_t width, height;
};
std::vector<FontPrintCall>& FontPrint_Calls();

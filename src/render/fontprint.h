// fontprint.h -- the text printer: text drawn at pixel positions in a draw layer
//
// Colour escape in the text: byte 30 and a digit d draw what follows in palette colour d
// (1 blue, 2 red, 3 magenta, 4 green, 5 cyan, 6 yellow, 7 white, 8 black).
#pragma once

#include <cstdint>
#include <string>

// Restores the defaults (font 0, scale 1, priority 5000, layer 61, white, no column limit) and
// selects layer 61.
void FontPrint_Reset();
void FontPrint_SetScale(float x, float y);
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

constexpr char FONTPRINT_COLOR_ESCAPE = 30;

// Every reset, scale and print goes to the print hook with the settings in force: the shared test
// kit's text recorder listens there (testing/screenkit.h), the game sets none. The hook is part of
// this interface; the printer keeps calling it.
struct FontPrintCall {
    std::string op; // "reset", "scale", "print"
    float sx = 0, sy = 0;
    std::string text;
    int32_t x = 0, y = 0;
    int32_t layer = 0, ownLayer = 0, priority = 0, font = 0, hAlign = 0, vAlign = 0, maxColumns = 0;
    float depth = 0, r = 0, g = 0, b = 0, a = 0;
    int32_t width = 0, height = 0;
};
using FontPrintHook = void (*)(const FontPrintCall& call);
// Installs the hook (null: none); returns the previous one.
FontPrintHook FontPrint_SetHook(FontPrintHook hook);

// fontprint.h -- the text printer: debug and service text drawn in the printer's pixel space
//
// Colour escape in the text: byte 30 and a digit d draw what follows in palette colour d
// (1 blue, 2 red, 3 magenta, 4 green, 5 cyan, 6 yellow, 7 white, 8 black).
#pragma once

#include <string>
#include <vector>

constexpr char FONTPRINT_COLOR_ESCAPE = 30;

void FontPrint_Reset();
void FontPrint_SetScale(float x, float y);
void FontPrint_Printf(int x, int y, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

// What the printer was asked to do, in order (tests).
struct FontPrintCall {
    std::string op; // "reset", "scale", "print"
    int x = 0, y = 0;
    float sx = 0, sy = 0;
    std::string text;
};
void FontPrint_Record(std::vector<FontPrintCall>* calls); // null stops recording

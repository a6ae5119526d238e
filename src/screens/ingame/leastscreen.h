// leastscreen.h -- what the screens' least forms share: their name and state as lines of text in
// the printer's font, and the player's decision (a touch, or the A button that starts and decides)
//
//   LeastScreen_Print(0, "CARD MODE");               // line 0 at the top left
//   LeastScreen_Print(1, "CREDIT %d", credits);      // each line 64 pixels lower
//   if (LeastScreen_Decided()) ...                   // this frame's touch or A press
//
// A least form prints in its Draw, after its real screen's layer is chosen; the lines stand on the
// printer's layer in white at the printer's size, so a person watching the window (and the
// program's end-to-end test) reads where the program is.
#pragma once

#include <cstdint>

// The top of line 0 and the distance of the lines, in screen pixels.
constexpr int32_t LEASTSCREEN_X = 64;
constexpr int32_t LEASTSCREEN_Y = 64;
constexpr int32_t LEASTSCREEN_LINE = 64;

// One line of text (printf form, Shift-JIS) at the given line of the least form's column.
void LeastScreen_Print(int32_t line, const char* format, ...) __attribute__((format(printf, 2, 3)));
// 1 when a touch began or the A button was pressed in this frame.
int32_t LeastScreen_Decided();

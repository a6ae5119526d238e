// windowcells_testing.h -- the development sheets' cells as a window shows them: the development
// data draws each cell of its sprite sheets in a colour of its own (tools/devdata/quizscreendata.h),
// so a test tells which sprite stands where by its colour (display tests only)
#pragma once

#include <cstdint>

#include "program/windowtext_testing.h"

namespace wztest {

// Pixels of the colour (0x00RRGGBB, within 8 a channel) in the box.
int ColourPixels(const Frame& f, const Box& b, uint32_t c);
// Pixels of the cell's colour in the box.
int CellPixels(const Frame& f, const Box& b, int32_t cell);
// A box of the store match's scenes (the stage, the title's seats and fires) between its corners
// lo and hi, under draw layer 49's camera as the program starts it: its front face on the window,
// nine tenths of it the colour (0xAARRGGBB).
bool StageCameraBox(const Frame& f, const float lo[3], const float hi[3], uint32_t colour);

} // namespace wztest

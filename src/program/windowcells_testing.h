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

} // namespace wztest

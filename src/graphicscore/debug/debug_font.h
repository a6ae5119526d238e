// debug_font.h -- the debug text's built-in font bitmap (inside the graphics core only)
#pragma once

#include <cstdint>

namespace jbimpl {

// 128 x 128 texels, one byte each: a colour index of the font texture's pixel maps.
inline constexpr int kDebugFontSize = 128;
inline constexpr uint8_t kDebugFontClear = 0;  // transparent black
inline constexpr uint8_t kDebugFontShadow = 1; // opaque black
inline constexpr uint8_t kDebugFontWhite = 2;  // opaque white

void BuildDebugFont(uint8_t* bitmap);

} // namespace jbimpl

// font_bench.h -- what the font engine's benchmarks share: FreeType, DejaVu Sans, and a plain
// pixel target like the text renderer's
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <vector>

#include "font/raster/cgrasterizer.h"

namespace fontbench {

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

inline FT_Library Library()
{
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        FT_Init_FreeType(&l);
        return l;
    }();
    return lib;
}

// 256 x 256 pixels around the origin; writes wrap inside the buffer.
class Buffer : public CgBitmapTarget {
public:
    Buffer() : m_pixels(256 * 256) {}
    void MoveTo(int16_t x, int16_t y) override { m_at = (y + 64) * 256 + x + 64; }
    void Advance(int32_t n) override { m_at += n; }
    void PutCoverage(int32_t v) override { m_pixels[size_t(m_at) & 0xFFFF] = uint16_t(v); }
    void SetPixel() override { m_pixels[size_t(m_at) & 0xFFFF] = 1; }
    int IsPixelSet() override { return m_pixels[size_t(m_at) & 0xFFFF]; }

private:
    std::vector<uint16_t> m_pixels;
    int32_t m_at = 0;
};

} // namespace fontbench

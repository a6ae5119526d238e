// glenv_testing.h -- the display tests' GL context (one per test program, shared through a gtest
// environment), pixel read-back and a recorder of the GL calls the graphics core makes
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace jbtest {

// The drawing surface (the back buffer of an unmapped window) is a square of this many pixels.
constexpr int kSurface = 32;

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c)
{
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// Reads one pixel (origin bottom left).
Rgba ReadPixel(int x, int y);
// Maximum difference of the channels.
int ColorDistance(Rgba a, Rgba b);
// The GL error since the last call (0 none).
uint32_t TakeGlError();
// The first size bytes of a buffer object (target GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER),
// mapped for reading; the target is unbound afterwards.
std::vector<unsigned char> ReadBuffer(uint32_t target, uint32_t name, size_t size);

// Records every GL call made through the graphics core's entry-point table while alive.
class GlCallRecorder {
public:
    GlCallRecorder();
    ~GlCallRecorder();
    GlCallRecorder(const GlCallRecorder&) = delete;
    GlCallRecorder& operator=(const GlCallRecorder&) = delete;
    const std::vector<std::string>& Calls() const;
    int Count(const std::string& name) const;
    void Clear();
};

// Base of the display tests: the surface cleared, the view reset to it, the core's caches and
// GL state back to their defaults.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
};

} // namespace jbtest

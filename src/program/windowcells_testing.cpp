// windowcells_testing.cpp -- the development sheets' cells as a window shows them
#include "program/windowcells_testing.h"

#include <cmath>

#include "tools/devdata/quizscreendata.h"

namespace wztest {

int ColourPixels(const Frame& f, const Box& b, uint32_t c)
{
    int n = 0;
    for (int y = b.y0; y <= b.y1; ++y) {
        for (int x = b.x0; x <= b.x1; ++x) {
            const uint32_t p = f.At(x, y);
            bool near = true;
            for (int shift : {0, 8, 16}) {
                const int d = int((p >> shift) & 0xFF) - int((c >> shift) & 0xFF);
                near = near && d >= -8 && d <= 8;
            }
            n += near ? 1 : 0;
        }
    }
    return n;
}

int CellPixels(const Frame& f, const Box& b, int32_t cell) { return ColourPixels(f, b, wzdev::QuizCellColour(cell)); }

// The camera at (0, 1, 10), looking at the origin, 45 degrees high, the window's 4:3: the box's
// front face (z = hi) projected onto the window, read 6 pixels in from each edge.
bool StageCameraBox(const Frame& f, const float lo[3], const float hi[3], uint32_t colour)
{
    const float len = std::sqrt(101.0f), t = std::tan(22.5f * 3.14159265f / 180.0f);
    const auto place = [&](float x, float y, float z, float out[2]) {
        // Depth along the camera's axis and height along its up vector, both of the point's offset
        // from the eye.
        const float depth = (101.0f - y - 10.0f * z) / len, up = (10.0f * y - z) / len;
        out[0] = 512.0f + 384.0f * x / depth / t;
        out[1] = 384.0f - 384.0f * up / depth / t;
    };
    float a[2], b[2];
    place(lo[0], hi[1], hi[2], a); // the upper left corner
    place(hi[0], lo[1], hi[2], b); // the lower right
    const Box box = {int(a[0]) + 6, int(a[1]) + 6, int(b[0]) - 6, int(b[1]) - 6};
    return ColourPixels(f, box, colour & 0xFFFFFFu) >= (box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1) * 9 / 10;
}

} // namespace wztest

// windowcells_testing.cpp -- the development sheets' cells as a window shows them
#include "program/windowcells_testing.h"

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

} // namespace wztest

// windowimage_testing.h -- a window-sized picture read off the X server: through shared memory
// where the server has it (no copy of its megabytes through the connection), else as a plain
// image request (display tests only)
//
//   wztest::WindowImage image(display);
//   wztest::Frame f;
//   if (image.Read(window, 0, 0, &f)) { ... }   // the 1024 x 768 picture at (0, 0) of the window
#pragma once

#include <memory>

#include "program/windowtext_testing.h"

struct _XDisplay;

namespace wztest {

class WindowImage {
public:
    explicit WindowImage(_XDisplay* display);
    ~WindowImage();
    WindowImage(const WindowImage&) = delete;
    WindowImage& operator=(const WindowImage&) = delete;

    // The kWindowWidth x kWindowHeight picture of drawable at (x, y), each pixel 0x00RRGGBB; false
    // when the server gave none.
    bool Read(unsigned long drawable, int x, int y, Frame* out);

private:
    struct Shared;
    void Share();

    _XDisplay* m_display;
    std::unique_ptr<Shared> m_shared;
    bool m_tried = false;
};

} // namespace wztest

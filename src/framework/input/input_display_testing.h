// input_display_testing.h -- a window on the test display, XTEST input and the run loop's routing
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
// X11 after gtest: its None and Bool macros break gtest's headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "framework/input/vqkeyboard.h"
#include "framework/input/vqmouse.h"

namespace wztest {

// Opens the display, maps a window at the screen origin with the application's input events,
// focuses it and hands the display to the keyboard server as the application base does.
class XInputTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) {
            GTEST_SKIP() << "no X display (scripts/test.sh starts one)";
        }
        m_display = XOpenDisplay(nullptr);
        ASSERT_NE(m_display, nullptr) << "cannot open " << std::getenv("DISPLAY");
        int event = 0, error = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(m_display, &event, &error, &major, &minor)) << "XTEST missing";
        XSetWindowAttributes attr = {};
        attr.override_redirect = True;
        attr.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                          StructureNotifyMask;
        m_window = XCreateWindow(m_display, DefaultRootWindow(m_display), 0, 0, kWidth, kHeight, 0, CopyFromParent,
                                 InputOutput, CopyFromParent, CWOverrideRedirect | CWEventMask, &attr);
        XMapRaised(m_display, m_window);
        XEvent e;
        XWindowEvent(m_display, m_window, StructureNotifyMask, &e);
        while (e.type != MapNotify) {
            XWindowEvent(m_display, m_window, StructureNotifyMask, &e);
        }
        XSetInputFocus(m_display, m_window, RevertToNone, CurrentTime);
        MovePointer(kWidth / 2, kHeight / 2);
        XSync(m_display, True); // nothing before the test's own input
        VqKeyboardSetDisplay(m_display);
    }

    void TearDown() override
    {
        if (!m_display) {
            return;
        }
        VqKeyboardSetDisplay(nullptr);
        XDestroyWindow(m_display, m_window);
        XCloseDisplay(m_display);
    }

    void MovePointer(int x, int y) { XTestFakeMotionEvent(m_display, DefaultScreen(m_display), x, y, CurrentTime); }
    void PointerButton(unsigned int button, bool down) { XTestFakeButtonEvent(m_display, button, down, CurrentTime); }
    void Key(unsigned int code, bool down) { XTestFakeKeyEvent(m_display, code, down, CurrentTime); }

    // Lets the X server act on the fake input, then drains the queue as the run loop does.
    int Pump()
    {
        int routed = 0;
        for (int round = 0; round < 3; round++) {
            XSync(m_display, False);
            while (XPending(m_display)) {
                XEvent e;
                XNextEvent(m_display, &e);
                switch (e.type) {
                case KeyPress:
                case KeyRelease:
                    VqKeyboardServerEvent(&e);
                    routed++;
                    break;
                case ButtonPress:
                case ButtonRelease:
                case MotionNotify:
                    VqMouseServerEvent(&e);
                    routed++;
                    break;
                default: break;
                }
            }
        }
        return routed;
    }

    Display* m_display = nullptr;
    Window m_window = 0;
};

} // namespace wztest

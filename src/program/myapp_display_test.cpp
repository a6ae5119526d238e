// myapp_display_test.cpp -- the boot spinner on a real GL context and window: the words, and the
// dots cut in one by one as the counter goes round
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/app/vqvidmode.h"
#include "program/myapp.h"

// X after gtest: its macros break gtest's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int kW = 1024; // the 256-column image then maps one texel to one pixel
constexpr int kH = 768;
constexpr int kImageX = 384; // the quad starts at x = -0.25
constexpr int kImageY = 368; // 32 rows centred, counted from the top

int NoVidMode(struct _XDisplay*, int) { return 0; }

class Spinner : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) {
            GTEST_SKIP() << "no X display (scripts/test.sh starts one)";
        }
        // No shader cache in the home directory (its thread may also outlive the driver's unload).
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        VqVidModeOps ops = VqVidModeGetOps();
        ops.available = NoVidMode;
        m_old = VqVidModeSetOps(&ops);
        m_app = new HyApplication("spinner", kW, kH, kW, kH, 60, 0, nullptr);
        ASSERT_EQ(m_app->CreateWindow(), 1);
        m_app->Initialize(); // the graphics start-up records display and drawable
        // Only a mapped window keeps what is presented in it.
        XEvent e;
        do {
            XWindowEvent(m_app->GetDisplay(), m_app->GetWindow(), StructureNotifyMask, &e);
        } while (e.type != MapNotify);
    }
    void TearDown() override
    {
        if (m_app != nullptr) {
            m_app->Finalize();
            delete m_app;
        }
        VqVidModeSetOps(&m_old);
    }

    // Lit pixels of what the window shows, in image columns [from, to) of the spinner.
    int LitColumns(int from, int to) const
    {
        Display* d = m_app->GetDisplay();
        XSync(d, False);
        XImage* image =
            XGetImage(d, m_app->GetWindow(), kImageX + from, kImageY, unsigned(to - from), 32, AllPlanes, ZPixmap);
        int lit = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < to - from; ++x) {
                lit += (XGetPixel(image, x, y) & 0xFF) > 0x80 ? 1 : 0;
            }
        }
        XDestroyImage(image);
        return lit;
    }

    HyApplication* m_app = nullptr;
    VqVidModeOps m_old = {};
};

TEST_F(Spinner, TheDotsAppearOneByOneAndTheWordsStay)
{
    // Bring the counter to a multiple of four: no dot first.
    while (App_GetSpinnerCount() % 4 != 0) {
        App_DrawBootSpinner();
    }
    for (int dots = 0; dots < 4; ++dots) {
        App_DrawBootSpinner();
        EXPECT_EQ(LitColumns(237, 256), dots * 12) << "counter state " << dots; // 3x4 pixels a dot
        EXPECT_GT(LitColumns(0, 237), 500) << "NOW INITIALIZING";
    }
}

} // namespace

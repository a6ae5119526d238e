// vqvidmode.cpp -- mode-line choice and the XFree86-VidMode seam
#include "framework/app/vqvidmode.h"

#include <cmath>

#include <X11/Xlib.h>
#include <X11/extensions/xf86vmode.h>

namespace {

// The list of the last getModes call; switchTo names its entries by index.
XF86VidModeModeInfo** g_ppModes = nullptr;
int g_iModeCount = 0;

// Clears the count along with the pointer, so RealSwitchTo refuses every index until a new list is
// fetched.
void FreeModes()
{
    if (g_ppModes != nullptr) {
        XFree(g_ppModes);
    }
    g_ppModes = nullptr;
    g_iModeCount = 0;
}

int RealAvailable(Display* display, int)
{
    int event = 0, error = 0;
    return XF86VidModeQueryExtension(display, &event, &error) ? 1 : 0;
}

int RealGetModes(Display* display, int screen, VqVideoMode* out, int max)
{
    // The query below overwrites the pointer, so the previous list has to be released first or it
    // would leak.
    FreeModes();
    if (!XF86VidModeGetAllModeLines(display, screen, &g_iModeCount, &g_ppModes)) {
        g_ppModes = nullptr;
        g_iModeCount = 0;
        return 0;
    }
    // Lines are copied without skipping, so an index into out is also the index into g_ppModes
    // that RealSwitchTo needs. The whole list is kept even when max cuts the copy short.
    int n = 0;
    for (; n < g_iModeCount && n < max; ++n) {
        const XF86VidModeModeInfo* m = g_ppModes[n];
        out[n] = VqVideoMode{m->dotclock, m->hdisplay, m->vdisplay, m->htotal, m->vtotal};
    }
    return n;
}

int RealSwitchTo(Display* display, int screen, int index)
{
    // Before any list has been fetched the count is 0, so this also keeps the null list from being
    // read.
    if (index < 0 || index >= g_iModeCount) {
        return 0;
    }
    return XF86VidModeSwitchToMode(display, screen, g_ppModes[index]) ? 1 : 0;
}

int RealSetViewPort(Display* display, int screen, int x, int y)
{
    return XF86VidModeSetViewPort(display, screen, x, y) ? 1 : 0;
}

const VqVidModeOps kReal = {RealAvailable, RealGetModes, RealSwitchTo, RealSetViewPort};
VqVidModeOps g_ops = kReal;

} // namespace

uint32_t VqVideoModeRefresh(const VqVideoMode& mode)
{
    // Multiplying before dividing keeps the precision: 25175 x 1000 / (800 x 525) gives 59. The
    // product fits 32 bits for clocks up to 4,294,967 kHz.
    const uint32_t total = mode.hTotal * mode.vTotal;
    return total == 0 ? 0 : mode.dotClock * 1000u / total;
}

int VqVideoModeSelect(const VqVideoMode* modes, int count, int32_t width, int32_t height, int32_t refresh)
{
    for (int i = 0; i < count; ++i) {
        const VqVideoMode& m = modes[i];
        if (int32_t(m.hDisplay) != width || int32_t(m.vDisplay) != height) {
            continue;
        }
        // The refresh is already cut to whole Hz, so a request of 60 accepts 58 to 62 and rejects
        // 57 and 63.
        if (std::fabs(float(VqVideoModeRefresh(m)) - float(refresh)) < 3.0f) {
            return i;
        }
    }
    return -1;
}

// The reference is to the live table, so it shows whatever a later VqVidModeSetOps installs.
const VqVidModeOps& VqVidModeGetOps() { return g_ops; }

VqVidModeOps VqVidModeSetOps(const VqVidModeOps* ops)
{
    // Copied before the overwrite so the caller can hand it back later to restore the earlier
    // table.
    VqVidModeOps old = g_ops;
    g_ops = ops != nullptr ? *ops : kReal;
    return old;
}

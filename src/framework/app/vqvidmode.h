// vqvidmode.h -- video-mode lines of the display and the choice of the one to switch to
//
// The application switches to the first mode line of the screen size whose refresh lies within
// 3 Hz of the request. The mode lines come through one seam: by default the XFree86-VidMode
// extension; tests install a table of their own. A display without the extension keeps its mode.
#pragma once

#include <cstdint>

struct _XDisplay;

// One mode line: dot clock in kHz, visible and total sizes.
struct VqVideoMode {
    uint32_t dotClock;
    uint32_t hDisplay;
    uint32_t vDisplay;
    uint32_t hTotal;
    uint32_t vTotal;
};

constexpr int VQVIDMODE_MAX = 64;

struct VqVidModeOps {
    // 1 when the display can list and switch mode lines.
    int (*available)(struct _XDisplay* display, int screen);
    // Fills at most max lines in the server's order (the current mode first); the count.
    int (*getModes)(struct _XDisplay* display, int screen, VqVideoMode* out, int max);
    // Switches to the line of that index in the last list; 1 on success.
    int (*switchTo)(struct _XDisplay* display, int screen, int index);
    int (*setViewPort)(struct _XDisplay* display, int screen, int x, int y);
};

// Refresh of a line in whole Hz: dot clock x 1000 / (htotal x vtotal), unsigned; 0 for a zero total.
uint32_t VqVideoModeRefresh(const VqVideoMode& mode);
// Index of the first line of exactly width x height whose refresh differs from the request by
// less than 3 Hz; -1 when none does.
int VqVideoModeSelect(const VqVideoMode* modes, int count, int32_t width, int32_t height, int32_t refresh);

// The ops in force; Set installs a copy (null restores the extension) and returns the previous ones.
const VqVidModeOps& VqVidModeGetOps();
VqVidModeOps VqVidModeSetOps(const VqVidModeOps* ops);

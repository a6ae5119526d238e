// display.cpp -- the display-mode table: screen, display (window) and movie sizes per mode row
#include "app/display.h"

#include "host/log/vqlog.h"

namespace {

struct Size {
    int32_t w;
    int32_t h;
};

// The three sizes vary independently. Row 3 has a 640x480 screen in a 1280x480 output, and row 17
// draws 1280x960 movies on a 1280x768 output.
struct DisplayMode {
    Size screen;  // one screen of the layout
    Size display; // the whole output: window and video mode (two screens wide in the dual rows)
    Size movie;   // what movies are drawn at
};

// The position in the table is the mode number, so inserting or removing a row renumbers those
// after it, including the ones DISPLAY_MODE_LIVE and DISPLAY_MODE_CLIENT select. A missing row
// would be zero-filled, and its width of 0 would pull the render size down to 0 for good.
const DisplayMode kModes[DISPLAY_MODE_COUNT] = {
    {{320, 240}, {320, 240}, {640, 480}},       // 0
    {{640, 480}, {640, 480}, {640, 480}},       // 1
    {{1280, 480}, {1280, 480}, {1280, 480}},    // 2
    {{640, 480}, {1280, 480}, {1280, 480}},     // 3
    {{800, 480}, {800, 480}, {800, 480}},       // 4
    {{800, 480}, {1600, 480}, {1600, 480}},     // 5
    {{800, 600}, {800, 600}, {800, 600}},       // 6
    {{1600, 600}, {1600, 600}, {1600, 600}},    // 7
    {{800, 600}, {1600, 600}, {1600, 600}},     // 8
    {{1024, 600}, {1024, 600}, {1024, 600}},    // 9
    {{1024, 600}, {2048, 600}, {2048, 600}},    // 10
    {{1024, 768}, {1024, 768}, {1024, 768}},    // 11
    {{2048, 768}, {2048, 768}, {2048, 768}},    // 12
    {{1024, 768}, {2048, 768}, {2048, 768}},    // 13
    {{1280, 768}, {1280, 768}, {1280, 768}},    // 14
    {{1280, 720}, {1280, 720}, {1280, 720}},    // 15
    {{1280, 768}, {2560, 768}, {2560, 768}},    // 16
    {{1280, 768}, {1280, 768}, {1280, 960}},    // 17
    {{1280, 1024}, {1280, 1024}, {1280, 1024}}, // 18
    {{2560, 1024}, {2560, 1024}, {2560, 1024}}, // 19
    {{1280, 1024}, {2560, 1024}, {2560, 1024}}, // 20
    {{1280, 960}, {1280, 960}, {1280, 960}},    // 21
    {{1360, 768}, {1360, 768}, {1360, 768}},    // 22
    {{1400, 1050}, {1400, 1050}, {1400, 1050}}, // 23
    {{1600, 1200}, {1600, 1200}, {1600, 1200}}, // 24
    {{3200, 1200}, {3200, 1200}, {3200, 1200}}, // 25
    {{1600, 1200}, {3200, 1200}, {3200, 1200}}, // 26
    {{2048, 1536}, {2048, 1536}, {2048, 1536}}, // 27
    {{3072, 2304}, {3072, 2304}, {3072, 2304}}, // 28
    {{4096, 3072}, {4096, 3072}, {4096, 3072}}, // 29
};

// The row is changed only after a range check, which is why the getters index kModes with it
// unchecked.
struct DisplayState {
    int32_t row;
    int32_t changed;
    uint32_t render[2];
};
// The render size starts below the 1024 width of row 11, so staying on that row leaves it at 768.
constexpr DisplayState kAtLoad = {DISPLAY_MODE_CLIENT, 0, {768, 768}};
DisplayState g_display = kAtLoad;

bool ValidRow(int32_t row) { return row >= 0 && row < DISPLAY_MODE_COUNT; }

// Both render values follow the smallest screen width seen so far.
void UpdateRenderSize()
{
    uint32_t width = uint32_t(kModes[g_display.row].screen.w);
    // Selecting row 1 lowers 768 to 640, returning to row 11 keeps 640, and row 0 then gives 320.
    if (width < g_display.render[0]) {
        g_display.render[0] = width;
    }
    g_display.render[1] = g_display.render[0];
}

void Put(const Size& s, int32_t* width, int32_t* height)
{
    *width = s.w;
    *height = s.h;
}

} // namespace

int32_t Display_Init(int32_t, char**)
{
    // Only the flag is cleared: a row chosen before this call stays current, and its pending
    // change is forgotten.
    g_display.changed = 0;
    UpdateRenderSize();
    return 0;
}

void Display_SetMode(int32_t row)
{
    // The check precedes any write, so a refused row leaves row, flag and render size as they
    // were.
    if (!ValidRow(row)) {
        VqLogWarning("Display_SetMode: no display mode %d", row);
        return;
    }
    if (row != g_display.row) {
        // The flag stays up until it is taken or cleared, so going from row 11 to 1 and back to 11
        // still reports a change.
        g_display.changed = 1;
        g_display.row = row;
    }
    UpdateRenderSize();
}

int32_t Display_GetMode() { return g_display.row; }

void Display_GetScreenSize(int32_t* width, int32_t* height) { Put(kModes[g_display.row].screen, width, height); }
void Display_GetSize(int32_t* width, int32_t* height) { Put(kModes[g_display.row].display, width, height); }
void Display_GetMovieSize(int32_t* width, int32_t* height) { Put(kModes[g_display.row].movie, width, height); }

void Display_GetScreenSizeOf(int32_t* width, int32_t* height, int32_t row)
{
    if (!ValidRow(row)) {
        VqLogWarning("Display_GetScreenSizeOf: no display mode %d", row);
        // Both outputs are written on refusal too, so the caller never reads uninitialised sizes.
        Put(Size{0, 0}, width, height);
        return;
    }
    Put(kModes[row].screen, width, height);
}

void Display_GetRenderSize(uint32_t* first, uint32_t* second)
{
    *first = g_display.render[0];
    *second = g_display.render[1];
}

void Display_GetBaseSize(int32_t* width, int32_t* height) { Put(Size{1024, 768}, width, height); }

int32_t Display_TakeModeChanged()
{
    // Copied before clearing, so one change is reported to one caller only.
    int32_t changed = g_display.changed;
    g_display.changed = 0;
    return changed;
}

// Copying the whole state back is the one way the render size can rise again.
void Display_Reset() { g_display = kAtLoad; }

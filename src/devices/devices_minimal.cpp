// devices_minimal.cpp -- the least of the touch panel, the I/O board and the card manager the
// game core's services need, with test hooks
#include "devices/jvsio.h"
#include "devices/touchpanel.h"
#include "framework/platform/vqplatform.h"

namespace {

struct TouchStandIn {
    int32_t exists = 1;
    int32_t touching = 0;
    float x = 0, y = 0;
};
TouchStandIn g_touch;
int32_t g_checks;

} // namespace

// Minimal: one touch state.
void TouchPanel_SelectState(int32_t /*index*/) {}

// Minimal: the touch the test set.
int32_t TouchPanel_IsTouching() { return g_touch.exists && g_touch.touching; }

// Minimal: strict containment against the test's touch point.
int32_t TouchPanel_HitRects(const TouchRect* rects, int32_t count)
{
    if (!g_touch.exists || !g_touch.touching) {
        return -1;
    }
    for (int32_t i = 0; i < count && rects[i].x0 != TOUCHPANEL_RECT_END; i++) {
        const TouchRect& r = rects[i];
        if (g_touch.x > r.x0 && g_touch.x < r.x1 && g_touch.y > r.y0 && g_touch.y < r.y1) {
            return i;
        }
    }
    return -1;
}

// Minimal: test hook.
void TouchPanel_SetStandIn(int32_t exists) { g_touch.exists = exists; }

// Minimal: test hook.
void TouchPanel_SetTouch(int32_t touching, float x, float y)
{
    g_touch.touching = touching;
    g_touch.x = x;
    g_touch.y = y;
}

// Minimal: counts the checks; the board's conditions come with the I/O board code.
void JvsIo_CheckHardware() { g_checks++; }

// Minimal: the platform's state block, whatever the stage.
VqPlatformState* JvsIo_GetPlatformInfo(int32_t /*force*/) { return VqPlatformGetState(); }

// Minimal: test hook.
int32_t JvsIo_GetCheckCount() { return g_checks; }

// Minimal: test hook.
void JvsIo_ResetCheckCount() { g_checks = 0; }

namespace {
int32_t g_touchStatus = 0;
uint32_t g_creditHold = 0;
} // namespace

// Minimal: the status a test set, 0 otherwise.
int32_t TouchPanel_GetInitStatus() { return g_touchStatus; }
// Minimal:
void TouchPanel_SetInitStatus(int32_t status) { g_touchStatus = status; }

// Minimal: kept here until the platform state carries the hold word.
void JvsIo_SetCreditHold(uint32_t word) { g_creditHold = word; }
// Minimal:
uint32_t JvsIo_GetCreditHold() { return g_creditHold; }

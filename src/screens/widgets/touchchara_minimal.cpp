// touchchara_minimal.cpp -- the least of the character manager's touch gestures and motion
// control as the touch reactions ask them
#include <cstring>

#include "screens/widgets/internal/touchchara.h"

namespace {
int32_t g_gesturePos = -1, g_gestureCode = 0;
int32_t g_auto[4] = {1, 1, 1, 1};
float g_rects[8] = {};
int32_t g_hasRects = 0;
} // namespace

// Minimal: no gesture recogniser on the avatars yet; a test hands one over.
int32_t TouchChara_TakeGesture(int32_t* pos, int32_t* code)
{
    *pos = g_gesturePos;
    *code = g_gestureCode;
    g_gesturePos = -1;
    g_gestureCode = 0;
    return *pos >= 0 ? 1 : 0;
}
// Minimal: see TouchChara_TakeGesture.
void TouchChara_SetGestureStandIn(int32_t pos, int32_t code)
{
    g_gesturePos = pos;
    g_gestureCode = code;
}
// Minimal: the switch is kept for the callers.
void TouchChara_SetAutoMotion(int32_t seat, int32_t on)
{
    if (seat >= 0 && seat < 4) {
        g_auto[seat] = on;
    }
}
// Minimal: see TouchChara_SetAutoMotion.
int32_t TouchChara_GetAutoMotion(int32_t seat) { return seat >= 0 && seat < 4 ? g_auto[seat] : 0; }
// Minimal: the avatars draw in layer 49.
int32_t TouchChara_GetSeatLayer(int32_t) { return -1; }
// Minimal: no avatar scene data yet.
const void* TouchChara_GetSeatSceneData(int32_t) { return nullptr; }
// Minimal: the rectangles a test sets.
int32_t TouchChara_GetTouchRects(float rects[8])
{
    memcpy(rects, g_rects, sizeof g_rects);
    return g_hasRects;
}
// Minimal: see TouchChara_GetTouchRects.
void TouchChara_SetTouchRectsStandIn(const float* rects)
{
    g_hasRects = rects != nullptr ? 1 : 0;
    if (rects != nullptr) {
        memcpy(g_rects, rects, sizeof g_rects);
    }
}

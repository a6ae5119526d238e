// touchchara.h -- what the touch reactions need of the character manager beyond its public
// functions: the finished touch gesture, the avatar's own motion control, the seat's layer and
// scene data, and the two rectangles the character display keeps free of touches
#pragma once

#include <cstdint>

// The gesture finished this frame: a display position (-1 none) and the code (touch area 256,
// 512 or 1024 + gesture 1 tap, 2 up, 4 down, 8 left, 16 right). 1 when one was taken.
int32_t TouchChara_TakeGesture(int32_t* pos, int32_t* code);
void TouchChara_SetAutoMotion(int32_t seat, int32_t on);
int32_t TouchChara_GetAutoMotion(int32_t seat);
// The seat's layer (-1 none) and scene data (null none).
int32_t TouchChara_GetSeatLayer(int32_t seat);
const void* TouchChara_GetSeatSceneData(int32_t seat);
// Two rectangles {x0, y0, x1, y1}; 0 when there are none.
int32_t TouchChara_GetTouchRects(float rects[8]);

// Tests: the next gesture TouchChara_TakeGesture hands over once; the free rectangles.
void TouchChara_SetGestureStandIn(int32_t pos, int32_t code);
void TouchChara_SetTouchRectsStandIn(const float* rects);

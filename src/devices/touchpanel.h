// touchpanel.h -- the touch panel as the game's screens query it
#pragma once

#include <cstdint>

#include "app/links.h" // TouchRect, TOUCHPANEL_RECT_END

// Selects the touch state the queries below use (the dialogs use 0).
void TouchPanel_SelectState(int32_t index);
int32_t TouchPanel_IsTouching();
// Index of the first rectangle strictly containing the touch point; -1 for none, no touch or no
// manager. A hit consumes the touch.
int32_t TouchPanel_HitRects(const TouchRect* rects, int32_t count);

// Test hooks of the stand-in below the manager: a manager exists, and the current touch.
void TouchPanel_SetStandIn(int32_t exists);
void TouchPanel_SetTouch(int32_t touching, float x, float y);

int32_t TouchPanel_GetInitStatus();

// Test hook of the stand-in below the driver.
void TouchPanel_SetInitStatus(int32_t status);

// touchpanel.h -- the touch panel as the rest of the game reaches it
#pragma once

#include <cstdint>

// 0 when the panel's serial line opened on a DAREDAZUV cabinet, 1 otherwise; 0 without a driver.
int32_t TouchPanel_GetInitStatus();

// Test hook of the stand-in below the driver.
void TouchPanel_SetInitStatus(int32_t status);

// modecontrol.h -- the mode controller as the game core's services reach it
#pragma once

#include <cstdint>

class PnTask;

enum : int32_t { MODE_BOOT = 0, MODE_LOGIN = 1, MODE_ATTRACT = 2, MODE_GAME = 3, MODE_ERROR = 4,
                 MODE_TEST_DAREDAZUV = 5, MODE_TEST_LIVE = 6 };

// The controller task, or null.
PnTask* ModeControl_Get();
// The current mode, 0 without a controller.
int32_t ModeControl_GetMode();
int32_t ModeControl_GetSubMode();
// A later request in the same frame replaces an earlier one.
void ModeControl_ReqMode(int32_t mode, int32_t subMode);
void ModeControl_SetModeTask(PnTask* task);
// The change-request flag.
int32_t ModeControl_IsChangeRequested();

// Test hooks of the stand-in: the controller task and the current mode; the pending request
// (0 when none; either pointer may be null) and how many requests came.
void ModeControl_SetStandIn(PnTask* controller, int32_t mode, int32_t subMode);
int32_t ModeControl_GetPendingRequest(int32_t* mode, int32_t* subMode);
void ModeControl_ClearRequest();
int32_t ModeControl_GetRequestCount();
PnTask* ModeControl_GetModeTask();

// modecontrol_minimal.cpp -- the least of the mode controller the game core's services need
#include "app/modecontrol.h"

namespace {
struct ModeControlStandIn {
    PnTask* controller = nullptr;
    PnTask* modeTask = nullptr;
    int32_t mode = 0, subMode = 0;
    int32_t requested = 0, reqMode = 0, reqSubMode = 0, requests = 0;
};
ModeControlStandIn g_mc;
} // namespace

// Minimal: the test's controller task.
PnTask* ModeControl_Get() { return g_mc.controller; }
// Minimal: enough for the callers so far.
int32_t ModeControl_GetMode() { return g_mc.controller != nullptr ? g_mc.mode : 0; }
// Minimal: enough for the callers so far.
int32_t ModeControl_GetSubMode() { return g_mc.subMode; }

// Minimal: the request is kept; switching is the controller's.
void ModeControl_ReqMode(int32_t mode, int32_t subMode)
{
    g_mc.requested = 1;
    g_mc.reqMode = mode;
    g_mc.reqSubMode = subMode;
    g_mc.requests++;
}

// Minimal: enough for the callers so far.
void ModeControl_SetModeTask(PnTask* task) { g_mc.modeTask = task; }
// Minimal: enough for the callers so far.
int32_t ModeControl_IsChangeRequested() { return g_mc.requested; }

// Minimal: test hook; clears any request.
void ModeControl_SetStandIn(PnTask* controller, int32_t mode, int32_t subMode)
{
    g_mc = ModeControlStandIn{};
    g_mc.controller = controller;
    g_mc.mode = mode;
    g_mc.subMode = subMode;
}

// Minimal: test hook.
int32_t ModeControl_GetPendingRequest(int32_t* mode, int32_t* subMode)
{
    if (mode != nullptr) {
        *mode = g_mc.reqMode;
    }
    if (subMode != nullptr) {
        *subMode = g_mc.reqSubMode;
    }
    return g_mc.requested;
}

// Minimal: test hook.
void ModeControl_ClearRequest() { g_mc.requested = g_mc.reqMode = g_mc.reqSubMode = 0; }

// Minimal: test hook.
int32_t ModeControl_GetRequestCount() { return g_mc.requests; }
// Minimal: test hook.
PnTask* ModeControl_GetModeTask() { return g_mc.modeTask; }

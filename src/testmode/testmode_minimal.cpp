// testmode_minimal.cpp -- the least of the test modes
#include "testmode/testmode.h"

#include "app/modecontrol.h"
#include "framework/task/pntask.h"

// Minimal: a test-mode task with no menu yet.
void TestMode_CreateDaredazuv() { ModeControl_SetModeTask(new PnTask(ModeControl_Get())); }
// Minimal: see TestMode_CreateDaredazuv.
void TestMode_CreateLive() { ModeControl_SetModeTask(new PnTask(ModeControl_Get())); }

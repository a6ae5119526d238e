// appcore.h -- the game core's process-wide services the configuration code calls: platform-up
// flag, system information, quit request, mode requests, frame delta
//
// The system information and the frame timer are the real ones; the platform-up flag, the quit
// request and the mode requests are the least versions of appentry.h and modecontrol.h until
// the program entry, the application object and the mode controller are merged in.
#pragma once

#include <cstdint>

#include "app/appentry.h"
#include "app/frametimer.h"
#include "app/modecontrol.h"
#include "app/sysinfo.h"

// Tests: the frame delta the frame timer reports (creates the timer when there is none).
void FrameTimer_SetFrameDelta(float delta);

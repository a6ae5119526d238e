// appmain.h -- the program's entry: machine role, role scripts, display mode, configuration
// manager and application object, the run, the shut-down in reverse, the boot marker and, on
// request, the machine reset
#pragma once

#include <cstdint>

// Exported data flag: 1 asks main to sync, unmount and reset the machine after the run. Set by the
// daily reboot scheduler together with the quit flag.
extern "C" int32_t reboot;

// The platform-up flag and the JVS I/O exchange flag.
int32_t App_IsPlatformUp();
// The I/O flag while the platform is up, else 0.
int32_t App_IsIoEnabled();
// While the platform is up: stores on as 0 or 1 and returns on; otherwise 0 and nothing changes.
int32_t App_SetIoEnabled(int32_t on);
// Sets both flags at once: the platform bring-up and tear-down (and tests of the services).
void App_SetPlatformFlags(int32_t platformUp, int32_t ioEnabled);

// main: the exit status is the run loop's result; 1 when the window could not be made.
int App_Main(int argc, char** argv);

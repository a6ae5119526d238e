// appmain.h -- what the program's entry shares with the services: the reboot flag, the
// platform-up and I/O flags, and the quit request
//
// The program (program/: main, the application object) sets and reads them; the services and
// the devices below it reach them here without reaching up.
#pragma once

#include <cstdint>

class VqAppBase;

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

// The application object whose quit flag App_RequestQuit raises (null: none). The program
// registers its object for the length of the run.
void App_SetQuitTarget(VqAppBase* app);
// Raises the quit flag: the run loop ends after the current frame. Safe in a signal handler; the
// signal handler, the TEST button and the daily reboot call it.
void App_RequestQuit();

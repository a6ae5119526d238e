// appentry.h -- the program entry's and the application object's flags the services use
#pragma once

#include <cstdint>

// Set to 1 by the daily reboot with the quit flag; main resets the machine when it is set.
extern "C" int32_t reboot;

int32_t App_IsPlatformUp();
void App_SetPlatformUp(int32_t up);
// The I/O flag while the platform is up, else 0.
int32_t App_IsIoEnabled();

class MyApp {
public:
    // Raises the application's quit flag (the termination signal's path).
    static void OnSignal(int signal);
    static int32_t IsQuitRequested();
    static void ClearQuit();
};

// Test hook of the stand-in: the two flags; the quit flag and reboot are cleared.
void App_SetStandIn(int32_t platformUp, int32_t ioEnabled);

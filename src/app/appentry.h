// appentry.h -- the program entry's and the application object's flags the services use
#pragma once

#include <cstdint>

// Set to 1 by the daily reboot with the quit flag; main resets the machine when it is set.
extern "C" int32_t reboot;

int32_t App_IsPlatformUp();
// The I/O flag while the platform is up, else 0.
int32_t App_IsIoEnabled();

class MyApp {
public:
    // Raises the application's quit flag (the termination signal's path).
    static void OnSignal(int signal);
};

// Test hooks of the stand-in.
void App_SetStandIn(int32_t platformUp, int32_t ioEnabled);
int32_t App_IsQuitRequested();

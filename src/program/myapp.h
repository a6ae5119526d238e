// myapp.h -- the game's application object: start-up (main heap, graphics, audio, drives, boot
// load), the per-frame operations and the shut-down in a fixed order
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/hyapplication.h"

class PnTaskSystem;
class VqHeap;

// The main heap: a static area of 192 MiB, blocks aligned to 64 bytes.
constexpr uint32_t APP_MAIN_HEAP_SIZE = 0xC000000;
constexpr uint32_t APP_MAIN_HEAP_ALIGN = 64;

class MyApp : public HyApplication {
public:
    MyApp(const char* title, int32_t windowWidth, int32_t windowHeight, int32_t screenWidth, int32_t screenHeight,
          int32_t refresh, int argc, char** argv);
    ~MyApp() override;

    int Initialize() override;
    int Update() override { return Frame(); }
    int Finalize() override;
    int Draw() override { return Present(); }

    // App_Frame, then the graphics application's update step.
    int Frame();
    // Draw step, JVS outputs, swap, touch panel, frame timer, platform I/O.
    int Present();

    // Raises the quit flag of the application object (App_RequestQuit); the run loop ends after the
    // frame. Safe in a signal handler.
    static void OnSignal(int sig);
};

// The application object main made (also the target of App_RequestQuit); null outside main's run.
MyApp* App_GetApp();
void App_SetApp(MyApp* app);

void App_CreateMainHeap();
VqHeap* App_GetMainHeap();
// The main heap's static area (its pages resident only once touched).
const uint8_t* App_GetMainHeapArea();
// Drives, rendering managers, random seeds, time base, capability query, then the boot load; 0.
int App_Startup();
// Set before App_Startup: the random generators start from this seed instead of the system clock
// (the development build's scripted player, so that a seed plays alike each time).
void App_SetRandomSeed(uint64_t seed);
// App_Startup's seeding: the game's generators (the integer and float streams, the C library's,
// the MT19937 one), each from a fresh reading of the system clock, or from the seed set.
void App_SeedRandom();
// Creates the resident managers with a spinner frame before each group; 0.
int App_BootLoad();
// A group of the boot load.
struct AppBootStep {
    const char* name;
    void (*run)();
};
// Runs the groups in order, each after a spinner frame and after the main heap gave back the
// pages of what the groups before freed (the glyph banks' file buffers): a block a group keeps
// takes none of them.
void App_RunBootSteps(const AppBootStep* steps, size_t count);
// What the data banks, the INI reader, the movie and the sound managers call of the floors above
// them (the boot load's first step installs it).
void App_InstallBootHooks();
void App_DrawBootSpinner();
// The spinner frames drawn so far.
uint32_t App_GetSpinnerCount();
// The task system with the mode controller under it; 0 when the system could not be made.
int App_CreateTaskRoot();
int App_DestroyTaskRoot();
PnTaskSystem* App_GetTaskSystem();
void App_Finalize();
// SIGINT and SIGTERM raise the quit flag; SIGHUP is ignored. With App_CatchSignals done first, the
// signals reach MyApp::OnSignal through its watcher thread; otherwise through a signal handler.
void App_InstallSignals();
// Called by main before any other thread exists: SIGINT and SIGTERM are blocked in every thread and
// taken by one watcher thread (sigwait). Until App_InstallSignals they end the process as by default.
// No handler then interrupts the threads: under qemu's user-mode emulator a thread returning from a
// signal handler could come back with another thread's thread-local storage.
void App_CatchSignals();

// The virtual drives (letter, host directory), assigned in this order at start-up.
struct AppDrive {
    const char* letter;
    const char* directory;
};
constexpr int APP_DRIVE_COUNT = 13;
extern const AppDrive g_aAppDrives[APP_DRIVE_COUNT];

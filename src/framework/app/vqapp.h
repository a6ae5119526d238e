// vqapp.h -- the framework's application base: X window, GL context, video mode and the run loop
//
//   MyApp* app = new MyApp(...);       // a class derived from VqAppBase (through HyApplication)
//   if (!app->Init(0)) { ... }         // system start-up, window, context, video mode
//   int rc = app->Run();               // Initialize, frames until the quit flag, Finalize
//
// One frame: drain X events into the keyboard and mouse servers; PreFrame; service the file,
// pad, mouse and keyboard servers; apply a changed cursor mode; Update; Draw; sched_yield.
// There is no sleep: pacing comes from the buffer swap and the derived application's timer.
#pragma once

#include <csignal>
#include <cstdint>

#include "framework/input/vqxtypes.h"
#include "host/vqobject.h"

struct _XDisplay;
struct __GLXcontextRec;

constexpr int32_t VQAPP_CURSOR_ARROW = 0;
constexpr int32_t VQAPP_CURSOR_TOP_LEFT = 1;
constexpr int32_t VQAPP_CURSOR_INVISIBLE = 101;

// Longest time the pointer grab is retried after the video-mode switch before going on without it.
constexpr int64_t VQAPP_GRAB_RETRY_US = 2000000;

// Sees every X event the run loop takes from its display, before the input servers get it (a
// development build hands the window's keys and pointer to its simulated cabinet); null: none.
using VqAppEventTap = void (*)(const union _XEvent* event);
void VqApp_SetEventTap(VqAppEventTap tap);

class VqAppBase : public VqObject {
public:
    // Any size or rate given as 0 takes its default (640x480 window and screen, 60 Hz); a null
    // title the framework's sample title.
    VqAppBase(const char* title, int32_t windowWidth, int32_t windowHeight, int32_t screenWidth, int32_t screenHeight,
              int32_t refresh, int argc, char** argv);
    // Puts the video mode back when it was switched and releases the grab, context, window and
    // display, so the GL driver shuts down before the process ends.
    ~VqAppBase() override;

    virtual int CreateInputServers();
    // Creates the file server when enabled; 1.
    virtual int Initialize();
    // UpdateHook1, then UpdateHook2 when the first succeeded; 1, or the failing result.
    virtual int Update();
    // Destroys the pad, file, keyboard and mouse servers (each when enabled), then VqSystemFinish.
    virtual int Finalize();
    virtual int PreFrame();
    virtual int Draw();
    virtual int UpdateHook1();
    virtual int UpdateHook2();
    // Display, GLX visual and context, window, input servers, video mode; 1, or 0 with all of it
    // released again.
    virtual int CreateWindow();
    virtual int SetCursorMode(int32_t mode);

    // VqSystemInit and CreateWindow; false (with the system stopped again) when the window failed.
    bool Init(int32_t startArg);
    // Initialize, frames while the quit flag is 0, Finalize; 0.
    int Run();

    // Safe from a signal handler: a single store to the quit flag.
    void RequestQuit() { m_iQuit = 1; }
    int32_t IsQuitRequested() const { return m_iQuit; }

    // The unused cursor operation: 0 arrow, 1 top-left arrow, 101 invisible, other: none.
    static int SetCursor(struct _XDisplay* display, unsigned long window, int32_t index);

    struct _XDisplay* GetDisplay() const { return m_pDisplay; }
    unsigned long GetWindow() const { return m_uWindow; }
    struct __GLXcontextRec* GetContext() const { return m_pContext; }
    int32_t GetAppliedCursorMode() const { return m_iCursorApplied; }
    // Index of the video mode switched to, -1 when the mode was kept.
    int32_t GetSwitchedModeIndex() const { return m_iSwitchedMode; }
    int32_t IsPointerGrabbed() const { return m_iGrabbed; }

    const char* m_pName;
    const char* m_pTitle;
    int32_t m_iWindowWidth;
    int32_t m_iWindowHeight;
    int32_t m_iScreenWidth;
    int32_t m_iScreenHeight;
    int32_t m_iRefresh;
    // Written by signal handlers, read afresh every frame.
    volatile sig_atomic_t m_iQuit = 0;
    int32_t m_iSwitch1 = 1;
    int32_t m_iKeyboardEnabled = 1;
    int32_t m_iMouseEnabled = 1;
    int32_t m_iCursorRequested = 0;
    int32_t m_iCursorApplied = 1;
    int32_t m_iPadEnabled = 1;
    int32_t m_iFileServerEnabled = 1;
    int32_t m_iUnset = 0;
    int32_t m_iSwitch2 = 1;
    int32_t m_iActive = 1;
    struct _XDisplay* m_pDisplay = nullptr;
    unsigned long m_uWindow = 0;
    struct __GLXcontextRec* m_pContext = nullptr;
    int m_iArgc;
    char** m_ppArgv;
    int32_t m_iStartArg = 0;
    int32_t m_iInputServersCreated = 0;

private:
    void DrainEvents();
    void ServiceServers();
    int SwitchVideoMode();
    void GrabPointer();
    void ReleaseWindow();

    unsigned long m_uColormap = 0;
    unsigned long m_uCursorShown = 0;
    unsigned long m_uCursorHidden = 0;
    int32_t m_iSwitchedMode = -1;
    int32_t m_iGrabbed = 0;
};

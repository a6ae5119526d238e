// vqapp.cpp -- the application base: window and GL context, video mode, cursor, the run loop
//
// Index: [construction] [run loop] [window] [video mode and pointer] [cursor] [release]
#include "framework/app/vqapp.h"

#include <sched.h>

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>

#include "framework/app/vqvidmode.h"
#include "framework/file/vqfileserver.h"
#include "framework/input/vqkeyboard.h"
#include "framework/input/vqmouse.h"
#include "framework/input/vqpad.h"
#include "framework/time/vqsystem.h"
#include "host/clock.h"
#include "host/loadedobjects.h"
#include "host/log/vqlog.h"

namespace {

// Sets up an X11 window with a GLX context and runs the application's frame loop on it. Init opens
// the display, the window, the input servers and the video mode; Run then drains events, updates
// the servers, calls the overridable hooks and draws until m_iQuit is set, and ends with Finalize.
// Init comes before Run, because it makes the input servers that the loop updates. ReleaseWindow
// undoes whatever part of the window setup exists, so failed setup steps and the destructor both
// use it.
const char kName[] = "Vesqua Application Base Sample";
const char kDefaultTitle[] = "サンプルフレームワーク";

constexpr int kGrabRetryStepUs = 100;

// Only 0 stands for the default; any other value is kept as given.
int32_t OrDefault(int32_t v, int32_t def) { return v != 0 ? v : def; }

// One tap serves the whole process and sees drained events before the servers do; null means none.
VqAppEventTap g_eventTap = nullptr;

} // namespace

void VqApp_SetEventTap(VqAppEventTap tap) { g_eventTap = tap; }

// ---- [construction] ----

VqAppBase::VqAppBase(const char* title, int32_t windowWidth, int32_t windowHeight, int32_t screenWidth,
                     int32_t screenHeight, int32_t refresh, int argc, char** argv)
    : VqObject(VQ_TAG_BASE), m_pName(kName), m_pTitle(title != nullptr ? title : kDefaultTitle),
      m_iWindowWidth(OrDefault(windowWidth, 640)), m_iWindowHeight(OrDefault(windowHeight, 480)),
      m_iScreenWidth(OrDefault(screenWidth, 640)), m_iScreenHeight(OrDefault(screenHeight, 480)),
      m_iRefresh(OrDefault(refresh, 60)), m_iArgc(argc), m_ppArgv(argv)
{
}

VqAppBase::~VqAppBase() { ReleaseWindow(); }

// True means the window is up. On failure CreateWindow has already released its own parts, so only
// the system start is undone here; after success that is left to Finalize.
bool VqAppBase::Init(int32_t startArg)
{
    m_iStartArg = startArg;
    VqSystemInit();
    if (CreateWindow() != 0) {
        return true;
    }
    VqSystemFinish();
    return false;
}

int VqAppBase::Initialize()
{
    // The enable flags are read at different times: this one in Run, the pad, mouse and keyboard
    // ones during Init. Finalize reads them all again, so a flag that changes in between would
    // unbalance create and destroy.
    if (m_iFileServerEnabled) {
        VqFileServerCreate();
    }
    return 1;
}

// Only the low byte of a hook's answer counts, so 0x100 is a stop just like 0 and is returned as
// it is. When the first hook stops, the second is not called.
int VqAppBase::Update()
{
    int rc = UpdateHook1();
    if ((rc & 0xFF) == 0) {
        return rc;
    }
    rc = UpdateHook2();
    return (rc & 0xFF) == 0 ? rc : 1;
}

int VqAppBase::Finalize()
{
    if (m_iPadEnabled) {
        VqPadServerDestroy();
    }
    if (m_iFileServerEnabled) {
        VqFileServerDestroy();
    }
    if (m_iKeyboardEnabled) {
        VqKeyboardServerDestroy();
    }
    if (m_iMouseEnabled) {
        VqMouseServerDestroy();
    }
    VqSystemFinish();
    return 1;
}

int VqAppBase::PreFrame() { return 1; }
int VqAppBase::Draw() { return 1; }
int VqAppBase::UpdateHook1() { return 1; }
int VqAppBase::UpdateHook2() { return 1; }

// Runs from CreateWindow once m_uWindow exists, because the input systems are given that window.
// The pad system is started even with the pad flag off; the flag decides only about its server.
int VqAppBase::CreateInputServers()
{
    m_iInputServersCreated = 1;
    VqPadSetWindow(m_uWindow);
    if (m_iMouseEnabled) {
        VqMouseSystemInit(m_uWindow);
        VqMouseServerCreate();
    }
    if (m_iKeyboardEnabled) {
        VqKeyboardSystemInit(m_uWindow);
        VqKeyboardSetDisplay(m_pDisplay);
        VqKeyboardServerCreate();
    }
    VqPadSystemInit();
    if (m_iPadEnabled) {
        VqPadServerCreate();
    }
    return 1;
}

// ---- [run loop] ----

int VqAppBase::Run()
{
    // A failed Initialize skips the loop but not Finalize below.
    if ((Initialize() & 0xFF) != 0 && m_iQuit == 0) {
        do {
            DrainEvents();
            // While inactive, events are still drained, but servers, hooks and drawing stand
            // still.
            if (m_iActive) {
                PreFrame();
                ServiceServers();
                // A mode asked for in PreFrame takes effect in the same frame, and comparing with
                // the applied one saves the X calls in frames where nothing changed.
                if (m_iCursorRequested != m_iCursorApplied) {
                    SetCursorMode(m_iCursorRequested);
                    m_iCursorApplied = m_iCursorRequested;
                }
                Update();
                Draw();
            }
            sched_yield();
        } while (m_iQuit == 0);
    }
    Finalize();
    return 0;
}

void VqAppBase::DrainEvents()
{
    if (m_pDisplay == nullptr) {
        return;
    }
    // XNextEvent would block on an empty queue, so it is called only while XPending counts
    // something.
    while (XPending(m_pDisplay) > 0) {
        XEvent e;
        XNextEvent(m_pDisplay, &e);
        if (g_eventTap != nullptr) {
            g_eventTap(&e);
        }
        switch (e.type) {
        case KeyPress:
        case KeyRelease: VqKeyboardServerEvent(&e); break;
        case ButtonPress:
        case ButtonRelease:
        case MotionNotify: VqMouseServerEvent(&e); break;
        default: break;
        }
    }
}

void VqAppBase::ServiceServers()
{
    if (m_iFileServerEnabled) {
        VqFileServerUpdate();
    }
    if (m_iPadEnabled) {
        VqPadServerUpdate();
    }
    if (m_iMouseEnabled) {
        VqMouseServerUpdate();
    }
    if (m_iKeyboardEnabled) {
        VqKeyboardServerUpdate();
    }
}

// ---- [window] ----

int VqAppBase::CreateWindow()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        VqLogError("XOpenDisplay():Can't open Display.");
        return 0;
    }
    // Kept at once: ReleaseWindow returns early without m_pDisplay, and the failures below rely on
    // it to close the connection.
    m_pDisplay = display;
    int errorBase = 0, eventBase = 0;
    if (!glXQueryExtension(display, &errorBase, &eventBase)) {
        VqLogError("glXQueryExtension(): the display has no GLX.");
        ReleaseWindow();
        return 0;
    }
    // GLX_RGBA and GLX_DOUBLEBUFFER stand alone, the sizes are minimums in bits, and None ends the
    // list.
    int attributes[] = {GLX_RGBA, GLX_DEPTH_SIZE, 16, GLX_STENCIL_SIZE, 8, GLX_DOUBLEBUFFER, None};
#if defined(__SANITIZE_ADDRESS__)
    // A sanitizer build keeps the GL driver that choosing a visual loads mapped until exit, so
    // LeakSanitizer names the driver's own leaks instead of an unknown module.
    const std::set<std::string> before = Host_LoadedObjects();
    XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
    Host_KeepLoadedSince(before);
#else
    XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
#endif
    if (visual == nullptr) {
        VqLogError("glXChooseVisual(): no visual with RGBA, depth 16, stencil 8 and double buffer.");
        ReleaseWindow();
        return 0;
    }
    m_pContext = glXCreateContext(display, visual, nullptr, True);
    if (m_pContext == nullptr) {
        VqLogError("glXCreateContext(): no context.");
        XFree(visual);
        ReleaseWindow();
        return 0;
    }
    const Window root = RootWindow(display, visual->screen);
    // The chosen visual may differ from the root window's, and X then refuses a window that
    // inherits its colormap or border, so both are set explicitly.
    m_uColormap = XCreateColormap(display, root, visual->visual, AllocNone);
    XSetWindowAttributes attr = {};
    attr.colormap = m_uColormap;
    attr.border_pixel = 0;
    attr.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                      ExposureMask | StructureNotifyMask | SubstructureNotifyMask | FocusChangeMask;
    // Centred on the requested screen size: a 640-wide window on a 1024-wide screen starts at x =
    // 192.
    m_uWindow =
        XCreateWindow(display, root, (m_iScreenWidth - m_iWindowWidth) / 2, (m_iScreenHeight - m_iWindowHeight) / 2,
                      uint32_t(m_iWindowWidth), uint32_t(m_iWindowHeight), 0, visual->depth, InputOutput,
                      visual->visual, CWBorderPixel | CWEventMask | CWColormap, &attr);
    // Freed only now, since its depth and visual were needed for the window; the failed context
    // path frees it by itself.
    XFree(visual);
    XSetStandardProperties(display, m_uWindow, m_pTitle, m_pTitle, None, m_ppArgv, m_iArgc, nullptr);
    glXMakeCurrent(display, m_uWindow, m_pContext);
    XMapWindow(display, m_uWindow);

    if (CreateInputServers() == 0) {
        ReleaseWindow();
        return 0;
    }
    if (SwitchVideoMode() == 0) {
        ReleaseWindow();
        return 0;
    }
    return 1;
}

// ---- [video mode and pointer] ----

int VqAppBase::SwitchVideoMode()
{
    Display* display = m_pDisplay;
    const int screen = DefaultScreen(display);
    const VqVidModeOps& ops = VqVidModeGetOps();
    if (!ops.available(display, screen)) {
        // Virtual servers and some drivers cannot switch modes: run in the mode the display has.
        VqLogWarning("XF86VidMode is not available: the current video mode is kept.");
        return 1;
    }
    VqVideoMode modes[VQVIDMODE_MAX];
    const int count = ops.getModes(display, screen, modes, VQVIDMODE_MAX);
    const int index = VqVideoModeSelect(modes, count, m_iScreenWidth, m_iScreenHeight, m_iRefresh);
    // A negative index means no listed mode was selected. This fails the whole Init, unlike a
    // display that cannot switch modes at all.
    if (index < 0 || !ops.switchTo(display, screen, index)) {
        VqLogError("Change Resolution[%d,%d](VSync=%d[Hz]) is not supported.", m_iScreenWidth, m_iScreenHeight,
                   m_iRefresh);
        return 0;
    }
    // Remembered only after the switch has worked, because ReleaseWindow uses it to decide whether
    // to switch back.
    m_iSwitchedMode = index;
    XMoveWindow(display, m_uWindow, (m_iWindowWidth - m_iScreenWidth) / 2, (m_iWindowHeight - m_iScreenHeight) / 2);
    XSync(display, False);
    XWarpPointer(display, None, m_uWindow, 0, 0, 0, 0, m_iWindowWidth / 2, m_iWindowHeight / 2);
    GrabPointer();
    XSetInputFocus(display, m_uWindow, RevertToNone, CurrentTime);
    ops.setViewPort(display, screen, 0, 0);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, m_uWindow, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    XMoveWindow(display, m_uWindow, -x, -y);
    return 1;
}

// Another client may hold the pointer for a while (a menu, a screen locker): retry for a bounded
// time, then run without the grab rather than hang at start-up.
void VqAppBase::GrabPointer()
{
    const int64_t start = Clock_MonotonicMicro();
    for (;;) {
        const int rc = XGrabPointer(m_pDisplay, m_uWindow, True,
                                    ButtonPressMask | ButtonReleaseMask | PointerMotionMask | ButtonMotionMask,
                                    GrabModeAsync, GrabModeAsync, m_uWindow, None, CurrentTime);
        if (rc == GrabSuccess) {
            m_iGrabbed = 1;
            return;
        }
        // Tested after a failed try, so at least one grab is attempted. m_iGrabbed stays 0, and
        // ReleaseWindow then does not ungrab.
        if (Clock_MonotonicMicro() - start >= VQAPP_GRAB_RETRY_US) {
            VqLogWarning("XGrabPointer(): the pointer stays taken (%d); going on without the grab.", rc);
            return;
        }
        Clock_SleepMicro(kGrabRetryStepUs);
    }
}

// ---- [cursor] ----

int VqAppBase::SetCursorMode(int32_t mode)
{
    Display* display = m_pDisplay;
    if (display == nullptr) {
        return 1;
    }
    Cursor cursor = None;
    // Each cursor is made on first use and kept until ReleaseWindow, so switching back and forth
    // does not create more of them.
    if (mode != 0) {
        if (m_uCursorShown == 0) {
            m_uCursorShown = XCreateFontCursor(display, XC_top_left_arrow);
        }
        cursor = m_uCursorShown;
    } else {
        if (m_uCursorHidden == 0) {
            static const char kBits[1] = {0};
            // A single zero bit serves as both shape and mask; masked-out pixels are not drawn, so
            // nothing shows.
            const Pixmap bitmap = XCreateBitmapFromData(display, m_uWindow, kBits, 1, 1);
            if (bitmap == None) {
                // m_uCursorHidden stays 0, so the window falls back to its parent's cursor and a
                // later call tries again.
                VqLogError("out of memory.");
            } else {
                XColor black = {};
                m_uCursorHidden = XCreatePixmapCursor(display, bitmap, bitmap, &black, &black, 0, 0);
                XFreePixmap(display, bitmap);
            }
        }
        cursor = m_uCursorHidden;
    }
    XDefineCursor(display, m_uWindow, cursor);
    XFlush(display);
    return 1;
}

int VqAppBase::SetCursor(Display* display, unsigned long window, int32_t index)
{
    Cursor cursor = None;
    switch (index) {
    case VQAPP_CURSOR_ARROW: cursor = XCreateFontCursor(display, XC_arrow); break;
    case VQAPP_CURSOR_TOP_LEFT: cursor = XCreateFontCursor(display, XC_top_left_arrow); break;
    case VQAPP_CURSOR_INVISIBLE: {
        static const char kBits[1] = {0};
        const Pixmap bitmap = XCreateBitmapFromData(display, window, kBits, 1, 1);
        if (bitmap != None) {
            XColor black = {};
            cursor = XCreatePixmapCursor(display, bitmap, bitmap, &black, &black, 0, 0);
            XFreePixmap(display, bitmap);
        }
        break;
    }
    // An unknown index leaves None, which gives the window its parent's cursor.
    default: break;
    }
    XDefineCursor(display, window, cursor);
    XFlush(display);
    return 1;
}

// ---- [release] ----

void VqAppBase::ReleaseWindow()
{
    Display* display = m_pDisplay;
    if (display == nullptr) {
        return;
    }
    if (m_iGrabbed) {
        XUngrabPointer(display, CurrentTime);
        m_iGrabbed = 0;
    }
    // -1 means no switch was made and 0 means the first mode was chosen, so neither needs
    // switching back.
    if (m_iSwitchedMode > 0) {
        // The server lists the mode it had first.
        VqVidModeGetOps().switchTo(display, DefaultScreen(display), 0);
    }
    m_iSwitchedMode = -1;
    if (m_pContext != nullptr) {
        // Detached first: a context that is still current is not destroyed until it stops being
        // so.
        glXMakeCurrent(display, None, nullptr);
        glXDestroyContext(display, m_pContext);
        m_pContext = nullptr;
    }
    if (m_uCursorShown != 0) {
        XFreeCursor(display, m_uCursorShown);
    }
    if (m_uCursorHidden != 0) {
        XFreeCursor(display, m_uCursorHidden);
    }
    m_uCursorShown = m_uCursorHidden = 0;
    if (m_uWindow != 0) {
        XDestroyWindow(display, m_uWindow);
        m_uWindow = 0;
    }
    if (m_uColormap != 0) {
        XFreeColormap(display, m_uColormap);
        m_uColormap = 0;
    }
    // CreateInputServers may have given the keyboard this display, so it is taken back before the
    // connection closes.
    VqKeyboardSetDisplay(nullptr);
    XCloseDisplay(display);
    // Marks the release as done: a second call, such as the destructor's after a failed Init,
    // returns at the top.
    m_pDisplay = nullptr;
}

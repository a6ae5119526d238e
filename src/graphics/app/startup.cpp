// startup.cpp -- the graphics start-up and shut-down: one work area carved into the work heap, the
// object and texture heaps, the per-frame and stream buffers and the debug-text areas between
// guards; the subsystems started in order; the per-frame reset; the kept settings
#include <GL/gl.h>
#include <GL/glx.h>

#include <cstring>
#include <new>

#include "framework/heap/vqheap.h"
#include "framework/time/vqtime.h"
#include "graphics/hyapp.h"
#include "graphics/hyapplication.h"
#include "graphics/hybase.h"
#include "graphics/hydebugtext.h"
#include "graphics/hyenv.h"
#include "graphics/hyframe.h"
#include "graphics/hylight.h"
#include "graphics/hyobject.h"
#include "graphics/hyobjects.h"
#include "graphics/hyrendertarget.h"
#include "graphics/hytexunit.h"
#include "graphicscore/jbdebug.h"
#include "graphicscore/jbstate.h"

namespace {

// Starts and stops the graphics layer inside one block of memory supplied by the caller, and keeps
// its settings. HyGraphicsWorkSize tells how much to allocate; HyGraphicsStart carves the block
// into nine regions separated by marked guards, builds the heaps and starts the subsystems, noting
// in g_layer which ones succeeded. HyGraphicsStop uses those notes to take down what was started,
// and must run before the block is freed. In between, HyFrameStart does the per-frame reset and
// HyGraphicsGuardsIntact tells whether a write ran over a region's edge.
constexpr uint32_t kAlign = 64;
constexpr int kGuards = 9;
constexpr uint32_t kDebugEntryBytes = 96;

// Rounds up to a multiple of 64: 0 stays 0, 1 becomes 64, 64 stays 64 and 65 becomes 128. It works
// because kAlign is a power of two.
uint32_t Round64(uint32_t n) { return (n + kAlign - 1) & ~(kAlign - 1); }

// The state of one start, reset as a whole by start and stop. The two heap objects made by
// HeapOver are deleted in HyGraphicsStop, while the guards merely point into the caller's work
// area.
struct Layer {
    HyGraphicsConfig config;
    _XDisplay* display;
    unsigned long drawable;
    __GLXcontextRec* context;
    uint8_t* guards[kGuards];
    VqHeap* workHeap;
    VqHeap* objectHeap;
    VqHeap* textureHeap;
    int32_t workHeapOk, textureOk, objectOk, envOk, debugOk;
    float screenWidth, screenHeight, virtualWidth, virtualHeight;
    int32_t word11, word13, swapInterval;
    float furtherValue;
    int64_t startTime, frameTime;
    int32_t started;
};

Layer g_layer;
float g_screenWidth = 640.0f, g_screenHeight = 480.0f; // also set directly by tests without a start-up
float g_clear[4] = {0.1f, 0.1f, 0.3f, 1.0f};

void FillGuard(uint8_t* g)
{
    for (uint32_t i = 0; i < kAlign; i += 4) {
        std::memcpy(g + i, "HYGA", 4);
    }
}

// The regions in layout order, each behind its guard (a 64-byte block comes first, guards 3 and 4
// sit together before the frame buffer).
struct WorkRegion {
    int guardBefore; // -1: none
    int secondGuard; // -1: none
    uint32_t size;
};

// A region of size 0 gives no heap. The VqHeap object itself is allocated outside the region, so
// the caller has to delete it.
VqHeap* HeapOver(void* region, uint32_t size)
{
    return size >= 1 ? new (std::nothrow) VqHeap(region, size, kAlign) : nullptr;
}

// GL calls need a current context; testing for one lets the settings be kept without a window.
bool HaveContext() { return glXGetCurrentContext() != nullptr; }

} // namespace

// Must add up the same regions and guards that HyGraphicsStart lays out. With the defaults of
// HyApplication the regions take 22135040 bytes, and the leading block and nine guards add 640,
// making 22135680.
uint32_t HyGraphicsWorkSize(const HyGraphicsConfig* c)
{
    const uint32_t sizes[] = {c->region1Size,
                              c->workHeapSize,
                              c->objectHeapSize,
                              c->textureHeapSize,
                              c->frameBufferSize,
                              c->reservedSize,
                              c->debugTextEntries * kDebugEntryBytes,
                              c->debugTextBufferSize,
                              c->streamBufferSize};
    uint32_t total = kAlign + kGuards * kAlign;
    for (uint32_t s : sizes) {
        total += Round64(s);
    }
    return total;
}

// Returns 1 only if every part came up. A result of 0 can leave some parts running, and
// HyGraphicsStop is able to clear those away.
int32_t HyGraphicsStart(_XDisplay* display, unsigned long drawable, __GLXcontextRec* context,
                        const HyGraphicsConfig* config, void* workArea)
{
    g_layer = Layer{};
    g_layer.config = *config;
    jbResetStateCache();
    g_layer.display = display;
    g_layer.drawable = drawable;
    g_layer.context = context;
    // The old state has already been dropped here, so a null area leaves an empty layer with just
    // the configuration and the handles.
    if (!workArea) {
        return 0;
    }
    const HyGraphicsConfig& c = g_layer.config;

    // Layout: block, region 1, guard 0, work, guard 1, object, guard 2, texture, guards 3 and 4, frame,
    // guard 5, reserved, guard 6, debug entries, guard 7, debug buffer, guard 8, stream.
    auto* p = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(workArea) + kAlign - 1) & ~uintptr_t(kAlign - 1));
    // Steps over the leading 64-byte block, which carries no guard mark.
    p += kAlign;
    uint8_t* regions[9];
    const WorkRegion layout[9] = {
        {-1, -1, c.region1Size},
        {0, -1, c.workHeapSize},
        {1, -1, c.objectHeapSize},
        {2, -1, c.textureHeapSize},
        {3, 4, c.frameBufferSize},
        {5, -1, c.reservedSize},
        {6, -1, c.debugTextEntries * kDebugEntryBytes},
        {7, -1, c.debugTextBufferSize},
        {8, -1, c.streamBufferSize},
    };
    for (int i = 0; i < 9; ++i) {
        // An entry of -1 places no guard. If region 1 is empty, guard 0 sits 64 bytes from the
        // start and the work heap 128 bytes from it.
        for (int g : {layout[i].guardBefore, layout[i].secondGuard}) {
            if (g >= 0) {
                g_layer.guards[g] = p;
                FillGuard(p);
                p += kAlign;
            }
        }
        regions[i] = p;
        // Advances by the rounded size, so each region and guard starts on a 64-byte boundary.
        p += Round64(layout[i].size);
    }

    g_layer.screenWidth = float(c.screenWidth);
    g_layer.screenHeight = float(c.screenHeight);
    HySetScreenSize(g_layer.screenWidth, g_layer.screenHeight);
    g_layer.virtualWidth = float(c.virtualWidth);
    g_layer.virtualHeight = float(c.virtualHeight);
    g_layer.word11 = c.word11;
    // Values above 256 are cut to 256 in the working copy; the configuration keeps what was asked
    // for.
    g_layer.word13 = c.word13 > 256 ? 256 : c.word13;
    HyStatsClear();
    g_layer.startTime = g_layer.frameTime = VqGetTimeMicro();

    // A work heap of size 0 counts as success, since none was asked for.
    g_layer.workHeapOk = 1;
    HyWorkHeapSetup(nullptr, 0);
    if (c.workHeapSize >= 1) {
        HyWorkHeapSetup(regions[1], c.workHeapSize);
        g_layer.workHeapOk = HyGetWorkHeap() != nullptr;
    }
    HyFrameSetup(regions[4], c.frameBufferSize);
    HyStreamSetup(regions[8], c.streamBufferSize);
    HyPrimInit();

    HyTexSystem_ResetGlobals();
    g_layer.textureHeap = HeapOver(regions[3], c.textureHeapSize);
    g_layer.textureOk = HyTexSystemCreate(g_layer.textureHeap);
    // A failed heap is deleted and set to null at once, so the delete in HyGraphicsStop then does
    // nothing. Start-up goes on, and the failure shows in the final result.
    if (!g_layer.textureOk) {
        delete g_layer.textureHeap;
        g_layer.textureHeap = nullptr;
    }
    g_layer.objectHeap = HeapOver(regions[2], c.objectHeapSize);
    g_layer.objectOk = HyObjManagerCreate(g_layer.objectHeap);
    if (!g_layer.objectOk) {
        delete g_layer.objectHeap;
        g_layer.objectHeap = nullptr;
    }

    g_layer.envOk = HyEnvInit();
    HyLightsOff();
    g_layer.debugOk = HyDebugTextInit();
    // Unlike a heap failure, this ends the start-up here: the clear colour, the jb debug text and
    // the started mark are not reached.
    if (!g_layer.envOk || !g_layer.debugOk) {
        return 0;
    }
    HySetClearColor(0.1f, 0.1f, 0.3f, 1.0f);
    if (HaveContext() && c.debugTextEntries > 0) {
        jbSetupDebugText(regions[6], reinterpret_cast<char*>(regions[7]),
                         int32_t(c.debugTextEntries * kDebugEntryBytes), int32_t(c.debugTextBufferSize),
                         int32_t(c.debugTextEntries));
    }
    g_layer.started = 1;
    return g_layer.workHeapOk && g_layer.textureOk && g_layer.objectOk ? 1 : 0;
}

// Asks each success flag before taking a part down, so it also works after a partial start or none
// at all.
int32_t HyGraphicsStop()
{
    if (g_layer.debugOk) {
        // Without a context the debug text is forgotten rather than shut down.
        if (HaveContext()) {
            jbShutdownDebugText();
        } else {
            jbForgetDebugText();
        }
        HyDebugTextFinal();
    }
    HyPrimFinish();
    if (g_layer.envOk) {
        HyEnvFinal();
    }
    if (g_layer.objectOk) {
        HyObjManagerDestroy();
    }
    // The object manager was created over this heap, so it is destroyed first; the texture heap
    // below follows the same order.
    delete g_layer.objectHeap;
    if (g_layer.textureOk) {
        HyTexSystemDestroy();
    }
    delete g_layer.textureHeap;
    HyTexSystem_ResetGlobals();
    // Drops the pointers into the work area, which HyApplication frees right after this call.
    HyWorkHeapSetup(nullptr, 0);
    HyFrameSetup(nullptr, 0);
    HyStreamSetup(nullptr, 0);
    jbResetStateCache();
    g_layer = Layer{};
    return 1;
}

int32_t HyFrameStart()
{
    HyPBufferRestoreMain();
    HyDebugClearStack();
    HyEnvEndFrame();
    HyFrameReset();
    HyStreamReset();
    HyObjSweep();
    // Taken after the resets, so the frame's start time does not include them.
    g_layer.frameTime = VqGetTimeMicro();
    return 1;
}

// Compares each of the nine guards in steps of four bytes and returns 0 at the first difference.
// Before a start the guards are null, which also gives 0.
int32_t HyGraphicsGuardsIntact()
{
    for (uint8_t* g : g_layer.guards) {
        if (!g) {
            return 0;
        }
        for (uint32_t i = 0; i < kAlign; i += 4) {
            if (std::memcmp(g + i, "HYGA", 4) != 0) {
                return 0;
            }
        }
    }
    return 1;
}

void* HyGraphicsGuard(int32_t i) { return i >= 0 && i < kGuards ? g_layer.guards[i] : nullptr; }

_XDisplay* HyGetDisplay() { return g_layer.display; }
unsigned long HyGetDrawable() { return g_layer.drawable; }

void HySetClearColor(float r, float g, float b, float a)
{
    // Stored even without a context, so HyGetClearColor returns the latest colour in any case.
    g_clear[0] = r;
    g_clear[1] = g;
    g_clear[2] = b;
    g_clear[3] = a;
    if (HaveContext()) {
        glClearColor(r, g, b, a);
    }
}

void HySetClearColorRGB(float r, float g, float b) { HySetClearColor(r, g, b, 1.0f); }

void HyGetClearColor(float out[4]) { std::memcpy(out, g_clear, sizeof g_clear); }

// The screen size lives outside g_layer, so it survives HyGraphicsStop, whereas the virtual size
// goes back to 0.
float HyGetScreenWidth() { return g_screenWidth; }
float HyGetScreenHeight() { return g_screenHeight; }
void HySetScreenSize(float width, float height)
{
    g_screenWidth = width;
    g_screenHeight = height;
}

float HyGetRefreshRate() { return g_layer.config.refreshRate; }
int32_t HyGetMode() { return g_layer.config.mode; }
float HyGetVirtualWidth() { return g_layer.virtualWidth; }
float HyGetVirtualHeight() { return g_layer.virtualHeight; }
int32_t HyGetWord10() { return g_layer.config.word10; }
int32_t HyGetWord11() { return g_layer.word11; }
// Changes the working copy and leaves the configuration as it was given at the start.
void HySetWord11(int32_t value) { g_layer.word11 = value; }
int32_t HyGetWord13() { return g_layer.word13; }
int32_t HyGetSwapInterval() { return g_layer.swapInterval; }
int64_t HyGetStartTime() { return g_layer.startTime; }
int64_t HyGetFrameStartTime() { return g_layer.frameTime; }

void HySetSwapInterval(int32_t interval)
{
    // Remembers the interval even when there is no context or no such function to apply it.
    g_layer.swapInterval = interval;
    if (!HaveContext()) {
        return;
    }
    using SwapIntervalFn = int (*)(int);
    // The swap control function is a GLX extension, so it is looked up at run time and skipped
    // when the lookup gives null.
    auto fn =
        reinterpret_cast<SwapIntervalFn>(glXGetProcAddress(reinterpret_cast<const GLubyte*>("glXSwapIntervalSGI")));
    if (fn) {
        fn(interval);
    }
}

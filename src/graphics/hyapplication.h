// hyapplication.h -- the graphics-enabled application (HyApplication), the graphics start-up and
// shut-down with their work area, the per-frame reset, the clear colour and the kept settings
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/app/vqapp.h"

struct _XDisplay;
struct __GLXcontextRec;

constexpr int HYAPP_CONFIG_WORDS = 24;

// Word 0 is the refresh rate as a float; the rest are the graphics library's sizes and switches.
union HyConfigWord {
    float f;
    uint32_t u;
};

// The graphics configuration (96 bytes), word by word.
struct HyGraphicsConfig {
    float refreshRate;
    int32_t mode;
    int32_t screenWidth, screenHeight;
    int32_t viewWidth, viewHeight;
    int32_t virtualWidth, virtualHeight;
    int32_t words8[2];
    int32_t word10;
    int32_t word11; // toggled by the application's request
    int32_t word12;
    int32_t word13; // capped at 256 when kept
    uint32_t region1Size;
    uint32_t objectHeapSize;  // 0: the object manager uses the main heap
    uint32_t textureHeapSize; // the texture system's heap
    int32_t textureUnitCount;
    uint32_t frameBufferSize;
    uint32_t reservedSize;
    uint32_t workHeapSize; // 0: no work heap
    uint32_t debugTextEntries;
    uint32_t debugTextBufferSize;
    uint32_t streamBufferSize;
};
static_assert(sizeof(HyGraphicsConfig) == HYAPP_CONFIG_WORDS * 4);
static_assert(offsetof(HyGraphicsConfig, region1Size) == 56 && offsetof(HyGraphicsConfig, streamBufferSize) == 92);

class HyApplication : public VqAppBase {
public:
    HyApplication(const char* title, int32_t windowWidth, int32_t windowHeight, int32_t screenWidth,
                  int32_t screenHeight, int32_t refresh, int argc, char** argv);
    ~HyApplication() override;

    // Base start-up, then the graphics start-up over a work area from the main heap; 0 when that fails.
    int Initialize() override;
    // Applies a requested toggle of word 11, then the base update.
    int Update() override;
    // Base pre-frame, then the debug-text settings stack is emptied.
    int PreFrame() override;
    // Base draw, then the graphics per-frame reset (HyFrameStart).
    int Draw() override;
    // Graphics shut-down, the work area freed, then the base finalisation.
    int Finalize() override;

    // Graphics shut-down and the work area freed (again a no-op).
    void StopGraphics();
    const HyGraphicsConfig& Config() const { return *reinterpret_cast<const HyGraphicsConfig*>(m_aConfig); }

    HyConfigWord m_aConfig[HYAPP_CONFIG_WORDS];
    int32_t m_aConfigTail[3];
    void* m_pWorkArea = nullptr;
    uint32_t m_uWorkSize = 0;
    int32_t m_iToggleRequest = 0;
    int32_t m_iToggled = 1;
};

// The work area a configuration needs: 640 bytes of blocks and guards plus the nine regions, each
// rounded up to 64 (debug-text entries at 96 bytes each).
uint32_t HyGraphicsWorkSize(const HyGraphicsConfig* config);
// Starts the graphics layer over the work area (64-byte aligned, HyGraphicsWorkSize bytes): 1 only
// when the work heap, the texture system and the object manager all started.
int32_t HyGraphicsStart(struct _XDisplay* display, unsigned long drawable, struct __GLXcontextRec* context,
                        const HyGraphicsConfig* config, void* workArea);
int32_t HyGraphicsStop();
// The per-frame reset after every drawn frame: main context, debug-text stack, every environment's
// end of frame, per-frame and stream buffers, the object sweep, the frame time.
int32_t HyFrameStart();
// The nine guards of the work area ("HYGA" x 16 each); 1 while every one is intact.
int32_t HyGraphicsGuardsIntact();
void* HyGraphicsGuard(int32_t i); // null outside 0-8 or before start-up

// The drawable the graphics objects draw to (the application's window); 0 before start-up.
unsigned long HyGetDrawable();
void HySetClearColor(float r, float g, float b, float a);
void HySetClearColorRGB(float r, float g, float b);
void HyGetClearColor(float out[4]);

// The service group's graphics step. A screen's settings take effect when its environment renders
// (HyScreen::Apply) and nothing else of a screen waits for a frame, so there is nothing to serve.
void GraphicsObj_Service();

// Kept values.
float HyGetRefreshRate();
int32_t HyGetMode();
float HyGetVirtualWidth();
float HyGetVirtualHeight();
int32_t HyGetWord10();
int32_t HyGetWord11();
void HySetWord11(int32_t value);
int32_t HyGetWord13();
int32_t HyGetSwapInterval();
void HySetSwapInterval(int32_t interval);
int64_t HyGetStartTime();
int64_t HyGetFrameStartTime();

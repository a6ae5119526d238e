// hyapplication.h -- the graphics-enabled application (HyApplication) and the per-frame services
// of the graphics objects that the game's application calls
#pragma once

#include <cstdint>

#include "framework/app/vqapp.h"

constexpr int HYAPP_CONFIG_WORDS = 24;

// Word 0 is the refresh rate as a float; the rest are the graphics library's sizes and switches.
union HyConfigWord {
    float f;
    uint32_t u;
};

class HyApplication : public VqAppBase {
public:
    HyApplication(const char* title, int32_t windowWidth, int32_t windowHeight, int32_t screenWidth,
                  int32_t screenHeight, int32_t refresh, int argc, char** argv);
    ~HyApplication() override;

    // File server, then the graphics start-up with the configuration; 0 when that fails.
    int Initialize() override;
    // Applies a requested flag toggle, then the base update.
    int Update() override;
    int PreFrame() override;
    // Base draw, then the graphics objects' end of frame.
    int Draw() override;
    // Graphics shut-down, then the base finalisation.
    int Finalize() override;

    HyConfigWord m_aConfig[HYAPP_CONFIG_WORDS];
    int32_t m_aConfigTail[3];
    int32_t m_iToggleRequest = 0;
    int32_t m_iToggleFlags = 0;
};

// The drawable the graphics objects draw to (the application's window); 0 before start-up.
unsigned long HyGetDrawable();
void HySetClearColor(float r, float g, float b, float a);
void GraphicsObj_ResetDefaults();
void GraphicsObj_FrameEnd();
void GraphicsObj_FreeWork();
// state word = (word AND mask) OR bits.
void GraphicsObj_SetFlags(uint32_t mask, uint32_t bits);
void GraphicsObj_Service();

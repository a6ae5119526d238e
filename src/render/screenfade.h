// screenfade.h -- the screen fader
#pragma once

#include <cstdint>
#include <vector>

// Starts a fade (mode, colour, speed).
void ScreenFade_Start(int32_t mode, uint32_t colour, float speed);

// Test hook of the stand-in: every fade started.
struct ScreenFadeCall {
    int32_t mode;
    uint32_t colour;
    float speed;
};
std::vector<ScreenFadeCall>& ScreenFade_Calls();

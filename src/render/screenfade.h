// screenfade.h -- the screen fader
#pragma once

#include <cstdint>

// Starts a fade (mode, colour, speed).
void ScreenFade_Start(int32_t mode, uint32_t colour, float speed);

// Every fade started goes to the fade hook first: the shared test kit's recorder listens there
// (testing/screenkit.h), the game sets none. The hook is part of this interface.
struct ScreenFadeCall {
    int32_t mode;
    uint32_t colour;
    float speed;
};
using ScreenFadeHook = void (*)(const ScreenFadeCall& call);
// Installs the hook (null: none); returns the previous one.
ScreenFadeHook ScreenFade_SetHook(ScreenFadeHook hook);

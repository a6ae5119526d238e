// screenfade_minimal.cpp -- the least of the screen fader the game core needs
#include "render/screenfade.h"

namespace {
ScreenFadeHook g_hook = nullptr;
}

// Minimal: handed to the hook only.
void ScreenFade_Start(int32_t mode, uint32_t colour, float speed)
{
    if (g_hook != nullptr) {
        g_hook({mode, colour, speed});
    }
}

ScreenFadeHook ScreenFade_SetHook(ScreenFadeHook hook)
{
    ScreenFadeHook old = g_hook;
    g_hook = hook;
    return old;
}

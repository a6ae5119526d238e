// screenfade_minimal.cpp -- the least of the screen fader the game core needs
#include "render/screenfade.h"

namespace {
std::vector<ScreenFadeCall> g_calls;
}

// Minimal: recorded only.
void ScreenFade_Start(int32_t mode, uint32_t colour, float speed) { g_calls.push_back({mode, colour, speed}); }
// Minimal: test hook.
std::vector<ScreenFadeCall>& ScreenFade_Calls() { return g_calls; }

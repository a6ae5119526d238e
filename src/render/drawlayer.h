// drawlayer.h -- the 66 draw layers, each a render environment drawn in layer order
#pragma once

#include <cstdint>

class HyEnv;

constexpr int32_t DRAWLAYER_COUNT = 66;

void DrawLayer_Create();
void DrawLayer_Destroy();
// Makes layer 0-65 current (its environment becomes the current one); null out of range.
HyEnv* DrawLayer_Select(int32_t layer);
// The layer's environment: negative = the current one, above 65 = null.
HyEnv* DrawLayer_Get(int32_t layer);
int32_t DrawLayer_GetCurrentIndex();

// Width and height in pixels of the screen the draw layers are drawing now; written while a
// layer is set up and rendered, and handed to the graphics core's debug text with it
// (jbSetDebugTextScreen), which sits below and cannot read it here.
extern float DrawLayer_ScreenSize[2];

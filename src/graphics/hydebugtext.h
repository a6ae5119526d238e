// hydebugtext.h -- the graphics layer's debug-text settings: cell size, colour, the on/off switch and
// a stack that saves and restores them around a piece of debug output (nodes in the per-frame
// buffer, so the stack empties with every frame)
#pragma once

#include <cstdint>

int32_t HyDebugTextInit();
int32_t HyDebugTextFinal();
void HyDebugTextEndFrame();
void HyDebugClearStack();
int32_t HyDebugPushSettings(); // 0 when the per-frame buffer is full
int32_t HyDebugPopSettings();  // 0 when nothing is pushed
void HySetDebugFontSize(int32_t size);
void HyDebugSetCellWidth(int32_t pixels);
void HyDebugSetCellHeight(int32_t pixels);
int32_t HyDebugGetCellWidth();
int32_t HyDebugGetCellHeight();
void HySetDebugColor(uint32_t rgba); // 0xRRGGBBAA
uint32_t HyDebugGetColor();
void HyDebugTextOn();
void HyDebugTextOff();
int32_t HyDebugIsTextOn();
void HyDebugGetScale(float* x, float* y);
void HyDebugSetScale(float x, float y);
void HyDebugGetUserPair(void** pointer, int32_t* value);
void HyDebugSetUserPair(void* pointer, int32_t value);

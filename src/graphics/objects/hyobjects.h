// hyobjects.h -- graphics objects: the object base, texture objects, render environments with
// their immediate primitives, the screen size and debug-text settings
#pragma once

#include <cstdint>

#include "graphics/objects/hybase.h"
#include "graphics/objects/hyenv.h"
#include "graphics/objects/hytexture.h"

float HyGetScreenWidth();
float HyGetScreenHeight();
void HySetScreenSize(float width, float height);

void HyDebugTextPush();
void HyDebugTextPop();
void HySetDebugColor(uint32_t rgba);
void HySetDebugFontSize(int size);

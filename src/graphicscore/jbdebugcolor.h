// jbdebugcolor.h -- flat colours of the debug display modes (by index, vertex format, or numbers
// hashed through the system library's generator) and the plain GL state those modes draw with
#pragma once

#include <cstdint>

struct jbMeshEntry;

// 0 black, 1 blue, 2 cyan, 3 green, 4 yellow, 5 red, 6 magenta, 7 white; 8 or more white.
void jbDebugColorByIndex(uint32_t index);
// By the blend indices per vertex: 0 blue, 1 green, 2 yellow, 3 magenta, 4 red (more: red).
void jbDebugColorByVertexFormat(const jbMeshEntry* entry);
// srand(seed) and three rand values as red, green and blue; seeds multiply by 0x3AD3C18F.
void jbDebugColorFromInt(int32_t a);
void jbDebugColorFromInt2(int32_t a, int32_t b);
void jbDebugColorFromInt3(int32_t a, int32_t b, int32_t c);
// Hash colour of a list of integers (black for an empty list, which leaves rand alone).
void jbDebugColorFromInts(int32_t count, const uint32_t* values);
void jbSetColor4f(float r, float g, float b, float a);

// Texture-coordinate arrays of client units 1-3 off; client unit 3 stays active.
void jbDisableExtraTexCoordArrays();
// Culling, two-sided lighting, lighting, fog, colour material, logic op and alpha test off; depth
// and colour writes, alpha blending and depth test (less-or-equal) on; the default program;
// white diffuse material.
void jbSetPlainDebugState();

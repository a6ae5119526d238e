// jbdebug.h -- debug text over the picture (the printf front end and the character-quad layer with
// its built-in font) and the bounding-volume debug drawing
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/core/jbmatrix.h"
#include "graphics/core/jbmotion.h"

// ==== character quads =====================================================================================

// One corner of a character quad.
struct jbDebugTextVertex {
    float s, t;
    uint8_t r, g, b, a;
    float x, y, z;
};
// Corners in the order top-left, top-right, bottom-right, bottom-left.
struct jbDebugTextQuad {
    jbDebugTextVertex v[4];
};
static_assert(sizeof(jbDebugTextVertex) == 24 && sizeof(jbDebugTextQuad) == 96);

// Resets the queue (colour 192, 192, 192, 255; cells 16 x 16); uses the given texture, or creates
// the built-in font texture when it is null (GL context current).
void jbInitDebugText(void* quads, int32_t capacity, const uint32_t* texture);
void jbReleaseDebugText(); // deletes the font texture if this layer created it
int32_t jbDebugTextBufferSize(int32_t characters); // characters x 96
void jbSetDebugTextColor(uint32_t rgba);           // 0xRRGGBBAA
void jbSetDebugCellSize(float width, float height);
// Queue characters at cells; characters beyond the capacity are dropped, negative columns are
// skipped (but advance the column), a negative row queues nothing.
void jbDebugPutChar(int32_t column, int32_t row, int32_t code);
int32_t jbDebugPutString(int32_t column, int32_t row, const char* text); // characters examined, or the row
int32_t jbDebugPrintfAt(int32_t column, int32_t row, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
// Draws the queue in one batch and empties it; an empty queue makes no GL call.
void jbFlushDebugText();
int32_t jbGetDebugTextCount(); // characters queued

// ==== front end ===========================================================================================

// Stores the buffers (a null buffer's size counts as 0); with both buffers the quad layer is set
// up and debug output switched on. A capacity beyond the quad buffer's size is cut to it.
void jbSetupDebugText(void* quadBuffer, char* textBuffer, int32_t quadSize, int32_t textSize, int32_t capacity);
void jbForgetDebugText();   // buffers, sizes and the switch cleared, nothing released
void jbShutdownDebugText(); // releases the quad layer, then forgets
void jbEnableDebugText();
void jbDisableDebugText();
int32_t jbIsDebugTextEnabled();
// Text at a pixel position (cell = pixel / cell size); cut to the text buffer; the text is queued
// as it stands, not as a format. Nothing while disabled, without a text buffer or with a zero cell.
void jbDebugPrintf(int32_t x, int32_t y, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
// A line to standard output while enabled (at most 4094 characters); the characters written.
int32_t jbDebugLog(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void jbDrawDebugText();
void jbSetDebugCharWidth(int32_t pixels);
void jbSetDebugCharHeight(int32_t pixels);
void jbSetDebugFontSize(int32_t pixels);
int32_t jbGetDebugCharWidth();
int32_t jbGetDebugCharHeight();
int32_t jbGetDebugDefaultCharSize(); // 12
void jbSetDebugColor(uint32_t argb); // 0xAARRGGBB
uint32_t jbGetDebugColor();
void jbInitDebugAxisPoints();
const jbVector4* jbGetDebugAxisPoints(); // five points

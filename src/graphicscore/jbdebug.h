// jbdebug.h -- debug text over the picture (the printf front end and the character-quad layer with
// its built-in font) and the bounding-volume debug drawing
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbmotion.h"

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
void jbReleaseDebugText();                         // deletes the font texture if this layer created it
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
// The screen size in pixels the flush projects onto (glOrtho(0, width, height, 0, 0, 1)); the draw
// layers hand it over whenever they change it. 0 x 0 until then.
void jbSetDebugTextScreen(float width, float height);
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

// ==== bounding-volume debug drawing =========================================================================

// Three unit circles of 20 segments (built by the GL capability query) and the 12 edges of the
// cube from -1 to 1, as separate lines.
extern float jbBoundsSphereLines[120][3];
extern const float jbBoundsBoxLines[24][3];
void jbBuildBoundsSphereLines();

// Colour kinds of jbSetBoundsDebugColor; indexes 0-7 (others change nothing).
inline constexpr int32_t kJbBoundsModelColor = 256;
inline constexpr int32_t kJbBoundsNodeColor = 512;
inline constexpr int32_t kJbBoundsEntryColor = 1024;
// Display flags of the tree drawings.
inline constexpr uint32_t kJbBoundsModel = 0x100;   // the model's bounding sphere
inline constexpr uint32_t kJbBoundsNodes = 0x200;   // node volumes
inline constexpr uint32_t kJbBoundsEntries = 0x400; // spheres of the entries on skinned nodes
inline constexpr uint32_t kJbBoundsSpheresOnly = 0x8000;
inline constexpr uint32_t kJbBoundsShowCulled = 0x10000; // also volumes outside or hidden

void jbSetBoundsDebugColor(int32_t kind, int32_t index, const float rgba[4]);
// Colour index of a cull code (1 for hidden): 0 side planes, 1 hidden, 2 outside, 3 inside, 4,
// 5 near plane, 6 far plane (or both).
int32_t jbBoundsCodeColorIndex(int32_t code);
void jbDrawBoundsSphere(const float centre[3], float radius, const jbMatrix* m, const float rgba[4], int32_t blend);
void jbDrawBoundsBox(const float centre[3], float hx, float hy, float hz, const jbMatrix* m, const float rgba[4],
                     int32_t blend);
// Coloured by the view-volume test of the volume; a null matrix is the identity.
void jbDrawCulledBoundsSphere(const float centre[3], float radius, const jbMatrix* m);
void jbDrawCulledBoundsBox(const float centre[3], float hx, float hy, float hz, const jbMatrix* m);

// The bounds of a model's node tree walked on the stack (left at the depth it was found at).
void jbDrawNodeBoundsPose(const jbModel* model, const jbNodePose* pose, const jbMatrix* base, jbMatrixStack* stack,
                          uint32_t display);
void jbDrawNodeBoundsRest(const jbModel* model, const jbMatrix* base, jbMatrixStack* stack, uint32_t display);
// Nothing without motion flag 0x1; the rest drawing when the motion does not play.
void jbDrawNodeBoundsMotion(const jbModel* model, const jbMotion* motion, float time, const jbMatrix* base,
                            jbMatrixStack* stack, uint32_t display);
// Continuations of the drawing in progress from a node with inherited flags (0x4: hidden above).
void jbDrawNodeBoundsPoseFrom(int node, uint32_t inherited);
void jbDrawNodeBoundsRestFrom(int node, uint32_t inherited);
void jbDrawNodeBoundsMotionFrom(int node, uint32_t inherited);

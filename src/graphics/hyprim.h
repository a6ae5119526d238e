// hyprim.h -- immediate primitives: a record per open primitive with one chunk per vertex batch, all
// in the per-frame areas, queued as a primitive node of the current environment and drawn with it
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/hyattr.h"
#include "graphicscore/jbmatrix.h"

class HyEnv;
class HyPrimNode;
class HyTexSetFile;
class HyTexture;
class HyTexUnit;

// The caller's vertices: textured (x, y, z, u, v, colour) and untextured (x, y, z, colour), with
// colours as 0xAARRGGBB.
struct HyPrimVertex {
    float x, y, z, u, v;
    uint32_t colour;
};
struct HyPrimVertexEx {
    float x, y, z;
    uint32_t colour;
};
static_assert(sizeof(HyPrimVertex) == 24 && sizeof(HyPrimVertexEx) == 16);

// As stored: colour 0xRRGGBBAA (the caller's word rotated left by 8).
struct HyPrimLongVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};
struct HyPrimShortVertex {
    float x, y, z;
    uint32_t colour;
};
static_assert(sizeof(HyPrimLongVertex) == 24 && sizeof(HyPrimShortVertex) == 16);

// A user shader program with its uniforms; callers keep ready-made blocks and copy them in.
struct HyPrimShaderState {
    uint32_t program;
    int32_t samplerLocation;
    int32_t intCount;
    int32_t intLocations[4];
    int32_t intValues[4];
    int32_t floatCount;
    int32_t floatLocations[32];
    float floatValues[32];
};
static_assert(sizeof(HyPrimShaderState) == 304);

// The settings a batch takes with it.
struct HyPrimSettings {
    HyTexUnit* texture;
    HyTexUnit* stageTextures[8];
    int32_t stageCount;
    int32_t format;
    int32_t translucent;
    int32_t blendMode;
    int32_t wrapBits;
    int32_t filterKind;
};
static_assert(sizeof(HyPrimSettings) == 60);

struct HyPrimChunk {
    void* vertices; // long or short vertices in the stream area; null when it was full
    int32_t count;
    int32_t perPrimitive;
    jbMatrix matrix;
    HyPrimChunk* next;
    HyPrimSettings settings;
    HyPrimShaderState shader;
};
static_assert(sizeof(HyPrimChunk) == 444);

struct HyPrimRecord {
    uint32_t closed;
    HyPrimChunk* first;
    HyPrimSettings settings;
    HyPrimShaderState shader;
};
static_assert(sizeof(HyPrimRecord) == 372);

// Immediate primitives in the current environment; each returns 1, or 0 when none is open.
// Start-up and shut-down clear the open state.
int32_t HyPrimInit();
int32_t HyPrimFinish();
int32_t HyPrimBegin();
int32_t HyPrimEnd();
int32_t HyPrimSetFormat(int32_t format, int32_t translucent);
int32_t HyPrimSetDrawMode(int32_t mode);
int32_t HyPrimSetModeBitsLo(int32_t kind);
int32_t HyPrimSetModeBitsHi(int32_t bits);
int32_t HyPrimSetTexture(const HyTexSetFile* texture);
// 0 also for an index outside the set.
int32_t HyPrimSetTextureFromSet(const HyTexture* set, int32_t index);
int32_t HyPrimSetTextureStage(const HyTexSetFile* texture, int32_t stage);
int32_t HyPrimSetTexStage(int32_t count);
int32_t HyPrimSetState(const HyPrimShaderState* block);
int32_t HyPrimAddVertices(const HyPrimVertex* v, int32_t count, int32_t perPrimitive, const jbMatrix* m);
int32_t HyPrimAddVerticesEx(const HyPrimVertexEx* v, int32_t count, int32_t perPrimitive, const jbMatrix* m);
// The draw callback of the primitive's node: pass 1 the opaque chunks, 2 the translucent ones,
// any other value all. 0 for a record that was never closed.
int32_t HyPrimDraw(HyPrimNode* node, HyEnv* env, uint32_t pass);
void HyPrimDrawChunk(const HyPrimChunk* chunk, const jbMatrix* drawMatrix);
// 1 when the node is an immediate primitive's (its record in m_userData).
int32_t HyPrimIsRecordNode(const HyPrimNode* node);
// The open record, or null.
HyPrimRecord* HyPrimGetOpen();
// An environment going away takes its open primitive (and trace) with it.
void HyPrimForgetEnv(const HyEnv* env);

// A primitive that writes no pixel outside a box known only when it draws (it samples a picture
// another layer renders first, and draws only where that picture holds something, hybound.h): the
// source gives the box then, in the pixels of the current screen as the vertices are given (x0, y0,
// x1, y1; y down), and the primitive is rasterised within it (an empty box: over no pixel); false
// draws it whole. Only screen-space primitives placed in pixels are bounded.
using HyPrimBoundFn = bool (*)(const void* context, float box[4]);
int32_t HyPrimSetDrawBound(HyPrimBoundFn source, const void* context);
// The frame's records go (the per-frame buffer is emptied): their bounds with them.
void HyPrimForgetBounds();

// A trace of what was asked of the primitives, kept in the environment they were opened in for
// tests to read: off unless switched on (test programs switch it on). It follows the calls, not
// the queue: a primitive that found no room is traced all the same.
struct HyPrimBatch {
    int32_t textured;
    std::vector<HyPrimVertex> vertices; // untextured ones with u = v = 0, colours as the caller gave them
    int32_t perPrimitive;
    jbMatrix matrix;
    // The primitive's texture and draw settings when the batch was added.
    const HyTexSetFile* texture = nullptr;
    const HyTexture* textureSet = nullptr;
    int32_t textureIndex = -1;
    int32_t drawMode = 3;
    int32_t modeBitsLo = -1;
    int32_t modeBitsHi = -1;
};
struct HyPrimTrace {
    HyAttr attr;        // the render state when the primitive was opened
    jbMatrix envMatrix; // the environment's current matrix at that moment
    int32_t closed = 0;
    int32_t format = 25;
    int32_t translucent = 0;
    int32_t drawMode = 3;
    int32_t modeBitsLo = -1;
    int32_t modeBitsHi = -1;
    const HyTexSetFile* texture = nullptr;
    const HyTexture* textureSet = nullptr;
    int32_t textureIndex = -1;
    std::vector<HyPrimBatch> batches;
};
void HyPrimSetTrace(int32_t on);

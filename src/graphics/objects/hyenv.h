// hyenv.h -- render environments (HyEnv) with their render-state blocks (HyAttr), matrix stack
// and queued immediate primitives; the current environment; the graphics library's base matrix
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/core/jbmatrix.h"

#include "graphics/objects/hyattr.h"
#include "graphics/objects/hyrendertarget.h"
#include "graphics/objects/hystate.h"
#include "graphics/objects/hytexture.h"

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

// Minimal: what a queued immediate primitive holds. With a GL context current it is drawn at its
// end and dropped; without one it is kept in the environment for inspection.
struct HyPrimBatch {
    int32_t textured;
    std::vector<HyPrimVertex> vertices; // untextured ones with u = v = 0
    int32_t perPrimitive;
    jbMatrix matrix;
};
class HyEnv;
struct HyPrimRecord;
// Called at flush with (primitive, current environment, pass): 0 single pass, else 1 opaque, 2 translucent.
using HyPrimDrawFn = int32_t (*)(HyPrimRecord* prim, HyEnv* env, uint8_t pass);

struct HyPrimRecord {
    HyAttr attr;        // the render state captured when the primitive was opened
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
    // Minimal: the matrix block (world matrix when queued, modelview computed before the draw
    // callback) and the draw callback with its user data.
    jbMatrix matrices[2] = {};
    HyPrimDrawFn drawCallback = nullptr;
    void* userData = nullptr;
};
struct HyRenderTargetCall {
    HyFBOFrameBuffer* target;
    int32_t clearDepth, clearColour;
    HyTexSetFile* copyTexture;
};

class HyScreen;

class HyEnv {
public:
    HyEnv();

    // The screen the environment draws into, or null.
    HyScreen* GetScreen() const { return m_pScreen; }

    // Makes the current render-state block private before a change; 0 when it already was.
    int32_t UniqueAttr();
    HyAttr* GetAttr() { return &m_attrs[m_attrTop]; } // Minimal: the current block
    // A copy of the current block becomes current; a push past the top stays on the top entry.
    void PushAttr();
    void PopAttr();
    jbMatrix* GetMatrix() { return &m_stack[m_depth]; }
    jbMatrix* PushMatrix(); // a copy of the top; null when full
    jbMatrix* PopMatrix();  // null when empty
    jbMatrix* LoadMatrix(const jbMatrix* m);
    int32_t BeginRenderTarget(HyFBOFrameBuffer* target, int32_t clearDepth, int32_t clearColour,
                              HyTexSetFile* copyTexture, HyTexSetFile* unused);

    // Render-state flags the environment refuses to draw with (an object draw whose state flag
    // pair meets them is skipped).
    jbStateFlags GetExcludeMask() const { return m_excludeMask; }
    // Non-zero: visibility tests are made in this environment (with the global switch on).
    int32_t IsVisTestEnabled() const { return m_iVisTest; }
    // Draw options ORed into the state flags of every object draw: a 7-bit value for the low
    // word and a 64-bit pair.
    uint32_t GetDrawOptions() const { return m_uDrawOptions & 0x7F; }
    jbStateFlags GetDrawOptionMask() const { return m_drawOptionMask; }

    // Minimal: inspection of what was queued.
    int32_t MatrixDepth() const { return m_depth; }
    std::vector<HyPrimRecord> m_prims;
    std::vector<HyRenderTargetCall> m_targets;
    int32_t m_iAttrShared = 0;
    int32_t m_iUniqueCount = 0;
    void* m_pFrameBuffer = nullptr;
    // Minimal: set directly until the environment's set-up fills them.
    jbStateFlags m_excludeMask = {0, 0};
    int32_t m_iVisTest = 0;
    uint32_t m_uDrawOptions = 0;
    jbStateFlags m_drawOptionMask = {0, 0};
    // Minimal: set directly until the environment's set-up holds a screen.
    HyScreen* m_pScreen = nullptr;
    HyEnvPBufferTarget m_pbufferTarget;
    const HyAttr* m_pAppliedAttr = nullptr; // the block the draw list applied last

private:
    static constexpr int32_t kStackSize = 64;
    static constexpr int32_t kAttrStackSize = 16;
    HyAttr m_attrs[kAttrStackSize];
    int32_t m_attrTop = 0;
    jbMatrix m_stack[kStackSize];
    int32_t m_depth;
};

// The environment that drawing queues into (the selected draw layer's) and its frame buffer.
HyEnv* HyGetCurrentEnv();
void* HyGetCurrentFrameBuffer();
void HySetCurrentEnv(HyEnv* env, void* frameBuffer = nullptr);

struct HyLightState;
// Applies an item's render state before the draw list draws it; a block already applied is skipped.
void HyEnvApplyDrawState(HyEnv* env, const HyAttr* attr, const HyLightState* lights, uint32_t lightMask,
                         const void* uniforms);
// The next block applied is applied again (the runtime's own drawing changes the state behind us).
void HyEnvForgetAppliedAttr(HyEnv* env);

// The graphics library's base matrix: the plain 2D transform.
extern jbMatrix HyBaseMatrix;

// Immediate primitives in the current environment; each returns 1, or 0 when none is open.
int32_t HyPrimBegin();
int32_t HyPrimEnd();
int32_t HyPrimSetFormat(int32_t format, int32_t translucent);
int32_t HyPrimSetDrawMode(int32_t mode);
int32_t HyPrimSetModeBitsLo(int32_t kind);
int32_t HyPrimSetModeBitsHi(int32_t bits);
int32_t HyPrimSetTexture(const HyTexSetFile* texture);
int32_t HyPrimSetTextureFromSet(const HyTexture* set, int32_t index);
int32_t HyPrimAddVertices(const HyPrimVertex* v, int32_t count, int32_t perPrimitive, const jbMatrix* m);
int32_t HyPrimAddVerticesEx(const HyPrimVertexEx* v, int32_t count, int32_t perPrimitive, const jbMatrix* m);
